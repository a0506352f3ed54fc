#pragma once

#include "Motion.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "CartState.h"
class WaitlistSubscriber;

// Everything the waitlist screen decides: which section shows, the form's validation, the
// subscription request and what its answer does to the state store. The screen lays this
// out; `motions.<field>` says how each change should animate ("section", "errorMessage").
class WaitlistForm : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(CartState* cartState READ cartState WRITE setCartState NOTIFY cartStateChanged)
    // Opens on the form instead of the choice; read once, when the screen appears.
    Q_PROPERTY(bool skipChoice READ skipChoice WRITE setSkipChoice NOTIFY skipChoiceChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool showForm READ showForm NOTIFY sectionChanged)
    Q_PROPERTY(bool isConfirmed READ isConfirmed NOTIFY sectionChanged)
    Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
    Q_PROPERTY(QString confirmationText READ confirmationText NOTIFY emailChanged)
    Q_PROPERTY(QVariantMap motions READ motions NOTIFY motionsChanged)

public:
    enum class Section { Choice, Form, Confirmation };
    Q_ENUM(Section)

    static inline const QString kEnterNameAndEmail = QStringLiteral("ENTER YOUR NAME AND EMAIL");
    static inline const QString kEmailLooksWrong = QStringLiteral("THAT EMAIL DOESN'T LOOK RIGHT");
    static inline const QString kCouldNotReachServer = QStringLiteral("COULDN'T REACH THE SERVER — TRY AGAIN");

    // Uses WaitlistService::current() unless a subscriber is given.
    explicit WaitlistForm(QObject* parent = nullptr);
    WaitlistForm(CartState* cartState, bool skipChoice, WaitlistSubscriber* subscriber, QObject* parent = nullptr);

    // The whole trimmed address must match [A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64}.
    static bool isValidEmail(const QString& email);
    // White space and line breaks removed at both ends; inner spaces stay.
    static QString trimmed(const QString& text);

    CartState* cartState() const { return m_cartState; }
    void setCartState(CartState* cartState);
    bool skipChoice() const { return m_skipChoice; }
    void setSkipChoice(bool skip);
    QString name() const { return m_name; }
    void setName(const QString& name);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString errorMessage() const { return m_errorMessage; }
    bool hasError() const { return !m_errorMessage.isEmpty(); }
    bool isSubmitting() const { return m_isSubmitting; }
    bool showForm() const { return m_showForm; }
    bool isConfirmed() const { return m_isConfirmed; }
    Section section() const;
    QString confirmationText() const;
    QVariantMap motions() const;
    Motion motionOf(const QString& field) const { return m_motions.value(field); }

    void setSubscriber(WaitlistSubscriber* subscriber) { m_subscriber = subscriber; }

    // Choice section
    Q_INVOKABLE void openForm();        // JOIN THE WAITLIST
    Q_INVOKABLE void continueAsGuest(); // BROWSE AS GUEST
    // Form section
    Q_INVOKABLE void join(); // the submit button
    Q_INVOKABLE void back(); // ← BACK
    // Confirmation section
    Q_INVOKABLE void continueBrowsing(); // CONTINUE BROWSING

    void classBegin() override {}
    void componentComplete() override { m_appeared = true; }

signals:
    void cartStateChanged();
    void skipChoiceChanged();
    void nameChanged();
    void emailChanged();
    void errorMessageChanged();
    void isSubmittingChanged();
    void sectionChanged();
    void motionsChanged();
    // Asks whoever shows the screen as a sheet to close it (CONTINUE BROWSING).
    void dismissRequested();

private:
    void setErrorMessage(const QString& message, const Motion& motion);
    void setShowForm(bool show, const Motion& motion);
    void setSubmitting(bool submitting);
    void finishJoin(bool subscribed);
    void recordMotion(const QString& field, const Motion& motion);
    WaitlistSubscriber& subscriber() const;

    QPointer<CartState> m_cartState;
    WaitlistSubscriber* m_subscriber = nullptr;
    bool m_skipChoice = false;
    bool m_appeared = false;

    QString m_errorMessage;
    bool m_isSubmitting = false;
    bool m_showForm = false;
    bool m_isConfirmed = false;
    QString m_name;
    QString m_email;
    QHash<QString, Motion> m_motions;
};
