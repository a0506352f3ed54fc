/*
 * Draws the badge, emblem and icon images with QPainter, writes the icon as SVG text, and builds
 * the icon files' relative paths. The raster functions share one pattern: a transparent square,
 * the origin moved to its centre, shapes sized as fractions of the side, then conversion to plain
 * ARGB. The bitmap icon and the SVG take their proportions from the same helper, so a change there
 * alters both, while the splash logo has its own numbers.
 */
#include "BrandMarks.h"

#include "Prints.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTextStream>

namespace {

QImage blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the area outside the shapes
    // would be garbage.
    image.fill(Qt::transparent);
    return image;
}

// The app icon's geometry, in pixels of a `size` square, centred on the origin.
struct AppIconShape {
    double discRadius;
    double ringRadius; // centre line of the keyline ring; 0 for none
    double ringWidth;
    double emblemRadius;
};

// All lengths scale with the side. At 512 the detailed disc radius is 230.4, the ring 201.6 with a
// width of 11.52, and the emblem 142.848. At 24 the simple design gives a disc of 10.8 and an
// emblem of 8.424.
AppIconShape appIconShape(double size, bool detailed)
{
    const double r = size * 0.45;
    if (detailed)
        return {r, r * 0.875, r * 0.05, r * 0.62};
    // A ring radius of 0 is what tells appIcon to skip the ring.
    return {r, 0, 0, r * 0.78};
}

QString svgNumber(double value)
{
    // Fixed precision keeps the file stable from run to run.
    QString text = QString::number(value, 'f', 3);
    // Drops trailing zeros and then a bare point: 230.400 becomes 230.4 and 256.000 becomes 256.
    // The loop ends once the point is gone, so the zeros of a whole number such as 100 survive.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    // A tiny negative such as -0.0001 rounds to -0.000 and is trimmed to -0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// QPainterPath keeps a cubic curve as one CurveTo element followed by two data elements, which
// become the three points of a single SVG C command. Each subpath is closed with Z before the next
// M and at the end; an empty path gives an empty string.
QString svgPathData(const QPainterPath& path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = svgNumber(e.x) + u',' + svgNumber(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!data.isEmpty())
                data += QStringLiteral("Z");
            data += u'M' + point;
            break;
        case QPainterPath::LineToElement:
            data += u'L' + point;
            break;
        case QPainterPath::CurveToElement:
            data += u'C' + point;
            break;
        case QPainterPath::CurveToDataElement:
            data += u' ' + point;
            break;
        }
    }
    if (!data.isEmpty())
        data += QStringLiteral("Z");
    return data;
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
    // The keyline is the band between two circles: at size 280, r is 134.4 and the band runs from
    // 114.24 to 120.96.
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
    // The stroke straddles the outline, so only half its width shows outside: at size 56 it is 2
    // pixels wide and 1 remains visible. The black fill must come second to cover the inner half.
    painter.fillPath(keyline.createStroke(shape).united(shape), Qt::white);
    painter.fillPath(shape, Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage appIcon(int size)
{
    const AppIconShape shape = appIconShape(size, size >= appIconDetailedSize);
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(0, 0), shape.discRadius, shape.discRadius);
    if (shape.ringRadius > 0) {
        // Without clearing the brush, the ring's ellipse would be filled and paint over the disc.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, shape.ringWidth));
        painter.drawEllipse(QPointF(0, 0), shape.ringRadius, shape.ringRadius);
    }
    painter.fillPath(vexilEmblem(shape.emblemRadius), Qt::white);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray appIconSvg()
{
    const double size = 512;
    const AppIconShape shape = appIconShape(size, true);
    const QPainterPath emblem = vexilEmblem(shape.emblemRadius);
    // The path's own fill rule is passed on so that holes in the emblem come out the same in SVG
    // renderers as in QPainter.
    const QString fillRule =
        emblem.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd") : QStringLiteral("nonzero");
    QString svg;
    QTextStream stream(&svg);
    stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
           << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
           << "  <g transform=\"translate(" << size / 2 << ' ' << size / 2 << ")\">\n"
           << "    <circle r=\"" << svgNumber(shape.discRadius) << "\" fill=\"#000000\"/>\n"
           << "    <circle r=\"" << svgNumber(shape.ringRadius) << "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\""
           << svgNumber(shape.ringWidth) << "\"/>\n"
           << "    <path fill=\"#ffffff\" fill-rule=\"" << fillRule << "\" d=\"" << svgPathData(emblem) << "\"/>\n"
           << "  </g>\n"
           << "</svg>\n";
    stream.flush();
    return svg.toUtf8();
}

QString appIconPngPath(int size)
{
    // The first arg() replaces both %1 marks, so 48 gives the folder 48x48.
    return QStringLiteral("desktop/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appIconName);
}

QString appIconSvgPath()
{
    return QStringLiteral("desktop/icons/hicolor/scalable/apps/%1.svg").arg(appIconName);
}

} // namespace BrandMarks
