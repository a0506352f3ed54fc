/*
 * Posts a waitlist sign-up over HTTPS and reports the outcome as one bool. join builds the
 * address, body and TLS settings, then finish turns the reply into the result; with no usable
 * address, join answers true without sending. The subscriber shared by the screens sits in one
 * plain global pointer, which current fills on demand and setCurrent replaces.
 */
#include "WaitlistService.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <cstdio>

namespace {

// Not owning: it may point to a default service or to one handed in through setCurrent.
WaitlistSubscriber* g_current = nullptr;

bool isTransportError(QNetworkReply::NetworkError error)
{
    // Codes below 200 are connection and proxy failures; the rest describe an HTTP answer
    // (or a malformed one, which has no status code).
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

WaitlistService::WaitlistService(WaitlistConfig config, QObject* parent)
    : WaitlistService(std::move(config), Options{}, parent)
{
}

// m_network is chosen from m_options, so it has to stay declared after it in the class. A manager
// made here is a child of the service and goes with it.
WaitlistService::WaitlistService(WaitlistConfig config, Options options, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_options(std::move(options))
    , m_network(m_options.network ? m_options.network : new QNetworkAccessManager(this))
{
}

WaitlistService::~WaitlistService()
{
    // Clears the global only when it refers to this object, so destroying another service leaves
    // the current one in place.
    if (g_current == this)
        g_current = nullptr;
}

std::optional<QUrl> WaitlistService::subscribeUrl(const WaitlistConfig& config)
{
    // Anchored, so the whole identifier must match: "123" passes, "12a" and an empty one do not.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (config.apiHost.isEmpty() || !digits.match(config.formId).hasMatch())
        return std::nullopt;
    // The host setting may carry a port, nothing else: no user, path, query or fragment.
    QUrl url(QStringLiteral("https://") + config.apiHost + QStringLiteral("/"), QUrl::StrictMode);
    // The slash added above makes the path a test for extra parts: "host:8443" leaves "/" and
    // passes, while "host/x" leaves "/x/" and is refused.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.path() != QStringLiteral("/") ||
        url.hasQuery() || url.hasFragment())
        return std::nullopt;
    url.setPath(QStringLiteral("/v3/forms/") + config.formId + QStringLiteral("/subscribe"));
    return url;
}

QByteArray WaitlistService::requestBody(const QString& apiKey, const QString& name, const QString& email)
{
    const QJsonObject body{
        {QStringLiteral("api_key"), apiKey},
        {QStringLiteral("email"), email},
        {QStringLiteral("first_name"), name},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void WaitlistService::join(const QString& name, const QString& email, std::function<void(bool)> done)
{
    const std::optional<QUrl> url = subscribeUrl(m_config);
    if (!url) {
        writeLine(QStringLiteral("WaitlistService: Kit credentials not configured yet — skipping network call for ") +
                  email + QStringLiteral("."));
        // The zero timer keeps the promise that `done` runs after join has returned. With `this`
        // as context, it is dropped if the service is destroyed first.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(true); });
        return;
    }

    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(int(m_options.timeout.count()));
    // A 3xx then reaches finish as an ordinary status instead of sending the key and email on to
    // another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_options.additionalCaCertificates.isEmpty())
        tls.addCaCertificates(m_options.additionalCaCertificates);
    request.setSslConfiguration(tls);

    QNetworkReply* reply = m_network->post(request, requestBody(m_config.apiKey, name, email));
    // Certificate errors are never ignored: the handshake fails and `finished` reports it.
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] { finish(reply, done); });
}

void WaitlistService::finish(QNetworkReply* reply, const std::function<void(bool)>& done)
{
    // This runs inside the reply's own signal, so the reply must not be deleted directly.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportError(reply->error()) || !status.isValid()) {
        writeLine(QStringLiteral("WaitlistService error: ") + reply->errorString());
        done(false);
        return;
    }
    // An HTTP refusal gets this far and gives false without a diagnostic line, as with 404; 204
    // gives true.
    const int code = status.toInt();
    done(code >= 200 && code <= 299);
}

void WaitlistService::writeLine(const QString& line) const
{
    if (m_options.writeLine) {
        m_options.writeLine(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Makes the line appear at once even when standard output is a buffered pipe.
    std::fflush(stdout);
}

WaitlistSubscriber& WaitlistService::current()
{
    if (!g_current) {
        auto* service = new WaitlistService(WaitlistConfig::load(), QCoreApplication::instance());
        g_current = service;
    }
    return *g_current;
}

void WaitlistService::setCurrent(WaitlistSubscriber* subscriber)
{
    // Takes no ownership and deletes nothing it replaces. After a null, the next current() makes a
    // default service.
    g_current = subscriber;
}
