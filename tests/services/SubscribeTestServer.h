#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>

#include <chrono>

class QSslSocket;

// A local stand-in for the mailing-list service's subscribe-to-form call, over TLS on
// 127.0.0.1. It checks what the client sends (method, path, content type, the three JSON
// members) and answers as the service would: 200 with a subscription, 401 for a wrong key,
// 422 for an address it cannot take, 400/404/405/415 for a malformed request. A test can
// make it answer late, drop or reset the connection, answer with a status of its choice, or
// present a certificate the client must refuse.
class SubscribeTestServer : public QObject {
    Q_OBJECT

public:
    enum class Certificate {
        Trusted,   // 127.0.0.1, signed by the test authority
        Untrusted, // 127.0.0.1, signed by an authority nobody trusts
        WrongHost, // signed by the test authority, for another host name
    };
    enum class Fault {
        None,
        CloseWithoutAnswer, // reads the request, then closes the connection cleanly
        Reset,              // reads the request, then resets the connection
    };

    struct Received {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QJsonObject json;
        int answeredStatus = 0; // 0 when no answer was sent
    };

    SubscribeTestServer(QString formId, QString apiKey, QObject* parent = nullptr);
    ~SubscribeTestServer() override;

    // The authority that signs the trusted certificates.
    static QSslCertificate authority();

    bool listen(Certificate certificate = Certificate::Trusted);
    quint16 port() const;
    // "127.0.0.1:<port>", the client's API host setting.
    QString hostAndPort() const;
    QString formId() const { return m_formId; }
    QString apiKey() const { return m_apiKey; }

    void setFault(Fault fault) { m_fault = fault; }
    // Answers this long after the request has arrived.
    void setAnswerDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    // Answers every well-formed request with this status (0: decide as the service would).
    void setForcedStatus(int status) { m_forcedStatus = status; }

    const QList<Received>& requests() const { return m_requests; }
    int handshakeFailures() const { return m_handshakeFailures; }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

signals:
    void requestReceived();

private:
    void onReadyRead(QSslSocket* socket);
    int decideStatus(const Received& request) const;
    void answer(QSslSocket* socket, int status, int requestIndex);

    QSslServer m_server;
    QString m_formId;
    QString m_apiKey;
    Fault m_fault = Fault::None;
    std::chrono::milliseconds m_delay{0};
    int m_forcedStatus = 0;
    QList<Received> m_requests;
    QHash<QSslSocket*, QByteArray> m_buffers;
    int m_handshakeFailures = 0;
};
