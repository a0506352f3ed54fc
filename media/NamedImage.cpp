/*
 * Resolves an image name to a picture and works out where to draw it. The resolver caches the URL
 * and pixel size found by refresh(), while the rectangle and icon size are computed on demand from
 * that cache, the view size and the content mode. Changing the name therefore repeats the lookup
 * and decoding, whereas changing the size or mode only announces new placement.
 */
#include "NamedImage.h"

#include "ResourceLocator.h"

#include <QImageReader>

#include <algorithm>

// Checks only that the locator returns a path; whether the file decodes is left to the caller.
NamedImageLookup NamedImageLookup::find(const QString& name, const ResourceLocator& locator)
{
    if (const QString asset = locator.asset(name); !asset.isEmpty())
        return {Source::Asset, asset};
    if (const QString file = locator.looseFile(name, QStringLiteral("png")); !file.isEmpty())
        return {Source::LooseFile, file};
    return {};
}

QRectF placePicture(QSizeF picture, QSizeF bounds, ContentMode::Mode mode)
{
    // Also guards the divisions below against a zero size.
    if (picture.isEmpty() || bounds.isEmpty())
        return QRectF();
    const qreal sx = bounds.width() / picture.width();
    const qreal sy = bounds.height() / picture.height();
    // A 200×100 picture in 100×100 bounds has sx = 0.5 and sy = 1. Fit draws 100×50 at (0, 25);
    // fill draws 200×100 at (-50, 0).
    const qreal scale = mode == ContentMode::Fill ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = picture * scale;
    return QRectF(QPointF((bounds.width() - drawn.width()) / 2, (bounds.height() - drawn.height()) / 2), drawn);
}

NamedImageResolver::NamedImageResolver(QObject* parent)
    : QObject(parent)
{
}

void NamedImageResolver::setLocator(const ResourceLocator* locator)
{
    // The pointer is not owned and must stay valid while it is set; null returns to the current
    // locator.
    m_locator = locator;
    refresh();
}

const ResourceLocator& NamedImageResolver::locator() const
{
    return m_locator ? *m_locator : ResourceLocator::current();
}

void NamedImageResolver::setImageName(const QString& name)
{
    if (m_imageName == name)
        return;
    m_imageName = name;
    // Emitted before the lookup, so a handler still sees the previous picture; resolved() reports
    // the new one.
    emit imageNameChanged();
    refresh();
}

void NamedImageResolver::setContentMode(ContentMode::Mode mode)
{
    if (m_contentMode == mode)
        return;
    m_contentMode = mode;
    emit contentModeChanged();
    emit placementChanged();
}

void NamedImageResolver::setViewSize(QSizeF size)
{
    if (m_viewSize == size)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
    emit placementChanged();
}

void NamedImageResolver::refresh()
{
    const NamedImageLookup lookup = NamedImageLookup::find(m_imageName, locator());
    QUrl source;
    QSize size;
    if (lookup.found()) {
        // A file that is there but does not decode falls back to the icon, so decode it now
        // rather than let the view draw nothing.
        const QImage picture = QImageReader(lookup.path).read();
        if (!picture.isNull()) {
            // Asset paths start with ":/", so the prefix turns ":/a.png" into "qrc:/a.png".
            source = lookup.source == NamedImageLookup::Source::Asset
                         ? QUrl(QStringLiteral("qrc") + lookup.path)
                         : QUrl::fromLocalFile(lookup.path);
            size = picture.size();
        }
    }
    // A lookup that ends with the same URL and size emits nothing. The members are updated before
    // the signals, so handlers read the new state.
    const bool changed = source != m_source || size != m_pictureSize;
    m_source = source;
    m_pictureSize = size;
    if (changed) {
        emit resolved();
        emit placementChanged();
    }
}

QRectF NamedImageResolver::imageRect() const
{
    return showsImage() ? placePicture(QSizeF(m_pictureSize), m_viewSize, m_contentMode) : QRectF();
}

qreal NamedImageResolver::iconSize() const
{
    const qreal shorter = std::min(m_viewSize.width(), m_viewSize.height());
    const qreal longer = std::max(m_viewSize.width(), m_viewSize.height());
    // A default QSizeF is -1×-1, hence the floor of zero. A 300×200 view gives 200 for fit and 300
    // for fill.
    return std::max<qreal>(0, m_contentMode == ContentMode::Fill ? longer : shorter);
}
