#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The brand's custom typeface, "Kestvane-Logotype", used by the waitlist wordmark. It is
// found by family name among the installed fonts, or loaded from a font file of that name
// in the resource folder when one is shipped; without either the platform's substitute
// (the system's general font) is used.
class BrandFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString logotypeFamily READ logotypeFamily CONSTANT)
    Q_PROPERTY(bool hasLogotype READ hasLogotype CONSTANT)

public:
    static constexpr const char* logotypeName = "Kestvane-Logotype";

    // Registers a shipped logotype file (if any) and settles the family once.
    explicit BrandFonts(QObject* parent = nullptr);
    static BrandFonts* create(QQmlEngine*, QJSEngine*) { return new BrandFonts; }

    QString logotypeFamily() const { return m_family; }
    bool hasLogotype() const { return m_family == QLatin1String(logotypeName); }

    // The family to draw the logotype in, given the installed families and the substitute.
    static QString resolveLogotype(const QStringList& installedFamilies, const QString& substitute);

private:
    QString m_family;
};
