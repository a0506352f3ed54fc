#pragma once

#include "CartState.h"
#include "Motion.h"
#include "Product.h"
#include "Scheduler.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The splash and what follows it: the brand block grows and fades in, one second after the
// splash first shows the gate takes over (waitlist on a first run, main screen otherwise),
// and 0.3 s later the launch flags "--tee" or "--detail" open a product's detail sheet.
// Time comes from a Scheduler so a test can run the whole sequence at once.
class LaunchSequence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app creates the launch sequence with its state, arguments and clock")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(double logoScale READ logoScale NOTIFY logoChanged)
    Q_PROPERTY(double logoOpacity READ logoOpacity NOTIFY logoChanged)
    Q_PROPERTY(Motion logoMotion READ logoMotion NOTIFY logoChanged)
    Q_PROPERTY(Gate gate READ gate NOTIFY gateChanged)
    Q_PROPERTY(Motion gateMotion READ gateMotion NOTIFY gateChanged)
    Q_PROPERTY(bool hasStarted READ hasStarted NOTIFY hasStartedChanged)

public:
    enum Gate { Splash, Waitlist, Main };
    Q_ENUM(Gate)

    static constexpr std::chrono::milliseconds kHandOverDelay{1000};
    static constexpr std::chrono::milliseconds kFlagDelay{300};
    static inline const Motion kLogoMotion = Motion::easeOut(0.8);
    static inline const Motion kHandOverMotion = Motion::easeInOut(0.4);

    LaunchSequence(CartState& state, QStringList arguments, Scheduler& scheduler, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    double logoScale() const { return m_logoScale; }
    double logoOpacity() const { return m_logoOpacity; }
    Motion logoMotion() const { return m_logoMotion; }
    Gate gate() const;
    Motion gateMotion() const { return m_gateMotion; }
    bool hasStarted() const { return m_hasStarted; }

    // Runs once, when the splash is first shown; later calls do nothing.
    Q_INVOKABLE void start();

    // The keyword whose first product the launch flags open: "TEE" for "--tee" (which wins),
    // "HOODIE" for "--detail", nothing without either. Arguments must match exactly.
    static std::optional<QString> launchKeyword(const QStringList& arguments);

    // The splash logo: "BrandLogoAsset" when that image exists, else "ThreeVexilIcon" when
    // that one does, else empty for the plain symbol.
    Q_INVOKABLE static QString logoImageName(bool brandLogoExists, bool emblemExists);

signals:
    void isLoadingChanged();
    void logoChanged();
    void gateChanged();
    void hasStartedChanged();

private:
    void handOver();
    void openLaunchProduct(const QString& keyword);

    CartState& m_state;
    QStringList m_arguments;
    Scheduler& m_scheduler;

    bool m_hasStarted = false;
    bool m_isLoading = true;
    double m_logoScale = 0.85;
    double m_logoOpacity = 0.0;
    Motion m_logoMotion;
    Motion m_gateMotion;
};
