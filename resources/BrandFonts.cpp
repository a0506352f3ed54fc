/*
 * Settles the wordmark's font family once, at construction: a loose font file is registered first,
 * then the name is looked for among all families.
 */
#include "BrandFonts.h"

#include "ResourceLocator.h"

#include <QFontDatabase>

BrandFonts::BrandFonts(QObject* parent)
    : QObject(parent)
{
    const QString name = QString::fromLatin1(logotypeName);
    // The first file that registers ends the search, so otf wins over ttf.
    for (const QString& extension : {QStringLiteral("otf"), QStringLiteral("ttf")}) {
        const QString file = ResourceLocator::current().looseFile(name, extension);
        if (!file.isEmpty() && QFontDatabase::addApplicationFont(file) >= 0)
            break;
    }
    // Must follow the loop, or families() would miss the shipped font.
    m_family = resolveLogotype(QFontDatabase::families(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

QString BrandFonts::resolveLogotype(const QStringList& installedFamilies, const QString& substitute)
{
    const QString name = QString::fromLatin1(logotypeName);
    // Font family names match without regard to case, as the font database does.
    return installedFamilies.contains(name, Qt::CaseInsensitive) ? name : substitute;
}
