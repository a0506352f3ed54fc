/*
 * Decides which fabric textures and product pictures exist and what each texture key means. A key
 * is split at its underscores, the garment part selects mesh layout and fabric, and the line part
 * selects the chest print. The list of keys is gathered from the sample products and a fixed set
 * of designs; it is not checked against the parser, so a key without a design only shows up when
 * it is parsed.
 */
#include "TextureRecipe.h"

#include "ProductsData.h"

#include <QHash>
#include <QSet>

namespace {

// What the garment word of a key settles by itself. The fabric is a default that textureSpec() may
// replace for a particular line.
struct GarmentKind {
    GarmentLayout layout;
    Fabric fabric;
};

const QHash<QString, GarmentKind>& garments()
{
    // Looked up by the whole word, so `cap` and `skullcap` are separate entries and a new garment
    // needs its own row.
    static const QHash<QString, GarmentKind> table{
        {QStringLiteral("tee"), {GarmentLayout::Top, Fabric::Jersey}},
        {QStringLiteral("hoodie"), {GarmentLayout::Hoodie, Fabric::LoopbackTerry}},
        {QStringLiteral("bomber"), {GarmentLayout::Jacket, Fabric::MatteNylon}},
        {QStringLiteral("jacket"), {GarmentLayout::Jacket, Fabric::LaminatedMembrane}},
        {QStringLiteral("cargo"), {GarmentLayout::Trousers, Fabric::Twill}},
        {QStringLiteral("sweatpant"), {GarmentLayout::Trousers, Fabric::LoopbackTerry}},
        {QStringLiteral("shorts"), {GarmentLayout::Trousers, Fabric::Ripstop}},
        {QStringLiteral("trainer"), {GarmentLayout::Accessory, Fabric::EvaLeather}},
        {QStringLiteral("runner"), {GarmentLayout::Accessory, Fabric::EvaFoam}},
        {QStringLiteral("slides"), {GarmentLayout::Accessory, Fabric::EvaFoam}},
        {QStringLiteral("crossbody"), {GarmentLayout::Accessory, Fabric::BallisticNylon}},
        {QStringLiteral("skullcap"), {GarmentLayout::Accessory, Fabric::MerinoRib}},
        {QStringLiteral("cap"), {GarmentLayout::Accessory, Fabric::MatteNylon}},
        {QStringLiteral("socks"), {GarmentLayout::Accessory, Fabric::CottonJacquard}},
        {QStringLiteral("belt"), {GarmentLayout::Accessory, Fabric::Webbing}},
        {QStringLiteral("boxer"), {GarmentLayout::Boxer, Fabric::ElastaneCotton}},
    };
    return table;
}

// Print::None is a valid answer, meaning a garment without a chest graphic; nullopt means a tee or
// hoodie line with no design, which makes the whole key invalid. For other garments any line word
// is accepted, as it is never looked up.
std::optional<Print> printFor(GarmentLayout layout, const QString& line)
{
    static const QHash<QString, Print> lines{
        {QStringLiteral("core"), Print::Core},       {QStringLiteral("varo"), Print::Varo},
        {QStringLiteral("stencil"), Print::Stencil}, {QStringLiteral("woodcut"), Print::Woodcut},
        {QStringLiteral("brimlow"), Print::Brimlow}, {QStringLiteral("c001"), Print::Collection001},
        {QStringLiteral("oversized"), Print::Wordmark},
    };
    if (layout != GarmentLayout::Top && layout != GarmentLayout::Hoodie)
        return Print::None; // only the tops carry chest graphics
    const auto found = lines.constFind(line);
    if (found == lines.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace

std::optional<TextureSpec> textureSpec(const QString& key)
{
    // `tex_tee_core_white` gives exactly four parts. A garment or line word therefore cannot
    // contain an underscore, because the fifth part would get the key refused.
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() != 4 || parts[0] != QLatin1String("tex"))
        return std::nullopt;
    const auto garment = garments().constFind(parts[1]);
    if (garment == garments().constEnd())
        return std::nullopt;
    if (parts[3] != QLatin1String("white") && parts[3] != QLatin1String("black"))
        return std::nullopt;
    const auto print = printFor(garment->layout, parts[2]);
    if (!print)
        return std::nullopt;
    // For example, tex_hoodie_oversized_black becomes the Hoodie layout with the Wordmark print,
    // white false, and fleece in place of the table's terry.
    TextureSpec spec;
    spec.key = key;
    spec.layout = garment->layout;
    spec.fabric = garment->fabric;
    spec.white = parts[3] == QLatin1String("white");
    spec.print = *print;
    // Brushed-back fleece for the oversized core hoodie; terry loops for the others.
    if (parts[1] == QLatin1String("hoodie") && parts[2] == QLatin1String("oversized"))
        spec.fabric = Fabric::Fleece;
    return spec;
}

QStringList allTextureKeys()
{
    // A set, because a product and one of its variants, or the design loops below, may name the
    // same key.
    QSet<QString> keys;
    for (const Product& product : ProductsData::sampleProducts()) {
        if (product.texture3DName)
            keys.insert(*product.texture3DName);
        if (product.colorVariants) {
            for (const ProductColorVariant& variant : *product.colorVariants) {
                if (variant.texture3DName)
                    keys.insert(*variant.texture3DName);
            }
        }
    }
    // What the detail sheet resolves for tops (four designs, white or black) and hoodies.
    for (const char* design : {"core", "varo", "stencil", "woodcut"}) {
        keys.insert(QStringLiteral("tex_tee_%1_white").arg(QLatin1String(design)));
        keys.insert(QStringLiteral("tex_tee_%1_black").arg(QLatin1String(design)));
    }
    for (const char* design : {"core", "brimlow", "stencil", "woodcut"})
        keys.insert(QStringLiteral("tex_hoodie_%1_black").arg(QLatin1String(design)));
    QStringList sorted(keys.begin(), keys.end());
    // A QSet has no dependable order, so sorting is what keeps the listing and the order of
    // generation the same from run to run.
    sorted.sort();
    return sorted;
}

QStringList productImageNames()
{
    // Names carry no .png suffix and follow product order. Unlike the texture keys they are not
    // made unique, so a name shared by two products appears twice.
    QStringList names;
    for (const Product& product : ProductsData::sampleProducts()) {
        names << product.imageName();
        if (product.heroImageName)
            names << *product.heroImageName;
    }
    return names;
}
