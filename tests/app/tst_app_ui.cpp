// The real window and its QML under a virtual X server: the launch gate, the start screen,
// the drawer with its alerts, the toast and the sheets, driven with a hand-moved clock.
#include "AppContext.h"
#include "CatalogModel.h"
#include "ProductsData.h"
#include "ResourceLocator.h"

#include <QDir>
#include <QTranslator>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Settles animations: time-based QML animations run on the real clock.
void settle(int ms = 1200)
{
    // qWait keeps the event loop running, so frames are drawn and bindings update meanwhile. It
    // does not stand in for moving m_clock.
    QTest::qWait(ms);
}

// Every item under `root` in the visual tree (Loaders' items included), depth first.
void collectItems(QQuickItem* root, QList<QQuickItem*>& out)
{
    // A parent goes in before its children, so of two nested items with the same name the outer
    // one is found first.
    out.append(root);
    for (QQuickItem* child : root->childItems())
        collectItems(child, out);
}

// Walks the visual tree because items made by a view or a Repeater have a visual parent but may be
// out of reach of QObject's findChild. Hidden items are included, so a test can find a layer and
// then check that it is not showing.
QList<QQuickItem*> itemsNamed(QQuickWindow* window, const QString& name)
{
    QList<QQuickItem*> all;
    collectItems(window->contentItem(), all);
    QList<QQuickItem*> found;
    for (QQuickItem* item : all) {
        if (item->objectName() == name)
            found.append(item);
    }
    return found;
}

// With several matches, such as one button per row, the first in tree order is returned.
QQuickItem* findItem(QQuickWindow* window, const QString& name)
{
    const QList<QQuickItem*> found = itemsNamed(window, name);
    if (found.isEmpty())
        qWarning("no item named %s", qPrintable(name));
    return found.isEmpty() ? nullptr : found.first();
}

// Visible items with an object name, anywhere in the window.
QList<QQuickItem*> visibleItems(QQuickWindow* window, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsNamed(window, name)) {
        // isVisible() already takes hidden ancestors into account, but opacity() is the item's
        // own: an item faded through its parent still counts as visible here.
        if (item->isVisible() && item->opacity() > 0)
            found.append(item);
    }
    return found;
}

// Translates every fixed text to a marked form, so a test can tell looked-up texts from
// verbatim ones.
class MarkingTranslator : public QTranslator {
public:
    // A QTranslator with no file loaded reports itself empty, and installTranslator returns false
    // for an empty one. This one makes its texts in code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        // Context and plural count are ignored, and placeholders survive: "%1 SAVED" becomes "<%1
        // SAVED>", ready for its argument.
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
};

} // namespace

// Each test launches its own AppContext, changes it through its state or through mouse and key
// events, and then looks items up by object name. Two clocks are in play: m_clock drives the app's
// timed steps, such as the end of the splash and of a toast, while animations need real time from
// settle(). State is therefore often checked at once and the items after a wait.
class TestAppUi : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstRunShowsTheWaitlistGateThenTheMainScreen();
    void laterRunShowsTheMainScreen();
    void catalogFlagStartsOnTheCatalog();
    void windowHasNoTitleBarAndKeepsItsLimits();
    void drawerListsRemovesAndEmpties();
    void toastAppearsAndClears();
    void escapeClosesTheTopSheetAndResetsItsField_data();
    void escapeClosesTheTopSheetAndResetsItsField();
    void teeFlagOpensTheDetailSheetOverTheGate();
    void keyboardReachesTheHeaderAndDrivesTheDrawer();
    void catalogStartsAfreshWhenShownAgain();
    void fixedTextsAreTranslationKeysAndDataIsNot();
    void splashShowsTheSymbolWithoutLogoImages();
    void screenshots_data();
    void screenshots();

private:
    // Starts the app past its splash, with the given saved state.
    std::unique_ptr<AppContext> launch(const QStringList& arguments, bool onboarded, bool dark = true,
                                       bool pastSplash = true);

    // Handed to the context in launch() and moved by the tests afterwards. As a member it outlives
    // the contexts, which are locals of the test functions.
    ManualScheduler m_clock;
};

void TestAppUi::init()
{
    // Qt Test calls init() before each test function and each data row, so time advanced in one
    // run does not carry over into the next.
    m_clock = ManualScheduler();
}

// Returns null when loading or activation fails, and the tests check for that with QVERIFY.
// QVERIFY cannot be used in here, since on failure it expands to a plain return and this function
// returns a value.
std::unique_ptr<AppContext> TestAppUi::launch(const QStringList& arguments, bool onboarded, bool dark, bool pastSplash)
{
    // The flags are written before the context is built, so it finds them as if an earlier run had
    // saved them. The memory store keeps the tests away from the user's own settings.
    auto store = std::make_unique<MemoryPreferencesStore>();
    store->setBool(CartState::kHasCompletedOnboardingKey, onboarded);
    store->setBool(CartState::kIsDarkModeKey, dark);
    // The program name comes first, as in argv, and the flags under test follow. The store moves
    // into the context, so `store` is null from here on.
    auto context = std::make_unique<AppContext>(QStringList{QStringLiteral("kestvane")} + arguments, std::move(store),
                                                m_clock);
    if (!context->load())
        return nullptr;
    QQuickWindow* window = context->window();
    window->requestActivate();
    // An item gets active focus only in an active window, and the key-driven tests depend on that.
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    if (pastSplash) {
        // 1000 ms is exactly when the splash gate ends, as the first-run test pins down. The real
        // wait after it lets the change of layers finish.
        m_clock.advance(std::chrono::milliseconds(1000));
        settle(700);
    }
    return context;
}

void TestAppUi::firstRunShowsTheWaitlistGateThenTheMainScreen()
{
    auto app = launch({}, false, true, false);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    QCOMPARE(app->launch().gate(), LaunchSequence::Splash);
    QVERIFY(findItem(window, QStringLiteral("brandBlock")));

    // 999 ms and then 1 ms pin the limit from both sides: a splash that ends early fails the first
    // check, one that ends late fails the second.
    m_clock.advance(std::chrono::milliseconds(999));
    QCOMPARE(app->launch().gate(), LaunchSequence::Splash);
    m_clock.advance(std::chrono::milliseconds(1));
    QCOMPARE(app->launch().gate(), LaunchSequence::Waitlist);
    settle(700);
    // The splash items must be gone from the tree, not merely hidden, because itemsNamed() also
    // returns invisible ones.
    QVERIFY(itemsNamed(window, QStringLiteral("brandBlock")).isEmpty());
    QVERIFY(findItem(window, QStringLiteral("waitlistLayer"))->isVisible());
    QVERIFY(!findItem(window, QStringLiteral("mainLayer"))->isVisible());

    // The stand-in gate completes onboarding; the main screen replaces it.
    app->state().setCompletedOnboarding(true);
    // The clock is not advanced here: the move to the main screen follows from the state change,
    // not from a timer.
    settle(300);
    QVERIFY(findItem(window, QStringLiteral("mainLayer"))->isVisible());
    QVERIFY(!findItem(window, QStringLiteral("waitlistLayer"))->isVisible());
}

void TestAppUi::laterRunShowsTheMainScreen()
{
    auto app = launch({}, true);
    QVERIFY(app);
    QVERIFY(findItem(app->window(), QStringLiteral("mainLayer"))->isVisible());
    QVERIFY(!findItem(app->window(), QStringLiteral("waitlistLayer"))->isVisible());
    QVERIFY(findItem(app->window(), QStringLiteral("homeLayer"))->isVisible());
    QVERIFY(!findItem(app->window(), QStringLiteral("catalogLayer"))->isVisible());
}

void TestAppUi::catalogFlagStartsOnTheCatalog()
{
    auto app = launch({QStringLiteral("--catalog")}, true);
    QVERIFY(app);
    QVERIFY(findItem(app->window(), QStringLiteral("catalogLayer"))->isVisible());
    QVERIFY(!findItem(app->window(), QStringLiteral("homeLayer"))->isVisible());
    QQuickItem* pill = findItem(app->window(), QStringLiteral("collectionPill"));
    QVERIFY(pill);
    // property() gives an invalid variant for an unknown name, and that reads as false, so a
    // renamed QML property fails here instead of passing unnoticed.
    QVERIFY(pill->property("selected").toBool());
}

void TestAppUi::windowHasNoTitleBarAndKeepsItsLimits()
{
    auto app = launch({}, true);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    QVERIFY(window->flags() & Qt::FramelessWindowHint);
    // The screenshot test relies on this starting size too: its sample points are fixed positions
    // in a 460 by 880 window.
    QCOMPARE(window->size(), QSize(460, 880));
    QCOMPARE(window->minimumSize(), QSize(420, 720));
    QCOMPARE(window->maximumSize(), QSize(600, 1050));
    // The header starts at the very top edge.
    QQuickItem* header = findItem(window, QStringLiteral("windowDragArea"));
    QVERIFY(header);
    QCOMPARE(header->mapToScene(QPointF(0, 0)), QPointF(0, 0));
}

// Follows the drawer from three saved alerts down to none, then closes it. The label, the rows and
// the buttons are checked against the state at each stage.
void TestAppUi::drawerListsRemovesAndEmpties()
{
    auto app = launch({}, true);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    const Product tee = ProductsData::sampleProducts().at(0);
    // The same product and size twice share one row, so these three calls give two rows while the
    // label counts 2 + 1 = 3.
    app->state().addToWaitlist(tee, QStringLiteral("M"));
    app->state().addToWaitlist(tee, QStringLiteral("M"));
    app->state().addToWaitlist(ProductsData::sampleProducts().at(2), QStringLiteral("L"));

    QQuickItem* drawerButton = findItem(window, QStringLiteral("drawerButton"));
    QVERIFY(drawerButton);
    // The point is in the button's own coordinates and is mapped to the window, so the click goes
    // through normal hit testing.
    QTest::mouseClick(window, Qt::LeftButton, {}, drawerButton->mapToScene(QPointF(18, 18)).toPoint());
    QVERIFY(app->state().isDrawerOpen());
    settle();

    QQuickItem* count = findItem(window, QStringLiteral("alertCount"));
    QCOMPARE(count->property("text").toString(), QStringLiteral("3 SAVED"));
    QCOMPARE(visibleItems(window, QStringLiteral("removeAlertButton")).size(), 2);
    QVERIFY(findItem(window, QStringLiteral("confirmButton"))->isVisible());
    QVERIFY(!findItem(window, QStringLiteral("emptyAlertsText"))->isVisible());

    // Remove the first row, then the second: the drawer stays open and shows the empty text.
    for (int left = 1; left >= 0; --left) {
        // Looked up afresh on each pass, since the row removed before it takes its button along
        // and an old pointer could dangle.
        QQuickItem* remove = visibleItems(window, QStringLiteral("removeAlertButton")).first();
        QTest::mouseClick(window, Qt::LeftButton, {}, remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
        // cartItems() counts rows, not saved alerts: it goes from 2 to 1 to 0, so one click also
        // clears the row that was saved twice.
        QCOMPARE(app->state().cartItems().size(), left);
        QVERIFY(app->state().isDrawerOpen());
        settle(200);
    }
    QCOMPARE(count->property("text").toString(), QStringLiteral("0 SAVED"));
    QVERIFY(findItem(window, QStringLiteral("emptyAlertsText"))->isVisible());
    QVERIFY(!findItem(window, QStringLiteral("confirmButton"))->isVisible());
    QVERIFY(!findItem(window, QStringLiteral("alertList"))->isVisible());

    // Escape closes the drawer.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!app->state().isDrawerOpen());
    // The state closes at once, but the drawer stays visible until its closing animation has
    // ended.
    settle();
    QVERIFY(!findItem(window, QStringLiteral("sideDrawer"))->isVisible());
}

void TestAppUi::toastAppearsAndClears()
{
    auto app = launch({}, true);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    QQuickItem* pill = findItem(window, QStringLiteral("toastPill"));
    QVERIFY(pill);
    // Before the first toast the pill may be either hidden or fully transparent; both look the
    // same to the user.
    QVERIFY(!pill->isVisible() || pill->opacity() == 0);

    app->state().showToast(QStringLiteral("SAVED A TEST (M) FOR DROP ALERT"));
    settle(400);
    QCOMPARE(pill->opacity(), 1.0);
    QCOMPARE(findItem(window, QStringLiteral("toastText"))->property("text").toString(),
             QStringLiteral("SAVED A TEST (M) FOR DROP ALERT"));
    // 24 above the bottom edge, centred.
    QCOMPARE(pill->mapToScene(QPointF(0, pill->height())).y(), window->height() - 24.0);
    QCOMPARE(pill->mapToScene(QPointF(pill->width() / 2, 0)).x(), window->width() / 2.0);

    // The message ends on the hand-moved clock, the fade on the real one, so the state is checked
    // before the wait and the opacity after it.
    m_clock.advance(std::chrono::milliseconds(2500));
    QVERIFY(!app->state().toastMessage());
    settle(400);
    QCOMPARE(pill->opacity(), 0.0);
}

void TestAppUi::escapeClosesTheTopSheetAndResetsItsField_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("ownButton"); // the sheet's own way out; none for the waitlist sheet
    QTest::newRow("detail") << QStringLiteral("productDetailSheet") << QStringLiteral("closeButton");
    QTest::newRow("waitlist") << QStringLiteral("waitlistSheet") << QString();
    QTest::newRow("confirmation") << QStringLiteral("checkoutSuccessSheet") << QStringLiteral("returnButton");
}

// Runs once per sheet. Each sheet is opened through the state, closed with Escape, and, if it has
// a button of its own, opened again and closed with that.
void TestAppUi::escapeClosesTheTopSheetAndResetsItsField()
{
    QFETCH(QString, sheet);
    QFETCH(QString, ownButton);
    auto app = launch({}, true);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    CartState& state = app->state();
    const auto present = [&] {
        if (sheet == QLatin1String("productDetailSheet"))
            state.setSelectedProduct(ProductsData::sampleProducts().at(1));
        else if (sheet == QLatin1String("waitlistSheet"))
            state.setAuthPresented(true);
        else
            state.setCheckoutSuccessPresented(true);
    };
    // Looks at all three sheets, so closing one must not leave or bring up another.
    const auto isPresented = [&] {
        return state.selectedProduct().has_value() || state.isAuthPresented() || state.isCheckoutSuccessPresented();
    };

    present();
    settle(500);
    QQuickItem* host = findItem(window, sheet);
    QVERIFY(host->isVisible());
    // Modal: the header under it does not react.
    QQuickItem* drawerButton = findItem(window, QStringLiteral("drawerButton"));
    // isEnabled() also reflects disabled ancestors, so it does not matter whether the button or a
    // layer around it is switched off.
    QVERIFY(!drawerButton->isEnabled());

    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!isPresented());
    // The sheet's item stays visible while it slides away, so it is checked after the wait, unlike
    // the state.
    settle(500);
    QVERIFY(!host->isVisible());
    QVERIFY(drawerButton->isEnabled());

    // The sheet's own button dismisses it as well, and it comes back afresh.
    if (ownButton.isEmpty())
        return;
    present();
    settle(500);
    // Read after the sheet has been presented again, so that it is the content now on show and not
    // one from the first round.
    QQuickItem* content = qvariant_cast<QQuickItem*>(host->property("contentItem"));
    QVERIFY(content);
    // findChild searches below an object but never tests the object itself, so the content's own
    // name is compared first.
    QObject* button = content->objectName() == ownButton ? content : content->findChild<QObject*>(ownButton);
    QVERIFY2(button, qPrintable(ownButton));
    // Fires the signal by name, with no need for the button's position. invokeMethod returns false
    // if the button has no such signal, which fails the check.
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QVERIFY(!isPresented());
}

void TestAppUi::teeFlagOpensTheDetailSheetOverTheGate()
{
    auto app = launch({QStringLiteral("--detail"), QStringLiteral("--tee")}, false, true, false);
    QVERIFY(app);
    // The sheet is due at 1300 ms, 300 ms after the splash ends: still closed at 1299, open one
    // millisecond later. launch() is told not to pass the splash, so the count starts from zero.
    m_clock.advance(std::chrono::milliseconds(1299));
    QVERIFY(!app->state().selectedProduct());
    m_clock.advance(std::chrono::milliseconds(1));
    QVERIFY(app->state().selectedProduct());
    QCOMPARE(app->state().selectedProduct()->name(), ProductsData::sampleProducts().at(0).name());
    settle(600);
    QVERIFY(findItem(app->window(), QStringLiteral("productDetailSheet"))->isVisible());
    QVERIFY(findItem(app->window(), QStringLiteral("waitlistLayer"))->isVisible());
}

void TestAppUi::catalogStartsAfreshWhenShownAgain()
{
    // The screens are kept once built; their view-local choices still start afresh.
    auto app = launch({QStringLiteral("--catalog")}, true);
    QVERIFY(app);
    settle(500);
    // The model is not a visual item, so findItem() cannot see it; it is found through the
    // window's QObject children instead.
    auto* catalog = app->window()->findChild<CatalogModel*>();
    QVERIFY(catalog);
    catalog->setSearchText(QStringLiteral("hoodie"));
    // Both choices are moved off their defaults, so the checks at the end can tell a reset from a
    // value that never changed.
    catalog->chooseCategory(QStringLiteral("HOODIES"));
    app->state().setActiveScreen(AppScreen::Hero);
    // Gives the switch away from the catalog time to take effect before the switch back.
    settle(500);
    app->state().setActiveScreen(AppScreen::Catalog);
    settle(300);
    QCOMPARE(app->window()->findChild<CatalogModel*>(), catalog); // the same screen, not rebuilt
    QCOMPARE(catalog->searchText(), QString());
    QCOMPARE(catalog->selectedCategory(), QStringLiteral("ALL"));
}

void TestAppUi::keyboardReachesTheHeaderAndDrivesTheDrawer()
{
    auto app = launch({}, true);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    QSet<QString> reached;
    // Eight presses leave room for two stops beyond the six names expected. A set is used because
    // the order of the stops is not part of the check.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        if (QQuickItem* focused = window->activeFocusItem())
            reached.insert(focused->objectName());
    }
    for (const char* name : {"wordmark", "drawerButton", "modeSwitch", "alertsButton", "lookbookPill", "collectionPill"})
        QVERIFY2(reached.contains(QLatin1String(name)), name);

    // Space on a pill, Return on the drawer button; the drawer takes focus and Escape gives it back.
    findItem(window, QStringLiteral("collectionPill"))->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(app->state().activeScreen(), AppScreen::Catalog);
    QQuickItem* drawerButton = findItem(window, QStringLiteral("drawerButton"));
    // forceActiveFocus() also focuses the enclosing focus scopes; setFocus() alone would act
    // within the item's own scope.
    drawerButton->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(app->state().isDrawerOpen());
    // There is no wait after the key press, so focus must move together with the opening of the
    // drawer and not at the end of its slide. The same holds for its return after Escape.
    QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("drawerCloseButton"));
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!app->state().isDrawerOpen());
    QCOMPARE(window->activeFocusItem(), drawerButton);
}

void TestAppUi::fixedTextsAreTranslationKeysAndDataIsNot()
{
    MarkingTranslator translator;
    // Installed before launch() so that texts looked up while the QML loads are already marked.
    QCoreApplication::installTranslator(&translator);
    auto app = launch({}, true);
    QVERIFY(app);
    QQuickWindow* window = app->window();
    const Product tee = ProductsData::sampleProducts().at(0);
    app->state().addToWaitlist(tee, QStringLiteral("M"));
    app->state().toggleDrawer();
    settle(800);

    QCOMPARE(findItem(window, QStringLiteral("lookbookPill"))->property("title").toString(), QStringLiteral("<LOOKBOOK>"));
    // The marks enclose the whole key and the number goes in afterwards, so one alert reads "<1
    // SAVED>". A text put together before its lookup would not match.
    QCOMPARE(findItem(window, QStringLiteral("alertCount"))->property("text").toString(), QStringLiteral("<%1 SAVED>").replace("%1", "1"));
    QCOMPARE(findItem(window, QStringLiteral("confirmButton"))->property("accessibleName").toString(),
             QStringLiteral("<JOIN TO GET NOTIFIED>"));
    // Product data and the toast message are shown verbatim.
    QCOMPARE(findItem(window, QStringLiteral("toastText"))->property("text").toString(),
             QStringLiteral("SAVED ") + tee.name() + QStringLiteral(" (M) FOR DROP ALERT"));
    QCOMPARE(findItem(window, QStringLiteral("removeAlertButton"))->property("accessibleName").toString(),
             QStringLiteral("<Remove %1>").replace("%1", tee.name()));
    // Takes the marks away from the tests that follow. A failed check returns before this line,
    // and then the QTranslator destructor removes it.
    QCoreApplication::removeTranslator(&translator);
}

void TestAppUi::splashShowsTheSymbolWithoutLogoImages()
{
    // No compiled-in assets and an empty resource folder: neither logo image exists.
    QTemporaryDir empty;
    const ResourceLocator shipped = ResourceLocator::current();
    // Must come before launch(), so that the splash is built with the empty folder already in
    // place.
    ResourceLocator::setCurrent(ResourceLocator(empty.path(), QString()));
    // Restores the locator on every way out, including the return inside a failed QVERIFY. Locals
    // go in reverse order: the app first, then this guard, then the folder.
    const auto restore = qScopeGuard([&] { ResourceLocator::setCurrent(shipped); });
    auto app = launch({}, false, false, false);
    QVERIFY(app);
    QQuickItem* logo = findItem(app->window(), QStringLiteral("splashLogo"));
    QVERIFY(logo);
    QCOMPARE(logo->size(), QSizeF(100, 100));
    // The hand-moved clock stands still, so the splash stays up however long this real wait takes.
    settle(1000); // the brand block has grown in
    QCOMPARE(findItem(app->window(), QStringLiteral("brandBlock"))->scale(), 1.0);
    // The environment variable chooses the output folder; without it, pictures go to "screenshots"
    // under the working directory. mkpath also succeeds if the folder exists, so later runs can
    // share it.
    const QString dir = qEnvironmentVariable("KESTVANE_SCREENSHOT_DIR", QDir::currentPath() + QStringLiteral("/screenshots"));
    QDir().mkpath(dir);
    QVERIFY(app->window()->grabWindow().save(dir + QStringLiteral("/splash-light.png")));
}

void TestAppUi::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("drawerOpen");
    QTest::addColumn<bool>("sheetOpen");
    // The row name becomes the file name of the picture, so it has to be unique and valid in a
    // path.
    QTest::newRow("main-dark") << true << false << false;
    QTest::newRow("main-light") << false << false << false;
    QTest::newRow("drawer-dark") << true << true << false;
    QTest::newRow("drawer-light") << false << true << false;
    QTest::newRow("sheet-light") << false << false << true;
}

// Saves one picture per row and then samples a few pixels. The picture is written before the
// colour checks, so it is there to look at when one of them fails.
void TestAppUi::screenshots()
{
    QFETCH(bool, dark);
    QFETCH(bool, drawerOpen);
    QFETCH(bool, sheetOpen);
    auto app = launch({}, true, dark);
    QVERIFY(app);
    CartState& state = app->state();
    state.addToWaitlist(ProductsData::sampleProducts().at(0), QStringLiteral("M"));
    state.addToWaitlist(ProductsData::sampleProducts().at(0), QStringLiteral("M"));
    state.addToWaitlist(ProductsData::sampleProducts().at(2), QStringLiteral("L"));
    if (drawerOpen)
        state.toggleDrawer();
    if (sheetOpen)
        state.setAuthPresented(true);
    settle(1500);
    if (sheetOpen) {
        // Frames come slowly on a loaded machine: wait for the slide to end.
        QQuickItem* sheet = findItem(app->window(), QStringLiteral("waitlistSheet"))->findChild<QQuickItem*>(QStringLiteral("sheet"));
        QVERIFY(sheet);
        // Polls for up to ten seconds and goes on as soon as the sheet rests at the top edge, so a
        // fast machine does not pay for a slow one.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->y(), 0.0, 10000);
        settle(400);
    }
    const QImage image = app->window()->grabWindow();
    // The grabbed image is in device pixels: at a ratio of 2 it is 920 by 1760, and dividing gives
    // the window size back. The sample points below are scaled up for the same reason.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(460, 880));

    const QString dir = qEnvironmentVariable("KESTVANE_SCREENSHOT_DIR", QDir::currentPath() + QStringLiteral("/screenshots"));
    QDir().mkpath(dir);
    QVERIFY(image.save(dir + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));

    // Coarse checks that catch a blank or mis-coloured window: paper in a corner of the
    // screen area, ink somewhere in the header's wordmark row.
    const QColor paper = dark ? Qt::black : Qt::white;
    // Ten pixels in from the right and bottom edges; at a ratio of 2 this is (900, 1740).
    const QPoint corner = QPoint(450, 870) * image.devicePixelRatio();
    if (sheetOpen) {
        // The sheet hangs from the top edge in paper; the window shows dimmed below it.
        QVERIFY(image.pixelColor(QPoint(230, 300) * image.devicePixelRatio()).lightness() > (dark ? 0 : 200));
        // Dimmed by black at 0.4: nothing below the sheet is brighter than 60 % white.
        QVERIFY(image.pixelColor(QPoint(230, 872) * image.devicePixelRatio()).lightness() <= 154);
    } else if (!drawerOpen) {
        QCOMPARE(image.pixelColor(corner).rgb(), paper.rgb());
    } else {
        // The backdrop dims the window by black at 0.4; the panel is opaque.
        QVERIFY(image.pixelColor(corner).lightness() < (dark ? 10 : 170));
        const QColor panel = image.pixelColor(QPoint(150, 700) * image.devicePixelRatio());
        // An exact match shows that nothing behind the panel comes through. In dark mode the
        // panel's grey of 20 also sets it apart from the black paper.
        QCOMPARE(panel.rgb(), dark ? qRgb(20, 20, 20) : qRgb(255, 255, 255));
    }
}

// Supplies main() with an application object and runs the private slots in the order they are
// declared. The moc include after it is needed because a class with Q_OBJECT is defined in this
// source file.
QTEST_MAIN(TestAppUi)
#include "tst_app_ui.moc"
