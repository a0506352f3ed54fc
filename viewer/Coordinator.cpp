/*
 * Applies viewer state to a scene graph and advances the yaw while the garment spins. setupTimer()
 * starts a chain that renews itself: tick() counts the grid ticks that have fallen due, posts that
 * many yaw steps to a later event-loop turn and schedules the next tick. update() is independent
 * of the timer; it writes only values that differ and reports what it changed. The scheduler is
 * held by plain pointer, so it must outlive the running timer.
 */
#include "Coordinator.h"

#include "Scheduler.h"

#include "GarmentEngine.h"

#include <algorithm>

namespace {

// After a stall the spin catches up at most this many ticks instead of jumping.
constexpr qint64 kMaxCatchUpTicks = 30;

// Rounds up, so a tick is not woken before it is due. Tick 1 gives 1059 / 60 = 17 ms, where tick()
// counts 17 * 60 / 1000 = 1; at 16 ms it would count 0 and wake for nothing.
qint64 tickDueMs(qint64 tick)
{
    return (tick * 1000 + Coordinator::kTicksPerSecond - 1) / Coordinator::kTicksPerSecond;
}

std::shared_ptr<scene::Material> engineMaterial(const QString& textureName)
{
    return Kestvane3DGeometryEngine::createMaterial(textureName, 0.85, 0);
}

} // namespace

Coordinator::Coordinator(ValueBinding<float> yaw, ValueBinding<bool> isAutoSpinning, MaterialFactory makeMaterial)
    : m_yaw(std::move(yaw))
    , m_isAutoSpinning(std::move(isAutoSpinning))
    , m_makeMaterial(makeMaterial ? std::move(makeMaterial) : MaterialFactory(engineMaterial))
{
}

Coordinator::~Coordinator()
{
    stopTimer();
}

void Coordinator::setupTimer(Scheduler& scheduler)
{
    // Drops the old context with its pending callbacks, so a second call does not leave two chains
    // running.
    stopTimer();
    m_scheduler = &scheduler;
    m_timerContext = std::make_unique<QObject>();
    // Every viewport ticks on the same 60 Hz grid of the clock, so many spinning viewers
    // change together and the window draws one frame per tick, not one per viewer.
    m_timerStartMs = 0;
    // Starts from the ticks the clock has already passed, or the first tick would see them all as
    // due. At 1000 ms that is 60, and tick 61 follows at 1017 ms.
    m_ticksDone = scheduler.nowMs() * kTicksPerSecond / 1000;
    scheduleTick();
}

void Coordinator::stopTimer()
{
    m_timerContext.reset();
}

void Coordinator::scheduleTick()
{
    // When the next tick is already overdue the difference is negative and the delay becomes 0.
    const qint64 delay = std::max<qint64>(0, m_timerStartMs + tickDueMs(m_ticksDone + 1) - m_scheduler->nowMs());
    m_scheduler->after(std::chrono::milliseconds(delay), m_timerContext.get(), [this] { tick(); });
}

void Coordinator::tick()
{
    const qint64 due = (m_scheduler->nowMs() - m_timerStartMs) * kTicksPerSecond / 1000;
    // After a one-second stall 60 ticks are due but 30 are applied; the next line still moves
    // m_ticksDone to the full count, so the rest are dropped rather than carried over. The count
    // also advances while the spin is off, so switching it on brings no jump.
    const qint64 ticks = std::min(due - m_ticksDone, kMaxCatchUpTicks);
    m_ticksDone = std::max(due, m_ticksDone);
    if (ticks > 0 && m_isAutoSpinning.get()) {
        // The step itself runs in a later turn of the event loop, outside the timer callback.
        m_scheduler->after(std::chrono::milliseconds(0), m_timerContext.get(), [this, ticks] {
            // Asked again because the spin may have stopped since the tick. The yaw is likewise
            // read here, not captured earlier, so a change made in between is kept.
            if (!m_isAutoSpinning.get())
                return;
            float yaw = m_yaw.get();
            for (qint64 i = 0; i < ticks; ++i)
                yaw += kSpinStep;
            m_yaw.set(yaw);
        });
    }
    // Runs on with the spin off too, so switching it on needs no new setupTimer().
    scheduleTick();
}

SceneChanges Coordinator::update(scene::Scene* scene, const Product& /*product*/, const QString& textureName,
                                 float yaw, float pitch, float zoom, bool /*isAutoSpinning*/)
{
    SceneChanges changes;
    // Leaves m_currentTexture untouched, so a new texture is still applied once there is a scene.
    if (!scene)
        return changes;
    scene::Node& root = scene->root;

    if (textureName != m_currentTexture) {
        m_currentTexture = textureName;
        if (scene::Node* garment = root.childNode(QStringLiteral("GarmentRoot"), true)) {
            // One material for every part, trims included; the shadow is not below here.
            const std::shared_ptr<scene::Material> material = m_makeMaterial(textureName);
            garment->visit([&](scene::Node& node) {
                if (node.geometry)
                    node.geometry->firstMaterial = material;
            });
            changes.materials = true;
        }
    }
    // The floats widen to double exactly, so passing the same value again compares equal and
    // reports no change.
    auto setIfChanged = [&](double& field, double value) {
        if (field != value) {
            field = value;
            changes.transforms = true;
        }
    };
    if (scene::Node* orbit = root.childNode(QStringLiteral("OrbitRoot"), false))
        setIfChanged(orbit->eulerAngles.y, yaw);
    if (scene::Node* gimbal = root.childNode(QStringLiteral("PitchGimbal"), true))
        setIfChanged(gimbal->eulerAngles.x, pitch);
    if (scene::Node* camera = root.childNode(QStringLiteral("MainCamera"), true))
        setIfChanged(camera->position.z, zoom);
    return changes;
}

void addCameraRigAndLights(scene::Scene& scene, float zoom)
{
    // The nesting matters: the gimbal pitches inside the already yawed orbit, and the camera's z
    // is its distance from the point both turn about.
    scene::Node* orbit = scene.root.addChild(QStringLiteral("OrbitRoot"));
    scene::Node* gimbal = orbit->addChild(QStringLiteral("PitchGimbal"));
    auto cameraNode = std::make_unique<scene::Node>(QStringLiteral("MainCamera"));
    scene::Camera camera;
    camera.zNear = 0.1;
    camera.zFar = 50;
    camera.fieldOfViewDegrees = 38;
    camera.wantsHDR = true;
    camera.exposureOffset = 0.15;
    cameraNode->camera = camera;
    cameraNode->position = {0, 0, zoom};
    gimbal->addChild(std::move(cameraNode));

    struct LightSpec {
        scene::LightType type;
        double intensity;
        double white;
        scene::Vec3 position;
    };
    // These hang from the root, not the orbit, so they stay put while the camera moves round the
    // garment.
    const LightSpec lights[] = {
        {scene::LightType::Directional, 1000, 1.0, {3, 4, 4}},     // key
        {scene::LightType::Directional, 550, 0.95, {-3.5, -1, 3}}, // fill
        {scene::LightType::Directional, 850, 0.98, {0, 3.5, -4.5}}, // rim
        {scene::LightType::Ambient, 380, 0.85, {0, 0, 0}},
    };
    for (const LightSpec& spec : lights) {
        auto node = std::make_unique<scene::Node>();
        scene::Light light;
        light.type = spec.type;
        light.intensity = spec.intensity;
        light.color = QColor::fromRgbF(float(spec.white), float(spec.white), float(spec.white), 1);
        node->light = light;
        node->position = spec.position;
        if (spec.type == scene::LightType::Directional)
            node->lookAt({0, 0, 0});
        scene.root.addChild(std::move(node));
    }
}
