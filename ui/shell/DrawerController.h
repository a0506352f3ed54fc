#pragma once

#include "CartStateObserver.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the side drawer shows and what its rows and buttons do.
class DrawerController : public CartStateObserver {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isHomeSelected READ isHomeSelected NOTIFY changed)
    Q_PROPERTY(bool isCatalogSelected READ isCatalogSelected NOTIFY changed)
    Q_PROPERTY(QString waitlistTitle READ waitlistTitle NOTIFY changed)
    Q_PROPERTY(QString waitlistIcon READ waitlistIcon NOTIFY changed)
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY changed)
    Q_PROPERTY(QString modeIcon READ modeIcon NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool hasAlerts READ hasAlerts NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)

public:
    explicit DrawerController(QObject* parent = nullptr);


    bool isOpen() const;
    bool isHomeSelected() const;
    bool isCatalogSelected() const;
    QString waitlistTitle() const;
    QString waitlistIcon() const;
    QString modeTitle() const;
    QString modeIcon() const;
    QString countText() const;
    bool hasAlerts() const;
    QString confirmTitle() const;

    // The toast the confirm button shows to someone not yet on the waitlist.
    static QString joinFirstToast() { return QStringLiteral("JOIN THE WAITLIST TO GET NOTIFIED"); }

    Q_INVOKABLE void close();
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void goCatalog();
    Q_INVOKABLE void openWaitlist();
    Q_INVOKABLE void toggleDarkMode();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void removeAlert(const QString& id);

    // The scroll offset that brings a row (top, height) of a list into a view of `viewHeight`
    // now scrolled to `offset`, moving as little as possible; the list is `contentHeight` tall.
    Q_INVOKABLE static qreal revealOffset(qreal rowTop, qreal rowHeight, qreal offset, qreal viewHeight,
                                          qreal contentHeight);

private:
    void go(AppScreen screen);

};
