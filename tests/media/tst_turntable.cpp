/*
 * Drives TurntableRotation from a hand-moved clock, so angles can be checked against exact times.
 * A test advances the clock and then calls tick(), which brings the angle up to date; pointer
 * events go in as press, moves and release. The expected values rest on two rates: a full turn
 * takes 7 seconds, and a drag adds 0.9 degrees per horizontal point. Drags and pauses both suspend
 * the turning, and the tests check that time spent in them never shows up as a jump afterwards.
 */
#include "Scheduler.h"
#include "TurntableRotation.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// The turntable's angle with a clock that moves only when the test says so.
class TestTurntable : public QObject {
    Q_OBJECT

private:
    // Frames every 16 ms, as a display would deliver them.
    static void runFrames(ManualScheduler& clock, TurntableRotation& turntable, std::chrono::milliseconds span)
    {
        for (auto done = 0ms; done < span;) {
            // The last step is cut short so that the total is exactly the span: 1750 ms is 109
            // steps of 16 ms and one of 6 ms.
            const auto step = std::min(16ms, span - done);
            // The clock moves before tick(), so the tick already sees the new time; the other way
            // round, the angle would end one step behind.
            clock.advance(step);
            done += step;
            turntable.tick();
        }
    }

private slots:
    void turnsWithWallClockTime_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<double>("degrees");
        QTest::newRow("half a turn") << 3500 << 180.0;
        // The angle keeps growing past 360 instead of returning to 0, so callers can compare
        // angles across turns.
        QTest::newRow("a whole turn is not wrapped") << 7000 << 360.0;
        QTest::newRow("two turns") << 14000 << 720.0;
    }

    void turnsWithWallClockTime()
    {
        QFETCH(int, ms);
        QFETCH(double, degrees);

        ManualScheduler clock;
        TurntableRotation turntable(clock);
        runFrames(clock, turntable, std::chrono::milliseconds(ms));
        QVERIFY2(qAbs(turntable.rotationDegrees() - degrees) < 1e-9, qPrintable(QString::number(turntable.rotationDegrees())));

        // A slow, irregular frame rate changes nothing but smoothness.
        ManualScheduler slowClock;
        TurntableRotation slow(slowClock);
        slowClock.advance(std::chrono::milliseconds(ms / 3));
        slow.tick();
        // Subtracting the rounded third keeps the sum exact: for 3500 ms the steps are 1166 and
        // 2334.
        slowClock.advance(std::chrono::milliseconds(ms - ms / 3));
        slow.tick();
        QVERIFY(qAbs(slow.rotationDegrees() - degrees) < 1e-9);
    }

    void dragFollowsTheFingerAndReturnsExactly()
    {
        ManualScheduler clock;
        TurntableRotation turntable(clock);
        runFrames(clock, turntable, 1750ms);
        QVERIFY(qAbs(turntable.rotationDegrees() - 90) < 1e-9);

        // The press at x = 50 fixes the starting point while the angle is 90. Moving to x = 100
        // adds 50 * 0.9 = 45 degrees, giving 135.
        turntable.pointerPressed(QPointF(50, 50));
        turntable.pointerMoved(QPointF(100, 80)); // vertical movement is ignored
        QVERIFY(turntable.isDragging());
        QVERIFY(!turntable.isTurning());
        QVERIFY(qAbs(turntable.rotationDegrees() - 135) < 1e-9);
        // Now 100 points from the press, not 50 from the last move: 90 + 100 * 0.9 = 180.
        turntable.pointerMoved(QPointF(150, 10));
        QVERIFY(qAbs(turntable.rotationDegrees() - 180) < 1e-9);

        // Time passing during the drag does not turn the picture.
        clock.advance(2s);
        turntable.tick();
        QVERIFY(qAbs(turntable.rotationDegrees() - 180) < 1e-9);

        // Back at the press point the offset is zero, so the angle from before the drag returns.
        turntable.pointerMoved(QPointF(50, 50));
        QCOMPARE(turntable.rotationDegrees(), 90.0);
        turntable.pointerReleased(QPointF(50, 50));
        QVERIFY(!turntable.isDragging());
        QVERIFY(!turntable.isPaused()); // a drag is not a tap

        // Turning resumes from the dragged angle, counting from the drag's end.
        runFrames(clock, turntable, 1750ms);
        // A quarter turn on top of 90. Had the 2 seconds spent dragging counted as well, the angle
        // would be about 283.
        QVERIFY(qAbs(turntable.rotationDegrees() - 180) < 1e-9);
    }

    void dragStartsAtTwoPoints()
    {
        ManualScheduler clock;
        TurntableRotation turntable(clock);
        turntable.pointerPressed(QPointF(10, 10));
        // 1.5 points is under the drag threshold, so the angle doesn't move and the release counts
        // as a tap, which pauses.
        turntable.pointerMoved(QPointF(11.5, 10));
        QVERIFY(!turntable.isDragging());
        QCOMPARE(turntable.rotationDegrees(), 0.0);
        turntable.pointerReleased(QPointF(11.5, 10));
        QVERIFY(turntable.isPaused()); // a small wobble is still a tap

        turntable.pointerPressed(QPointF(10, 10));
        // Exactly 2 points is enough, and vertical distance counts towards the threshold even
        // though it never turns the picture.
        turntable.pointerMoved(QPointF(10, 12)); // two points down: a drag, though no turn
        QVERIFY(turntable.isDragging());
        turntable.pointerMoved(QPointF(-10, 12));
        // From x = 10 to x = -10 is -20 points, so -18 degrees; angles may go below zero.
        QCOMPARE(turntable.rotationDegrees(), -18.0);
        turntable.pointerReleased(QPointF(-10, 12));
        // A drag that ends while paused stays paused at the dragged angle.
        QVERIFY(turntable.isPaused());
        QVERIFY(!turntable.isTurning());
        runFrames(clock, turntable, 1s);
        QCOMPARE(turntable.rotationDegrees(), -18.0);
    }

    void pauseAndResumeWithoutAJump()
    {
        ManualScheduler clock;
        TurntableRotation turntable(clock);
        QSignalSpy turning(&turntable, &TurntableRotation::isTurningChanged);
        runFrames(clock, turntable, 1s);
        const double before = turntable.rotationDegrees();

        turntable.tap();
        QVERIFY(turntable.isPaused());
        QCOMPARE(turning.count(), 1);
        // While paused the view asks for no frames; time passes unseen.
        clock.advance(10s);
        // Resuming must start counting from now. If the 10 unseen seconds were included, the next
        // tick would jump by about 514 degrees.
        turntable.tap();
        QVERIFY(!turntable.isPaused());
        QCOMPARE(turning.count(), 2);
        turntable.tick();
        QCOMPARE(turntable.rotationDegrees(), before);
        runFrames(clock, turntable, 3500ms);
        QVERIFY(qAbs(turntable.rotationDegrees() - before - 180) < 1e-9);
    }

    void badgeShowsWhatATapWillDo()
    {
        ManualScheduler clock;
        TurntableRotation turntable(clock);
        // The symbol names the action a tap would take, not the present state: a turning turntable
        // shows the pause sign.
        QCOMPARE(turntable.badgeSymbol(), QStringLiteral("pause.fill"));
        turntable.tap();
        QCOMPARE(turntable.badgeSymbol(), QStringLiteral("play.fill"));
        turntable.tap();
        QCOMPARE(turntable.badgeSymbol(), QStringLiteral("pause.fill"));
    }

    void perspectiveTurn_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::newRow("front") << 0.0;
        QTest::newRow("quarter") << 90.0;
        QTest::newRow("back") << 180.0;
        QTest::newRow("thirty") << 30.0;
    }

    void perspectiveTurn()
    {
        QFETCH(double, degrees);
        const QSizeF size(200, 100);
        const QMatrix4x4 m = TurntableRotation::turntableTransform(degrees, size);
        // Mapping a QPointF divides by the perspective term, so these are final positions in the
        // item's own coordinates.
        const auto at = [&](double x, double y) { return m.map(QPointF(x, y)); };

        // The vertical centre line stays put.
        const auto same = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-3; };
        QVERIFY(same(at(100, 0), QPointF(100, 0)));
        QVERIFY(same(at(100, 100), QPointF(100, 100)));
        const double c = std::cos(qDegreesToRadians(degrees));
        if (degrees == 0.0) {
            QVERIFY(same(at(0, 0), QPointF(0, 0)));
            QVERIFY(same(at(200, 100), QPointF(200, 100)));
        } else if (degrees == 90.0) {
            // Seen edge-on, the left edge falls onto the centre line at x = 100.
            QVERIFY(qAbs(at(0, 50).x() - 100) < 1e-3); // edge-on
        } else if (degrees == 180.0) {
            QVERIFY(qAbs(at(0, 50).x() - 200) < 1e-3); // mirrored
        } else {
            // The right edge turns away and shrinks, the left edge comes nearer and grows.
            const QPointF rightTop = at(200, 0), rightBottom = at(200, 100);
            const QPointF leftTop = at(0, 0), leftBottom = at(0, 100);
            QVERIFY(rightBottom.y() - rightTop.y() < 100);
            QVERIFY(leftBottom.y() - leftTop.y() > 100);
            // Without perspective each half would be 100 * cos 30, about 86.6 wide. The far half
            // must come out narrower than that and the near half wider.
            QVERIFY(rightTop.x() - 100 < 100 * c);
            QVERIFY(100 - leftTop.x() > 100 * c);
        }
    }
};

QTEST_GUILESS_MAIN(TestTurntable)
#include "tst_turntable.moc"
