#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ResourceLocator;

// How a video's picture is scaled into the bounds of its view.
namespace VideoGravity {
Q_NAMESPACE
QML_ELEMENT
enum Mode {
    ResizeAspect,     // the whole frame visible, aspect kept, empty bands beside or above
    ResizeAspectFill, // the bounds covered, aspect kept, the frame cropped
    Resize,           // stretched to the bounds
};
Q_ENUM_NS(Mode)
} // namespace VideoGravity

// The player behind RotatingProductVideo: plays one loose video file of the resource folder,
// muted, looping without end, and switches files only when the resource name changes.
// A name with no file changes nothing (the previous video keeps looping) and is tried again on
// the next reload. The gravity is the one given when the component is created (in C++: before
// the first load). With a VideoOutput item the first file starts once `outputWindow` (the item's
// window) has drawn a frame: starting earlier, while the output is still being set up, can leave
// the GStreamer pipeline stuck on its first frame.
class LoopingVideoPlayer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString resourceName READ resourceName WRITE setResourceName NOTIFY resourceNameChanged)
    Q_PROPERTY(QString resourceExtension READ resourceExtension WRITE setResourceExtension NOTIFY
                   resourceExtensionChanged)
    Q_PROPERTY(VideoGravity::Mode videoGravity READ videoGravity WRITE setVideoGravity NOTIFY videoGravityChanged)
    Q_PROPERTY(int fillMode READ fillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(QQuickWindow* outputWindow READ outputWindow WRITE setOutputWindow NOTIFY outputWindowChanged)
    Q_PROPERTY(QString currentResourceName READ currentResourceName NOTIFY currentResourceNameChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY currentResourceNameChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)

public:
    explicit LoopingVideoPlayer(QObject* parent = nullptr);
    // Tests give their own locator (it must outlive the player); otherwise
    // ResourceLocator::current() is used.
    explicit LoopingVideoPlayer(const ResourceLocator* locator, QObject* parent = nullptr);

    QString resourceName() const { return m_resourceName; }
    void setResourceName(const QString& name);
    QString resourceExtension() const { return m_resourceExtension; }
    void setResourceExtension(const QString& extension);
    VideoGravity::Mode videoGravity() const { return m_videoGravity; }
    void setVideoGravity(VideoGravity::Mode gravity);
    // The VideoOutput.fillMode (a Qt::AspectRatioMode) for the gravity fixed at creation.
    int fillMode() const;
    QObject* videoOutput() const { return m_videoOutput; }
    void setVideoOutput(QObject* output);
    QQuickWindow* outputWindow() const { return m_outputWindow; }
    void setOutputWindow(QQuickWindow* window);

    QString currentResourceName() const { return m_currentResourceName; }
    QUrl source() const { return m_player.source(); }
    bool isPlaying() const { return m_player.playbackState() == QMediaPlayer::PlayingState; }
    const QMediaPlayer& mediaPlayer() const { return m_player; }

    // Switches to the file of `resourceName` unless it is the current one; see the class comment.
    Q_INVOKABLE void reload();
    void reload(const QString& resourceName, const QString& resourceExtension);

    void classBegin() override;
    void componentComplete() override;

signals:
    void resourceNameChanged();
    void resourceExtensionChanged();
    void videoGravityChanged();
    void fillModeChanged();
    void videoOutputChanged();
    void outputWindowChanged();
    void currentResourceNameChanged();
    void isPlayingChanged();

private:
    void load(const QString& resourceName, const QString& resourceExtension);
    void waitForFirstFrame();
    void outputIsReady();
    void clearPicture();
    const ResourceLocator& locator() const;

    const ResourceLocator* m_locator = nullptr;
    QMediaPlayer m_player;
    QObject* m_videoOutput = nullptr;
    QQuickWindow* m_outputWindow = nullptr;
    QString m_resourceName;
    QString m_resourceExtension;
    VideoGravity::Mode m_videoGravity = VideoGravity::ResizeAspect;
    VideoGravity::Mode m_fixedGravity = VideoGravity::ResizeAspect;
    QString m_currentResourceName;
    bool m_created = true; // false between classBegin and componentComplete
    bool m_gravityFixed = false;
    bool m_outputReady = true;
    bool m_loadPending = false;
    QString m_pendingName;
    QString m_pendingExtension;
    QMetaObject::Connection m_frameConnection;
};
