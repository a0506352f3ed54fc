/*
 * Keeps the viewers that hold the keyboard in order of recency and derives the target from that
 * list on demand; each mutator edits it inside change(), which signals only if the target differs
 * afterwards.
 */
#include "ViewerKeyRouter.h"

ViewerKeyRouter& ViewerKeyRouter::shared()
{
    static ViewerKeyRouter router;
    return router;
}

template<typename Change>
void ViewerKeyRouter::change(Change&& fn)
{
    QObject* before = target();
    fn();
    m_holders.removeAll(QPointer<QObject>());
    if (target() != before)
        emit targetChanged();
}

void ViewerKeyRouter::setHoldsKeyboard(QObject* viewer, bool holds)
{
    change([&] {
        // Removing first avoids duplicates and makes a repeated claim the newest: A, B becomes B,
        // A when A claims again.
        m_holders.removeAll(viewer);
        if (holds && viewer)
            m_holders.append(viewer);
    });
}

void ViewerKeyRouter::activate(QObject* viewer)
{
    change([&] {
        m_lastActivated = viewer;
        // Among several keyboard holders, the one the user works with wins.
        if (m_holders.removeAll(viewer) > 0)
            m_holders.append(viewer);
    });
}

void ViewerKeyRouter::remove(QObject* viewer)
{
    change([&] {
        m_holders.removeAll(viewer);
        if (m_lastActivated == viewer)
            m_lastActivated.clear();
    });
}

QObject* ViewerKeyRouter::target() const
{
    // Newest is last, so the search runs backwards, skipping viewers destroyed since the last
    // change.
    for (auto it = m_holders.crbegin(); it != m_holders.crend(); ++it) {
        if (*it)
            return *it;
    }
    return m_lastActivated;
}
