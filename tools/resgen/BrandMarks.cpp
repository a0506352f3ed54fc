#include "BrandMarks.h"

#include "Prints.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace {

QImage blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

namespace BrandMarks {

QImage logo(int size)
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    const double r = size * 0.48;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(0, 0), r, r);
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), r * 0.9, r * 0.9);
    QPainterPath inner;
    inner.addEllipse(QPointF(0, 0), r * 0.85, r * 0.85);
    painter.fillPath(ring.subtracted(inner), Qt::white);
    painter.fillPath(vexilEmblem(r * 0.62), Qt::white);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage emblem(int size)
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    const QPainterPath shape = vexilEmblem(size * 0.44);
    QPainterPathStroker keyline;
    keyline.setWidth(size / 28.0);
    keyline.setJoinStyle(Qt::RoundJoin);
    painter.fillPath(keyline.createStroke(shape).united(shape), Qt::white);
    painter.fillPath(shape, Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace BrandMarks
