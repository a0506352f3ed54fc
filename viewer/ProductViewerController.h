#pragma once

#include "AnimatedValue.h"
#include "Product.h"

#include <QObject>
#include <QVariant>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class RepeatingTimer;
class Scheduler;
class ViewerKeyRouter;

// The state and rules of one interactive product viewer: the camera angles and distance,
// auto-spin, dragging, the chosen colourway and the texture it shows, the preset angles,
// the buttons and the seven keyboard shortcuts. The view only draws this state and
// forwards input here. Angles are radians, distances scene units.
//
// The state holds the values the controls set; the `displayed…` values are what the
// screen shows while an animated change is still on its way there.
class ProductViewerController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Inputs from the embedding screen.
    Q_PROPERTY(QVariant product READ productValue WRITE setProductValue NOTIFY productChanged)
    Q_PROPERTY(QString initialTextureName READ initialTextureName WRITE setInitialTextureName NOTIFY
                   initialTextureNameChanged)
    Q_PROPERTY(bool autoRotate READ autoRotate WRITE setAutoRotate NOTIFY autoRotateChanged)
    Q_PROPERTY(bool isInteractive READ isInteractive WRITE setInteractive NOTIFY isInteractiveChanged)
    Q_PROPERTY(bool hasKeyboardPriority READ hasKeyboardPriority WRITE setKeyboardPriority NOTIFY
                   hasKeyboardPriorityChanged)
    Q_PROPERTY(bool showControls READ showControls WRITE setShowControls NOTIFY showControlsChanged)
    // How the viewport draws (a SceneKitContainer render mode), see renderMode().
    Q_PROPERTY(int renderMode READ renderMode NOTIFY renderModeChanged)

    // View state.
    Q_PROPERTY(QString currentTextureName READ currentTextureName NOTIFY viewStateChanged)
    Q_PROPERTY(int selectedColorwayIndex READ selectedColorwayIndex NOTIFY viewStateChanged)
    Q_PROPERTY(float yawAngle READ yawAngle NOTIFY viewStateChanged)
    Q_PROPERTY(float pitchAngle READ pitchAngle NOTIFY viewStateChanged)
    Q_PROPERTY(float zoomDistance READ zoomDistance NOTIFY viewStateChanged)
    Q_PROPERTY(bool isAutoSpinning READ isAutoSpinning WRITE setAutoSpinning NOTIFY viewStateChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY viewStateChanged)
    Q_PROPERTY(QPointF lastDragLocation READ lastDragLocation NOTIFY viewStateChanged)
    Q_PROPERTY(bool hasColorways READ hasColorways NOTIFY productChanged)
    Q_PROPERTY(QVariantList colorways READ colorways NOTIFY productChanged)
    Q_PROPERTY(QStringList presetTitles READ presetTitles CONSTANT)
    Q_PROPERTY(bool isKeyTarget READ isKeyTarget NOTIFY isKeyTargetChanged)

    // What the screen shows now.
    Q_PROPERTY(float displayedYaw READ displayedYaw NOTIFY displayChanged)
    Q_PROPERTY(float displayedPitch READ displayedPitch NOTIFY displayChanged)
    Q_PROPERTY(float displayedZoom READ displayedZoom NOTIFY displayChanged)

public:
    static constexpr float kYawPerPoint = 0.016f;
    static constexpr float kPitchPerPoint = 0.012f;
    static constexpr float kPitchLimit = 0.55f;
    static constexpr float kZoomNearest = 2.0f;
    static constexpr float kZoomFarthest = 5.5f;
    static constexpr float kDefaultZoom = 3.6f;
    // Past this many radians the yaw sheds whole turns, so a 32-bit float keeps enough
    // resolution for the spin step however long the garment turns.
    static constexpr double kYawWrapThreshold = 16 * 3.14159265358979323846;

    struct Preset {
        QString title;
        float yaw;
        float pitch;
        float zoom;
    };
    static const QList<Preset>& presets();

    explicit ProductViewerController(QObject* parent = nullptr);
    ~ProductViewerController() override;

    // Seams for tests; set before the viewer starts.
    void setScheduler(Scheduler* scheduler);
    void setKeyRouter(ViewerKeyRouter* router);

    // Sets the view state from the inputs; QML calls it once the inputs are set.
    void start();
    void classBegin() override {}
    void componentComplete() override { start(); }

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
    QString initialTextureName() const { return m_initialTextureName; }
    void setInitialTextureName(const QString& name);
    bool autoRotate() const { return m_autoRotate; }
    void setAutoRotate(bool on);
    bool isInteractive() const { return m_isInteractive; }
    void setInteractive(bool on);
    bool hasKeyboardPriority() const { return m_hasKeyboardPriority; }
    void setKeyboardPriority(bool on);
    bool showControls() const { return m_showControls; }
    void setShowControls(bool on);
    // The viewer that holds the keyboard (the detail sheet's, one at a time) draws into a
    // view of its own with 4× multisampling. Every other viewer (cards, thumbnails) draws
    // straight into the window: with software OpenGL a multisampled view of its own costs
    // about three times as much, and the home and catalog screens show many at once.
    int renderMode() const;

    QString currentTextureName() const { return m_currentTextureName; }
    int selectedColorwayIndex() const { return m_selectedColorwayIndex; }
    float yawAngle() const { return m_yaw; }
    float pitchAngle() const { return m_pitch; }
    float zoomDistance() const { return m_zoom; }
    bool isAutoSpinning() const { return m_isAutoSpinning; }
    bool isDragging() const { return m_isDragging; }
    QPointF lastDragLocation() const { return m_lastDragLocation; }
    bool hasColorways() const { return !colorways().isEmpty(); }
    QVariantList colorways() const { return m_product.colorVariantList(); }
    QStringList presetTitles() const;
    bool isKeyTarget() const;

    float displayedYaw() const;
    float displayedPitch() const;
    float displayedZoom() const;

    // Written by the viewport's auto-spin step (no animation).
    void setYawAngle(float yaw);
    void setAutoSpinning(bool on);

    // Shows this angle and distance at once and stops auto-spin (renders, benchmarks).
    Q_INVOKABLE void setView(float yaw, float pitch, float zoom);

    // Controls.
    Q_INVOKABLE void pressPreset(int index);
    Q_INVOKABLE void selectColorway(int index);
    Q_INVOKABLE void toggleAutoSpin();
    Q_INVOKABLE void zoomIn();  // the "plus" button
    Q_INVOKABLE void zoomOut(); // the "minus" button
    Q_INVOKABLE void reset();
    // A key press without the shortcut machinery; true when it is one of the viewer keys.
    Q_INVOKABLE bool handleKey(int key, int modifiers = 0);
    // A drag in the 3D area's coordinates: `start` where the gesture began, `location` now.
    Q_INVOKABLE void dragChanged(QPointF start, QPointF location);
    Q_INVOKABLE void dragEnded();
    // The user clicked or hovered this viewer, so the shortcuts act on it.
    Q_INVOKABLE void activateForKeys();

    // The texture a swatch asks for: the variant's own texture, else the product's
    // texture with black and white swapped by the colour name, else `current`.
    static QString textureForColorway(const Product& product, const ProductColorVariant& variant,
                                      const QString& current);

signals:
    void productChanged();
    void initialTextureNameChanged();
    void autoRotateChanged();
    void isInteractiveChanged();
    void hasKeyboardPriorityChanged();
    void showControlsChanged();
    void renderModeChanged();
    void viewStateChanged();
    void displayChanged();
    void isKeyTargetChanged();

public:
    Scheduler& scheduler() const;
    ViewerKeyRouter& keyRouter() const;

private:
    void setYaw(float yaw, const Motion& motion);
    void setPitch(float pitch, const Motion& motion);
    void setZoom(float zoom, const Motion& motion);
    void moveTo(float yaw, float pitch, float zoom, const Motion& motion); // stops auto-spin
    void shedWholeTurns();
    void animationsChanged();
    void changed();

    Scheduler* m_scheduler = nullptr;
    ViewerKeyRouter* m_router = nullptr;
    bool m_started = false;

    Product m_product;
    QString m_initialTextureName;
    bool m_autoRotate = true;
    bool m_isInteractive = true;
    bool m_hasKeyboardPriority = false;
    bool m_showControls = true;

    QString m_currentTextureName;
    int m_selectedColorwayIndex = 0;
    float m_yaw = 0;
    float m_pitch = 0;
    float m_zoom = kDefaultZoom;
    bool m_isAutoSpinning = true;
    bool m_isDragging = false;
    QPointF m_lastDragLocation;

    AnimatedValue m_shownYaw{0};
    AnimatedValue m_shownPitch{0};
    AnimatedValue m_shownZoom{kDefaultZoom};
    std::shared_ptr<RepeatingTimer> m_animationTimer;
    QMetaObject::Connection m_routerConnection;
};
