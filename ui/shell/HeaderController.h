#pragma once

#include "CartStateObserver.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the header bar shows and what its controls do. Every value comes from the shared
// state; every control acts on it under the animation that control calls for.
class HeaderController : public CartStateObserver {
    Q_OBJECT
    QML_ELEMENT
    // Whether the emblem image can be found; without it the drawer button draws the menu symbol.
    Q_PROPERTY(bool emblemAvailable READ emblemAvailable WRITE setEmblemAvailable NOTIFY changed)

    Q_PROPERTY(bool showsEmblem READ showsEmblem NOTIFY changed)
    Q_PROPERTY(QString modeSymbol READ modeSymbol NOTIFY changed)
    Q_PROPERTY(QString modeActionName READ modeActionName NOTIFY changed)
    Q_PROPERTY(QString drawerActionName READ drawerActionName NOTIFY changed)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString alertsActionName READ alertsActionName NOTIFY changed)
    Q_PROPERTY(bool isHomeSelected READ isHomeSelected NOTIFY changed)
    Q_PROPERTY(bool isCatalogSelected READ isCatalogSelected NOTIFY changed)

public:
    explicit HeaderController(QObject* parent = nullptr);

    bool emblemAvailable() const { return m_emblemAvailable; }
    void setEmblemAvailable(bool available);

    bool showsEmblem() const { return m_emblemAvailable; }
    QString modeSymbol() const;
    QString modeActionName() const;
    QString drawerActionName() const;
    bool showsBadge() const;
    QString badgeText() const;
    QString alertsActionName() const;
    bool isHomeSelected() const;
    bool isCatalogSelected() const;

    Q_INVOKABLE void tapWordmark();
    Q_INVOKABLE void toggleDrawer();
    Q_INVOKABLE void toggleDarkMode();
    Q_INVOKABLE void showHome();
    Q_INVOKABLE void showCatalog();

private:
    void showScreen(AppScreen screen);

    bool m_emblemAvailable = false;
};
