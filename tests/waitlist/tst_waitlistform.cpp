/*
 * Follows the waitlist form from typed text to stored profile: which input is refused, what
 * reaches the subscriber, and what an answer does to the banner, the section and the cart state.
 * Most tests build a Fixture, whose fake subscriber keeps the callback of a request until the test
 * calls answer(), so the submitting state can be examined without a network. The last test uses
 * WaitlistService objects and test servers instead. A function ending in _data supplies the rows
 * for the test of the same name, and Qt Test runs it first.
 */
#include "CartState.h"
#include "PreferencesStore.h"
#include "Scheduler.h"
#include "SubscribeTestServer.h"
#include "WaitlistForm.h"
#include "WaitlistService.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using Section = WaitlistForm::Section;

namespace {

// Answers when the test says so.
class FakeSubscriber : public WaitlistSubscriber {
public:
    // One recorded request. As long as done has not been called, the form stays in its submitting
    // state.
    struct Call {
        QString name;
        QString email;
        std::function<void(bool)> done;
    };
    void join(const QString& name, const QString& email, std::function<void(bool)> done) override
    {
        // Nothing is answered here, so the form's join() returns with the request still pending.
        calls.append({name, email, std::move(done)});
    }
    // Reaches the latest request only, and last() needs a non-empty list, so the test must have
    // caused a request first. The callback stays in the list afterwards.
    void answer(bool subscribed) { calls.last().done(subscribed); }
    QList<Call> calls;
};

// The order of the members matters: C++ constructs them as declared and destroys them in reverse.
// The store and scheduler must exist before the state that takes them, and the form goes first at
// the end because it was given pointers to the state and the subscriber.
struct Fixture {
    // With skipChoice true the form starts in Section::Form, with false in Section::Choice.
    explicit Fixture(bool skipChoice = true)
        : state(store, {}, scheduler)
        , form(&state, skipChoice, &subscriber)
    {
        // Read after the state and the form are built, so that writes made during construction do
        // not count against a test.
        writesAtStart = store.writeCount();
    }
    MemoryPreferencesStore store;
    ManualScheduler scheduler;
    CartState state;
    FakeSubscriber subscriber;
    WaitlistForm form;
    int writesAtStart = 0;
};

} // namespace

class TestWaitlistForm : public QObject {
    Q_OBJECT

private slots:
    void emailPattern_data();
    void emailPattern();
    void validationBeforeSending_data();
    void validationBeforeSending();
    void successStoresTheTrimmedProfile();
    void failureStoresNothingAndAllowsRetry();
    void newSubmitClearsTheOldBannerFirst_data();
    void newSubmitClearsTheOldBannerFirst();
    void oneRequestWhileSubmitting();
    void sections();
    void sheetBackThenGuestLeavesTheSheetOpen();
    void continueBrowsingCompletesOnboarding();
    void answerAfterTheScreenHasGone();
    void againstTheTestServer_data();
    void againstTheTestServer();
};

void TestWaitlistForm::emailPattern_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");

    // The last part must have 2 to 64 letters. The rows on each side of both limits are here: "co"
    // passes and "c" fails, 64 letters pass and 65 fail.
    QTest::newRow("two letters after the last dot") << "a@b.co" << true;
    QTest::newRow("one letter after the last dot") << "a@b.c" << false;
    QTest::newRow("no dot after the at sign") << "a@bco" << false;
    QTest::newRow("dot only before the at sign") << "a.b@co" << false;
    QTest::newRow("64 letters at the end") << "a@b." + QString(64, u'x') << true;
    QTest::newRow("65 letters at the end") << "a@b." + QString(65, u'x') << false;
    QTest::newRow("digit in the last part") << "a@b.c0m" << false;
    // Puts digits, both letter cases and the signs . _ % + - before the at sign, and a hyphen, a
    // digit and several dots after it.
    QTest::newRow("every allowed character") << "First.Last_1%+-@sub-1.example.co.uk" << true;
    QTest::newRow("nothing before the at sign") << "@b.co" << false;
    QTest::newRow("two at signs") << "a@@b.co" << false;
    QTest::newRow("leading text: whole string must match") << "x a@b.co" << false;
    QTest::newRow("trailing text: whole string must match") << "a@b.co x" << false;
    // In Perl-style patterns a closing $ also matches just before a final line break, so a pattern
    // relying on it alone would let this through.
    QTest::newRow("trailing line break") << "a@b.co\n" << false;
    QTest::newRow("inner space") << "a b@c.co" << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("zoë@b.co") << false;
    QTest::newRow("non-ASCII ending") << QStringLiteral("a@b.cö") << false;
    QTest::newRow("quote") << "a\"b@c.co" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWaitlistForm::emailPattern()
{
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(WaitlistForm::isValidEmail(email), valid);
}

// Rows with a message expect no request. Their sentName and sentEmail are left empty and are not
// compared.
void TestWaitlistForm::validationBeforeSending_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("message"); // empty: sent
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("sentEmail");

    const QString enter = WaitlistForm::kEnterNameAndEmail;
    const QString wrong = WaitlistForm::kEmailLooksWrong;
    // This row and the next differ only in the email yet expect the same message, which fixes the
    // order: missing fields are reported before the email's shape is judged.
    QTest::newRow("empty name, valid email: name first") << "" << "ada@example.com" << enter << "" << "";
    QTest::newRow("empty name, bad email: name first") << "" << "nope" << enter << "" << "";
    // The fields are trimmed before the test for emptiness, so a space, a tab and a space count as
    // no name.
    QTest::newRow("name of spaces") << " \t " << "ada@example.com" << enter << "" << "";
    QTest::newRow("empty email") << "Ada" << "" << enter << "" << "";
    QTest::newRow("email of spaces") << "Ada" << "   " << enter << "" << "";
    QTest::newRow("one letter at the end") << "Ada" << "ada@example.c" << wrong << "" << "";
    QTest::newRow("no dot after the at sign") << "Ada" << "ada@example" << wrong << "" << "";
    QTest::newRow("trailing space passes once trimmed") << "Ada" << "ada@example.com " << "" << "Ada" << "ada@example.com";
    // isValidEmail() refuses a trailing line break, so this row is sent only if trimming comes
    // before the pattern check. The two spaces inside the name survive, because only the ends are
    // trimmed.
    QTest::newRow("spaces and line breaks at both ends")
        << "  Ada  Lovelace \n" << "\tada@example.com\r\n" << "" << "Ada  Lovelace" << "ada@example.com";
    // These are Unicode spaces outside ASCII, so trimming that knew only ASCII blanks would leave
    // them in place.
    QTest::newRow("no-break and ideographic spaces")
        << QStringLiteral("\u00a0Zoë\u3000") << QStringLiteral("\u2003zoe@example.com\u00a0") << ""
        << QStringLiteral("Zoë") << "zoe@example.com";
    // The raw strings hold the outer spaces as input. The quote and the backslash must reach the
    // subscriber without any escaping added.
    QTest::newRow("quotes and backslashes kept") << R"( O"Brien \ )" << "ob@example.com" << "" << R"(O"Brien \)"
                                                 << "ob@example.com";
    // The form neither refuses nor shortens a name of 10000 characters.
    QTest::newRow("very long name") << QString(10000, u'n') << "a@b.co" << "" << QString(10000, u'n') << "a@b.co";
}

void TestWaitlistForm::validationBeforeSending()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, message);
    QFETCH(QString, sentName);
    QFETCH(QString, sentEmail);
    Fixture f;
    f.form.setName(name);
    f.form.setEmail(email);

    f.form.join();

    // For rows that are sent the expected message is empty, so this also checks that no banner
    // appears.
    QCOMPARE(f.form.errorMessage(), message);
    // Refused input has to stop before the subscriber is called and before the form enters its
    // submitting state.
    if (!message.isEmpty()) {
        QCOMPARE(f.subscriber.calls.size(), 0);
        QVERIFY(!f.form.isSubmitting());
        QCOMPARE(f.form.motionOf("errorMessage"), Motion::easeOut(0.25));
        return;
    }
    QCOMPARE(f.subscriber.calls.size(), 1);
    QCOMPARE(f.subscriber.calls.first().name, sentName);
    QCOMPARE(f.subscriber.calls.first().email, sentEmail);
    QVERIFY(f.form.isSubmitting());
    // The fields keep what was typed.
    QCOMPARE(f.form.name(), name);
    QCOMPARE(f.form.email(), email);
}

void TestWaitlistForm::successStoresTheTrimmedProfile()
{
    Fixture f;
    f.form.setName(QStringLiteral("  Ada "));
    f.form.setEmail(QStringLiteral(" ada@example.com  "));
    f.form.join();
    // Sending alone does not change the section; the confirmation waits for a positive answer.
    QCOMPARE(f.form.section(), Section::Form);

    f.subscriber.answer(true);

    QVERIFY(!f.form.isSubmitting());
    QCOMPARE(f.form.section(), Section::Confirmation);
    QCOMPARE(f.form.motionOf("section"), Motion::easeInOut(0.4));
    QCOMPARE(f.state.userName(), QStringLiteral("Ada"));
    QCOMPARE(f.state.userEmail(), QStringLiteral("ada@example.com"));
    // The profile must reach the preferences store as well as the state object.
    QCOMPARE(f.store.stringValue(CartState::kUserNameKey), QStringLiteral("Ada"));
    QCOMPARE(f.store.stringValue(CartState::kUserEmailKey), QStringLiteral("ada@example.com"));
    // The confirmation shows the address as typed.
    QCOMPARE(f.form.confirmationText(),
             QStringLiteral("We sent a confirmation link to  ada@example.com  . Click it to lock in your spot — "
                            "we'll notify you the moment we drop."));
    // Joining alone neither completes onboarding nor signs the person in.
    QVERIFY(!f.state.hasCompletedOnboarding());
    QVERIFY(!f.state.isAuthenticated());
}

void TestWaitlistForm::failureStoresNothingAndAllowsRetry()
{
    Fixture f;
    f.form.setName(QStringLiteral("Ada"));
    f.form.setEmail(QStringLiteral("ada@example.com"));
    f.form.join();

    f.subscriber.answer(false);

    QCOMPARE(f.form.errorMessage(), WaitlistForm::kCouldNotReachServer);
    QCOMPARE(f.form.motionOf("errorMessage"), Motion::easeOut(0.25));
    QVERIFY(!f.form.isSubmitting());
    QCOMPARE(f.form.section(), Section::Form);
    QCOMPARE(f.store.writeCount(), f.writesAtStart);
    QCOMPARE(f.state.userName(), QString());

    // The fields are not filled again: the retry relies on the form keeping its text after a
    // failure.
    f.form.join();
    QCOMPARE(f.subscriber.calls.size(), 2);
    QCOMPARE(f.form.errorMessage(), QString()); // cleared while the new request runs
    f.subscriber.answer(true);
    QCOMPARE(f.form.section(), Section::Confirmation);
}

void TestWaitlistForm::newSubmitClearsTheOldBannerFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("messages"); // every value the banner takes after the new submit

    // "ada@x" has no dot after the at sign, so the banner goes from the missing-fields message to
    // empty and then to the email message.
    QTest::newRow("old message, then a bad email") << "Ada" << "ada@x" << QStringList{"", WaitlistForm::kEmailLooksWrong};
    // The old and new texts are equal, so only the recorded empty value shows that the banner was
    // cleared in between.
    QTest::newRow("same message again") << "" << "" << QStringList{"", WaitlistForm::kEnterNameAndEmail};
    QTest::newRow("old message, then valid input") << "Ada" << "ada@example.com" << QStringList{""};
}

void TestWaitlistForm::newSubmitClearsTheOldBannerFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QStringList, messages);
    Fixture f;
    f.form.join(); // both empty
    QCOMPARE(f.form.errorMessage(), WaitlistForm::kEnterNameAndEmail);
    f.form.setName(name);
    f.form.setEmail(email);

    QStringList seen;
    QList<Motion> motions;
    // Connected after the first join(), so the first message is not recorded. The motion is read
    // while the signal is being delivered, which means the form must set it before emitting.
    connect(&f.form, &WaitlistForm::errorMessageChanged, this, [&] {
        seen.append(f.form.errorMessage());
        motions.append(f.form.motionOf("errorMessage"));
    });
    f.form.join();

    // A mismatch makes QCOMPARE leave the test. As each row lists at least one value,
    // motions.first() below has an element to return.
    QCOMPARE(seen, messages);
    // The first change is the clearing, which has its own shorter motion; a second change is a new
    // message appearing.
    QCOMPARE(motions.first(), Motion::easeIn(0.15));
    if (motions.size() > 1)
        QCOMPARE(motions.last(), Motion::easeOut(0.25));
}

void TestWaitlistForm::oneRequestWhileSubmitting()
{
    Fixture f;
    f.form.setName(QStringLiteral("Ada"));
    f.form.setEmail(QStringLiteral("ada@example.com"));
    for (int i = 0; i < 5; ++i)
        f.form.join();
    // The first call starts the request, and the four made while it is pending are ignored.
    QCOMPARE(f.subscriber.calls.size(), 1);
    f.subscriber.answer(true);
    f.form.join(); // the confirmation is final
    QCOMPARE(f.subscriber.calls.size(), 1);
}

void TestWaitlistForm::sections()
{
    Fixture gate(false);
    QCOMPARE(gate.form.section(), Section::Choice);
    gate.form.openForm();
    QCOMPARE(gate.form.section(), Section::Form);
    QCOMPARE(gate.form.motionOf("section"), Motion::easeInOut(0.3));

    gate.form.setName(QStringLiteral("Ada"));
    // This email fails the pattern, which puts up a banner for back() to clear.
    gate.form.setEmail(QStringLiteral("ada@x"));
    gate.form.join();
    QVERIFY(gate.form.hasError());
    gate.form.back();
    QCOMPARE(gate.form.section(), Section::Choice);
    QCOMPARE(gate.form.errorMessage(), QString());
    QCOMPARE(gate.form.motionOf("errorMessage"), Motion::easeIn(0.15));
    QCOMPARE(gate.form.motionOf("section"), Motion::easeInOut(0.3));
    QCOMPARE(gate.form.name(), QStringLiteral("Ada")); // typed text is kept
    QCOMPARE(gate.form.email(), QStringLiteral("ada@x"));

    // Going on as a guest completes onboarding in both state and store, but must not sign the
    // person in.
    gate.form.continueAsGuest();
    QVERIFY(gate.state.hasCompletedOnboarding());
    QVERIFY(gate.store.boolValue(CartState::kHasCompletedOnboardingKey));
    QCOMPARE(gate.state.motionOf("hasCompletedOnboarding"), Motion::easeInOut(0.4));
    QVERIFY(!gate.state.isAuthenticated());
    QCOMPARE(gate.subscriber.calls.size(), 0);

    Fixture sheet(true);
    QCOMPARE(sheet.form.section(), Section::Form);
    sheet.form.setSkipChoice(false); // the starting section was fixed when it appeared
    QCOMPARE(sheet.form.section(), Section::Form);
}

void TestWaitlistForm::sheetBackThenGuestLeavesTheSheetOpen()
{
    Fixture f(true);
    // Sets up a person who finished onboarding earlier and now has the sign-in sheet open.
    f.state.setCompletedOnboarding(true);
    f.state.setAuthPresented(true);

    f.form.back();
    QCOMPARE(f.form.section(), Section::Choice);
    f.form.continueAsGuest();

    QVERIFY(f.state.hasCompletedOnboarding());
    // The guest path leaves this flag alone, whereas continueBrowsing() clears it, as the next
    // test checks.
    QVERIFY(f.state.isAuthPresented());
}

void TestWaitlistForm::continueBrowsingCompletesOnboarding()
{
    Fixture f(true);
    f.state.setAuthPresented(true);
    f.form.setName(QStringLiteral("Ada"));
    f.form.setEmail(QStringLiteral("ada@example.com"));
    f.form.join();
    f.subscriber.answer(true);
    // The spy starts after the answer, so its count covers continueBrowsing() alone.
    QSignalSpy dismissed(&f.form, &WaitlistForm::dismissRequested);

    f.form.continueBrowsing();

    QVERIFY(f.state.isAuthenticated());
    QVERIFY(f.state.hasCompletedOnboarding());
    QVERIFY(f.store.boolValue(CartState::kIsAuthenticatedKey));
    QVERIFY(f.store.boolValue(CartState::kHasCompletedOnboardingKey));
    // Onboarding completes without animation here, unlike the guest path, which uses
    // easeInOut(0.4).
    QCOMPARE(f.state.motionOf("hasCompletedOnboarding"), Motion::none());
    QVERIFY(!f.state.isAuthPresented());
    QCOMPARE(dismissed.size(), 1);
}

void TestWaitlistForm::answerAfterTheScreenHasGone()
{
    // Built by hand instead of with Fixture, because the form has to be destroyed while the state
    // and the subscriber live on.
    MemoryPreferencesStore store;
    ManualScheduler scheduler;
    CartState state(store, {}, scheduler);
    FakeSubscriber subscriber;
    auto form = std::make_unique<WaitlistForm>(&state, true, &subscriber);
    form->setName(QStringLiteral("Ada"));
    form->setEmail(QStringLiteral("ada@example.com"));
    form->join();
    // The subscriber still holds the callback, which now outlives the form and must not touch it
    // when called.
    form.reset();

    subscriber.answer(true);
    // The person did join, so the profile is stored even though no form is left to show it.
    QCOMPARE(state.userEmail(), QStringLiteral("ada@example.com"));
}

void TestWaitlistForm::againstTheTestServer_data()
{
    QTest::addColumn<int>("certificate");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("forcedStatus");
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<int>("answerDelayMs");

    using C = SubscribeTestServer::Certificate;
    using F = SubscribeTestServer::Fault;
    QTest::newRow("server down") << int(C::Trusted) << int(F::None) << 0 << true << 0;
    // 3000 ms is far beyond the 400 ms timeout set in the test, so the client gives up first.
    QTest::newRow("slower than the timeout") << int(C::Trusted) << int(F::None) << 0 << false << 3000;
    QTest::newRow("connection reset") << int(C::Trusted) << int(F::Reset) << 0 << false << 0;
    QTest::newRow("closed without an answer") << int(C::Trusted) << int(F::CloseWithoutAnswer) << 0 << false << 0;
    QTest::newRow("untrusted certificate") << int(C::Untrusted) << int(F::None) << 0 << false << 0;
    // A redirect has to end as a failure, just like the error statuses below.
    QTest::newRow("301") << int(C::Trusted) << int(F::None) << 301 << false << 0;
    QTest::newRow("401") << int(C::Trusted) << int(F::None) << 401 << false << 0;
    QTest::newRow("422") << int(C::Trusted) << int(F::None) << 422 << false << 0;
    QTest::newRow("500") << int(C::Trusted) << int(F::None) << 500 << false << 0;
}

void TestWaitlistForm::againstTheTestServer()
{
    QFETCH(int, certificate);
    QFETCH(int, fault);
    QFETCH(int, forcedStatus);
    QFETCH(bool, serverDown);
    QFETCH(int, answerDelayMs);

    SubscribeTestServer failing(QStringLiteral("31337"), QStringLiteral("kst_test_Key_0123456789"));
    failing.setFault(SubscribeTestServer::Fault(fault));
    failing.setForcedStatus(forcedStatus);
    failing.setAnswerDelay(std::chrono::milliseconds(answerDelayMs));
    QVERIFY(failing.listen(SubscribeTestServer::Certificate(certificate)));
    // Shares the form id and key with the failing server, so the retry differs only in the server
    // that answers.
    SubscribeTestServer working(failing.formId(), failing.apiKey());
    QVERIFY(working.listen());

    // In the server-down row the failing server still listens, but the form's service is pointed
    // at a closed port instead.
    const QString host = serverDown ? QStringLiteral("127.0.0.1:%1").arg(SubscribeTestServer::closedPort())
                                    : failing.hostAndPort();
    const auto options = [] {
        WaitlistService::Options o;
        o.additionalCaCertificates = {SubscribeTestServer::authority()};
        // Keeps the slow row short and well inside the 10000 ms limits of the waits below.
        o.timeout = 400ms;
        o.writeLine = [](const QString&) {};
        return o;
    };
    WaitlistService broken({host, failing.formId(), failing.apiKey()}, options());
    WaitlistService healthy({working.hostAndPort(), working.formId(), working.apiKey()}, options());

    MemoryPreferencesStore store;
    ManualScheduler scheduler;
    CartState state(store, {}, scheduler);
    const int writesAtStart = store.writeCount();
    // Declared after both services and the state, so it is destroyed before the objects it points
    // to.
    WaitlistForm form(&state, true, &broken);
    form.setName(QStringLiteral("Ada"));
    form.setEmail(QStringLiteral("ada@example.com"));

    form.join();
    // The outcome must arrive through the event loop, not inside join(), even when nothing listens
    // on the port.
    QVERIFY(form.isSubmitting());
    // QTRY macros keep processing events while they wait, which the sockets and timers need.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isSubmitting(), 10000);
    // Whatever the cause, each row ends in the same message, with nothing stored and the form
    // still open.
    QCOMPARE(form.errorMessage(), WaitlistForm::kCouldNotReachServer);
    QCOMPARE(store.writeCount(), writesAtStart);
    QCOMPARE(form.section(), Section::Form);

    // Once the service answers again, the same form goes through.
    form.setSubscriber(&healthy);
    form.join();
    QTRY_COMPARE_WITH_TIMEOUT(form.section(), Section::Confirmation, 10000);
    QCOMPARE(state.userEmail(), QStringLiteral("ada@example.com"));
    // The retry must send one request and no repeats.
    QCOMPARE(working.requests().size(), 1);
}

// Creates a QCoreApplication, which supplies the event loop without needing a display.
QTEST_GUILESS_MAIN(TestWaitlistForm)
#include "tst_waitlistform.moc"
