/*
 * Checks the header, the drawer, the sheet router and the window-resizing arithmetic of the shell.
 * A Fixture connects the three controllers to one CartState; a test acts through one of them and
 * reads the effect from the state or from another controller. Time comes from a manual scheduler,
 * so a toast disappears when the test advances the clock and not by waiting. The scrolling and
 * window tests call static functions with plain numbers and need no Fixture.
 */
#include "DrawerController.h"
#include "HeaderController.h"
#include "ProductsData.h"
#include "SheetRouter.h"
#include "WindowChrome.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// The controllers keep a pointer to the state, so the order of the members matters: store and
// clock come before the state that uses them, and the controllers after it. Destruction runs in
// reverse and takes the controllers away first.
struct Fixture {
    explicit Fixture(bool authenticated = false, bool dark = true)
    {
        // Both flags must be in the store before CartState is built, because it takes its starting
        // values from there.
        store.setBool(CartState::kIsAuthenticatedKey, authenticated);
        store.setBool(CartState::kIsDarkModeKey, dark);
        state = std::make_unique<CartState>(store, QStringList{}, clock);
        header.setCartState(state.get());
        drawer.setCartState(state.get());
        sheets.setCartState(state.get());
    }
    MemoryPreferencesStore store;
    ManualScheduler clock;
    std::unique_ptr<CartState> state;
    HeaderController header;
    DrawerController drawer;
    SheetRouter sheets;
};

// The index must lie within the sample list; the tests use 0 to 3.
const Product& product(int index)
{
    return ProductsData::sampleProducts().at(index);
}
} // namespace

class TestShellControllers : public QObject {
    Q_OBJECT

private slots:
    void headerBadgeCountsQuantities();
    void headerControlsAndTheirAnimations();
    void headerNamesIconButtonsByWhatTheyDo();
    void drawerOpensAndClosesByTheRules();
    void drawerRowsFollowTheState();
    void navigationRowsSwitchScreenAndClose();
    void waitlistRowClosesThenPresentsTheSheet_data();
    void waitlistRowClosesThenPresentsTheSheet();
    void confirmButtonBranches_data();
    void confirmButtonBranches();
    void removingTheLastAlertLeavesTheDrawerOpen();
    void escapeClosesTheTopSheetThenTheDrawer();
    void focusedRowScrollsIntoView_data();
    void focusedRowScrollsIntoView();
    void dismissAlwaysResetsTheField();
    void resizeKeepsTheLimitsAndTheOppositeEdges_data();
    void resizeKeepsTheLimitsAndTheOppositeEdges();
    void edgesUnderThePointer();
};

// The badge adds up quantities and does not count rows: saving one product in one size three times
// gives a single row of quantity 3, shown as "3".
void TestShellControllers::headerBadgeCountsQuantities()
{
    Fixture f;
    QVERIFY(!f.header.showsBadge());
    // With nothing saved the badge is hidden and its text is empty, not "0".
    QCOMPARE(f.header.badgeText(), QString());
    f.state->addToWaitlist(product(0), QStringLiteral("M"));
    f.state->addToWaitlist(product(0), QStringLiteral("M"));
    f.state->addToWaitlist(product(0), QStringLiteral("M"));
    QCOMPARE(f.state->cartItems().size(), 1);
    QVERIFY(f.header.showsBadge());
    QCOMPARE(f.header.badgeText(), QStringLiteral("3"));
    QCOMPARE(f.header.alertsActionName(), QStringLiteral("Saved drop alerts, 3"));
}

void TestShellControllers::headerControlsAndTheirAnimations()
{
    Fixture f;
    f.header.showCatalog();
    QCOMPARE(f.state->activeScreen(), AppScreen::Catalog);
    // motionOf() tells which animation the last change of a field was made with. The catalog pill
    // and the wordmark both set activeScreen but with different springs, so the motion belongs to
    // the action and not to the field.
    QCOMPARE(f.state->motionOf(QStringLiteral("activeScreen")), Motion::spring(0.35, 0.8));
    QVERIFY(f.header.isCatalogSelected());
    QVERIFY(!f.header.isHomeSelected());

    f.header.tapWordmark();
    QCOMPARE(f.state->activeScreen(), AppScreen::Hero);
    QCOMPARE(f.state->motionOf(QStringLiteral("activeScreen")), Motion::spring(0.5, 1.0));

    // A selected pill sets the same screen again and changes nothing visible.
    f.header.showHome();
    QCOMPARE(f.state->activeScreen(), AppScreen::Hero);

    // The symbol stands for the mode a tap leads to: a sun while dark, a moon while light.
    QCOMPARE(f.header.modeSymbol(), QStringLiteral("sun.max.fill"));
    f.header.toggleDarkMode();
    QVERIFY(!f.state->isDarkMode());
    QCOMPARE(f.state->motionOf(QStringLiteral("isDarkMode")), Motion::easeInOut(0.3));
    // The toggle must also write the choice to the store, from which a later CartState would
    // start.
    QCOMPARE(f.store.value(CartState::kIsDarkModeKey).toBool(), false);
    QCOMPARE(f.header.modeSymbol(), QStringLiteral("moon.fill"));

    f.header.toggleDrawer();
    QVERIFY(f.state->isDrawerOpen());
    QCOMPARE(f.state->motionOf(QStringLiteral("isDrawerOpen")), Motion::spring(0.4, 0.85));
}

void TestShellControllers::headerNamesIconButtonsByWhatTheyDo()
{
    Fixture f;
    QCOMPARE(f.header.drawerActionName(), QStringLiteral("Open menu"));
    // Like the symbol, the spoken name says what a tap will do, so it reads "light" while the mode
    // is dark.
    QCOMPARE(f.header.modeActionName(), QStringLiteral("Switch to light mode"));
    // The count is spoken even at zero, when the badge itself is hidden.
    QCOMPARE(f.header.alertsActionName(), QStringLiteral("Saved drop alerts, 0"));
    f.header.toggleDarkMode();
    QCOMPARE(f.header.modeActionName(), QStringLiteral("Switch to dark mode"));
    // Without the emblem image the drawer button draws the menu symbol.
    QVERIFY(!f.header.showsEmblem());
    f.header.setEmblemAvailable(true);
    QVERIFY(f.header.showsEmblem());
}

// The header opens the drawer and the drawer's own rows close it. Both work on the same state, so
// either controller sees what the other did.
void TestShellControllers::drawerOpensAndClosesByTheRules()
{
    Fixture f;
    f.state->addToWaitlist(product(0));
    QVERIFY(!f.drawer.isOpen());
    f.header.toggleDrawer();
    QVERIFY(f.drawer.isOpen());
    f.header.toggleDrawer();
    QVERIFY(!f.drawer.isOpen());

    // Each of these closes an open drawer.
    const std::function<void()> closers[] = {
        [&] { f.drawer.close(); },
        [&] { f.drawer.goHome(); },
        [&] { f.drawer.goCatalog(); },
        [&] { f.drawer.openWaitlist(); },
        [&] { f.drawer.confirm(); },
    };
    // Each pass must begin with the drawer closed, as toggling would otherwise close it. The check
    // at the end of the pass before guarantees this. Sheets presented by earlier closers stay up
    // and must not get in the way.
    for (const auto& close : closers) {
        f.header.toggleDrawer();
        QVERIFY(f.drawer.isOpen());
        close();
        QVERIFY(!f.drawer.isOpen());
        QCOMPARE(f.state->motionOf(QStringLiteral("isDrawerOpen")), Motion::spring(0.4, 0.85));
    }

    // The mode row and a remove button leave it open.
    f.header.toggleDrawer();
    f.drawer.toggleDarkMode();
    QVERIFY(f.drawer.isOpen());
    f.state->addToWaitlist(product(1));
    // Two alerts are saved at this point, so one remains. Removing the last one has its own test.
    f.drawer.removeAlert(f.state->cartItems().first().idString());
    QVERIFY(f.drawer.isOpen());
}

// Reads every label twice, before and after the state changes, to show that they follow it without
// a refresh call. The waitlist row names the present status, while the mode row names the mode it
// would switch to.
void TestShellControllers::drawerRowsFollowTheState()
{
    Fixture f(false, true);
    QCOMPARE(f.drawer.waitlistTitle(), QStringLiteral("JOIN THE WAITLIST"));
    QCOMPARE(f.drawer.waitlistIcon(), QStringLiteral("person.crop.circle"));
    QCOMPARE(f.drawer.modeTitle(), QStringLiteral("LIGHT MODE"));
    QCOMPARE(f.drawer.modeIcon(), QStringLiteral("sun.max.fill"));
    QCOMPARE(f.drawer.confirmTitle(), QStringLiteral("JOIN TO GET NOTIFIED"));
    QCOMPARE(f.drawer.countText(), QStringLiteral("0 SAVED"));
    QVERIFY(!f.drawer.hasAlerts());
    // The hero screen is the starting screen, and it counts as home.
    QVERIFY(f.drawer.isHomeSelected());
    QVERIFY(!f.drawer.isCatalogSelected());

    f.state->setAuthenticated(true);
    // Switches from dark to light, so the row now offers "DARK MODE".
    f.drawer.toggleDarkMode();
    f.state->addToWaitlist(product(2), QStringLiteral("S"));
    f.state->addToWaitlist(product(2), QStringLiteral("S"));
    QCOMPARE(f.drawer.waitlistTitle(), QStringLiteral("ON THE WAITLIST"));
    QCOMPARE(f.drawer.waitlistIcon(), QStringLiteral("person.crop.circle.fill.badge.checkmark"));
    QCOMPARE(f.drawer.modeTitle(), QStringLiteral("DARK MODE"));
    QCOMPARE(f.drawer.modeIcon(), QStringLiteral("moon.fill"));
    QCOMPARE(f.drawer.confirmTitle(), QStringLiteral("CONFIRM DROP ALERTS"));
    // One row of quantity 2.
    QCOMPARE(f.drawer.countText(), QStringLiteral("2 SAVED"));
    QVERIFY(f.drawer.hasAlerts());
}

void TestShellControllers::navigationRowsSwitchScreenAndClose()
{
    Fixture f;
    f.header.toggleDrawer();
    f.drawer.goCatalog();
    QCOMPARE(f.state->activeScreen(), AppScreen::Catalog);
    // The screen cross-fades under the default animation, the drawer under its own spring.
    QCOMPARE(f.state->motionOf(QStringLiteral("activeScreen")), Motion::standard());
    QVERIFY(f.drawer.isCatalogSelected());
    QVERIFY(!f.drawer.isHomeSelected());

    // goCatalog() closed the drawer, so this toggle opens it again for goHome() to close.
    f.header.toggleDrawer();
    f.drawer.goHome();
    QCOMPARE(f.state->activeScreen(), AppScreen::Hero);
    QVERIFY(!f.drawer.isOpen());
}

// Both rows expect the same outcome: being on the waitlist changes the title of the row but not
// the sheet it opens.
void TestShellControllers::waitlistRowClosesThenPresentsTheSheet_data()
{
    QTest::addColumn<bool>("authenticated");
    QTest::newRow("not on the waitlist") << false;
    QTest::newRow("on the waitlist") << true;
}

void TestShellControllers::waitlistRowClosesThenPresentsTheSheet()
{
    QFETCH(bool, authenticated);
    Fixture f(authenticated);
    f.header.toggleDrawer();
    f.drawer.openWaitlist();
    QVERIFY(!f.drawer.isOpen());
    QVERIFY(f.state->isAuthPresented());
    // Opening the sheet from this row shows no toast, unlike confirm(), which presents the same
    // sheet with one.
    QVERIFY(!f.state->toastMessage());
}

void TestShellControllers::confirmButtonBranches_data()
{
    QTest::addColumn<bool>("authenticated");
    QTest::newRow("not on the waitlist") << false;
    QTest::newRow("on the waitlist") << true;
}

// With a saved alert, confirm() closes the drawer and then branches: someone on the waitlist gets
// the success sheet, anyone else the waitlist sheet and a toast that says why.
void TestShellControllers::confirmButtonBranches()
{
    QFETCH(bool, authenticated);
    Fixture f(authenticated);
    f.state->addToWaitlist(product(0));
    // Saving an alert shows a toast of its own. It must be gone before confirm() runs, or the
    // checks below could mistake it for the toast of the branch under test.
    f.clock.advance(3000ms); // the save toast has gone
    QVERIFY(!f.state->toastMessage());
    f.header.toggleDrawer();

    f.drawer.confirm();
    QVERIFY(!f.drawer.isOpen());
    if (authenticated) {
        QVERIFY(f.state->isCheckoutSuccessPresented());
        QVERIFY(!f.state->isAuthPresented());
        QVERIFY(!f.state->toastMessage());
    } else {
        QVERIFY(!f.state->isCheckoutSuccessPresented());
        QVERIFY(f.state->isAuthPresented());
        QCOMPARE(f.state->toastMessage(), std::optional<QString>(QStringLiteral("JOIN THE WAITLIST TO GET NOTIFIED")));
    }
    // Confirming keeps the alerts; only the confirmation's own button clears them.
    QCOMPARE(f.state->cartItems().size(), 1);
}

void TestShellControllers::removingTheLastAlertLeavesTheDrawerOpen()
{
    Fixture f;
    f.state->addToWaitlist(product(0));
    f.header.toggleDrawer();
    f.drawer.removeAlert(f.state->cartItems().first().idString());
    QVERIFY(f.state->cartItems().isEmpty());
    QVERIFY(!f.drawer.hasAlerts());
    QCOMPARE(f.drawer.countText(), QStringLiteral("0 SAVED"));
    // The emptied drawer stays open for the user to close.
    QVERIFY(f.drawer.isOpen());
    // An id that is not in the list removes nothing.
    f.state->addToWaitlist(product(1));
    f.drawer.removeAlert(QStringLiteral("not-an-id"));
    QCOMPARE(f.state->cartItems().size(), 1);
}

// One press closes one layer. The order from the top is checkout success, waitlist, product detail
// and then the drawer, whatever order they were opened in.
void TestShellControllers::escapeClosesTheTopSheetThenTheDrawer()
{
    Fixture f;
    // escape() returns false when there was nothing to close, so the caller can tell whether the
    // key was used.
    QVERIFY(!f.sheets.escape());
    // Opens all four layers at once. The drawer must survive until the last sheet has gone.
    f.header.toggleDrawer();
    f.state->setSelectedProduct(product(0));
    f.state->setAuthPresented(true);
    f.state->setCheckoutSuccessPresented(true);
    QCOMPARE(f.sheets.topSheet(), SheetRouter::CheckoutSuccess);

    QVERIFY(f.sheets.escape());
    QVERIFY(!f.state->isCheckoutSuccessPresented());
    QCOMPARE(f.sheets.topSheet(), SheetRouter::Waitlist);
    QVERIFY(f.sheets.escape());
    QVERIFY(!f.state->isAuthPresented());
    QCOMPARE(f.sheets.topSheet(), SheetRouter::ProductDetail);
    QVERIFY(f.sheets.escape());
    QVERIFY(!f.state->selectedProduct());
    QVERIFY(!f.sheets.anyPresented());
    // The drawer is not a sheet: anyPresented() is already false while it is still open.
    QVERIFY(f.state->isDrawerOpen());
    QVERIFY(f.sheets.escape());
    QVERIFY(!f.state->isDrawerOpen());
    QVERIFY(!f.sheets.escape());
}

void TestShellControllers::focusedRowScrollsIntoView_data()
{
    QTest::addColumn<qreal>("rowTop");
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<qreal>("expected");
    // Rows 56 high in a 180-high view of a 400-high list.
    QTest::newRow("already in view") << qreal(66) << qreal(0) << qreal(0);
    // The row spans 198 to 254, so its bottom meets the end of the view at 254 - 180 = 74.
    QTest::newRow("below: scroll down just enough") << qreal(198) << qreal(0) << qreal(74);
    // The view shows 150 to 330 and the row starts above it, so the offset becomes the row's top,
    // 66.
    QTest::newRow("above: scroll up to its top") << qreal(66) << qreal(150) << qreal(66);
    // The row ends at 344 + 56 = 400, the end of the list, which gives 400 - 180 = 220, the
    // largest offset that leaves no gap below the list.
    QTest::newRow("last row stays within the list") << qreal(344) << qreal(0) << qreal(220);
}

void TestShellControllers::focusedRowScrollsIntoView()
{
    QFETCH(qreal, rowTop);
    QFETCH(qreal, offset);
    QFETCH(qreal, expected);
    // The fixed arguments are the row height, the view height and the height of the whole list.
    QCOMPARE(DrawerController::revealOffset(rowTop, 56, offset, 180, 400), expected);
}

// Each sheet has its own field in the state, and dismiss() must clear the matching one. If it
// stayed set, the sheet would still count as presented.
void TestShellControllers::dismissAlwaysResetsTheField()
{
    Fixture f;
    f.state->setSelectedProduct(product(3));
    QVERIFY(f.sheets.isProductDetailPresented());
    f.sheets.dismiss(SheetRouter::ProductDetail);
    QVERIFY(!f.state->selectedProduct());
    f.state->setAuthPresented(true);
    f.sheets.dismiss(SheetRouter::Waitlist);
    QVERIFY(!f.state->isAuthPresented());
    f.state->setCheckoutSuccessPresented(true);
    f.sheets.dismiss(SheetRouter::CheckoutSuccess);
    QVERIFY(!f.state->isCheckoutSuccessPresented());
    // Dismissing runs nothing else: the alerts stay.
    f.state->addToWaitlist(product(0));
    // Presents the success sheet again with an alert saved, to show that dismissing it is not the
    // same as pressing its button, which clears the alerts.
    f.state->setCheckoutSuccessPresented(true);
    f.sheets.dismiss(SheetRouter::CheckoutSuccess);
    QCOMPARE(f.state->cartItems().size(), 1);
}

// The expected rectangles follow one rule: the dragged edge moves, the size is held within its
// limits, and the opposite edge stays where it was.
void TestShellControllers::resizeKeepsTheLimitsAndTheOppositeEdges_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    const QRect start(100, 50, 460, 880);
    QTest::newRow("right wider") << int(Qt::RightEdge) << QPoint(100, 0) << QRect(100, 50, 560, 880);
    // 460 + 500 = 960 is cut to the maximum width of 600, and the left edge stays at 100.
    QTest::newRow("right past max") << int(Qt::RightEdge) << QPoint(500, 0) << QRect(100, 50, 600, 880);
    // 460 - 200 = 260 is raised to the minimum of 420. The right edge stays at 100 + 460 = 560, so
    // the left edge stops at 560 - 420 = 140 and does not follow the pointer to 300.
    QTest::newRow("left narrower past min") << int(Qt::LeftEdge) << QPoint(200, 0) << QRect(140, 50, 420, 880);
    QTest::newRow("left wider") << int(Qt::LeftEdge) << QPoint(-50, 0) << QRect(50, 50, 510, 880);
    // 880 + 400 = 1280 is cut to 1050. The bottom stays at 50 + 880 = 930, which puts the top at
    // 930 - 1050 = -120; a negative position is allowed.
    QTest::newRow("top taller past max") << int(Qt::TopEdge) << QPoint(0, -400) << QRect(100, -120, 460, 1050);
    // 880 - 500 = 380 is raised to the minimum height of 720, and the top does not move.
    QTest::newRow("bottom shorter past min") << int(Qt::BottomEdge) << QPoint(0, -500) << QRect(100, 50, 460, 720);
    // Two edges move at once, each by its own part of the delta: 460 + 20 = 480 and 880 + 30 =
    // 910.
    QTest::newRow("corner") << int(Qt::RightEdge | Qt::BottomEdge) << QPoint(20, 30) << QRect(100, 50, 480, 910);
}

void TestShellControllers::resizeKeepsTheLimitsAndTheOppositeEdges()
{
    QFETCH(int, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    // The rows' expected values are worked out from this rectangle and from the limits below, 420
    // x 720 to 600 x 1050, so change them together.
    const QRect start(100, 50, 460, 880);
    QCOMPARE(WindowChrome::resized(start, Qt::Edges(edges), delta, QSize(420, 720), QSize(600, 1050)), expected);
}

// The last argument is the width of the band along each edge that counts as a handle. Where two
// bands meet, both edges are reported, which makes a corner.
void TestShellControllers::edgesUnderThePointer()
{
    const QSize size(460, 880);
    QCOMPARE(WindowChrome::edgesAt(QPointF(230, 400), size, 6), Qt::Edges());
    QCOMPARE(WindowChrome::edgesAt(QPointF(2, 400), size, 6), Qt::Edges(Qt::LeftEdge));
    // The point is 460 - 458 = 2 from the right and 880 - 878 = 2 from the bottom, so it lies
    // within both bands of 6.
    QCOMPARE(WindowChrome::edgesAt(QPointF(458, 878), size, 6), Qt::RightEdge | Qt::BottomEdge);
    QCOMPARE(WindowChrome::edgesAt(QPointF(1, 1), size, 6), Qt::LeftEdge | Qt::TopEdge);
}

// Unlike QTEST_GUILESS_MAIN, this creates a GUI application object when the Gui module is linked,
// so the run needs a platform plugin.
QTEST_MAIN(TestShellControllers)
#include "tst_shellcontrollers.moc"
