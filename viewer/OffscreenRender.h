#pragma once

#include "Product.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// Renders a product's garment into an image through the same viewport the app shows
// (camera rig, lights, materials, transparent background, 4× multisampling). Needs a
// QGuiApplication on a platform that draws OpenGL (an X server; Xvfb will do).

struct RenderOptions {
    std::optional<QString> textureName; // none: the product's own texture
    float yaw = 0;                      // radians
    float pitch = 0;                    // radians; negative looks down on the garment
    float zoom = 3.6f;                  // camera distance, scene units
    QSize size{600, 600};               // pixels
};

// Keeps one hidden-away window and one garment scene, so many frames of the same product
// (a turntable) render quickly one after another.
class ProductRenderer {
public:
    ProductRenderer(const Product& product, const std::optional<QString>& textureName, QSize size);
    ~ProductRenderer();
    ProductRenderer(const ProductRenderer&) = delete;
    ProductRenderer& operator=(const ProductRenderer&) = delete;

    // A premultiplied-alpha image of the garment at this angle, or a null image with the
    // reason in `error`.
    QImage render(float yaw, float pitch, float zoom, QString* error = nullptr);

private:
    struct Window;
    std::unique_ptr<Window> m_window;
    QString m_setupError;
};

QImage renderProductImage(const Product& product, const RenderOptions& options, QString* error = nullptr);
bool renderProductToPng(const Product& product, const RenderOptions& options, const QString& path,
                        QString* error = nullptr);
