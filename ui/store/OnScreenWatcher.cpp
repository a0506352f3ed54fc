/*
 * Decides whether the item's rectangle overlaps the visible part of its window, starting from the
 * whole window and cutting it down by each clipping ancestor. The check runs on completion, on
 * scene, parent or visibility changes and on the window's frame signal, and it notifies only when
 * the answer flips.
 */
#include "OnScreenWatcher.h"

#include <QQuickWindow>

OnScreenWatcher::OnScreenWatcher(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void OnScreenWatcher::componentComplete()
{
    QQuickItem::componentComplete();
    check();
}

void OnScreenWatcher::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        // Drop the old window's signal first, or an item moved between windows would be checked on
        // the frames of both.
        disconnect(m_frameConnection);
        if (data.window)
            m_frameConnection = connect(data.window, &QQuickWindow::afterAnimating, this, &OnScreenWatcher::check);
        check();
    } else if (change == ItemVisibleHasChanged || change == ItemParentHasChanged) {
        check();
    }
}

void OnScreenWatcher::check()
{
    bool onScreen = false;
    // Without a window, or before completion, the answer stays false.
    if (QQuickWindow* w = window(); w && isComponentComplete()) {
        QRectF seen(0, 0, w->width(), w->height());
        const QRectF rect = mapRectToScene(boundingRect());
        for (QQuickItem* item = parentItem(); item && !seen.isEmpty(); item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() <= 0) {
                seen = QRectF();
                break;
            }
            if (item->clip())
                seen &= item->mapRectToScene(item->boundingRect());
        }
        onScreen = width() > 0 && height() > 0 && rect.intersects(seen);
    }
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    emit onScreenChanged();
}
