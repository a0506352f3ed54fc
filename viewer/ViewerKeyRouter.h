#pragma once

#include <QObject>
#include <QPointer>
#include <QList>

// Decides which viewer the viewer shortcuts act on when several viewers are on screen:
// a viewer that holds the keyboard (the detail sheet's) while one is on screen, the most
// recent of them if there are several; otherwise the viewer last clicked or hovered.
// Never more than one, so a key never turns every card at once.
class ViewerKeyRouter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The router of the app's window; tests make their own.
    static ViewerKeyRouter& shared();

    void setHoldsKeyboard(QObject* viewer, bool holds);
    // The user clicked or hovered this viewer.
    void activate(QObject* viewer);
    // The viewer leaves the screen.
    void remove(QObject* viewer);

    QObject* target() const;
    bool isTarget(const QObject* viewer) const { return viewer && target() == viewer; }

signals:
    void targetChanged();

private:
    template<typename Change>
    void change(Change&& fn);

    QList<QPointer<QObject>> m_holders; // oldest first
    QPointer<QObject> m_lastActivated;
};
