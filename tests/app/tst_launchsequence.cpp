/*
 * Drives a LaunchSequence on a hand-advanced clock and checks what it shows, when it leaves the
 * splash and which product it opens. The timed cases build a Fixture, call start() and then
 * advance the clock in exact steps, so no test waits in real time. CartState and LaunchSequence
 * are given the same clock and arguments, so one advance() moves both. The lookups for the flags
 * and the logo are static and are checked directly, without a fixture.
 */
#include "LaunchSequence.h"
#include "ProductsData.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

class TestLaunchSequence : public QObject {
    Q_OBJECT

private slots:
    void splashGrowsAndFadesInWhenFirstShown();
    void handOverAfterOneSecondUnderEaseInOut();
    void gateFollowsOnboarding_data();
    void gateFollowsOnboarding();
    void onboardingCrossFadesUnderTheMotionThatSetIt();
    void flagsOpenAProduct0p3sAfterTheHandOver_data();
    void flagsOpenAProduct0p3sAfterTheHandOver();
    void flagsMustMatchExactly();
    void logoCases_data();
    void logoCases();
};

namespace {
// Members are destroyed in reverse order of declaration: launch first, then the state it was built
// from, then the clock and the store that were handed in. Keep this order when adding a member.
struct Fixture {
    explicit Fixture(QStringList arguments, bool onboarded = false)
    {
        // The flag is written before CartState is constructed, so the state finds it whether it
        // reads the store at once or later.
        store.setBool(CartState::kHasCompletedOnboardingKey, onboarded);
        state = std::make_unique<CartState>(store, arguments, clock);
        launch = std::make_unique<LaunchSequence>(*state, arguments, clock);
    }
    MemoryPreferencesStore store;
    ManualScheduler clock;
    std::unique_ptr<CartState> state;
    std::unique_ptr<LaunchSequence> launch;
};
} // namespace

void TestLaunchSequence::splashGrowsAndFadesInWhenFirstShown()
{
    Fixture f({});
    QCOMPARE(f.launch->logoScale(), 0.85);
    QCOMPARE(f.launch->logoOpacity(), 0.0);
    QVERIFY(f.launch->isLoading());
    QCOMPARE(f.launch->gate(), LaunchSequence::Splash);

    // start() puts the end values in place at once: scale goes from 0.85 to 1.0 and opacity from 0
    // to 1 without the clock moving. logoMotion() carries the 0.8 ease-out that goes with the
    // change.
    f.launch->start();
    QCOMPARE(f.launch->logoScale(), 1.0);
    QCOMPARE(f.launch->logoOpacity(), 1.0);
    QCOMPARE(f.launch->logoMotion(), Motion::easeOut(0.8));

    // Shown again (a second start) does not restart the clock.
    f.clock.advance(600ms);
    f.launch->start();
    // 600 ms and 400 ms make up the full second counted from the first start(). Had the second
    // call begun a new delay, 600 ms would still be left here.
    f.clock.advance(400ms);
    QVERIFY(!f.launch->isLoading());
}

void TestLaunchSequence::handOverAfterOneSecondUnderEaseInOut()
{
    Fixture f({});
    // Nothing happens before the splash is shown.
    f.clock.advance(5000ms);
    QVERIFY(f.launch->isLoading());

    f.launch->start();
    // The spy is attached after start(), so the count of 1 below covers the hand-over alone.
    QSignalSpy gateChanges(f.launch.get(), &LaunchSequence::gateChanged);
    // 999 ms and then 1 ms pin the boundary: still loading one millisecond short, done at exactly
    // 1000.
    f.clock.advance(999ms);
    QVERIFY(f.launch->isLoading());
    f.clock.advance(1ms);
    QVERIFY(!f.launch->isLoading());
    QCOMPARE(gateChanges.count(), 1);
    QCOMPARE(f.launch->gateMotion(), Motion::easeInOut(0.4));
    // Without a launch flag nothing may stay queued after the hand-over, or a product could still
    // open later.
    QCOMPARE(f.clock.pendingCount(), 0);
    QVERIFY(!f.state->selectedProduct());
}

void TestLaunchSequence::gateFollowsOnboarding_data()
{
    QTest::addColumn<bool>("onboarded");
    // The enum travels as an int, so the table works with a built-in type.
    QTest::addColumn<int>("gate");
    QTest::newRow("first run") << false << int(LaunchSequence::Waitlist);
    QTest::newRow("later run") << true << int(LaunchSequence::Main);
}

void TestLaunchSequence::gateFollowsOnboarding()
{
    QFETCH(bool, onboarded);
    QFETCH(int, gate);
    Fixture f({}, onboarded);
    f.launch->start();
    f.clock.advance(1000ms);
    QCOMPARE(int(f.launch->gate()), gate);
}

void TestLaunchSequence::onboardingCrossFadesUnderTheMotionThatSetIt()
{
    Fixture f({});
    f.launch->start();
    f.clock.advance(1000ms);
    QSignalSpy gateChanges(f.launch.get(), &LaunchSequence::gateChanged);

    // The spy was created after the hand-over, so it counts only the change that this call causes.
    f.state->withAnimation(Motion::easeInOut(0.4), [&] { f.state->setCompletedOnboarding(true); });
    QCOMPARE(f.launch->gate(), LaunchSequence::Main);
    QCOMPARE(gateChanges.count(), 1);
    QCOMPARE(f.launch->gateMotion(), Motion::easeInOut(0.4));

    // Set without an animation: the switch is immediate.
    Fixture g({});
    g.launch->start();
    g.clock.advance(1000ms);
    // The hand-over had already set an animated motion, so ending up unanimated shows that each
    // gate change brings its own motion instead of keeping the last one.
    g.state->setCompletedOnboarding(true);
    QCOMPARE(g.launch->gate(), LaunchSequence::Main);
    QVERIFY(!g.launch->gateMotion().isAnimated());
}

void TestLaunchSequence::flagsOpenAProduct0p3sAfterTheHandOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tee") << QStringList{"kestvane", "--tee"} << "VARO SERIES BOXY GRAPHIC TEE";
    QTest::newRow("detail") << QStringList{"kestvane", "--detail"} << "BRIMLOW FRENCH TERRY HOODIE";
    // --tee wins although --detail comes first in the list, so the priority is fixed and does not
    // follow the argument order.
    QTest::newRow("both: tee wins") << QStringList{"kestvane", "--detail", "--tee"} << "VARO SERIES BOXY GRAPHIC TEE";
    QTest::newRow("with catalog") << QStringList{"kestvane", "--catalog", "--detail"} << "BRIMLOW FRENCH TERRY HOODIE";
    QTest::newRow("none") << QStringList{"kestvane"} << QString();
    // Near misses: a plural, a single dash, upper case and an attached value. None of them may
    // open a product.
    QTest::newRow("not exact") << QStringList{"kestvane", "--tees", "-tee", "--TEE", "--detail=1"} << QString();
}

void TestLaunchSequence::flagsOpenAProduct0p3sAfterTheHandOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // Each row runs over both gates, because the product must open whether or not onboarding is
    // done.
    for (bool onboarded : {false, true}) {
        Fixture f(arguments, onboarded);
        f.launch->start();
        // 1299 ms is the 1000 ms splash plus 299 of the 300 ms delay: the splash is gone but
        // nothing is selected yet. The next millisecond completes the delay.
        f.clock.advance(1299ms);
        QVERIFY(!f.state->selectedProduct());
        QVERIFY(!f.launch->isLoading());
        f.clock.advance(1ms);
        if (expected.isEmpty()) {
            QVERIFY(!f.state->selectedProduct());
        } else {
            QVERIFY(f.state->selectedProduct());
            QCOMPARE(f.state->selectedProduct()->name(), expected);
        }
        QCOMPARE(f.clock.pendingCount(), 0);
    }
}

void TestLaunchSequence::flagsMustMatchExactly()
{
    QCOMPARE(LaunchSequence::launchKeyword({"--tee"}), std::optional<QString>(QStringLiteral("TEE")));
    QCOMPARE(LaunchSequence::launchKeyword({"--detail"}), std::optional<QString>(QStringLiteral("HOODIE")));
    QCOMPARE(LaunchSequence::launchKeyword({"--detail", "--tee"}), std::optional<QString>(QStringLiteral("TEE")));
    // Without a match the result is an empty optional, not an optional holding an empty string.
    QVERIFY(!LaunchSequence::launchKeyword({"tee", "detail", "--Tee"}));
    // The catalog's first product with "TEE" in its name is the first product.
    QCOMPARE(ProductsData::firstProductContaining(QStringLiteral("TEE"))->name(),
             ProductsData::sampleProducts().at(0).name());
}

void TestLaunchSequence::logoCases_data()
{
    QTest::addColumn<bool>("brandLogo");
    QTest::addColumn<bool>("emblem");
    QTest::addColumn<QString>("image");
    // With both flags true the brand logo wins, so the emblem counts only when brandLogo is false.
    QTest::newRow("brand logo first") << true << true << "BrandLogoAsset";
    QTest::newRow("brand logo only") << true << false << "BrandLogoAsset";
    QTest::newRow("emblem") << false << true << "ThreeVexilIcon";
    // With neither flag the name comes back empty instead of naming some other image.
    QTest::newRow("symbol") << false << false << QString();
}

void TestLaunchSequence::logoCases()
{
    QFETCH(bool, brandLogo);
    QFETCH(bool, emblem);
    QFETCH(QString, image);
    QCOMPARE(LaunchSequence::logoImageName(brandLogo, emblem), image);
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestLaunchSequence)
#include "tst_launchsequence.moc"
