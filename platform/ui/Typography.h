#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The app's two type designs: the system font for running text and its monospaced design
// for upper-case labels, titles and buttons. Sizes are in points, which on this desktop are
// the same unit as the window's logical pixels (a 460-point window is 460 logical pixels),
// so a font is set by pixel size and stays the same size whatever the screen's DPI setting.
// Letter spacing is absolute, in points.
class Typography {
public:
    enum class Design { Default, Monospaced };

    static QFont font(Design design, qreal size, int weight = QFont::Normal, qreal letterSpacing = 0);
    static QFont systemFont(qreal size, int weight = QFont::Normal, qreal letterSpacing = 0)
    {
        return font(Design::Default, size, weight, letterSpacing);
    }
    static QFont monospacedFont(qreal size, int weight = QFont::Bold, qreal letterSpacing = 0)
    {
        return font(Design::Monospaced, size, weight, letterSpacing);
    }

    // The installed family each design uses: the first preferred family that is installed,
    // else the platform's own general or fixed-pitch font.
    static QString family(Design design);

    // Families tried in order, before the platform's own font.
    static QStringList preferredFamilies(Design design);
    // The first of `preferred` that is in `installed`, else `fallback`. Matching ignores case.
    static QString firstInstalled(const QStringList& preferred, const QStringList& installed, const QString& fallback);
};

// QML face: `font: Fonts.mono(11, Font.Bold, 2)`, `font: Fonts.system(11)`.
class Fonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString systemFamily READ systemFamily CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)

public:
    using QObject::QObject;

    QString systemFamily() const { return Typography::family(Typography::Design::Default); }
    QString monoFamily() const { return Typography::family(Typography::Design::Monospaced); }

    Q_INVOKABLE QFont system(qreal size, int weight = QFont::Normal, qreal letterSpacing = 0) const
    {
        return Typography::systemFont(size, weight, letterSpacing);
    }
    Q_INVOKABLE QFont mono(qreal size, int weight = QFont::Bold, qreal letterSpacing = 0) const
    {
        return Typography::monospacedFont(size, weight, letterSpacing);
    }
};
