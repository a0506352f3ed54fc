/*
 * Checks how long motions last and what shape a spring's easing has. The arguments are in seconds
 * and the lengths in milliseconds, so 0.25 must come back as 250. Springs are sampled at 101
 * points, as only their shape is fixed.
 */
#include "Motion.h"

#include <QtTest>

class MotionTest : public QObject {
    Q_OBJECT

private slots:
    void durations_data()
    {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<int>("durationMs");
        QTest::newRow("none") << Motion::none() << 0;
        QTest::newRow("ease-out") << Motion::easeOut(0.25) << 250;
        QTest::newRow("ease-in-out") << Motion::easeInOut(0.4) << 400;
    }
    void durations()
    {
        QFETCH(Motion, motion);
        QFETCH(int, durationMs);
        QCOMPARE(motion.durationMs(), durationMs);
    }

    void springSettlesAndOvershoots()
    {
        const Motion drawer = Motion::spring(0.4, 0.85);
        // A spring outlasts its first argument: 0.4 must give more than 400 ms.
        QVERIFY(drawer.durationMs() > 400 && drawer.durationMs() < 1000);
        const QEasingCurve curve = drawer.easing();
        // Against 0.0, QCOMPARE's relative tolerance vanishes, so the curve must start exactly at
        // zero.
        QCOMPARE(curve.valueForProgress(0), 0.0);
        QVERIFY(std::abs(curve.valueForProgress(1) - 1) < 1e-3);
        double peak = 0;
        for (int i = 0; i <= 100; ++i)
            peak = std::max(peak, curve.valueForProgress(i / 100.0));
        QVERIFY(peak > 1.0); // under-damped: a small overshoot

        const QEasingCurve critical = Motion::spring(0.5, 1.0).easing();
        double previous = 0;
        for (int i = 0; i <= 100; ++i) {
            const double v = critical.valueForProgress(i / 100.0);
            // The 1e-6 slack absorbs rounding on the nearly flat end.
            QVERIFY(v >= previous - 1e-6 && v <= 1 + 1e-6); // monotonic, no overshoot
            previous = v;
        }
    }
};

QTEST_GUILESS_MAIN(MotionTest)
#include "tst_motion.moc"
