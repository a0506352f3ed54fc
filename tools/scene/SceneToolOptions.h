#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What one run of kestvane-scene was asked to do. Every option is declared and parsed in
// SceneToolOptions.cpp and nowhere else; a new option adds a field here and a line there.
struct SceneToolOptions {
    bool showHelp = false;
    bool listProducts = false;
    QString productName;
    std::optional<QString> textureName; // an empty --texture "" still counts as given
    bool json = false;
    bool vertices = false; // mesh arrays in the JSON
    QString glbPath;       // write binary glTF here when not empty
    QString pngPath;       // render through the app's viewport into this PNG when not empty
    float yaw = 0;         // radians, for --png
    float pitch = 0;       // radians, for --png
    float zoom = 3.6f;     // camera distance, for --png
    int width = 600;       // pixels, for --png
    int height = 600;
};

struct SceneToolParseResult {
    std::optional<SceneToolOptions> options; // absent when the arguments are wrong
    QString error;                           // why, for standard error
};

// Parses the full argument list (program name first).
SceneToolParseResult parseSceneToolOptions(const QStringList& arguments);

// The usage text printed by --help and after an argument error.
QString sceneToolUsage();
