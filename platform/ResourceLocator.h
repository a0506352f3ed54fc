#pragma once

#include <QString>
#include <QStringList>

// Finds the app's named resources in their two places:
//  - named assets compiled into the app as Qt resources, under ":/assets/<name>.<ext>";
//  - loose files installed next to the app, in the resource folder.
// The resource folder is, in order: $KESTVANE_RESOURCES_DIR; <prefix>/share/kestvane/resources
// beside an installed executable; the source tree's resources/files for a build-tree run.
// Tests make their own locator with fixture folders.
class ResourceLocator {
public:
    ResourceLocator(QString looseDirectory, QString assetPrefix = QStringLiteral(":/assets"));

    // The locator the app uses; tests may replace it for the whole process.
    static ResourceLocator& current();
    static void setCurrent(const ResourceLocator& locator);

    QString looseDirectory() const { return m_looseDirectory; }
    QString assetPrefix() const { return m_assetPrefix; }

    // Path of the loose file <name>.<extension>, or empty when there is none.
    QString looseFile(const QString& name, const QString& extension) const;
    // Path of the compiled-in asset <name>.png, or empty when there is none.
    QString asset(const QString& name, const QString& extension = QStringLiteral("png")) const;

    // The folder the app would use when nothing overrides it.
    static QString defaultLooseDirectory();

private:
    QString m_looseDirectory;
    QString m_assetPrefix;
};
