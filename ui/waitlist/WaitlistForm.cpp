/*
 * Drives the waitlist screen from the first choice through the form to the confirmation, and hands
 * the outcome to the shared CartState. m_showForm and m_isConfirmed together decide the section.
 * join() validates, passes the request to the subscriber and gets its answer in finishJoin(),
 * which either shows an error or confirms. Errors and user-driven section changes record their
 * Motion before the change signal goes out, so a view reacting to the signal finds the right
 * animation already in motions().
 */
#include "WaitlistForm.h"

#include "CartState.h"
#include "WaitlistService.h"

#include <QRegularExpression>

namespace {

// These strings are the keys of the map that motions() hands to the screen, so renaming one also
// breaks lookups there.
const QString kSectionField = QStringLiteral("section");
const QString kErrorField = QStringLiteral("errorMessage");

const Motion kSectionSwitch = Motion::easeInOut(0.3);
const Motion kConfirm = Motion::easeInOut(0.4);
const Motion kGuest = Motion::easeInOut(0.4);
const Motion kErrorIn = Motion::easeOut(0.25);
const Motion kErrorOut = Motion::easeIn(0.15);

} // namespace

WaitlistForm::WaitlistForm(QObject* parent)
    : QObject(parent)
{
}

WaitlistForm::WaitlistForm(CartState* cartState, bool skipChoice, WaitlistSubscriber* subscriber, QObject* parent)
    : QObject(parent)
    , m_cartState(cartState)
    , m_subscriber(subscriber)
{
    // Must run before m_appeared is set: once the screen has appeared, setSkipChoice() no longer
    // moves m_showForm, and the form would open on the choice.
    setSkipChoice(skipChoice);
    m_appeared = true;
}

bool WaitlistForm::isValidEmail(const QString& email)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64}")));
    return pattern.match(email).hasMatch();
}

QString WaitlistForm::trimmed(const QString& text)
{
    return text.trimmed();
}

void WaitlistForm::setCartState(CartState* cartState)
{
    if (m_cartState == cartState)
        return;
    m_cartState = cartState;
    emit cartStateChanged();
}

void WaitlistForm::setSkipChoice(bool skip)
{
    if (m_skipChoice != skip) {
        m_skipChoice = skip;
        emit skipChoiceChanged();
    }
    // The starting section is fixed when the screen appears.
    if (!m_appeared && m_showForm != skip) {
        m_showForm = skip;
        emit sectionChanged();
    }
}

void WaitlistForm::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void WaitlistForm::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

WaitlistForm::Section WaitlistForm::section() const
{
    // Confirmation wins over m_showForm, so an accepted request shows it even if the user pressed
    // back while waiting.
    if (m_isConfirmed)
        return Section::Confirmation;
    return m_showForm ? Section::Form : Section::Choice;
}

QString WaitlistForm::confirmationText() const
{
    // The address as typed, spaces and all: it is what the user sees in the field.
    return tr("We sent a confirmation link to %1. Click it to lock in your spot — we'll notify you the moment we drop.")
        .arg(m_email);
}

QVariantMap WaitlistForm::motions() const
{
    QVariantMap map;
    for (const QString& field : {kSectionField, kErrorField})
        map.insert(field, QVariant::fromValue(m_motions.value(field)));
    return map;
}

void WaitlistForm::openForm()
{
    setShowForm(true, kSectionSwitch);
}

void WaitlistForm::continueAsGuest()
{
    if (m_cartState)
        m_cartState->withAnimation(kGuest, [this] { m_cartState->setCompletedOnboarding(true); });
}

void WaitlistForm::back()
{
    if (hasError())
        setErrorMessage(QString(), kErrorOut);
    setShowForm(false, kSectionSwitch);
}

void WaitlistForm::join()
{
    // One request at a time, and none once the person is on the list.
    if (m_isSubmitting || m_isConfirmed)
        return;
    // Clearing first lets the same failure twice in a row emit errorMessageChanged again.
    if (hasError())
        setErrorMessage(QString(), kErrorOut);

    // Only these copies are trimmed; the fields keep what was typed.
    const QString name = trimmed(m_name);
    const QString email = trimmed(m_email);
    if (name.isEmpty() || email.isEmpty()) {
        setErrorMessage(tr("ENTER YOUR NAME AND EMAIL"), kErrorIn);
        return;
    }
    if (!isValidEmail(email)) {
        setErrorMessage(tr("THAT EMAIL DOESN'T LOOK RIGHT"), kErrorIn);
        return;
    }

    // Set before the request goes out, so an answer delivered inside the call itself still finds
    // the flag on and finishJoin() can clear it.
    setSubmitting(true);
    // Both pointers turn null if their object is destroyed before the answer. Name and email are
    // captured as sent, so later edits in the fields do not reach the store.
    QPointer<WaitlistForm> self(this);
    QPointer<CartState> state(m_cartState);
    subscriber().join(name, email, [self, state, name, email](bool subscribed) {
        // A person who is on the list is remembered even if the screen has gone meanwhile.
        if (subscribed && state) {
            state->setUserName(name);
            state->setUserEmail(email);
        }
        if (self)
            self->finishJoin(subscribed);
    });
}

void WaitlistForm::finishJoin(bool subscribed)
{
    // A failure leaves the form open for another try; after a success m_isConfirmed takes over as
    // the guard in join().
    setSubmitting(false);
    if (!subscribed) {
        setErrorMessage(tr("COULDN'T REACH THE SERVER — TRY AGAIN"), kErrorIn);
        return;
    }
    recordMotion(kSectionField, kConfirm);
    m_isConfirmed = true;
    emit sectionChanged();
}

void WaitlistForm::continueBrowsing()
{
    if (m_cartState) {
        m_cartState->withAnimation(Motion::none(), [this] {
            m_cartState->setAuthenticated(true);
            m_cartState->setCompletedOnboarding(true);
            // Closes the sheet; as the first-run gate there is no sheet and this changes nothing.
            m_cartState->setAuthPresented(false);
        });
    }
    emit dismissRequested();
}

void WaitlistForm::setErrorMessage(const QString& message, const Motion& motion)
{
    recordMotion(kErrorField, motion);
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void WaitlistForm::setShowForm(bool show, const Motion& motion)
{
    recordMotion(kSectionField, motion);
    if (m_showForm == show)
        return;
    m_showForm = show;
    emit sectionChanged();
}

void WaitlistForm::setSubmitting(bool submitting)
{
    if (m_isSubmitting == submitting)
        return;
    m_isSubmitting = submitting;
    emit isSubmittingChanged();
}

void WaitlistForm::recordMotion(const QString& field, const Motion& motion)
{
    // An unrecorded field reads as a default Motion, so recording that default first adds no entry
    // and emits nothing, yet readers get the same value.
    if (m_motions.value(field) == motion)
        return;
    m_motions.insert(field, motion);
    emit motionsChanged();
}

WaitlistSubscriber& WaitlistForm::subscriber() const
{
    // A given subscriber is not owned and must stay alive as long as the form may call it.
    return m_subscriber ? *m_subscriber : WaitlistService::current();
}
