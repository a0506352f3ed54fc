#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The two colours every screen derives from the dark-mode flag, and the opaque greys
// that cards and fields use (one value per mode).
class Palette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY darkChanged)
    Q_PROPERTY(QColor paper READ paper NOTIFY darkChanged)
    Q_PROPERTY(QColor comingSoon READ comingSoon CONSTANT)

public:
    using QObject::QObject;

    static QColor ink(bool dark) { return dark ? Qt::white : Qt::black; }
    static QColor paper(bool dark) { return dark ? Qt::black : Qt::white; }
    static QColor grey(bool dark, double darkLevel, double lightLevel)
    {
        const double v = dark ? darkLevel : lightLevel;
        return QColor::fromRgbF(float(v), float(v), float(v));
    }

    bool isDark() const { return m_dark; }
    void setDark(bool dark);
    QColor ink() const { return ink(m_dark); }
    QColor paper() const { return paper(m_dark); }
    // The platform's orange used for "COMING SOON" marks.
    QColor comingSoon() const { return QColor(255, 149, 0); }

    // Tints are not offered to QML as methods: a binding that calls a C++ method does not
    // re-evaluate when `dark` changes. QML uses Tones (Kestvane.Ui), whose tint functions read
    // the notifying properties.

signals:
    void darkChanged();

private:
    bool m_dark = true;
};
