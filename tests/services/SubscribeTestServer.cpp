/*
 * Plays a form's subscribe endpoint over TLS on the loopback address. listen() must succeed before
 * the port or the address can be used. Each connection collects its bytes in m_buffers until one
 * request is complete; that request is stored in m_requests and announced by a signal. Then the
 * set fault, the forced status or the request's own content decides what the client gets, and the
 * connection is closed.
 */
#include "SubscribeTestServer.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <sys/socket.h>

namespace {

// A missing fixture ends the run at once, so it cannot pass for a TLS failure later.
QByteArray readFixture(const QString& name)
{
    QFile file(QStringLiteral(":/subscribe-test-server/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test fixture %s", qPrintable(name));
    return file.readAll();
}

// The phrase also becomes the error text in the JSON body. A status not listed here still gets a
// phrase, so any number can be forced.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool isAcceptableAddress(const QString& email)
{
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("[^@\\s]+@[^@\\s]+\\.[^@\\s]+")));
    return shape.match(email).hasMatch();
}

} // namespace

SubscribeTestServer::SubscribeTestServer(QString formId, QString apiKey, QObject* parent)
    : QObject(parent)
    , m_formId(std::move(formId))
    , m_apiKey(std::move(apiKey))
{
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal can stand for several waiting connections, so the loop takes them all.
        while (QTcpSocket* next = m_server.nextPendingConnection()) {
            auto* socket = qobject_cast<QSslSocket*>(next);
            // The buffer must exist before the first read, because onReadyRead ignores sockets
            // without one.
            m_buffers.insert(socket, {});
            connect(socket, &QIODevice::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                // The socket is still sending this signal, so it is deleted later and not here.
                socket->deleteLater();
            });
            // Data may have arrived before readyRead was connected, and no further signal would
            // announce it.
            onReadyRead(socket);
        }
    });
    connect(&m_server, &QSslServer::handshakeInterruptedOnError, this, [this] { ++m_handshakeFailures; });
    connect(&m_server, &QSslServer::errorOccurred, this, [this](QSslSocket* socket) {
        // A client that closes after the handshake raises an error too; only errors before
        // encryption count.
        if (!socket->isEncrypted())
            ++m_handshakeFailures;
    });
}

SubscribeTestServer::~SubscribeTestServer() = default;

QSslCertificate SubscribeTestServer::authority()
{
    return QSslCertificate(readFixture(QStringLiteral("test-ca.pem")), QSsl::Pem);
}

bool SubscribeTestServer::listen(Certificate certificate)
{
    const QString stem = certificate == Certificate::Trusted     ? QStringLiteral("server")
                         : certificate == Certificate::Untrusted ? QStringLiteral("untrusted")
                                                                 : QStringLiteral("wrong-host");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(readFixture(stem + QStringLiteral(".pem")), QSsl::Pem));
    // The key is read as an elliptic curve key, so a replaced fixture must be of that type.
    tls.setPrivateKey(QSslKey(readFixture(stem + QStringLiteral(".key")), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // the client presents no certificate
    m_server.setSslConfiguration(tls);
    // Port 0 lets the system choose a free port, so servers running side by side do not clash.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 SubscribeTestServer::port() const
{
    return m_server.serverPort();
}

QString SubscribeTestServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

// Binds to a free port, notes its number and lets it go, which gives callers a port where nothing
// is listening.
quint16 SubscribeTestServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Runs for every piece of data that arrives and returns early until headers and body are complete,
// so a request may come split at any byte.
void SubscribeTestServer::onReadyRead(QSslSocket* socket)
{
    // Once a request has been taken its buffer is gone, and further bytes on the connection are
    // ignored.
    if (!m_buffers.contains(socket))
        return;
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Received request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with headers ending at 120 and a length of 50, the
    // buffer must hold 174 bytes.
    if (buffer.size() - (headerEnd + 4) < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // A body that is not a JSON object gives an empty object, which decideStatus answers with 400.
    request.json = QJsonDocument::fromJson(request.body).object();
    // This also ends the life of what buffer refers to, so the request had to be copied out
    // before.
    m_buffers.remove(socket); // one request per connection

    // The index is kept and not a reference, because m_requests can grow and move before a delayed
    // answer is sent.
    const int index = int(m_requests.size());
    m_requests.append(request);
    emit requestReceived();

    switch (m_fault) {
    case Fault::CloseWithoutAnswer:
        socket->disconnectFromHost();
        return;
    case Fault::Reset: {
        // A zero linger time makes the close send a reset instead of a clean end.
        const linger abortive{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        socket->abort();
        return;
    }
    case Fault::None:
        break;
    }
    // The status is fixed on arrival, so settings changed during the delay do not affect this
    // answer.
    const int status = decideStatus(request);
    // The socket is the timer's context: if it is deleted first, the answer is dropped.
    if (m_delay.count() > 0)
        QTimer::singleShot(m_delay, socket, [this, socket, status, index] { answer(socket, status, index); });
    else
        answer(socket, status, index);
}

// The first failed check wins, so a wrong path gives 404 even if the key is wrong too. A forced
// status comes after the checks of the request's form and before those of key and address, so a
// malformed request still shows its own error.
int SubscribeTestServer::decideStatus(const Received& request) const
{
    if (request.method != "POST")
        return 405;
    if (request.path != QByteArray("/v3/forms/") + m_formId.toUtf8() + "/subscribe")
        return 404;
    // Parameters are cut off, so "application/json; charset=utf-8" passes.
    if (request.headers.value("content-type").split(';').value(0).trimmed() != "application/json")
        return 415;
    const QJsonObject& json = request.json;
    const QStringList members{QStringLiteral("api_key"), QStringLiteral("email"), QStringLiteral("first_name")};
    // keys() is sorted, so the list above must stay in alphabetical order. A missing or extra
    // member gives 400.
    if (json.keys() != members)
        return 400;
    for (const QString& member : members) {
        if (!json.value(member).isString())
            return 400;
    }
    if (m_forcedStatus != 0)
        return m_forcedStatus;
    if (json.value(QStringLiteral("api_key")).toString() != m_apiKey)
        return 401;
    if (!isAcceptableAddress(json.value(QStringLiteral("email")).toString()))
        return 422;
    return 200;
}

// Needs the request's index in m_requests. The ids derive from it, so the fourth request gets 1003
// and 2003.
void SubscribeTestServer::answer(QSslSocket* socket, int status, int requestIndex)
{
    QJsonObject body;
    if (status >= 200 && status <= 299) {
        const QJsonObject subscription{
            {QStringLiteral("id"), 1000 + requestIndex},
            {QStringLiteral("state"), QStringLiteral("inactive")},
            {QStringLiteral("created_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
            {QStringLiteral("source"), QStringLiteral("API::V3::SubscriptionsController (external)")},
            {QStringLiteral("referrer"), QJsonValue::Null},
            {QStringLiteral("subscribable_id"), m_formId.toLongLong()},
            {QStringLiteral("subscribable_type"), QStringLiteral("form")},
            {QStringLiteral("subscriber"), QJsonObject{{QStringLiteral("id"), 2000 + requestIndex}}},
        };
        body.insert(QStringLiteral("subscription"), subscription);
    } else if (status == 401) {
        body.insert(QStringLiteral("error"), QStringLiteral("Authorization Failed"));
        body.insert(QStringLiteral("message"), QStringLiteral("API Key not valid"));
    } else if (status == 422) {
        body.insert(QStringLiteral("error"), QStringLiteral("Email address is invalid"));
        body.insert(QStringLiteral("message"), QStringLiteral("Email address is invalid"));
    } else {
        body.insert(QStringLiteral("error"), QString::fromLatin1(reasonPhrase(status)));
    }
    const QByteArray content = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    response += "Content-Type: application/json; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(content.size()) + "\r\n";
    // The target is this same server, so a client that follows the redirect is recorded as a
    // further request.
    if (status >= 300 && status <= 399)
        response += "Location: https://" + hostAndPort().toUtf8() + "/moved\r\n";
    response += "Connection: close\r\n\r\n";
    response += content;
    // Set only here, so a request that met a fault never gets an answered status.
    m_requests[requestIndex].answeredStatus = status;
    socket->write(response);
    // Queued data is still sent before the connection closes; abort() would discard it.
    socket->disconnectFromHost();
}
