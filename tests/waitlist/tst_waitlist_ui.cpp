/*
 * Drives the waitlist screens as a user would, by clicking and typing in a real QML window, and
 * checks what reaches the server, the state and the store. A Harness owns the window with its
 * state and finds items by object name. The form's submission goes to whatever
 * WaitlistService::setCurrent was last given: a real service talking to a local test server, or an
 * InstantSubscriber that agrees to everything. That object is set before the Harness is created
 * and outlives it. The screenshot test walks the same screens in dark and light mode and saves an
 * image of each.
 */
#include "CartState.h"
#include "PreferencesStore.h"
#include "ProductsData.h"
#include "Scheduler.h"
#include "SubscribeTestServer.h"
#include "WaitlistService.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// These modules are linked statically; naming their plugins keeps the linker from dropping them,
// without which the imports in the QML files fail.
Q_IMPORT_QML_PLUGIN(Kestvane_WaitlistPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StatePlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ResourcesPlugin)

using namespace std::chrono_literals;

namespace {

// The test server and the service are given the same form id and key, so that the server can
// recognise the request.
const QString kFormId = QStringLiteral("31337");
const QString kApiKey = QStringLiteral("kst_test_Key_0123456789");

// Says yes at once, for the screenshots.
class InstantSubscriber : public WaitlistSubscriber {
public:
    void join(const QString&, const QString&, std::function<void(bool)> done) override
    {
        // The answer comes from the event loop, after join has returned, as a network reply would.
        // Calling done directly would run the caller's completion code inside its own call to
        // join.
        QTimer::singleShot(0, [done = std::move(done)] { done(true); });
    }
};

// Searches depth first through the visual children, which is the tree on screen and may differ
// from QObject ownership. The first match wins. A null root gives null, so lookups can be nested
// without a check in between.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The harness window with its own state and store.
class Harness {
public:
    // Dark mode and the sheet flag are set before the QML loads, so the first frame already shows
    // them.
    explicit Harness(const QString& mode, bool dark = true)
        : state(store, {}, scheduler)
    {
        state.setDarkMode(dark);
        if (mode == QStringLiteral("sheet"))
            state.setAuthPresented(true);
        // Static QML modules keep their qmldir under qrc:/<uri path>/.
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Must come before load, which creates the root object; properties set later would not
        // reach it.
        engine.setInitialProperties({{QStringLiteral("cartState"), QVariant::fromValue(&state)},
                                     {QStringLiteral("mode"), mode}});
        // The environment variable puts a local QML file in place of the built-in harness.
        engine.load(qEnvironmentVariableIsSet("WL_DEBUG_QML") ? QUrl::fromLocalFile(qEnvironmentVariable("WL_DEBUG_QML")) : QUrl(QStringLiteral("qrc:/waitlist-test/Harness.qml")));
        // If loading failed there is no root object, value(0) gives null and window stays null.
        // The tests check it before they use the harness.
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    }

    // Looks the item up afresh on each call, since QML may create and destroy items as the
    // sections change. Without a window the result is null.
    QQuickItem* item(const QString& name) const { return findItem(window ? window->contentItem() : nullptr, name); }

    // Waits until the named item is on screen and fully faded in.
    bool waitShown(const QString& name, int timeout = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeout) {
            QQuickItem* it = item(name);
            // isVisible takes the parents into account, but opacity is the item's own value. The
            // height test rejects an item that is visible yet collapsed to nothing.
            if (it && it->isVisible() && qFuzzyCompare(it->opacity(), 1.0) && it->height() > 0)
                return true;
            // qWait runs the event loop, so animations and network replies go on while this polls.
            QTest::qWait(20);
        }
        return false;
    }

    // Clicks the centre of the item through the window, so the event takes the normal route. True
    // means that the click was sent, not that it had an effect: a visible but disabled button also
    // gives true.
    bool click(const QString& name)
    {
        QQuickItem* it = item(name);
        if (!it || !it->isVisible())
            return false;
        const QPoint centre = it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        return true;
    }

    // Clicks into the input inside the named field and sends the text key by key. Text already
    // there is kept and the new characters go in at the cursor; a click beyond the end of a short
    // text puts the cursor after it.
    bool type(const QString& field, const QString& text)
    {
        QQuickItem* input = findItem(item(field), QStringLiteral("input"));
        if (!input)
            return false;
        const QPoint centre = input->mapToScene(QPointF(input->width() / 2, input->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        // Without focus the keys would go to some other item, so the failure is reported here.
        if (!input->hasActiveFocus())
            return false;
        // For example, "a" goes out as Key_A with the text "a", since key codes use the capital
        // letter, while "ë" (0xEB) lies outside the range and goes out as Key_unknown with its
        // text.
        for (const QChar c : text) {
            // Printable ASCII characters carry their key code; the rest arrives as text alone.
            const Qt::Key key = c.unicode() >= 0x20 && c.unicode() < 0x7f ? Qt::Key(c.toUpper().unicode())
                                                                          : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
        }
        return true;
    }

    // A missing item and an empty text both give an empty string.
    QString text(const QString& name) const
    {
        QQuickItem* it = item(name);
        return it ? it->property("text").toString() : QString();
    }

    // True when the named item lies inside the card.
    bool insideCard(const QString& name) const
    {
        QQuickItem* card = item(QStringLiteral("card"));
        QQuickItem* it = item(name);
        if (!card || !it)
            return false;
        // Both rectangles are in window coordinates, so it makes no difference how deeply either
        // item is nested. The whole item must fit, not just its corner.
        const QRectF cardRect(card->mapToScene(QPointF(0, 0)), card->size());
        const QRectF itemRect(it->mapToScene(QPointF(0, 0)), it->size());
        return cardRect.contains(itemRect);
    }

    void screenshot(const QString& name)
    {
        QTest::qWait(400); // let fades and the focus line settle
        const QImage image = window->grabWindow();
        QDir().mkpath(QStringLiteral(KESTVANE_SCREENSHOT_DIR));
        // The mode is part of the name, as in form-dark.png, so the dark and light runs don't
        // overwrite each other.
        image.save(QStringLiteral(KESTVANE_SCREENSHOT_DIR "/%1-%2.png").arg(name, state.isDarkMode() ? "dark" : "light"));
    }

    // The order of these members matters. The state uses the store and the scheduler, so it comes
    // after them; the engine comes last of the objects so that it is destroyed first, while the
    // state its QML is bound to still exists. The window belongs to the engine and is not deleted
    // here.
    MemoryPreferencesStore store;
    ManualScheduler scheduler;
    CartState state;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

// The test server's certificate comes from its own authority, which no system store knows, so the
// service must be told to accept it. The timeout of 5 s is above the server's 800 ms delay and
// below the 10 s that the tests wait for an outcome.
WaitlistService::Options trustingTheTestAuthority()
{
    WaitlistService::Options options;
    options.additionalCaCertificates = {SubscribeTestServer::authority()};
    options.timeout = 5s;
    return options;
}

} // namespace

class TestWaitlistUi : public QObject {
    Q_OBJECT

private slots:
    // The current service is a local object of the test function, so the pointer to it must not
    // carry over into the next test. Qt Test calls this after each test, failed ones included.
    void cleanup() { WaitlistService::setCurrent(nullptr); }
    void joinThroughTheFormToTheConfirmation();
    void serverFailureThenRetry();
    void browseAsGuest();
    void cardTextFieldPlaceholder_data();
    void cardTextFieldPlaceholder();
    void followsTheModeWhileShown();
    void screenshots_data();
    void screenshots();
};

void TestWaitlistUi::joinThroughTheFormToTheConfirmation()
{
    SubscribeTestServer server(kFormId, kApiKey);
    // Keeps the request open long enough to see the button busy. The screenshot alone waits 400 ms
    // before its grab, so a much shorter delay would show the next section instead.
    server.setAnswerDelay(800ms);
    QVERIFY(server.listen());
    WaitlistService service({server.hostAndPort(), kFormId, kApiKey}, trustingTheTestAuthority());
    WaitlistService::setCurrent(&service);

    Harness h(QStringLiteral("gate"));
    QVERIFY(h.window);
    QVERIFY(QTest::qWaitForWindowExposed(h.window));
    QVERIFY(h.waitShown(QStringLiteral("choiceSection")));
    QVERIFY(h.click(QStringLiteral("joinChoiceButton")));
    QVERIFY(h.waitShown(QStringLiteral("formSection")));

    // The focus line grows under the focused field, and the placeholder goes with typing.
    QQuickItem* nameField = h.item(QStringLiteral("nameField"));
    QQuickItem* namePlaceholder = findItem(nameField, QStringLiteral("placeholder"));
    // The fade is applied to the placeholder's parent, so the placeholder's own opacity would tell
    // nothing.
    QCOMPARE(namePlaceholder->parentItem()->opacity(), 1.0);
    // Outer spaces test the trimming; the accent, the quote and the backslash test the JSON
    // encoding. What must arrive is the same name without the outer spaces.
    const QString name = QStringLiteral("  Zoë O\"Brien \\ ");
    const QString email = QStringLiteral(" zoe@example.com ");
    QVERIFY(h.type(QStringLiteral("nameField"), name));
    QTRY_COMPARE(findItem(nameField, QStringLiteral("focusLine"))->property("growth").toDouble(), 1.0);
    QCOMPARE(namePlaceholder->parentItem()->opacity(), 0.0);
    QVERIFY(h.type(QStringLiteral("emailField"), email));
    // Focus has moved to the email field, so the line under the name field shrinks back.
    QTRY_COMPARE(findItem(nameField, QStringLiteral("focusLine"))->property("growth").toDouble(), 0.0);

    // Several quick clicks send one request; the button shows the spinner meanwhile.
    for (int i = 0; i < 4; ++i)
        QVERIFY(h.click(QStringLiteral("submitButton")));
    QVERIFY(findItem(h.item(QStringLiteral("submitButton")), QStringLiteral("progress"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("submitButton"))->isEnabled());
    h.screenshot(QStringLiteral("form-submitting"));

    QVERIFY(h.waitShown(QStringLiteral("confirmationSection"), 10000));
    QCOMPARE(server.requests().size(), 1);
    const QJsonObject sent = server.requests().first().json;
    QCOMPARE(sent.value("first_name").toString(), QStringLiteral("Zoë O\"Brien \\"));
    QCOMPARE(sent.value("email").toString(), QStringLiteral("zoe@example.com"));
    QCOMPARE(h.state.userName(), QStringLiteral("Zoë O\"Brien \\"));
    QCOMPARE(h.state.userEmail(), QStringLiteral("zoe@example.com"));
    QVERIFY(h.text(QStringLiteral("confirmationText")).startsWith(QStringLiteral("We sent a confirmation link to  zoe@example.com .")));
    // Joining stores the name and address but doesn't finish onboarding; that takes the click on
    // the continue button.
    QVERIFY(!h.state.hasCompletedOnboarding());

    QVERIFY(h.click(QStringLiteral("continueButton")));
    QVERIFY(h.state.hasCompletedOnboarding());
    QVERIFY(h.state.isAuthenticated());
    QTRY_VERIFY(h.item(QStringLiteral("mainScreen"))->isVisible());
}

// Submits against a server that answers 500, then lets it answer normally and submits again from
// the same form, without retyping.
void TestWaitlistUi::serverFailureThenRetry()
{
    SubscribeTestServer server(kFormId, kApiKey);
    server.setForcedStatus(500);
    QVERIFY(server.listen());
    WaitlistService service({server.hostAndPort(), kFormId, kApiKey}, trustingTheTestAuthority());
    WaitlistService::setCurrent(&service);

    Harness h(QStringLiteral("sheet"));
    QVERIFY(h.window);
    QVERIFY(QTest::qWaitForWindowExposed(h.window));
    QVERIFY(h.waitShown(QStringLiteral("formSection"))); // the sheet opens on the form
    QVERIFY(h.type(QStringLiteral("nameField"), QStringLiteral("Ada")));
    QVERIFY(h.type(QStringLiteral("emailField"), QStringLiteral("ada@example.com")));
    // Taken after the typing, so the comparison after the failure covers the submission alone: a
    // refused request must write nothing to the store.
    const int writes = h.store.writeCount();
    QVERIFY(h.click(QStringLiteral("submitButton")));

    QVERIFY(h.waitShown(QStringLiteral("errorBanner"), 10000));
    QCOMPARE(h.text(QStringLiteral("errorText")), QStringLiteral("COULDN'T REACH THE SERVER — TRY AGAIN"));
    QCOMPARE(h.store.writeCount(), writes);
    QVERIFY(h.item(QStringLiteral("submitButton"))->isEnabled());

    // Zero lifts the forced status, and the server answers normally again.
    server.setForcedStatus(0);
    QVERIFY(h.click(QStringLiteral("submitButton")));
    QVERIFY(h.waitShown(QStringLiteral("confirmationSection"), 10000));
    // One failed request and one from the second click: the service doesn't retry by itself.
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(h.state.userEmail(), QStringLiteral("ada@example.com"));

    QVERIFY(h.click(QStringLiteral("continueButton")));
    QVERIFY(!h.state.isAuthPresented()); // the sheet closes
}

void TestWaitlistUi::browseAsGuest()
{
    SubscribeTestServer server(kFormId, kApiKey);
    QVERIFY(server.listen());
    WaitlistService service({server.hostAndPort(), kFormId, kApiKey}, trustingTheTestAuthority());
    WaitlistService::setCurrent(&service);

    Harness h(QStringLiteral("gate"));
    QVERIFY(h.window);
    QVERIFY(QTest::qWaitForWindowExposed(h.window));
    QVERIFY(h.waitShown(QStringLiteral("choiceSection")));
    // The baseline for the legal links; clicking them must neither write to the store nor leave
    // the section.
    const int writes = h.store.writeCount();
    QVERIFY(h.click(QStringLiteral("termsButton"))); // the legal links do nothing
    QVERIFY(h.click(QStringLiteral("privacyButton")));
    QVERIFY(h.waitShown(QStringLiteral("choiceSection")));
    QCOMPARE(h.store.writeCount(), writes);

    QVERIFY(h.click(QStringLiteral("guestButton")));
    QVERIFY(h.state.hasCompletedOnboarding());
    // A guest finishes onboarding without being signed in, so the two flags must stay separate. No
    // request may reach the server either.
    QVERIFY(!h.state.isAuthenticated());
    QTRY_VERIFY(h.item(QStringLiteral("mainScreen"))->isVisible());
    QCOMPARE(server.requests().size(), 0);
}

void TestWaitlistUi::cardTextFieldPlaceholder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<bool>("placeholderShown");
    QTest::addColumn<QString>("displayed");

    QTest::newRow("empty") << "" << false << true << "";
    QTest::newRow("set by the caller") << "ada@example.com" << false << false << "ada@example.com";
    // Spaces count as text here, so the placeholder hides. The field looks at the raw text, not at
    // a trimmed one.
    QTest::newRow("only spaces") << "   " << false << false << "   ";
    QTest::newRow("secure, empty") << "" << true << true << "";
    // One bullet for each of the seven characters of "hunter2".
    QTest::newRow("secure, masked") << "hunter2" << true << false << QString(7, QChar(u'•'));
}

void TestWaitlistUi::cardTextFieldPlaceholder()
{
    QFETCH(QString, text);
    QFETCH(bool, secure);
    QFETCH(bool, placeholderShown);
    QFETCH(QString, displayed);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The address names no file that has to exist; it gives the inline QML a base for resolving
    // relative names and shows up in error messages.
    component.setData("import QtQuick\nimport Kestvane.Waitlist\n"
                      "CardTextField { width: 300; label: \"EMAIL\" }",
                      QUrl(QStringLiteral("qrc:/waitlist-test/Field.qml")));
    // The properties are set while the field is being created, so the checks below see the state
    // it starts in, not the result of a later change.
    std::unique_ptr<QObject> field(component.createWithInitialProperties(
        {{QStringLiteral("text"), text}, {QStringLiteral("isSecure"), secure}}));
    QVERIFY2(field, qPrintable(component.errorString()));
    auto* root = qobject_cast<QQuickItem*>(field.get());
    QQuickItem* placeholder = findItem(root, QStringLiteral("placeholder"));
    QQuickItem* input = findItem(root, QStringLiteral("input"));
    QVERIFY(placeholder && input);

    QCOMPARE(placeholder->parentItem()->opacity(), placeholderShown ? 1.0 : 0.0);
    QCOMPARE(placeholder->property("text").toString(), QStringLiteral("EMAIL"));
    QVERIFY(placeholder->width() > 0); // keeps its place while hidden
    QCOMPARE(input->property("displayText").toString(), displayed);

    // Emptying the text brings the label back.
    field->setProperty("text", QString());
    // Read straight after the change, so the label has to come back at once in a field that has no
    // window.
    QCOMPARE(placeholder->parentItem()->opacity(), 1.0);
}

void TestWaitlistUi::followsTheModeWhileShown()
{
    // Declared before the harness, so it is still there when the harness is destroyed.
    InstantSubscriber subscriber;
    WaitlistService::setCurrent(&subscriber);
    Harness h(QStringLiteral("sheet"), true);
    QVERIFY(h.window);
    QVERIFY(h.waitShown(QStringLiteral("formSection")));
    // Finds the label as the first grandchild of the back button, so a change to the button's
    // structure breaks this lookup. The loop returns on its first pass and just covers the case of
    // no children, which gives an empty string. The colour is read anew on each call.
    const auto labelColour = [&] {
        for (QQuickItem* it : h.item(QStringLiteral("backButton"))->childItems().first()->childItems())
            return it->property("color").value<QColor>().name(QColor::HexArgb);
        return QString();
    };
    // HexArgb puts alpha first: 80 is 128 of 255, about half. The light mode keeps this alpha and
    // changes white to black.
    QCOMPARE(labelColour(), QStringLiteral("#80ffffff"));
    QCOMPARE(h.item(QStringLiteral("card"))->property("color").value<QColor>().name(), QStringLiteral("#141414"));

    h.state.setDarkMode(false);
    // There is no waiting after the switch, so the colours have to follow at once; an animated
    // change would fail here.
    QCOMPARE(labelColour(), QStringLiteral("#80000000"));
    QCOMPARE(h.item(QStringLiteral("card"))->property("color").value<QColor>().name(), QStringLiteral("#ffffff"));
}

void TestWaitlistUi::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

// Each block has its own harness, so the checkout part starts with an empty cart and a fresh
// store.
void TestWaitlistUi::screenshots()
{
    QFETCH(bool, dark);
    InstantSubscriber subscriber;
    WaitlistService::setCurrent(&subscriber);
    {
        Harness h(QStringLiteral("gate"), dark);
        QVERIFY(h.window);
        QVERIFY(QTest::qWaitForWindowExposed(h.window));
        QVERIFY(h.waitShown(QStringLiteral("choiceSection")));
        h.screenshot(QStringLiteral("choice"));
        QVERIFY(h.insideCard(QStringLiteral("guestButton")));
        QVERIFY(h.click(QStringLiteral("joinChoiceButton")));
        QVERIFY(h.waitShown(QStringLiteral("formSection")));
        h.screenshot(QStringLiteral("form"));
        QVERIFY(h.insideCard(QStringLiteral("backButton")));
        QVERIFY(h.type(QStringLiteral("nameField"), QStringLiteral("Ada")));
        // The address has no dot after the @. The subscriber can only say yes, so the error banner
        // must come from the form's own check, before anything is sent.
        QVERIFY(h.type(QStringLiteral("emailField"), QStringLiteral("ada@example")));
        QVERIFY(h.click(QStringLiteral("submitButton")));
        QVERIFY(h.waitShown(QStringLiteral("errorBanner")));
        h.screenshot(QStringLiteral("form-error"));
        QVERIFY(h.insideCard(QStringLiteral("backButton"))); // the card grew with the banner
        QVERIFY(h.type(QStringLiteral("emailField"), QStringLiteral(".com")));
        QVERIFY(h.click(QStringLiteral("submitButton")));
        QVERIFY(h.waitShown(QStringLiteral("confirmationSection")));
        h.screenshot(QStringLiteral("confirmation"));
        QVERIFY(h.insideCard(QStringLiteral("continueButton")));
    }
    {
        Harness h(QStringLiteral("confirmation"), dark);
        const QList<Product> products = ProductsData::sampleProducts();
        // One of the first product and three of another give the 4 expected below; quantities are
        // counted, not entries.
        h.state.addToWaitlist(products.at(0), QStringLiteral("M"));
        for (int i = 0; i < 3; ++i)
            h.state.addToWaitlist(products.at(2), QStringLiteral("L"));
        h.state.setUserEmail(QStringLiteral("ada@example.com"));
        // The confirmation appears in response to this flag, after the QML has loaded, so the
        // button is awaited below.
        h.state.setCheckoutSuccessPresented(true);
        QVERIFY(h.window);
        QVERIFY(QTest::qWaitForWindowExposed(h.window));
        QTRY_VERIFY(h.item(QStringLiteral("returnButton")));
        QCOMPARE(h.text(QStringLiteral("itemsSavedText")), QStringLiteral("4"));
        QVERIFY(QRegularExpression(QStringLiteral("^WAITLIST REF: KSTV-[0-9]{6}$"))
                    .match(h.text(QStringLiteral("referenceText"))).hasMatch());
        QCOMPARE(h.text(QStringLiteral("noticeText")), QStringLiteral("We'll email you at ada@example.com the moment these drop."));
        h.screenshot(QStringLiteral("checkout-success"));

        QVERIFY(h.click(QStringLiteral("returnButton")));
        QCOMPARE(h.state.cartCount(), 0);
        QVERIFY(!h.state.isCheckoutSuccessPresented());
    }
}

// Windows, focus and grabs need a GUI application, unlike the checkout confirmation test.
QTEST_MAIN(TestWaitlistUi)
#include "tst_waitlist_ui.moc"
