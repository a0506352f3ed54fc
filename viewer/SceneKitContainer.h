#pragma once

#include <QVariant>

#include "Coordinator.h"
#include "Product.h"
#include "SceneGraph.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class ProductViewerController;
namespace quick3d {
class SceneRenderer;
}

// The 3D viewport of a product viewer: builds the garment scene once, adds the camera rig
// and the lights, shows it with Qt Quick 3D over a transparent background with 4×
// multisampling, and keeps it in step with the viewer's state through its Coordinator.
// The yaw, pitch, zoom and auto-spin bindings are the controller's.
class SceneKitContainer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant product READ productValue WRITE setProductValue NOTIFY productChanged)
    Q_PROPERTY(QString textureName READ textureName WRITE setTextureName NOTIFY textureNameChanged)
    Q_PROPERTY(ProductViewerController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // Qt Quick 3D's render mode for this view (View3D.Offscreen, .Underlay, .Overlay,
    // .Inline); fixed once the view exists.
    Q_PROPERTY(int renderMode READ renderMode WRITE setRenderMode NOTIFY renderModeChanged)
    Q_PROPERTY(QQuickItem* view3D READ view3D NOTIFY sceneReady)
    Q_PROPERTY(bool isSceneReady READ isSceneReady NOTIFY sceneReady)

public:
    using SceneFactory = std::function<std::unique_ptr<scene::Scene>(const Product&, const QString& textureName)>;
    enum { OffscreenMode = 0, UnderlayMode = 1, OverlayMode = 2, InlineMode = 3 };

    explicit SceneKitContainer(QQuickItem* parent = nullptr);
    ~SceneKitContainer() override;

    // Replaces the garment engine for every container made afterwards (tests, tools);
    // an empty function restores the engine.
    static void setSceneFactory(SceneFactory factory);
    // For measurements: every container made afterwards uses this render mode (−1: each
    // its own) and, in the offscreen mode, multisamples or not.
    static void overrideRenderMode(int mode);
    static void setMultisampling(bool on);

    Product product() const { return m_product; }
    void setProduct(const Product& product);
    // QML's face of `product`: a value that is not a product (a sheet's product already gone
    // while the sheet slides away) leaves the shown product as it is.
    QVariant productValue() const { return QVariant::fromValue(m_product); }
    void setProductValue(const QVariant& value)
    {
        if (const auto product = productFromValue(value))
            setProduct(*product);
    }
    QString textureName() const { return m_textureName; }
    void setTextureName(const QString& name);
    ProductViewerController* controller() const { return m_controller; }
    void setController(ProductViewerController* controller);
    int renderMode() const { return m_renderMode; }
    void setRenderMode(int mode);
    QQuickItem* view3D() const { return m_view; }
    bool isSceneReady() const { return m_view != nullptr; }

    scene::Scene* scene() const { return m_scene.get(); }
    Coordinator* coordinator() const { return m_coordinator.get(); }
    quick3d::SceneRenderer* renderer() const { return m_renderer.get(); }

    // Applies the current state to the scene now.
    void refresh();

signals:
    void productChanged();
    void textureNameChanged();
    void controllerChanged();
    void renderModeChanged();
    void sceneReady();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void makeView();
    int effectiveRenderMode() const;

    Product m_product;
    QString m_textureName;
    QPointer<ProductViewerController> m_controller;
    int m_renderMode;
    bool m_complete = false;

    std::unique_ptr<scene::Scene> m_scene;
    std::unique_ptr<Coordinator> m_coordinator;
    std::unique_ptr<quick3d::SceneRenderer> m_renderer;
    QPointer<QQuickItem> m_view;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_displayConnection;
};
