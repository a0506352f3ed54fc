/*
 * Runs WaitlistService against SubscribeTestServer over TLS on the loopback address and checks the
 * URL it builds, the settings it loads, the request it sends and the result and lines that each
 * outcome gives. A network test sets the server's fault, delay or status, calls listen(), and only
 * then builds the client, because the client's settings include the server's port. Client::run
 * joins and then spins the event loop until the callback has stored a result. After that the test
 * compares the client's Outcome with the requests the server recorded.
 */
#include "SubscribeTestServer.h"
#include "WaitlistService.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

// Must stay digits only, because subscribeUrl is expected to give no URL for identifiers such as
// "12a" or "-1".
const QString kFormId = QStringLiteral("4815162");
const QString kApiKey = QStringLiteral("kst_test_Key_0123456789"); // 22 characters, like the real ones

// One client run: the lines it wrote and the result it gave.
struct Outcome {
    // Empty until the callback has run, which keeps "no answer yet" apart from an answer of false.
    std::optional<bool> result;
    // Lines are appended in the order written and are not cleared between joins.
    QStringList lines;
};

// Ties a service to the Outcome it reports into. The callbacks capture this, so a Client must stay
// at one address and outlive the joins it started. Use it for one run: a second would find the
// first result still set and return at once.
class Client {
public:
    // The default of 10 s is shorter than the 15 s that run() waits, so a request that times out
    // still delivers its result before the wait gives up.
    explicit Client(WaitlistConfig config, std::chrono::milliseconds timeout = 10s)
        : m_service(std::move(config), options(timeout))
    {
    }

    // Starts the call without waiting. The result is stored later, when the event loop runs the
    // callback.
    void join(const QString& name, const QString& email)
    {
        m_service.join(name, email, [this](bool ok) { m_outcome.result = ok; });
    }
    // Joins and waits for the result.
    Outcome run(const QString& name, const QString& email)
    {
        join(name, email);
        // On failure the QTRY macro leaves with a plain return, which a function returning Outcome
        // cannot contain, so it sits in a lambda that returns nothing. After a timeout the failure
        // is recorded and run() still returns, with an empty result.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(m_outcome.result.has_value(), 15000); }();
        return m_outcome;
    }
    const Outcome& outcome() const { return m_outcome; }

private:
    // Called from the constructor's initialiser list, before m_service exists, so it may use only
    // m_outcome.
    WaitlistService::Options options(std::chrono::milliseconds timeout)
    {
        WaitlistService::Options o;
        // Lets the client verify certificates signed by the test authority. The Untrusted
        // certificate has another signer, so its handshake still fails.
        o.additionalCaCertificates = {SubscribeTestServer::authority()};
        o.timeout = timeout;
        o.writeLine = [this](const QString& line) { m_outcome.lines.append(line); };
        return o;
    }

    // Must be declared before m_service: it is then built first and destroyed last, and a line
    // written at any point in the service's life finds a live Outcome.
    Outcome m_outcome;
    WaitlistService m_service;
};

// Call it after listen(), since the address carries the port the server was given.
WaitlistConfig configFor(const SubscribeTestServer& server)
{
    return {server.hostAndPort(), server.formId(), server.apiKey()};
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// _data, which supplies its rows. Rename such pairs together.
class TestWaitlistService : public QObject {
    Q_OBJECT

private slots:
    void subscribeUrl_data();
    void subscribeUrl();
    void configurationFileAndEnvironment();
    void notConfiguredSkipsTheNetwork_data();
    void notConfiguredSkipsTheNetwork();
    void answers_data();
    void answers();
    void sendsWhatItIsGiven_data();
    void sendsWhatItIsGiven();
    void transportFailures_data();
    void transportFailures();
    void neverAnswersBeforeReturning();
    void callsAreIndependent();
};

void TestWaitlistService::subscribeUrl_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("expected"); // empty: no URL

    QTest::newRow("host and form") << "api.convertkit.com" << "123" << "https://api.convertkit.com/v3/forms/123/subscribe";
    QTest::newRow("with a port") << "127.0.0.1:8443" << "9" << "https://127.0.0.1:8443/v3/forms/9/subscribe";
    QTest::newRow("no host") << "" << "123" << "";
    QTest::newRow("no form") << "api.convertkit.com" << "" << "";
    QTest::newRow("form not digits") << "api.convertkit.com" << "12a" << "";
    // Pasted in as it stands, this would make /v3/forms/1/../../x/subscribe, which resolves to
    // /v3/x/subscribe, a different call.
    QTest::newRow("form with a path") << "api.convertkit.com" << "1/../../x" << "";
    QTest::newRow("negative form") << "api.convertkit.com" << "-1" << "";
    // From here on the host carries something besides a name and port, which would move the
    // request to another path, user or scheme, or cut the fixed path off into a query or fragment.
    QTest::newRow("host with a path") << "evil.example/collect" << "1" << "";
    QTest::newRow("host with a user") << "user@evil.example" << "1" << "";
    QTest::newRow("host with a query") << "evil.example?x=1" << "1" << "";
    QTest::newRow("host with a fragment") << "evil.example#x" << "1" << "";
    QTest::newRow("host with a space") << "api convertkit.com" << "1" << "";
    QTest::newRow("host with a scheme") << "http://api.convertkit.com" << "1" << "";
}

void TestWaitlistService::subscribeUrl()
{
    QFETCH(QString, host);
    QFETCH(QString, formId);
    QFETCH(QString, expected);
    const std::optional<QUrl> url = WaitlistService::subscribeUrl({host, formId, kApiKey});
    // A missing URL becomes a null QString, which compares equal to the empty string in the rows
    // that expect none.
    QCOMPARE(url ? url->toString() : QString(), expected);
}

// Pins the order of precedence: a variable that is set wins over the file, even when it is empty,
// and a variable that is not set leaves the file's value alone.
void TestWaitlistService::configurationFileAndEnvironment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("waitlist.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entries differ in the spaces around "=", and both forms must load to the same trimmed
    // value.
    file.write("[waitlist]\napi_host = api.convertkit.com\nform_id=123\napi_key=fileKey\n");
    // Closing flushes the buffered text, so load() reads the whole file.
    file.close();

    QProcessEnvironment none;
    // The extra parentheses stop the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(WaitlistConfig::load(path, none), (WaitlistConfig{"api.convertkit.com", "123", "fileKey"}));

    QProcessEnvironment some;
    // The spaces must be trimmed: " 456 " loads as "456". The host variable is left out, so the
    // host still comes from the file.
    some.insert(WaitlistConfig::kFormIdVariable, QStringLiteral(" 456 "));
    some.insert(WaitlistConfig::kApiKeyVariable, QString()); // set but empty: cleared
    QCOMPARE(WaitlistConfig::load(path, some), (WaitlistConfig{"api.convertkit.com", "456", ""}));

    QProcessEnvironment all;
    all.insert(WaitlistConfig::kHostVariable, QStringLiteral("127.0.0.1:1"));
    all.insert(WaitlistConfig::kFormIdVariable, QStringLiteral("7"));
    all.insert(WaitlistConfig::kApiKeyVariable, QStringLiteral("envKey"));
    QCOMPARE(WaitlistConfig::load(dir.filePath(QStringLiteral("missing.conf")), all),
             (WaitlistConfig{"127.0.0.1:1", "7", "envKey"}));
    // With neither file nor variables, loading gives a default configuration instead of an error.
    QCOMPARE(WaitlistConfig::load(dir.filePath(QStringLiteral("missing.conf")), none), WaitlistConfig{});
}

void TestWaitlistService::notConfiguredSkipsTheNetwork_data()
{
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<bool>("withForm");
    QTest::newRow("nothing configured") << false << false;
    QTest::newRow("no form identifier") << true << false;
    QTest::newRow("no host") << false << true;
}

void TestWaitlistService::notConfiguredSkipsTheNetwork()
{
    QFETCH(bool, withHost);
    QFETCH(bool, withForm);
    SubscribeTestServer server(kFormId, kApiKey);
    QVERIFY(server.listen());
    // The key is present in every row, so it is the missing host or form identifier alone that
    // must stop the call.
    Client client({withHost ? server.hostAndPort() : QString(), withForm ? kFormId : QString(), kApiKey});

    const Outcome outcome = client.run(QStringLiteral("Ada"), QStringLiteral("ada@example.com"));

    // A skipped call counts as success for the caller; only the written line tells it apart.
    QCOMPARE(outcome.result, true);
    QCOMPARE(outcome.lines, QStringList{QStringLiteral("WaitlistService: Kit credentials not configured yet — "
                                                       "skipping network call for ada@example.com.")});
    // Keeps the event loop running so that a stray connection would have time to reach the server
    // before the count is checked.
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), 0);
}

// A forced status of 0 lets the server judge the request itself, which gives the 200, 401 and 422
// rows. The other rows force a status on a well-formed request.
void TestWaitlistService::answers_data()
{
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("forcedStatus");
    QTest::addColumn<int>("expectedStatus");
    QTest::addColumn<bool>("expectedResult");

    const QString good = QStringLiteral("ada@example.com");
    QTest::newRow("subscribed") << kApiKey << good << 0 << 200 << true;
    QTest::newRow("wrong key") << QStringLiteral("not_the_key_0123456789") << good << 0 << 401 << false;
    QTest::newRow("empty key") << QString() << good << 0 << 401 << false;
    // The client sends this address without judging it; the refusal comes from the server.
    QTest::newRow("address refused") << kApiKey << QStringLiteral("ada@localhost") << 0 << 422 << false;
    QTest::newRow("201 created") << kApiKey << good << 201 << 201 << true;
    QTest::newRow("301 not followed") << kApiKey << good << 301 << 301 << false;
    QTest::newRow("400") << kApiKey << good << 400 << 400 << false;
    QTest::newRow("404") << kApiKey << good << 404 << 404 << false;
    QTest::newRow("500") << kApiKey << good << 500 << 500 << false;
    QTest::newRow("503") << kApiKey << good << 503 << 503 << false;
}

void TestWaitlistService::answers()
{
    QFETCH(QString, apiKey);
    QFETCH(QString, email);
    QFETCH(int, forcedStatus);
    QFETCH(int, expectedStatus);
    QFETCH(bool, expectedResult);
    SubscribeTestServer server(kFormId, kApiKey);
    server.setForcedStatus(forcedStatus);
    QVERIFY(server.listen());
    Client client({server.hostAndPort(), kFormId, apiKey});

    const Outcome outcome = client.run(QStringLiteral("Ada"), email);

    QCOMPARE(outcome.result, expectedResult);
    QCOMPARE(outcome.lines, QStringList()); // an HTTP answer, whatever its status, is not a transport error
    QTest::qWait(100); // a followed redirect would show up as a second request
    QCOMPARE(server.requests().size(), 1);
    // Proves that the result came from the intended answer: a false caused by something else would
    // leave a different status here.
    QCOMPARE(server.requests().first().answeredStatus, expectedStatus);
}

void TestWaitlistService::sendsWhatItIsGiven_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");

    QTest::newRow("plain") << "Ada" << "ada@example.com";
    QTest::newRow("empty name") << "" << "ada@example.com";
    // Nothing is trimmed or collapsed, at the ends or in the middle.
    QTest::newRow("spaces kept as given") << "  Ada  Lovelace \t" << " ada@example.com ";
    QTest::newRow("non-ASCII") << QStringLiteral("Zoë Łucja 山田 😀") << QStringLiteral("zoë@exämple.com");
    QTest::newRow("quotes and backslashes") << R"(O"Brien \ "x" \n \u0041)" << R"(a\"b@example.com)";
    QTest::newRow("control characters") << QStringLiteral("a\nb\rc\u0001d") << "ada@example.com";
    // 9988 letters plus the 12 characters of "@example.com" make 10,000.
    QTest::newRow("10,000 characters") << QString(10000, QChar(u'n')) << QString(9988, QChar(u'e')) + "@example.com";
}

void TestWaitlistService::sendsWhatItIsGiven()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    SubscribeTestServer server(kFormId, kApiKey);
    QVERIFY(server.listen());
    Client client(configFor(server));

    const Outcome outcome = client.run(name, email);

    QCOMPARE(server.requests().size(), 1);
    const SubscribeTestServer::Received& received = server.requests().first();
    QCOMPARE(received.method, QByteArray("POST"));
    QCOMPARE(received.path, QByteArray("/v3/forms/") + kFormId.toUtf8() + "/subscribe");
    QCOMPARE(received.headers.value("content-type"), QByteArray("application/json"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(received.body, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Object comparison ignores the order of members but fails on a missing or extra one, so
    // exactly these three may be sent.
    const QJsonObject expected{{"api_key", kApiKey}, {"email", email}, {"first_name", name}};
    QCOMPARE(document.object(), expected);
    // JSON escapes line breaks inside strings, so a raw newline byte could only come from indented
    // formatting, even in the control characters row.
    QVERIFY(!received.body.contains('\n')); // compact
    // Only the arrival of a result matters here; the server's verdict on unusual addresses is left
    // open.
    QVERIFY(outcome.result.has_value());
}

// The enums travel as int columns and are cast back in transportFailures().
void TestWaitlistService::transportFailures_data()
{
    QTest::addColumn<int>("certificate");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("answerDelayMs");
    QTest::addColumn<bool>("serverDown");

    using C = SubscribeTestServer::Certificate;
    using F = SubscribeTestServer::Fault;
    QTest::newRow("connection refused") << int(C::Trusted) << int(F::None) << 0 << true;
    QTest::newRow("closed without an answer") << int(C::Trusted) << int(F::CloseWithoutAnswer) << 0 << false;
    QTest::newRow("connection reset") << int(C::Trusted) << int(F::Reset) << 0 << false;
    QTest::newRow("slower than the timeout") << int(C::Trusted) << int(F::None) << 5000 << false;
    QTest::newRow("untrusted certificate") << int(C::Untrusted) << int(F::None) << 0 << false;
    QTest::newRow("certificate for another host") << int(C::WrongHost) << int(F::None) << 0 << false;
}

void TestWaitlistService::transportFailures()
{
    QFETCH(int, certificate);
    QFETCH(int, fault);
    QFETCH(int, answerDelayMs);
    QFETCH(bool, serverDown);
    SubscribeTestServer server(kFormId, kApiKey);
    server.setFault(SubscribeTestServer::Fault(fault));
    server.setAnswerDelay(std::chrono::milliseconds(answerDelayMs));
    QVERIFY(server.listen(SubscribeTestServer::Certificate(certificate)));
    WaitlistConfig config = configFor(server);
    // The server keeps listening, but the client is pointed at a port where nothing does.
    if (serverDown)
        config.apiHost = QStringLiteral("127.0.0.1:%1").arg(SubscribeTestServer::closedPort());
    Client client(config, 400ms);

    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = client.run(QStringLiteral("Ada"), QStringLiteral("ada@example.com"));

    QCOMPARE(outcome.result, false);
    QCOMPARE(outcome.lines.size(), 1);
    QVERIFY2(outcome.lines.first().startsWith(QStringLiteral("WaitlistService error: ")), qPrintable(outcome.lines.first()));
    QVERIFY(outcome.lines.first().size() > QStringLiteral("WaitlistService error: ").size());
    // The line may end up in a log, so the key must not appear in it.
    QVERIFY(!outcome.lines.first().contains(kApiKey));
    qInfo() << outcome.lines.first();
    // The slow row answers after 5000 ms and the client gives up after 400 ms, so a result within
    // 4000 ms can only come from the timeout.
    QVERIFY2(clock.elapsed() < 4000, "the timeout did not cut the slow answer short");
    if (certificate != int(SubscribeTestServer::Certificate::Trusted)) {
        // The handshake was refused, so the request (with its key) never went out.
        QCOMPARE(server.requests().size(), 0);
    }
}

// Callers may rely on join() returning before the callback runs, even when nothing is configured
// and no network is involved.
void TestWaitlistService::neverAnswersBeforeReturning()
{
    SubscribeTestServer server(kFormId, kApiKey);
    QVERIFY(server.listen());
    Client configured(configFor(server));
    Client unconfigured(WaitlistConfig{});

    configured.join(QStringLiteral("Ada"), QStringLiteral("ada@example.com"));
    unconfigured.join(QStringLiteral("Ada"), QStringLiteral("ada@example.com"));
    // No event loop has run since the joins, so a result here would mean that the callback was
    // called from inside join().
    QVERIFY(!configured.outcome().result.has_value());
    QVERIFY(!unconfigured.outcome().result.has_value());
    QTRY_COMPARE(configured.outcome().result, true);
    QTRY_COMPARE(unconfigured.outcome().result, true);
}

void TestWaitlistService::callsAreIndependent()
{
    SubscribeTestServer server(kFormId, kApiKey);
    // Keeps the first request unanswered while the second starts, so both are open together.
    server.setAnswerDelay(200ms);
    QVERIFY(server.listen());
    // The options are filled by position, so this list must follow the order of the fields in
    // Options. The last one discards the written lines.
    WaitlistService service(configFor(server), {nullptr, {SubscribeTestServer::authority()}, 10s, [](const QString&) {}});
    std::optional<bool> good, refused;
    service.join(QStringLiteral("Ada"), QStringLiteral("ada@example.com"), [&](bool ok) { good = ok; });
    // The server refuses this address and accepts the other, so mixed-up callbacks would show as
    // swapped results.
    service.join(QStringLiteral("Bob"), QStringLiteral("bob@nowhere"), [&](bool ok) { refused = ok; });
    QTRY_VERIFY(good.has_value() && refused.has_value());
    QCOMPARE(*good, true);
    QCOMPARE(*refused, false);
    QCOMPARE(server.requests().size(), 2);
}

// Runs the tests under a QCoreApplication, which gives the event loop the network needs without a
// display.
QTEST_GUILESS_MAIN(TestWaitlistService)
#include "tst_waitlistservice.moc"
