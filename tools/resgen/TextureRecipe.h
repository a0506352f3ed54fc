#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a fabric texture key asks for: the garment it dresses (which decides the mesh UV
// layout it must follow), the fabric, the colour and the chest print.
enum class GarmentLayout {
    Top,       // body shell with sleeves (tee)
    Hoodie,    // body shell, sleeves, hood and kangaroo pocket
    Jacket,    // body shell with sleeves (bomber, jacket)
    Boxer,     // body shell only, short
    Trousers,  // leg tubes wrapping u around each leg
    Accessory, // primitives only
};

enum class Fabric {
    Jersey,
    LoopbackTerry,
    Fleece,
    MatteNylon,
    LaminatedMembrane,
    Twill,
    Ripstop,
    EvaLeather,
    EvaFoam,
    BallisticNylon,
    MerinoRib,
    CottonJacquard,
    Webbing,
    ElastaneCotton,
};

enum class Print { None, Core, Varo, Stencil, Woodcut, Brimlow, Collection001, Wordmark };

struct TextureSpec {
    QString key;
    GarmentLayout layout = GarmentLayout::Accessory;
    Fabric fabric = Fabric::Jersey;
    bool white = false;
    Print print = Print::None;
};

// The spec for a texture key of the form tex_<garment>_<line>_<white|black>, or nothing
// for a key the generator has no design for (so a new product cannot ship untextured).
std::optional<TextureSpec> textureSpec(const QString& key);

// Every texture key the app can ask for: the collection's and its colourways' textures and
// every key the detail sheet's design tables resolve to. Sorted, without duplicates.
QStringList allTextureKeys();

// The image names that get a rendered product picture (every product's image and hero).
QStringList productImageNames();
