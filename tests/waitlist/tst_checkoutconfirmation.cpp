/*
 * Checks the confirmation shown after checkout: its waitlist reference, its count of saved items,
 * its notice text and the two ways of closing it. Each test that needs state builds a Fixture,
 * whose CartState keeps its data in an in-memory store. The tests change that state and then read
 * the text from a CheckoutConfirmation pointing at it, often one created before the change.
 * Closing through returnToShop empties the cart, while closing through the state leaves it alone.
 */
#include "CartState.h"
#include "CheckoutConfirmation.h"
#include "PreferencesStore.h"
#include "ProductsData.h"
#include "Scheduler.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Anchored, so the whole string must match. The first digit can't be 0, which leaves the numbers
// 100000 to 999999.
const QRegularExpression kReference(QRegularExpression::anchoredPattern(QStringLiteral("KSTV-[1-9][0-9]{5}")));

// The state is built from the store and the scheduler, so both must stay declared before it:
// members are constructed in this order and destroyed in reverse.
struct Fixture {
    Fixture()
        : state(store, {}, scheduler)
    {
    }
    MemoryPreferencesStore store;
    ManualScheduler scheduler;
    CartState state;
};

} // namespace

class TestCheckoutConfirmation : public QObject {
    Q_OBJECT

private slots:
    void referenceAlwaysHasSixDigits_data();
    void referenceAlwaysHasSixDigits();
    void referencesAreDrawnFromTheSystemSource();
    void eachConfirmationDrawsItsOwnReference();
    void itemsSavedCountsQuantities();
    void notice_data();
    void notice();
    void returnToShopClearsTheAlertsAndCloses();
    void closingOtherwiseKeepsTheAlerts();
};

// The offset is added to 100000, not padded: 42 gives 100042, and the largest offset, 899999,
// gives 999999. One more would need a seventh digit.
void TestCheckoutConfirmation::referenceAlwaysHasSixDigits_data()
{
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lowest") << 0u << "KSTV-100000";
    QTest::newRow("leading zeros in the offset") << 42u << "KSTV-100042";
    QTest::newRow("highest") << 899999u << "KSTV-999999";
}

void TestCheckoutConfirmation::referenceAlwaysHasSixDigits()
{
    QFETCH(quint32, offset);
    QFETCH(QString, expected);
    QCOMPARE(CheckoutConfirmation::formatReference(offset), expected);
}

void TestCheckoutConfirmation::referencesAreDrawnFromTheSystemSource()
{
    QSet<QString> seen;
    // Among 900000 possible references, 2000 draws repeat about twice on average (2000 * 1999 / 2
    // / 900000 = 2.2), so the limit of 1900 leaves ample room for chance.
    for (int i = 0; i < 2000; ++i) {
        const QString reference = CheckoutConfirmation::drawReference(*QRandomGenerator::system());
        QVERIFY2(kReference.match(reference).hasMatch(), qPrintable(reference));
        seen.insert(reference);
    }
    QVERIFY(seen.size() > 1900); // a fixed or badly seeded source repeats itself
}

void TestCheckoutConfirmation::eachConfirmationDrawsItsOwnReference()
{
    Fixture f;
    // The fixed seed gives the same two references on each run, so the inequality below can't fail
    // by chance.
    QRandomGenerator source(7);
    CheckoutConfirmation first(&f.state, source);
    CheckoutConfirmation second(&f.state, source);
    QVERIFY(kReference.match(first.waitlistRef()).hasMatch());
    QVERIFY(kReference.match(second.waitlistRef()).hasMatch());
    QVERIFY(first.waitlistRef() != second.waitlistRef());
    QCOMPARE(first.referenceLine(), QStringLiteral("WAITLIST REF: ") + first.waitlistRef());

    // The app's own construction uses the operating system's generator.
    CheckoutConfirmation fromQml;
    QVERIFY(kReference.match(fromQml.waitlistRef()).hasMatch());
}

void TestCheckoutConfirmation::itemsSavedCountsQuantities()
{
    Fixture f;
    CheckoutConfirmation confirmation(&f.state, *QRandomGenerator::system());
    // The confirmation exists before anything is added, so the later 4 shows that it reads the
    // state when asked.
    QCOMPARE(confirmation.itemsSaved(), QStringLiteral("0"));

    const QList<Product> products = ProductsData::sampleProducts();
    f.state.addToWaitlist(products.at(0), QStringLiteral("M"));
    // Adding the same product in the same size again raises the quantity of its entry instead of
    // making a new one.
    f.state.addToWaitlist(products.at(1), QStringLiteral("L"));
    f.state.addToWaitlist(products.at(1), QStringLiteral("L"));
    f.state.addToWaitlist(products.at(1), QStringLiteral("L"));
    QCOMPARE(f.state.cartItems().size(), 2); // quantities 1 and 3
    QCOMPARE(confirmation.itemsSaved(), QStringLiteral("4"));
}

void TestCheckoutConfirmation::notice_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address") << "ada@example.com" << "We'll email you at ada@example.com the moment these drop.";
    QTest::newRow("no address: two spaces in a row") << "" << "We'll email you at  the moment these drop.";
    // Guards the way the text is put together: filling in the address and then replacing markers
    // again would damage an address that contains %1.
    QTest::newRow("place marker in the address") << "%1%2@example.com"
                                                 << "We'll email you at %1%2@example.com the moment these drop.";
}

void TestCheckoutConfirmation::notice()
{
    QFETCH(QString, email);
    QFETCH(QString, expected);
    Fixture f;
    CheckoutConfirmation confirmation(&f.state, *QRandomGenerator::system());
    // Set after the confirmation is built, so the notice has to pick up the current address.
    f.state.setUserEmail(email);
    QCOMPARE(confirmation.notice(), expected);
}

void TestCheckoutConfirmation::returnToShopClearsTheAlertsAndCloses()
{
    Fixture f;
    f.state.addToWaitlist(ProductsData::sampleProducts().at(0), QStringLiteral("M"));
    f.state.setCheckoutSuccessPresented(true);
    CheckoutConfirmation confirmation(&f.state, *QRandomGenerator::system());

    confirmation.returnToShop();

    QCOMPARE(f.state.cartItems().size(), 0);
    QCOMPARE(f.state.cartCount(), 0);
    // The cleared cart is stored as an empty JSON array. A missing key would yield an empty byte
    // array and fail here, so clearing must write, not just change memory.
    QCOMPARE(f.store.dataValue(CartState::kCartItemsKey).value_or(QByteArray()), QByteArray("[]"));
    QVERIFY(!f.state.isCheckoutSuccessPresented());
    QCOMPARE(confirmation.itemsSaved(), QStringLiteral("0"));
}

void TestCheckoutConfirmation::closingOtherwiseKeepsTheAlerts()
{
    Fixture f;
    f.state.addToWaitlist(ProductsData::sampleProducts().at(0), QStringLiteral("M"));
    f.state.setCheckoutSuccessPresented(true);
    CheckoutConfirmation confirmation(&f.state, *QRandomGenerator::system());

    // Dismissing the sheet this way bypasses returnToShop, so the saved item must survive.
    f.state.setCheckoutSuccessPresented(false); // the sheet closed by the platform

    QCOMPARE(f.state.cartCount(), 1);
}

// Nothing here opens a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCheckoutConfirmation)
#include "tst_checkoutconfirmation.moc"
