/*
 * Drives CartState through its public calls and compares its values with what reached the
 * preferences store and with the motion recorded for a changed property. Each test builds a fresh
 * memory store and then a state on it, so values put into the store beforehand play the part of an
 * earlier session. Toast timing is checked on a manual clock that moves by exact steps, and once
 * more on the real event loop.
 */
#include "CartState.h"
#include "ProductsData.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The lookup result is dereferenced unchecked, so `name` must match a catalogue product exactly.
Product product(const char* name)
{
    return *ProductsData::productNamed(QString::fromUtf8(name));
}

} // namespace

class CartStateTest : public QObject {
    Q_OBJECT

private slots:
    void firstLaunch()
    {
        MemoryPreferencesStore store;
        CartState state(store, {});
        QVERIFY(state.isDarkMode());
        QVERIFY(!state.isAuthenticated());
        QVERIFY(!state.hasCompletedOnboarding());
        QVERIFY(state.userName().isEmpty() && state.userEmail().isEmpty());
        QVERIFY(state.cartItems().isEmpty());
        QCOMPARE(state.activeScreen(), AppScreen::Hero);
        // No setter has been called, so these values come from construction alone: the defaults
        // are written out and not just held in memory.
        QCOMPARE(store.value(CartState::kIsDarkModeKey), QVariant(true));
        QCOMPARE(store.value(CartState::kIsAuthenticatedKey), QVariant(false));
        QCOMPARE(store.value(CartState::kHasCompletedOnboardingKey), QVariant(false));
        QCOMPARE(store.value(CartState::kUserNameKey), QVariant(QString()));
        QCOMPARE(store.value(CartState::kUserEmailKey), QVariant(QString()));
        // An empty cart is stored as the JSON text "[]", not as a missing key or empty bytes.
        QCOMPARE(store.value(CartState::kCartItemsKey), QVariant(QByteArray("[]")));
    }

    void storedFlags()
    {
        MemoryPreferencesStore store;
        // The store is filled before the state is built, because construction is when stored
        // values are taken over.
        store.setBool(CartState::kIsDarkModeKey, false);
        store.setBool(CartState::kHasCompletedOnboardingKey, true);
        store.setString(CartState::kUserNameKey, QStringLiteral("Ada"));
        CartState state(store, {});
        QVERIFY(!state.isDarkMode());
        QVERIFY(state.hasCompletedOnboarding());
        QCOMPARE(state.userName(), QStringLiteral("Ada"));
    }

    // The flag counts as a whole argument in exact letter case and at any of the tried positions.
    // "--Catalog" and "--catalog=1" therefore do not open the catalogue.
    void catalogFlag_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("catalog");
        QTest::newRow("exact") << QStringList{"kestvane", "--catalog"} << true;
        QTest::newRow("among others") << QStringList{"kestvane", "--tee", "--catalog"} << true;
        QTest::newRow("letter case") << QStringList{"kestvane", "--Catalog"} << false;
        QTest::newRow("with a value") << QStringList{"kestvane", "--catalog=1"} << false;
        QTest::newRow("none") << QStringList{"kestvane"} << false;
    }
    void catalogFlag()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, catalog);
        MemoryPreferencesStore store;
        CartState state(store, arguments);
        QCOMPARE(state.activeScreen() == AppScreen::Catalog, catalog);
    }

    void savingMergesByNameAndSize()
    {
        MemoryPreferencesStore store;
        CartState state(store, {});
        const Product bag = product("TACTICAL CROSSBODY BAG");
        // No size is passed, and the toast shows that M is then used.
        state.addToWaitlist(bag);
        QCOMPARE(state.toastMessage(), QStringLiteral("SAVED TACTICAL CROSSBODY BAG (M) FOR DROP ALERT"));
        // A second record of the same product (its own id) merges by name.
        const Product sameName(bag.name(), bag.price(), bag.category(), bag.imageName(), bag.fallbackIcon(),
                               bag.description());
        // The id of the new record plays no part: name and size match the first line, so its
        // quantity goes from 1 to 2. Both add methods feed the same list.
        state.addToCart(sameName, QStringLiteral("M"));
        QCOMPARE(state.cartItems().size(), 1);
        QCOMPARE(state.cartItems()[0].quantity, 2);
        // The same name in another size opens a second line at the end.
        state.addToWaitlist(bag, QStringLiteral("L"));
        QCOMPARE(state.cartItems().size(), 2);
        QCOMPARE(state.cartItems()[1].selectedSize, QStringLiteral("L"));
        // The count adds up quantities, not lines: 2 + 1 = 3. The total does likewise, 3 pieces at
        // 95.00 making 285.00.
        QCOMPARE(state.cartCount(), 3);
        QCOMPARE(state.cartTotal(), 285.0);
        QCOMPARE(state.formattedTotal(), QStringLiteral("$285.00"));
        // Compared byte for byte, so the compact form and the member order (name, size, quantity)
        // are part of what this test pins down.
        QCOMPARE(store.value(CartState::kCartItemsKey).toByteArray(),
                 QByteArray(R"([{"productName":"TACTICAL CROSSBODY BAG","selectedSize":"M","quantity":2},)"
                            R"({"productName":"TACTICAL CROSSBODY BAG","selectedSize":"L","quantity":1}])"));
    }

    void savingAtTheCapStaysThere()
    {
        MemoryPreferencesStore store;
        // Planting the JSON starts the cart right at the cap, without saving the product
        // kMaxQuantity times.
        store.setData(CartState::kCartItemsKey,
                      QByteArray(R"([{"productName":"KESTVANE KNIT SKULLCAP","selectedSize":"M","quantity":)") +
                          QByteArray::number(CartState::kMaxQuantity) + "}]");
        CartState state(store, {});
        state.addToWaitlist(product("KESTVANE KNIT SKULLCAP"));
        QCOMPARE(state.cartItems()[0].quantity, CartState::kMaxQuantity);
        // A plain sum of the quantity and the largest qint64 would overflow. The cap has to hold
        // without that sum, as a wrapped negative result would look like a removal.
        state.updateQuantity(state.cartItems()[0].id(), std::numeric_limits<qint64>::max());
        QCOMPARE(state.cartItems()[0].quantity, CartState::kMaxQuantity);
    }

    void updateQuantity_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected"); // 0: removed
        QTest::newRow("1 - 1 removes") << 1 << -1 << 0;
        // 3 - 5 gives -2, and a result below zero removes the line just as zero does.
        QTest::newRow("3 - 5 removes") << 3 << -5 << 0;
        QTest::newRow("3 + 2") << 3 << 2 << 5;
        QTest::newRow("3 - 2") << 3 << -2 << 1;
    }
    void updateQuantity()
    {
        QFETCH(int, quantity);
        QFETCH(int, delta);
        QFETCH(int, expected);
        MemoryPreferencesStore store;
        CartState state(store, {});
        // Repeated saves merge into one line, so the loop leaves a single item at index 0 holding
        // `quantity`.
        for (int i = 0; i < quantity; ++i)
            state.addToWaitlist(product("KESTVANE KNIT SKULLCAP"));
        // A second product stays behind after a removal, which shows that the right line went and
        // not the whole list.
        state.addToWaitlist(product("ARCHITECTURAL 6-PANEL CAP"));
        state.updateQuantity(state.cartItems()[0].id(), delta);
        if (expected == 0) {
            QCOMPARE(state.cartItems().size(), 1);
            QCOMPARE(state.cartItems()[0].product().name(), QStringLiteral("ARCHITECTURAL 6-PANEL CAP"));
            // Removing a line records a spring for the list, while a mere change of quantity
            // records no motion.
            QCOMPARE(state.motionOf(QStringLiteral("cartItems")).kind, Motion::Spring);
        } else {
            QCOMPARE(state.cartItems()[0].quantity, expected);
            QCOMPARE(state.motionOf(QStringLiteral("cartItems")).kind, Motion::None);
        }
    }

    void unknownIds()
    {
        MemoryPreferencesStore store;
        CartState state(store, {});
        state.addToWaitlist(product("KESTVANE KNIT SKULLCAP"));
        QSignalSpy changed(&state, &CartState::cartItemsChanged);
        // Read after the setup, because construction and the first save have already written to
        // the store.
        const int writes = store.writeCount();
        state.updateQuantity(QUuid::createUuid(), 1);
        QCOMPARE(store.writeCount(), writes); // nothing assigned, nothing persisted
        QCOMPARE(changed.count(), 0);
        state.removeFromCart(QUuid::createUuid());
        QCOMPARE(store.writeCount(), writes + 1); // the unchanged list is assigned and persisted
        QCOMPARE(state.cartItems().size(), 1);
        state.clearCart();
        QCOMPARE(store.value(CartState::kCartItemsKey), QVariant(QByteArray("[]")));
    }

    void drawer()
    {
        MemoryPreferencesStore store;
        CartState state(store, {});
        QSignalSpy changed(&state, &CartState::isDrawerOpenChanged);
        QSignalSpy motions(&state, &CartState::motionsChanged);
        // Closing a drawer that is already closed emits neither signal, so nothing would animate.
        state.closeDrawer();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(motions.count(), 0);
        state.toggleDrawer();
        QVERIFY(state.isDrawerOpen());
        QCOMPARE(state.motionOf(QStringLiteral("isDrawerOpen")), Motion::spring(0.4, 0.85, 0));
        state.closeDrawer();
        QVERIFY(!state.isDrawerOpen());
        // One change from toggleDrawer and one from the second closeDrawer; the first call added
        // none.
        QCOMPARE(changed.count(), 2);
    }

    void actionCarriesItsMotion()
    {
        MemoryPreferencesStore store;
        CartState state(store, {});
        // The motion covers changes made inside the callback. The next setActiveScreen runs
        // outside it and puts the recorded motion back to none.
        state.withAnimation(Motion::easeInOut(0.3), [&] { state.setActiveScreen(AppScreen::Catalog); });
        QCOMPARE(state.motionOf(QStringLiteral("activeScreen")), Motion::easeInOut(0.3));
        state.setActiveScreen(AppScreen::Hero);
        QCOMPARE(state.motionOf(QStringLiteral("activeScreen")), Motion::none());
    }

    void toastTimers()
    {
        // Declared before the state, as is the store: locals are destroyed in reverse order, so
        // both outlive the CartState built on them.
        ManualScheduler clock;
        MemoryPreferencesStore store;
        CartState state(store, {}, clock);

        state.showToast(QStringLiteral("A"));
        QCOMPARE(state.motionOf(QStringLiteral("toastMessage")), Motion::easeOut(0.25));
        clock.advance(1000ms);
        state.showToast(QStringLiteral("B"));
        // A toast lasts 2500 ms. A starts at 0 and its timer fires at 1000 + 1500 = 2500; B starts
        // at 1000 and is due at 3500.
        clock.advance(1500ms); // A's timer finds B and leaves it
        QCOMPARE(state.toastMessage(), QStringLiteral("B"));
        // Now at 3499 ms, one short of B's end; the next step of 1 ms reaches it. The pair fixes
        // the duration to the millisecond.
        clock.advance(999ms);
        QCOMPARE(state.toastMessage(), QStringLiteral("B"));
        clock.advance(1ms);
        QVERIFY(!state.toastMessage());
        QCOMPARE(state.motionOf(QStringLiteral("toastMessage")), Motion::easeIn(0.25));

        // The same text twice: the first timer clears it.
        state.showToast(QStringLiteral("A"));
        clock.advance(1000ms);
        state.showToast(QStringLiteral("A"));
        // A timer goes by the text, not by which call showed it. The second A is gone after 1500
        // ms of its own, since the first timer finds its text still there.
        clock.advance(1500ms);
        QVERIFY(!state.toastMessage());
    }

    void toastOnTheRealEventLoop()
    {
        MemoryPreferencesStore store;
        // With no scheduler passed, the default one runs, and it needs a live event loop.
        CartState state(store, {});
        state.showToast(QStringLiteral("A"));
        QCOMPARE(state.toastMessage(), QStringLiteral("A"));
        // This macro keeps processing events while it waits. 4000 ms leaves 1500 ms of slack over
        // the toast's 2500 ms on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!state.toastMessage(), 4000);
    }
};

QTEST_GUILESS_MAIN(CartStateTest)
#include "tst_cartstate.moc"
