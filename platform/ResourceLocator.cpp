/*
 * Turns a bare resource name and an extension into the path of an existing file, looked up either
 * in a loose folder on disk or under a compiled-in prefix. One process-wide locator is built on
 * first use, and setCurrent() replaces its value. Lookups report a bad name, an unset location and
 * a missing file alike, as an empty string.
 */
#include "ResourceLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

std::optional<ResourceLocator>& currentLocator()
{
    static std::optional<ResourceLocator> locator;
    return locator;
}

bool isSafeName(const QString& name)
{
    // Names are resource keys, never paths.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

ResourceLocator::ResourceLocator(QString looseDirectory, QString assetPrefix)
    : m_looseDirectory(std::move(looseDirectory))
    , m_assetPrefix(std::move(assetPrefix))
{
}

ResourceLocator& ResourceLocator::current()
{
    auto& locator = currentLocator();
    // The default folder is chosen here once and then kept, so first use belongs after the
    // application object exists; earlier, the installed folder cannot be considered.
    if (!locator)
        locator.emplace(defaultLooseDirectory());
    return *locator;
}

void ResourceLocator::setCurrent(const ResourceLocator& locator)
{
    currentLocator() = locator;
}

QString ResourceLocator::looseFile(const QString& name, const QString& extension) const
{
    if (!isSafeName(name) || m_looseDirectory.isEmpty())
        return QString();
    const QString path = QDir(m_looseDirectory).filePath(name + QLatin1Char('.') + extension);
    // A directory of the same name does not count as a match.
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResourceLocator::asset(const QString& name, const QString& extension) const
{
    if (!isSafeName(name) || m_assetPrefix.isEmpty())
        return QString();
    const QString path = m_assetPrefix + QLatin1Char('/') + name + QLatin1Char('.') + extension;
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResourceLocator::defaultLooseDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("KESTVANE_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/kestvane/resources"));
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(KESTVANE_SOURCE_RESOURCES_DIR);
}
