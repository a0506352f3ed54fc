#pragma once

#include "Product.h"
#include "SceneGraph.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Scheduler;

// A value owned elsewhere that the coordinator reads and writes (the viewer's state).
template<typename T>
struct ValueBinding {
    std::function<T()> get;
    std::function<void(T)> set;
};

// What a refresh changed, so the renderer redraws only that.
struct SceneChanges {
    bool transforms = false;
    bool materials = false;
};

// Keeps one viewport's scene in step with the viewer's state: applies the texture, the
// yaw, the pitch and the zoom to the scene's nodes, and runs the auto-spin timer that
// turns the garment 0.0035 rad per tick at 60 ticks per second.
class Coordinator {
public:
    using MaterialFactory = std::function<std::shared_ptr<scene::Material>(const QString& textureName)>;

    static constexpr float kSpinStep = 0.0035f;
    static constexpr int kTicksPerSecond = 60;

    // `makeMaterial` builds the fabric material for a texture name; by default the garment
    // engine's material with roughness 0.85 and metalness 0.
    Coordinator(ValueBinding<float> yaw, ValueBinding<bool> isAutoSpinning, MaterialFactory makeMaterial = {});
    ~Coordinator(); // stops the timer for good
    Coordinator(const Coordinator&) = delete;
    Coordinator& operator=(const Coordinator&) = delete;

    void setupTimer(Scheduler& scheduler);
    void stopTimer();
    bool isTimerRunning() const { return m_timerContext != nullptr; }

    SceneChanges update(scene::Scene* scene, const Product& product, const QString& textureName, float yaw,
                        float pitch, float zoom, bool isAutoSpinning);

    QString currentTexture() const { return m_currentTexture; }

private:
    void scheduleTick();
    void tick();

    ValueBinding<float> m_yaw;
    ValueBinding<bool> m_isAutoSpinning;
    MaterialFactory m_makeMaterial;
    QString m_currentTexture;

    // The auto-spin timer: ticks fall due on a fixed 60 Hz grid of the clock, so the
    // speed stays exact whatever the timer's jitter.
    Scheduler* m_scheduler = nullptr;
    std::unique_ptr<QObject> m_timerContext; // callbacks die with it
    qint64 m_timerStartMs = 0;
    qint64 m_ticksDone = 0;
};

// Adds the camera rig ("OrbitRoot" / "PitchGimbal" / "MainCamera") and the key, fill, rim
// and ambient lights of the viewport to a garment scene.
void addCameraRigAndLights(scene::Scene& scene, float zoom);
