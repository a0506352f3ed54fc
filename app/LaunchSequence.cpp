/*
 * Drives the change from splash to first real screen as timed steps on the scheduler. start()
 * shows the logo and schedules handOver(), which ends loading and, if a launch flag was given,
 * schedules the product selection. From then on the gate depends only on the onboarding flag in
 * CartState.
 */
#include "LaunchSequence.h"

#include "ProductsData.h"

LaunchSequence::LaunchSequence(CartState& state, QStringList arguments, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_arguments(std::move(arguments))
    , m_scheduler(scheduler)
{
    // After the splash the gate follows the onboarding flag, fading under the animation (if
    // any) of whatever set it.
    connect(&m_state, &CartState::hasCompletedOnboardingChanged, this, [this] {
        // gate() answers Splash while loading, whatever the flag says; handOver() announces the
        // gate once that ends.
        if (m_isLoading)
            return;
        m_gateMotion = m_state.motionOf(QStringLiteral("hasCompletedOnboarding"));
        emit gateChanged();
    });
}

LaunchSequence::Gate LaunchSequence::gate() const
{
    if (m_isLoading)
        return Splash;
    return m_state.hasCompletedOnboarding() ? Main : Waitlist;
}

void LaunchSequence::start()
{
    if (m_hasStarted)
        return;
    // Set before any signal goes out, so a slot that calls start() again returns at once.
    m_hasStarted = true;
    emit hasStartedChanged();

    m_logoMotion = kLogoMotion;
    m_logoScale = 1.0;
    m_logoOpacity = 1.0;
    emit logoChanged();

    // Not cancelled: if the splash went away earlier, the steps still run.
    m_scheduler.after(kHandOverDelay, this, [this] { handOver(); });
}

void LaunchSequence::handOver()
{
    // Motion and loading flag change before the signals, so listeners reading gate() already see
    // the new screen and its animation.
    m_gateMotion = kHandOverMotion;
    m_isLoading = false;
    emit isLoadingChanged();
    emit gateChanged();

    if (const std::optional<QString> keyword = launchKeyword(m_arguments)) {
        // The keyword is captured by value because the local optional is gone when the delay ends.
        m_scheduler.after(kFlagDelay, this, [this, word = *keyword] { openLaunchProduct(word); });
    }
}

void LaunchSequence::openLaunchProduct(const QString& keyword)
{
    // No match selects nothing.
    m_state.setSelectedProduct(ProductsData::firstProductContaining(keyword));
}

std::optional<QString> LaunchSequence::launchKeyword(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--tee")))
        return QStringLiteral("TEE");
    if (arguments.contains(QStringLiteral("--detail")))
        return QStringLiteral("HOODIE");
    return std::nullopt;
}

QString LaunchSequence::logoImageName(bool brandLogoExists, bool emblemExists)
{
    if (brandLogoExists)
        return QStringLiteral("BrandLogoAsset");
    if (emblemExists)
        return QStringLiteral("ThreeVexilIcon");
    return QString();
}
