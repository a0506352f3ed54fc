#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// Moving and resizing a window that has no title bar or frame. The window manager does it
// when it can (the same as dragging a title bar or a frame edge); without one that supports
// it, the window follows the pointer itself, within its size limits.
class WindowChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // Width of the band along each edge that resizes the window.
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)

public:
    explicit WindowChrome(QObject* parent = nullptr);

    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    bool isDragging() const { return m_mode != Mode::Idle; }

    // The edges (Qt::Edges) under a point in window coordinates: none away from the border.
    Q_INVOKABLE int edgesAt(qreal x, qreal y) const;
    static Qt::Edges edgesAt(QPointF point, QSize size, int border);
    // The cursor (Qt::CursorShape) that shows a resize along those edges.
    Q_INVOKABLE int cursorFor(int edges) const;

    Q_INVOKABLE void startMove(QPointF globalPos);
    Q_INVOKABLE void startResize(int edges, QPointF globalPos);
    Q_INVOKABLE void dragTo(QPointF globalPos);
    Q_INVOKABLE void endDrag();

    // A window geometry after dragging `edges` by `delta`, kept within the size limits:
    // the edges opposite the dragged ones stay put.
    static QRect resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum, QSize maximum);

signals:
    void windowChanged();
    void borderWidthChanged();
    void draggingChanged();

private:
    enum class Mode { Idle, Move, Resize };

    QPointer<QWindow> m_window;
    int m_borderWidth = 6;
    Mode m_mode = Mode::Idle;
    Qt::Edges m_edges;
    QPoint m_pressGlobal;
    QRect m_startGeometry;
};
