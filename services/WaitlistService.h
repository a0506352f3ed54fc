#pragma once

#include "WaitlistConfig.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Subscribes one person to the waitlist. The screen talks to this seam, so its tests can
// answer by hand.
class WaitlistSubscriber {
public:
    virtual ~WaitlistSubscriber() = default;

    // Sends `name` and `email` exactly as given (the caller trims them). `done` gets true when
    // the person counts as subscribed. It is always called later, on this thread, once,
    // unless the subscriber is destroyed first; the call itself never blocks.
    virtual void join(const QString& name, const QString& email, std::function<void(bool)> done) = 0;
};

// The mailing-list service's subscribe-to-form call: one HTTPS POST with a JSON body.
//  - not configured (no usable host or form identifier): prints the skipping line, sends
//    nothing, result true;
//  - transport failure (no connection, timeout, reset, a certificate that does not verify):
//    prints "WaitlistService error: " and the error, result false;
//  - otherwise true exactly for a 2xx status. Redirects are not followed, so a 3xx fails.
// Certificates are always verified; tests add their own authority to the trusted list.
class WaitlistService final : public QObject, public WaitlistSubscriber {
    Q_OBJECT

public:
    struct Options {
        // The network access to use; the service makes its own when null.
        QNetworkAccessManager* network = nullptr;
        // Trusted in addition to the system's authorities.
        QList<QSslCertificate> additionalCaCertificates;
        // How long the request may go without any data moving before it is abandoned.
        std::chrono::milliseconds timeout{60'000};
        // Receives each diagnostic line; standard output when empty.
        std::function<void(const QString&)> writeLine;
    };

    explicit WaitlistService(WaitlistConfig config, QObject* parent = nullptr);
    WaitlistService(WaitlistConfig config, Options options, QObject* parent = nullptr);
    ~WaitlistService() override;

    void join(const QString& name, const QString& email, std::function<void(bool)> done) override;

    // "https://<host>/v3/forms/<form id>/subscribe", or none when the host is missing or is
    // more than a host and port, or the form identifier is not all decimal digits.
    static std::optional<QUrl> subscribeUrl(const WaitlistConfig& config);
    // The compact JSON object with exactly "api_key", "email" and "first_name".
    static QByteArray requestBody(const QString& apiKey, const QString& name, const QString& email);

    // The subscriber the screens use: by default a service configured from the file and the
    // environment (WaitlistConfig::load), made on first use and owned by the application.
    // A harness may put its own in place; it must outlive its use.
    static WaitlistSubscriber& current();
    static void setCurrent(WaitlistSubscriber* subscriber);

private:
    void finish(QNetworkReply* reply, const std::function<void(bool)>& done);
    void writeLine(const QString& line) const;

    WaitlistConfig m_config;
    Options m_options;
    QNetworkAccessManager* m_network = nullptr;
};
