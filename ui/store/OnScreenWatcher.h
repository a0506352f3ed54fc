#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Tells whether any part of its rectangle can be seen in the window, through every clipping
// ancestor (scroll views, shelves). Views bind a costly child's `visible` to it, so that
// 3D scenes scrolled out of sight draw nothing. Checked once per frame, before the frame's
// items are synchronised.
class OnScreenWatcher : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool onScreen READ isOnScreen NOTIFY onScreenChanged)

public:
    explicit OnScreenWatcher(QQuickItem* parent = nullptr);

    bool isOnScreen() const { return m_onScreen; }
    // Recomputes now; normally called by the window's frame signal.
    Q_INVOKABLE void check();

signals:
    void onScreenChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void componentComplete() override;

private:
    QMetaObject::Connection m_frameConnection;
    bool m_onScreen = false;
};
