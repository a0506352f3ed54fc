/*
 * Decides from a product's text which garment shape and which texture it gets. garmentType() runs
 * an ordered list of keyword rules in which the first match wins, so a rule sees only products
 * that the earlier ones let through. sceneTextureName() works the same way, taking the first
 * texture source that is set.
 */
#include "GarmentEngine.h"

namespace Kestvane3DGeometryEngine {

QString garmentTypeName(GarmentType type)
{
    switch (type) {
    case GarmentType::tshirt: return QStringLiteral("tshirt");
    case GarmentType::hoodie: return QStringLiteral("hoodie");
    case GarmentType::bomber: return QStringLiteral("bomber");
    case GarmentType::jacket: return QStringLiteral("jacket");
    case GarmentType::cargo: return QStringLiteral("cargo");
    case GarmentType::sweatpant: return QStringLiteral("sweatpant");
    case GarmentType::shorts: return QStringLiteral("shorts");
    case GarmentType::footwear: return QStringLiteral("footwear");
    case GarmentType::slides: return QStringLiteral("slides");
    case GarmentType::crossbody: return QStringLiteral("crossbody");
    case GarmentType::cap: return QStringLiteral("cap");
    case GarmentType::skullcap: return QStringLiteral("skullcap");
    case GarmentType::socks: return QStringLiteral("socks");
    case GarmentType::belt: return QStringLiteral("belt");
    case GarmentType::boxer: return QStringLiteral("boxer");
    }
    // Only a value outside the enumerators gets here and yields a null string.
    return QString();
}

GarmentType garmentType(const Product& product)
{
    // QString::toUpper applies the full Unicode mapping (ß becomes SS), as a substring
    // test on upper-cased text needs.
    const QString name = product.name().toUpper();
    // Categories are compared whole, names by substring: "Tops" matches the TOPS rule, "Tank Tops"
    // does not. Since both texts are upper-cased, the words in the rules must be written in
    // capitals to match.
    const QString category = product.category().toUpper();
    const auto nameHas = [&](const char* word) { return name.contains(QLatin1String(word)); };
    const auto categoryIs = [&](const char* word) { return category == QLatin1String(word); };

    // The order decides overlaps: HOODIE JACKET is a hoodie, slides filed under footwear
    // stay slides, SKULLCAP is tested before CAP and every bag rule before the small goods.
    if (nameHas("HOODIE")) return GarmentType::hoodie;
    if (nameHas("BOMBER")) return GarmentType::bomber;
    if (nameHas("JACKET")) return GarmentType::jacket;
    if (nameHas("TEE")) return GarmentType::tshirt;
    // Placed after the outerwear rules and before the trouser ones: a bomber filed under tops
    // stays a bomber, but a "Cargo Vest" filed there becomes a tshirt.
    if (categoryIs("TOPS")) return GarmentType::tshirt;
    if (nameHas("CARGO")) return GarmentType::cargo;
    if (nameHas("SWEATPANT")) return GarmentType::sweatpant;
    if (nameHas("SHORTS")) return GarmentType::shorts;
    if (nameHas("SLIDES")) return GarmentType::slides;
    if (categoryIs("FOOTWEAR")) return GarmentType::footwear;
    if (nameHas("TRAINER")) return GarmentType::footwear;
    if (nameHas("RUNNER")) return GarmentType::footwear;
    if (categoryIs("BAGS")) return GarmentType::crossbody;
    if (nameHas("CROSSBODY")) return GarmentType::crossbody;
    if (nameHas("BAG")) return GarmentType::crossbody;
    if (nameHas("SKULLCAP")) return GarmentType::skullcap;
    if (nameHas("CAP")) return GarmentType::cap;
    if (nameHas("SOCKS")) return GarmentType::socks;
    if (nameHas("BELT")) return GarmentType::belt;
    if (nameHas("BOXER")) return GarmentType::boxer;
    // Reached when no rule matched, for instance by a "Scarf" in a category not named above.
    return GarmentType::tshirt;
}

QString sceneTextureName(const std::optional<QString>& requested, const Product& product)
{
    if (requested)
        return *requested;
    // Tests whether a name is set, not whether it has text: an empty texture3DName is returned too
    // and imageName is not consulted.
    if (product.texture3DName)
        return *product.texture3DName;
    return product.imageName();
}

} // namespace Kestvane3DGeometryEngine
