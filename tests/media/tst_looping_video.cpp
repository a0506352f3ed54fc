/*
 * Drives a looping video player with real media files and checks what it plays when resource names
 * change. The files are copied into a temporary folder under the names that the tests ask for, and
 * a locator shared by all tests looks them up there. Each test makes its own player and attaches a
 * sink before the first reload, so that frames can be observed without a window. Playback is
 * asynchronous: what reload() decides is compared at once, while frames, errors and playing states
 * are mostly awaited by running the event loop.
 */
#include "LoopingVideoPlayer.h"
#include "ResourceLocator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

// The looping player against a resource folder of fixture videos (1 s each): which file plays
// when names change, that it never makes sound, and that it keeps looping.
class TestLoopingVideo : public QObject {
    Q_OBJECT

private:
    // Shared by all the tests, so a file added by one stays there for those after it. Declared
    // before the locator, which is therefore destroyed first, while the folder still exists.
    QTemporaryDir folder;
    std::unique_ptr<ResourceLocator> locator;

    void addVideo(const QString& fixture, const QString& asName)
    {
        // QFile::copy doesn't overwrite, so each target name can be used only once in a run.
        QVERIFY(QFile::copy(QStringLiteral(KESTVANE_MEDIA_FIXTURES "/loose/") + fixture, folder.filePath(asName)));
    }

    static QString fileName(const QUrl& source) { return QFileInfo(source.toLocalFile()).fileName(); }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // This fixture has a sound track, which the silence test needs: a file without one would
        // prove nothing.
        addVideo(QStringLiteral("spin_with_audio.mp4"), QStringLiteral("spin_white.mp4"));
        addVideo(QStringLiteral("spin_blue.mp4"), QStringLiteral("spin_black.mp4"));
        addVideo(QStringLiteral("broken.mp4"), QStringLiteral("spin_broken.mp4"));
        locator = std::make_unique<ResourceLocator>(folder.path());
    }

    void playsSilentlyAndLoopsWithoutEnd()
    {
        LoopingVideoPlayer player(locator.get());
        QVideoSink sink;
        player.setVideoOutput(&sink);
        int frames = 0;
        int loops = 0;
        // Below any real start time, so the first frame isn't counted as a loop.
        qint64 lastStart = -1;
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame& frame) {
            // Invalid frames carry no usable start time and would look like a jump back to the
            // beginning.
            if (!frame.isValid())
                return;
            ++frames;
            // Start times rise within one pass, so a smaller one than before means that the video
            // began again. With frames at 0, 40 and 80 followed by 0, the last adds one loop.
            if (frame.startTime() < lastStart)
                ++loops;
            lastStart = frame.startTime();
        });
        player.reload(QStringLiteral("spin_white"), QStringLiteral("mp4"));
        QCOMPARE(player.currentResourceName(), QStringLiteral("spin_white"));
        QTRY_VERIFY(player.isPlaying());

        // The file has a sound track; the player has no audio output to play it on.
        QTRY_VERIFY(player.mediaPlayer().hasAudio());
        QCOMPARE(player.mediaPlayer().audioOutput(), nullptr);

        // The video lasts a second, so two restarts take a little over two; the long limit is for
        // slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, 15000);
        QVERIFY(player.isPlaying());
        QCOMPARE(player.mediaPlayer().error(), QMediaPlayer::NoError);
        const int framesAfterTwoLoops = frames;
        // Asks for frames after the second restart, so a player that stops there while still
        // reporting that it plays would fail.
        QTRY_VERIFY(frames > framesAfterTwoLoops + 5);
    }

    void switchesOnlyWhenTheNameChanges()
    {
        LoopingVideoPlayer player(locator.get());
        QVideoSink sink;
        player.setVideoOutput(&sink);
        // Attached before the first reload, so the count covers every source the player is given.
        QSignalSpy sourceChanged(&player.mediaPlayer(), &QMediaPlayer::sourceChanged);
        player.reload(QStringLiteral("spin_white"), QStringLiteral("mp4"));
        QCOMPARE(sourceChanged.count(), 1);
        // Waits until playback is well past the start, so that a restart by the next calls would
        // show as a smaller position.
        QTRY_VERIFY(player.mediaPlayer().position() > 200);

        // Same name, whatever the extension: no restart.
        player.reload(QStringLiteral("spin_white"), QStringLiteral("mov"));
        player.reload(QStringLiteral("spin_white"), QStringLiteral("mp4"));
        QCOMPARE(sourceChanged.count(), 1);
        QVERIFY(player.mediaPlayer().position() > 200);

        // A name with no file keeps the old video playing, however often it is tried.
        for (int attempt = 0; attempt < 3; ++attempt) {
            player.reload(QStringLiteral("spin_grey"), QStringLiteral("mp4"));
            // The failed name isn't recorded. If it were, the later reload with the same name
            // would count as unchanged and the new file would never be picked up.
            QCOMPARE(player.currentResourceName(), QStringLiteral("spin_white"));
            QCOMPARE(fileName(player.source()), QStringLiteral("spin_white.mp4"));
            QVERIFY(player.isPlaying());
        }
        QCOMPARE(sourceChanged.count(), 1);
        // ...and once the file is there, the next try switches to it.
        addVideo(QStringLiteral("spin_blue.mp4"), QStringLiteral("spin_grey.mp4"));
        // The locator was created before this file was added, so an earlier miss must not be
        // remembered.
        player.reload(QStringLiteral("spin_grey"), QStringLiteral("mp4"));
        QCOMPARE(player.currentResourceName(), QStringLiteral("spin_grey"));
        QCOMPARE(fileName(player.source()), QStringLiteral("spin_grey.mp4"));
        QCOMPARE(sourceChanged.count(), 2);

        // A different name whose file exists starts that video from its first frame.
        player.reload(QStringLiteral("spin_black"), QStringLiteral("mp4"));
        QCOMPARE(fileName(player.source()), QStringLiteral("spin_black.mp4"));
        // Checked without waiting, before the new video has had time to advance; a position
        // carried over from the old one would show.
        QVERIFY(player.mediaPlayer().position() < 100);
        QTRY_VERIFY(player.isPlaying());
        QTRY_VERIFY(sink.videoFrame().isValid());
    }

    void nothingToShowAtFirst()
    {
        LoopingVideoPlayer player(locator.get());
        QVideoSink sink;
        player.setVideoOutput(&sink);
        player.reload(QStringLiteral("nowhere"), QStringLiteral("mp4"));
        // With no earlier video to keep, a name without a file leaves the player in its initial
        // state, ready for the next reload.
        QVERIFY(player.currentResourceName().isEmpty());
        QVERIFY(player.source().isEmpty());
        QVERIFY(!player.isPlaying());
        // A later name that exists starts playing.
        player.reload(QStringLiteral("spin_black"), QStringLiteral("mp4"));
        QTRY_VERIFY(player.isPlaying());
    }

    void undecodableFileShowsNothing()
    {
        LoopingVideoPlayer player(locator.get());
        QVideoSink sink;
        player.setVideoOutput(&sink);
        player.reload(QStringLiteral("spin_black"), QStringLiteral("mp4"));
        // Waits for a real picture first; otherwise the empty sink at the end could simply be one
        // that never showed anything.
        QTRY_VERIFY(sink.videoFrame().isValid());
        player.reload(QStringLiteral("spin_broken"), QStringLiteral("mp4"));
        // Unlike a missing file, a file that exists but can't be decoded does replace the current
        // one: the switch depends on finding the file, and the decoding error arrives later.
        QCOMPARE(player.currentResourceName(), QStringLiteral("spin_broken"));
        QTRY_VERIFY(player.mediaPlayer().error() != QMediaPlayer::NoError);
        // The last picture of the previous video must not remain on screen after the error.
        QTRY_VERIFY(!sink.videoFrame().isValid());
    }

    void gravityIsTheOneGivenAtCreation_data()
    {
        // Both enums travel as int, so neither has to be registered as a type for test data.
        QTest::addColumn<int>("gravity");
        QTest::addColumn<int>("fillMode");
        QTest::newRow("fit") << int(VideoGravity::ResizeAspect) << int(Qt::KeepAspectRatio);
        QTest::newRow("fill") << int(VideoGravity::ResizeAspectFill) << int(Qt::KeepAspectRatioByExpanding);
        QTest::newRow("stretch") << int(VideoGravity::Resize) << int(Qt::IgnoreAspectRatio);
    }

    void gravityIsTheOneGivenAtCreation()
    {
        QFETCH(int, gravity);
        QFETCH(int, fillMode);
        LoopingVideoPlayer player(locator.get());
        QCOMPARE(player.fillMode(), int(Qt::KeepAspectRatio));
        // Before the first reload the gravity can still be set and takes effect at once.
        player.setVideoGravity(VideoGravity::Mode(gravity));
        QCOMPARE(player.fillMode(), fillMode);
        player.reload(QStringLiteral("spin_black"), QStringLiteral("mp4"));
        // Picks a value that differs from the row's, or an ignored call couldn't be told from an
        // applied one. The "fill" row tries Resize and the other two try ResizeAspectFill; after
        // the reload the fill mode must not move.
        player.setVideoGravity(VideoGravity::ResizeAspectFill == gravity ? VideoGravity::Resize
                                                                          : VideoGravity::ResizeAspectFill);
        QCOMPARE(player.fillMode(), fillMode);
    }
};

QTEST_GUILESS_MAIN(TestLoopingVideo)
#include "tst_looping_video.moc"
