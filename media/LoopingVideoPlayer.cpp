/*
 * Turns property changes into at most one file switch on a muted, endlessly looping media player.
 * Setters lead to reload(), which either remembers the request until the output has drawn a frame
 * or passes it to load(), where the name is resolved to a file and played. Under QML, loading is
 * held back until componentComplete(), so that all initial properties are known; in C++ the
 * setters load at once. The first reload also freezes the gravity used for scaling.
 */
#include "LoopingVideoPlayer.h"

#include "ResourceLocator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVideoFrame>
#include <QVideoSink>

LoopingVideoPlayer::LoopingVideoPlayer(QObject* parent)
    : LoopingVideoPlayer(nullptr, parent)
{
}

LoopingVideoPlayer::LoopingVideoPlayer(const ResourceLocator* locator, QObject* parent)
    : QObject(parent)
    , m_locator(locator)
{
    // No audio output at all: the video never plays sound, even when the file has a track.
    m_player.setAudioOutput(nullptr);
    m_player.setLoops(QMediaPlayer::Infinite);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &LoopingVideoPlayer::isPlayingChanged);
    // A file that cannot be decoded shows nothing rather than the previous video's last frame.
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { clearPicture(); });
}

// Resolved on every call, so without an own locator a change of the current one takes effect at
// the next load.
const ResourceLocator& LoopingVideoPlayer::locator() const
{
    return m_locator ? *m_locator : ResourceLocator::current();
}

void LoopingVideoPlayer::setResourceName(const QString& name)
{
    if (m_resourceName == name)
        return;
    m_resourceName = name;
    emit resourceNameChanged();
    if (m_created)
        reload();
}

void LoopingVideoPlayer::setResourceExtension(const QString& extension)
{
    if (m_resourceExtension == extension)
        return;
    m_resourceExtension = extension;
    emit resourceExtensionChanged();
    if (m_created)
        reload();
}

// The property keeps changing and notifying after the first reload, but fillMode() then stays as
// it was.
void LoopingVideoPlayer::setVideoGravity(VideoGravity::Mode gravity)
{
    if (m_videoGravity == gravity)
        return;
    m_videoGravity = gravity;
    emit videoGravityChanged();
    // Only the gravity given at creation scales the picture.
    if (!m_gravityFixed) {
        m_fixedGravity = gravity;
        emit fillModeChanged();
    }
}

int LoopingVideoPlayer::fillMode() const
{
    switch (m_fixedGravity) {
    case VideoGravity::ResizeAspectFill:
        return Qt::KeepAspectRatioByExpanding;
    case VideoGravity::Resize:
        return Qt::IgnoreAspectRatio;
    case VideoGravity::ResizeAspect:
        break;
    }
    // Reached for ResizeAspect and for a value outside the enum.
    return Qt::KeepAspectRatio;
}

void LoopingVideoPlayer::setVideoOutput(QObject* output)
{
    if (m_videoOutput == output)
        return;
    m_videoOutput = output;
    m_player.setVideoOutput(output);
    // A sink is ready at once; an item only once its window has drawn.
    m_outputReady = !qobject_cast<QQuickItem*>(output);
    // The output and its window may be set in either order; each setter calls this, and the wait
    // starts once both are known.
    waitForFirstFrame();
    emit videoOutputChanged();
}

void LoopingVideoPlayer::setOutputWindow(QQuickWindow* window)
{
    if (m_outputWindow == window)
        return;
    m_outputWindow = window;
    waitForFirstFrame();
    emit outputWindowChanged();
}

void LoopingVideoPlayer::waitForFirstFrame()
{
    // Drops the connection to an earlier window first, so at most one is live.
    disconnect(m_frameConnection);
    if (!m_outputWindow || m_outputReady)
        return;
    // frameSwapped comes from the render thread; handle it here, on the player's thread.
    m_frameConnection = connect(m_outputWindow, &QQuickWindow::frameSwapped, this, &LoopingVideoPlayer::outputIsReady,
                                Qt::QueuedConnection);
    // Requests a frame, since an idle window might not swap and the load would keep waiting.
    m_outputWindow->update();
}

void LoopingVideoPlayer::outputIsReady()
{
    disconnect(m_frameConnection);
    // A queued call can still arrive after the disconnect, when several frames were swapped before
    // the first was handled.
    if (m_outputReady)
        return;
    m_outputReady = true;
    if (m_loadPending) {
        m_loadPending = false;
        reload(m_pendingName, m_pendingExtension);
    }
}

void LoopingVideoPlayer::classBegin()
{
    // Keeps the setters from loading while QML is still assigning the initial properties, for
    // instance the name before its extension.
    m_created = false;
}

void LoopingVideoPlayer::componentComplete()
{
    m_created = true;
    reload();
}

void LoopingVideoPlayer::reload()
{
    reload(m_resourceName, m_resourceExtension);
}

void LoopingVideoPlayer::reload(const QString& resourceName, const QString& resourceExtension)
{
    // Set even when the load is postponed or finds no file.
    m_gravityFixed = true;
    if (!m_outputReady) {
        // Only the latest request is kept; an earlier one still waiting is overwritten.
        m_loadPending = true;
        m_pendingName = resourceName;
        m_pendingExtension = resourceExtension;
        return;
    }
    // Only names are compared, so a new extension alone does not replace the running file. An
    // empty current name means nothing has been loaded yet and never counts as a match.
    if (!m_currentResourceName.isEmpty() && m_currentResourceName == resourceName)
        return;
    load(resourceName, resourceExtension);
}

void LoopingVideoPlayer::load(const QString& resourceName, const QString& resourceExtension)
{
    const QString file = locator().looseFile(resourceName, resourceExtension);
    // Returning before the name is recorded is what lets a missing file be tried again later.
    if (file.isEmpty())
        return;
    m_currentResourceName = resourceName;
    m_player.pause();
    m_player.setSource(QUrl::fromLocalFile(file));
    m_player.play();
    // Emitted last because it also notifies source, so handlers see the new name and the new URL
    // together.
    emit currentResourceNameChanged();
}

void LoopingVideoPlayer::clearPicture()
{
    // An empty frame replaces the picture held by the sink; there may be no sink to clear.
    if (QVideoSink* sink = m_player.videoSink())
        sink->setVideoFrame(QVideoFrame());
}
