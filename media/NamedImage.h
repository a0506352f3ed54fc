#pragma once

#include <QObject>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ResourceLocator;

// How a picture is scaled into the space offered: wholly inside it (fit) or covering it (fill).
// Both keep the picture's own aspect ratio.
namespace ContentMode {
Q_NAMESPACE
QML_ELEMENT
enum Mode { Fit, Fill };
Q_ENUM_NS(Mode)
} // namespace ContentMode

// Where a named image comes from: a compiled-in asset first, then a loose PNG file in
// the resource folder. Only the extension "png" is tried.
struct NamedImageLookup {
    enum class Source { None, Asset, LooseFile };

    Source source = Source::None;
    QString path; // ":/..." for an asset, a file path for a loose file

    bool found() const { return source != Source::None; }

    static NamedImageLookup find(const QString& name, const ResourceLocator& locator);
};

// The rectangle a picture of `picture` size takes in a view of `bounds` size, centred.
// Fit lies wholly inside the bounds; fill covers them and may overflow (clipping is the caller's).
QRectF placePicture(QSizeF picture, QSizeF bounds, ContentMode::Mode mode);

// The decision behind PlatformImageView: which picture to draw for a name, and where.
// When no image is found, or the found file does not decode, it says to draw the fallback
// icon instead. The lookup runs again whenever the name changes or refresh() is called.
class NamedImageResolver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(ContentMode::Mode contentMode READ contentMode WRITE setContentMode NOTIFY contentModeChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(bool showsImage READ showsImage NOTIFY resolved)
    Q_PROPERTY(QUrl source READ source NOTIFY resolved)
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY resolved)
    Q_PROPERTY(QRectF imageRect READ imageRect NOTIFY placementChanged)
    Q_PROPERTY(qreal iconSize READ iconSize NOTIFY placementChanged)

public:
    explicit NamedImageResolver(QObject* parent = nullptr);
    // Tests give their own locator; otherwise ResourceLocator::current() is used.
    void setLocator(const ResourceLocator* locator);

    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name);
    ContentMode::Mode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode::Mode mode);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);

    bool showsImage() const { return !m_source.isEmpty(); }
    QUrl source() const { return m_source; }
    QSize pictureSize() const { return m_pictureSize; }
    // Where the image is drawn, in view coordinates; empty while the icon is shown.
    QRectF imageRect() const;
    // The side of the square the fallback icon takes (fit: the shorter side, fill: the longer).
    qreal iconSize() const;

    Q_INVOKABLE void refresh();

signals:
    void imageNameChanged();
    void contentModeChanged();
    void viewSizeChanged();
    void resolved();
    void placementChanged();

private:
    const ResourceLocator& locator() const;

    const ResourceLocator* m_locator = nullptr;
    QString m_imageName;
    ContentMode::Mode m_contentMode = ContentMode::Fit;
    QSizeF m_viewSize;
    QUrl m_source;
    QSize m_pictureSize;
};
