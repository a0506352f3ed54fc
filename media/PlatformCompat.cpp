/*
 * Tells whether a name resolves to an asset or loose PNG, without checking that it decodes.
 */
#include "PlatformCompat.h"

#include "NamedImage.h"
#include "ResourceLocator.h"

bool PlatformCompat::imageExists(const QString& name)
{
    return imageExists(name, ResourceLocator::current());
}

bool PlatformCompat::imageExists(const QString& name, const ResourceLocator& locator)
{
    return NamedImageLookup::find(name, locator).found();
}
