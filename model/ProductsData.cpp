/*
 * Holds the collection as a static table of literals and turns it into Product records the first
 * time they are asked for. The one shared list then serves the lookups, the category labels and
 * the QML singleton. Lookups scan it from the front and hand out copies, which keep the ids drawn
 * during the build and so compare equal to the originals. Table order therefore matters: it sets
 * the display order, decides which match wins, and picks the product that gets the hero image and
 * colour variants.
 */
#include "ProductsData.h"

namespace {

// One table line, filled by position: a new or moved field must be matched in every row below.
// Several neighbouring fields share the type const char*, so the compiler would not notice two of
// them swapped. The pointers refer to string literals and need no cleanup.
struct Row {
    // The key for productNamed(). Should two rows share a name, the later one cannot be reached by
    // that lookup.
    const char* name;
    // In dollars, as formatDollars() prints it: 75 shows as $75.00.
    double price;
    // Compared as exact text by categories(), so a different spelling or letter case would create
    // a new category.
    const char* category;
    const char* image;
    // Becomes the product's fallbackIcon.
    const char* icon;
    const char* dropSeries;
    const char* texture;
    // Replaces the default material of ProductOptions, so a row has to supply its own text.
    const char* material;
    const char* description;
};

// clang-format off
const Row kRows[] = {
    {"VARO SERIES BOXY GRAPHIC TEE", 75, "TOPS", "product_tee", "tshirt.fill", "T-Shirts Series 1 Drop A: Varo", "tex_tee_varo_white", "280 GSM COMBED COTTON JERSEY",
     "A boxy, dropped-shoulder tee in dense combed cotton jersey, with a ribbed crew neck that holds its shape and the Varo print across the chest."},
    {"COLLECTION 001 GRAPHIC TEE", 70, "TOPS", "c001_graphic_tee", "tshirt.fill", "Collection 001", "tex_tee_c001_white", "260 GSM ORGANIC RING-SPUN COTTON",
     "Ring-spun organic cotton in a relaxed straight cut, garment-washed for a soft hand, with the Collection 001 graphic printed in water-based ink."},
    {"BRIMLOW FRENCH TERRY HOODIE", 155, "HOODIES", "c001_hoodie", "hanger", "Hoodies Series 1 Drop A: Brimlow", "tex_hoodie_brimlow_black", "500 GSM LOOPBACK FRENCH TERRY",
     "Heavy loopback French terry with a double-layer hood, a seamless kangaroo pocket and ribbed cuffs that sit just above the wrist."},
    {"HEAVYWEIGHT OVERSIZED HOODIE", 150, "HOODIES", "product_hoodie", "hanger", "Core Collection", "tex_hoodie_oversized_black", "500 GSM ORGANIC HEAVYWEIGHT FLEECE",
     "An oversized hoodie in brushed organic fleece, cut long in the body with dropped shoulders, a deep hood and flatlock seams throughout."},
    {"TECHNICAL OVERSIZED BOMBER", 210, "OUTERWEAR", "c001_bomber", "jacket.fill", "Collection 001", "tex_bomber_c001_black", "MATTE WATER-REPELLENT NYLON SHELL",
     "A roomy bomber in matte water-repellent nylon, with a two-way zip, a padded lining and knit trims at the collar, cuffs and hem."},
    {"TACTICAL OVERSIZED JACKET", 195, "OUTERWEAR", "product_jacket", "jacket.fill", "Core Technical Series", "tex_jacket_tactical_black", "3-LAYER LAMINATED MEMBRANE",
     "A three-layer laminated shell with taped seams, a stand collar and four bellowed utility pockets, cut boxy to layer over heavy knits."},
    {"DRIFTMARK MODULAR CARGO TROUSER", 165, "BOTTOMS", "c001_cargo", "rectangle.split.2x1", "Trousers Series 1 Drop A: Driftmark", "tex_cargo_driftmark_black", "HEAVYWEIGHT COTTON TWILL",
     "A wide cargo trouser in heavyweight twill, with detachable thigh pockets, articulated knees and a drawcord hem that tapers the leg."},
    {"HEAVYWEIGHT FLEECE SWEATPANT", 125, "BOTTOMS", "c001_sweatpant", "rectangle.split.2x1", "Collection 001", "tex_sweatpant_c001_black", "500 GSM LOOPBACK ORGANIC COTTON",
     "A relaxed sweatpant in loopback organic cotton, with a wide elastic waistband, deep side pockets and ribbed cuffs at the ankle."},
    {"STRUCTURED UTILITY SHORTS", 110, "BOTTOMS", "c001_shorts", "rectangle.split.2x1", "Collection 001", "tex_shorts_c001_black", "DURABLE COTTON RIPSTOP",
     "Knee-length shorts in cotton ripstop that keeps a crisp line, with a belted waist, flap cargo pockets and a gusseted crotch."},
    {"KESTVANE SCULPTED TRAINER", 215, "FOOTWEAR", "c001_trainer", "shoe.fill", "Collection 001", "tex_trainer_c001_black", "SCULPTED EVA & CALFSKIN LEATHER",
     "A low trainer with a sculpted EVA sole and a smooth calfskin upper, finished with a padded collar and a tonal heel tab."},
    {"KESTVANE HIGH-TOP RUNNER", 220, "FOOTWEAR", "product_shoe", "shoe.fill", "Core Footwear", "tex_runner_core_black", "EVA CHASSIS & SPEED-LACE TOGGLE",
     "A high-top runner on a light EVA chassis, with a sock-fit collar, speed laces that lock with one toggle and a grippy rubber outsole."},
    {"MINIMALIST RECOVERY SLIDES", 65, "FOOTWEAR", "c001_slides", "shoe.fill", "Collection 001", "tex_slides_c001_black", "INJECTED ERGONOMIC EVA FOAM",
     "Recovery slides injected in one piece of soft EVA foam, with a contoured footbed, a wide strap and a ridged sole for wet floors."},
    {"VEKTA TACTICAL CROSSBODY BAG", 95, "BAGS", "c001_crossbody", "bag.fill", "Bags Series 1 Drop A: Vekta", "tex_crossbody_vekta_black", "CORDURA® 1000D BALLISTIC NYLON",
     "A compact crossbody in 1000D ballistic nylon, with a water-resistant zip, an inner organiser and an adjustable webbing strap."},
    {"TACTICAL CROSSBODY BAG", 95, "BAGS", "product_bag", "bag.fill", "Core Accessories", "tex_crossbody_tactical_black", "CORDURA® BALLISTIC NYLON",
     "A slim everyday crossbody in ballistic nylon, with a front quick-access pocket, a padded back panel and a magnetic strap buckle."},
    {"KESTVANE KNIT SKULLCAP", 45, "ACCESSORIES", "c001_skullcap", "circle.grid.2x2.fill", "Collection 001", "tex_skullcap_c001_black", "100% MERINO WOOL HEAVY RIB",
     "A close-fitting skullcap knitted in heavy merino rib, warm without bulk, with a turn-up cuff and a small woven label."},
    {"ARCHITECTURAL 6-PANEL CAP", 50, "ACCESSORIES", "c001_cap", "circle.grid.2x2.fill", "Collection 001", "tex_cap_c001_black", "WATER-RESISTANT MATTE NYLON",
     "A six-panel cap in water-resistant matte nylon, with a structured crown, a pre-curved brim and a low-profile metal strap clasp."},
    {"KESTVANE JACQUARD CREW SOCKS", 25, "ACCESSORIES", "c001_socks", "circle.grid.2x2.fill", "Collection 001", "tex_socks_c001_white", "CUSHIONED COMBED COTTON JACQUARD",
     "Crew socks knitted in combed cotton jacquard, cushioned under the foot, with arch support and the wordmark woven into the cuff."},
    {"MAGNETIC UTILITY WEBBING BELT", 55, "ACCESSORIES", "c001_belt", "circle.grid.2x2.fill", "Collection 001", "tex_belt_c001_black", "HIGH-TENSILE NYLON & FIDLOCK BUCKLE",
     "A high-tensile nylon webbing belt that closes with a magnetic Fidlock buckle, one-handed, and trims to length without tools."},
    {"ORGANIC COTTON BOXER BRIEF", 48, "ACCESSORIES", "c001_boxer", "circle.grid.2x2.fill", "Collection 001", "tex_boxer_c001_black", "95% ORGANIC COTTON / 5% ELASTANE",
     "A boxer brief in organic cotton with a touch of elastane, with flat seams, a supportive pouch and a soft brushed waistband."},
};
// clang-format on

QList<Product> buildCollection()
{
    QList<Product> products;
    // Marks the first table row, the one that gets extra media. The choice goes by position, not
    // by name: inserting a row above it would give that row the hero image and the Varo variants.
    bool first = true;
    for (const Row& row : kRows) {
        // Created anew for each row, because the previous one was moved from and could carry the
        // first row's extras along. Tag, coming-soon state and 3D flag keep their defaults, and
        // rotatingVideoName stays unset.
        Product::Options options;
        options.dropSeries = QString::fromUtf8(row.dropSeries);
        options.texture3DName = QString::fromUtf8(row.texture);
        // Decoded as UTF-8 because some materials contain the ® sign, which takes two bytes there
        // and would come out as two characters if read as Latin-1.
        options.materialType = QString::fromUtf8(row.material);
        if (first) {
            options.heroImageName = QStringLiteral("product_tee_hero");
            // The first variant repeats the row's own texture, tex_tee_varo_white, so the
            // product's texture and its white variant agree. Change the two together.
            options.colorVariants = QList<ProductColorVariant>{
                {QStringLiteral("WHITE"), SRGBColor::white(), QStringLiteral("VaroRotateWhite"), QStringLiteral("mp4"),
                 QStringLiteral("tex_tee_varo_white")},
                {QStringLiteral("BLACK"), SRGBColor::black(), QStringLiteral("VaroRotateBlack"), QStringLiteral("mp4"),
                 QStringLiteral("tex_tee_varo_black")},
            };
            first = false;
        }
        // This constructor draws the product's id, so a second build would produce records unequal
        // to these. The options can be moved since this is their last use.
        products.append(Product(QString::fromUtf8(row.name), row.price, QString::fromUtf8(row.category),
                                QString::fromUtf8(row.image), QString::fromUtf8(row.icon),
                                QString::fromUtf8(row.description), std::move(options)));
    }
    return products;
}

} // namespace

namespace ProductsData {

const QList<Product>& sampleProducts()
{
    // A function-local static is initialised once, even when threads arrive together. That keeps
    // the ids stable for the whole run, and the returned reference stays valid until the program
    // shuts down.
    static const QList<Product> products = buildCollection();
    return products;
}

std::optional<Product> productNamed(const QString& name)
{
    for (const Product& product : sampleProducts()) {
        // The whole name must match, including case: "KESTVANE" alone finds nothing here.
        if (product.name() == name)
            return product;
    }
    return std::nullopt;
}

std::optional<Product> firstProductContaining(const QString& part)
{
    for (const Product& product : sampleProducts()) {
        // Table order decides between several matches: "KESTVANE" yields the sculpted trainer,
        // which stands before the runner, the skullcap and the socks. An empty part is contained
        // in every name and so yields the first product.
        if (product.name().contains(part))
            return product;
    }
    return std::nullopt;
}

QStringList categories()
{
    QStringList result;
    for (const Product& product : sampleProducts()) {
        // Keeps the first occurrence and skips repeats, so the nineteen rows reduce to seven
        // labels, from TOPS to ACCESSORIES. A set would lose the order. The list is rebuilt on
        // each call.
        if (!result.contains(product.category()))
            result.append(product.category());
    }
    return result;
}

} // namespace ProductsData

QVariantList ProductsDataQml::sampleProducts() const
{
    QVariantList list;
    for (const Product& product : ProductsData::sampleProducts())
        list.append(QVariant::fromValue(product));
    return list;
}

QVariant ProductsDataQml::productNamed(const QString& name) const
{
    // The namespace qualifier is needed: the bare name would find this method itself. A name
    // without a match becomes an invalid QVariant, which QML sees as undefined and
    // productFromValue() turns back into no product.
    const auto product = ProductsData::productNamed(name);
    return product ? QVariant::fromValue(*product) : QVariant();
}
