#include "BrandMarks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

// The desktop icons under resources/desktop are committed; they must be what the generator
// draws today, so a change to the emblem cannot leave stale icons behind.
class AppIconTest : public QObject {
    Q_OBJECT

private slots:
    void pngMatchesTheGenerator_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : BrandMarks::appIconSizes)
            QTest::addRow("%dx%d", size, size) << size;
    }

    void pngMatchesTheGenerator()
    {
        QFETCH(int, size);
        const QString path = m_root.filePath(BrandMarks::appIconPngPath(size));
        const QImage committed = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!committed.isNull(), qPrintable(path));
        QCOMPARE(committed.size(), QSize(size, size));
        QVERIFY2(committed == BrandMarks::appIcon(size),
                 "stale icon: run tools/resgen/regenerate.sh --only icons");
        // Transparent outside the badge, opaque at its rim, so it sits on any panel.
        QCOMPARE(qAlpha(committed.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(committed.pixel(size / 2, size / 2 - int(size * 0.4))), 255);
    }

    void svgMatchesTheGenerator()
    {
        QFile committed(m_root.filePath(BrandMarks::appIconSvgPath()));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(committed.fileName()));
        QCOMPARE(committed.readAll(), BrandMarks::appIconSvg());
    }

private:
    const QDir m_root{QStringLiteral(KESTVANE_SOURCE_RESOURCES_DIR)};
};

QTEST_GUILESS_MAIN(AppIconTest)
#include "tst_app_icon.moc"
