/*
 * Lets a frameless window be moved and resized by pointer. A press first offers the drag to the
 * window system; only if that declines does this object enter a mode of its own, recording the
 * pointer position and the window geometry. dragTo() then works from that record until endDrag()
 * returns to idle. The dragging property covers only this fallback, so it stays false while the
 * system does the work.
 */
#include "WindowChrome.h"

#include <algorithm>

WindowChrome::WindowChrome(QObject* parent)
    : QObject(parent)
{
}

void WindowChrome::setWindow(QWindow* window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void WindowChrome::setBorderWidth(int width)
{
    if (m_borderWidth == width)
        return;
    m_borderWidth = width;
    emit borderWidthChanged();
}

// With width 800 and border 6, x below 6 is the left edge and x from 794 on is the right edge. The
// axes are tested separately, so a corner yields two edges. Points outside the window count as on
// the nearest edge.
Qt::Edges WindowChrome::edgesAt(QPointF point, QSize size, int border)
{
    Qt::Edges edges;
    if (point.x() < border)
        edges |= Qt::LeftEdge;
    if (point.x() >= size.width() - border)
        edges |= Qt::RightEdge;
    if (point.y() < border)
        edges |= Qt::TopEdge;
    if (point.y() >= size.height() - border)
        edges |= Qt::BottomEdge;
    return edges;
}

int WindowChrome::edgesAt(qreal x, qreal y) const
{
    if (!m_window)
        return 0;
    return int(edgesAt(QPointF(x, y), m_window->size(), m_borderWidth));
}

int WindowChrome::cursorFor(int edgeBits) const
{
    const Qt::Edges edges(edgeBits);
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Corners come first, because they also satisfy both of the single-axis tests below.
    if (horizontal && vertical) {
        const bool mainDiagonal = (edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

void WindowChrome::startMove(QPointF globalPos)
{
    if (!m_window)
        return;
    if (m_window->startSystemMove())
        return;
    m_mode = Mode::Move;
    m_pressGlobal = globalPos.toPoint();
    m_startGeometry = m_window->geometry();
    emit draggingChanged();
}

// With no edge there is nothing to resize, so a press away from the border starts no drag.
void WindowChrome::startResize(int edgeBits, QPointF globalPos)
{
    const Qt::Edges edges(edgeBits);
    if (!m_window || !edges)
        return;
    // Once the system accepts, it drives the resize itself, and later dragTo() and endDrag() calls
    // find the mode idle and do nothing.
    if (m_window->startSystemResize(edges))
        return;
    m_mode = Mode::Resize;
    m_edges = edges;
    m_pressGlobal = globalPos.toPoint();
    m_startGeometry = m_window->geometry();
    emit draggingChanged();
}

void WindowChrome::dragTo(QPointF globalPos)
{
    if (!m_window || m_mode == Mode::Idle)
        return;
    // The offset is measured from the press, not from the last event. So when the size has stopped
    // at a limit and the pointer comes back, the edge meets the pointer again instead of drifting.
    const QPoint delta = globalPos.toPoint() - m_pressGlobal;
    if (m_mode == Mode::Move)
        m_window->setPosition(m_startGeometry.topLeft() + delta);
    else
        m_window->setGeometry(resized(m_startGeometry, m_edges, delta, m_window->minimumSize(), m_window->maximumSize()));
}

// Does not need the window, so a drag can still be ended after the window is gone.
void WindowChrome::endDrag()
{
    if (m_mode == Mode::Idle)
        return;
    m_mode = Mode::Idle;
    emit draggingChanged();
}

QRect WindowChrome::resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum, QSize maximum)
{
    // A maximum below the minimum is raised to the minimum, which keeps the bounds valid for
    // std::clamp.
    const auto clampSpan = [](int span, int low, int high) { return std::clamp(span, low, std::max(low, high)); };
    QRect r = start;
    if (edges & Qt::LeftEdge) {
        const int width = clampSpan(start.width() - delta.x(), minimum.width(), maximum.width());
        // QRect::right() is left + width - 1, hence the + 1. With left 100, width 400, a drag of
        // +350 and a minimum of 200, the width 50 becomes 200 and left becomes 499 + 1 - 200 =
        // 300, so the right side stays at 499.
        r.setLeft(start.right() + 1 - width);
    } else if (edges & Qt::RightEdge) {
        r.setWidth(clampSpan(start.width() + delta.x(), minimum.width(), maximum.width()));
    }
    if (edges & Qt::TopEdge) {
        const int height = clampSpan(start.height() - delta.y(), minimum.height(), maximum.height());
        r.setTop(start.bottom() + 1 - height);
    } else if (edges & Qt::BottomEdge) {
        r.setHeight(clampSpan(start.height() + delta.y(), minimum.height(), maximum.height()));
    }
    return r;
}
