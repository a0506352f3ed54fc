/*
 * Holds one viewer's yaw, pitch, zoom, spin and texture, and turns buttons, presets, keys and
 * drags into changes to them. Each angle and the zoom exist twice: the state value, which changes
 * at once, and an AnimatedValue that follows it for display. setYaw(), setPitch() and setZoom()
 * update both but emit nothing, so the actions using them finish with changed(), which notifies
 * listeners and keeps a frame timer going while something moves. start() takes the first texture
 * and spin from the properties, so those are set before it.
 */
#include "ProductViewerController.h"

#include "SceneKitContainer.h"
#include "Scheduler.h"
#include "ViewerKeyRouter.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kTurn = 2 * M_PI;
constexpr auto kAnimationFrame = std::chrono::milliseconds(16);

const Motion kPresetMotion = Motion::spring(0.45, 0.82);
const Motion kResetMotion = Motion::spring(0.45, 0.8);
const Motion kButtonZoomMotion = Motion::easeOut(0.2);
const Motion kKeyTurnMotion = Motion::easeOut(0.12);
const Motion kKeyZoomMotion = Motion::easeOut(0.15);

constexpr float kButtonZoomStep = 0.5f;
constexpr float kKeyZoomStep = 0.4f;
constexpr float kKeyYawStep = 0.18f;
constexpr float kKeyPitchStep = 0.12f;

float clampPitch(float pitch)
{
    return std::max(std::min(pitch, ProductViewerController::kPitchLimit), -ProductViewerController::kPitchLimit);
}

} // namespace

// Angles are in radians: BACK is half a turn, SIDE a quarter, ANGLED an eighth with a slight
// pitch. The order counts, since pressPreset() takes an index into this table and presetTitles()
// lists the titles in the same order.
const QList<ProductViewerController::Preset>& ProductViewerController::presets()
{
    static const QList<Preset> table = {
        {QStringLiteral("FRONT"), 0, 0, kDefaultZoom},
        {QStringLiteral("BACK"), float(M_PI), 0, kDefaultZoom},
        {QStringLiteral("SIDE"), float(M_PI / 2), 0, kDefaultZoom},
        {QStringLiteral("ANGLED"), float(M_PI / 4), 0.18f, kDefaultZoom},
        {QStringLiteral("DETAIL"), 0, 0, 2.1f},
    };
    return table;
}

ProductViewerController::ProductViewerController(QObject* parent)
    : QObject(parent)
{
}

ProductViewerController::~ProductViewerController()
{
    // The timer's callback captures this object, so it must not fire again.
    if (m_animationTimer)
        m_animationTimer->cancel();
    if (m_started)
        keyRouter().remove(this);
}

void ProductViewerController::setScheduler(Scheduler* scheduler)
{
    // Not owned. Running animations hold start times from the current scheduler's clock, so
    // swapping it during one would mix two clocks.
    m_scheduler = scheduler;
}

void ProductViewerController::setKeyRouter(ViewerKeyRouter* router)
{
    // Belongs before start(), which connects to the router in use at that moment; the destructor
    // removes this viewer from the one in use then.
    m_router = router;
}

Scheduler& ProductViewerController::scheduler() const
{
    return m_scheduler ? *m_scheduler : Scheduler::system();
}

ViewerKeyRouter& ProductViewerController::keyRouter() const
{
    return m_router ? *m_router : ViewerKeyRouter::shared();
}

void ProductViewerController::start()
{
    // A repeated call must not reset a texture or spin the user has since chosen.
    if (m_started)
        return;
    m_started = true;
    // An empty name counts as no request: QML cannot tell an absent string from "".
    if (!m_initialTextureName.isEmpty())
        m_currentTextureName = m_initialTextureName;
    else if (m_product.texture3DName)
        m_currentTextureName = *m_product.texture3DName;
    else
        m_currentTextureName = m_product.imageName();
    m_isAutoSpinning = m_autoRotate;
    m_routerConnection = connect(&keyRouter(), &ViewerKeyRouter::targetChanged, this,
                                 &ProductViewerController::isKeyTargetChanged);
    // Before the start setKeyboardPriority() only stores the flag, so the router hears of it here.
    if (m_hasKeyboardPriority)
        keyRouter().setHoldsKeyboard(this, true);
    changed();
}

void ProductViewerController::setProduct(const Product& product)
{
    // The garment is built once per viewer; a new record only refreshes the swatches.
    m_product = product;
    emit productChanged();
}

void ProductViewerController::setInitialTextureName(const QString& name)
{
    if (name == m_initialTextureName)
        return;
    m_initialTextureName = name;
    emit initialTextureNameChanged();
    // Before the start the name is only kept for start() to read. Afterwards a new non-empty name
    // replaces the current texture, including one picked as a colorway.
    if (m_started && !name.isEmpty() && name != m_currentTextureName) {
        m_currentTextureName = name;
        changed();
    }
}

void ProductViewerController::setAutoRotate(bool on)
{
    if (on == m_autoRotate)
        return;
    m_autoRotate = on; // only the initial auto-spin
    emit autoRotateChanged();
}

void ProductViewerController::setInteractive(bool on)
{
    if (on == m_isInteractive)
        return;
    m_isInteractive = on;
    emit isInteractiveChanged();
}

void ProductViewerController::setShowControls(bool on)
{
    if (on == m_showControls)
        return;
    m_showControls = on;
    emit showControlsChanged();
}

int ProductViewerController::renderMode() const
{
    return m_hasKeyboardPriority ? SceneKitContainer::OffscreenMode : SceneKitContainer::InlineMode;
}

void ProductViewerController::setKeyboardPriority(bool on)
{
    if (on == m_hasKeyboardPriority)
        return;
    m_hasKeyboardPriority = on;
    emit hasKeyboardPriorityChanged();
    // renderMode() is derived from the same flag, so its signal has to go out with it.
    emit renderModeChanged();
    if (m_started)
        keyRouter().setHoldsKeyboard(this, on);
}

QStringList ProductViewerController::presetTitles() const
{
    QStringList titles;
    for (const Preset& preset : presets())
        titles << preset.title;
    return titles;
}

bool ProductViewerController::isKeyTarget() const
{
    return keyRouter().isTarget(this);
}

float ProductViewerController::displayedYaw() const
{
    // Worked out from the clock on each call, so two reads during an animation can differ.
    return float(m_shownYaw.valueAt(scheduler().nowMs()));
}

float ProductViewerController::displayedPitch() const
{
    return float(m_shownPitch.valueAt(scheduler().nowMs()));
}

float ProductViewerController::displayedZoom() const
{
    return float(m_shownZoom.valueAt(scheduler().nowMs()));
}

void ProductViewerController::setYawAngle(float yaw)
{
    setYaw(yaw, Motion::none());
    changed();
}

void ProductViewerController::setAutoSpinning(bool on)
{
    if (on == m_isAutoSpinning)
        return;
    m_isAutoSpinning = on;
    changed();
}

void ProductViewerController::setYaw(float yaw, const Motion& motion)
{
    // The state takes the target immediately while the shown value glides after it. Quick key
    // presses therefore add up from the target, not from the angle on screen.
    m_yaw = yaw;
    m_shownYaw.animateTo(yaw, motion, scheduler().nowMs());
    shedWholeTurns();
}

void ProductViewerController::shedWholeTurns()
{
    // Floats get coarser as they grow, so a yaw that only ever increased would in time round away
    // the small spin steps.
    if (std::abs(double(m_yaw)) <= kYawWrapThreshold)
        return;
    // Whole turns look the same, so the garment keeps its angle, speed and direction,
    // and an animation under way moves on unchanged.
    const double turns = std::trunc(double(m_yaw) / kTurn);
    // Truncation keeps the sign: if 20 rad is past the threshold, 3 whole turns come off and 1.15
    // remains, while -20 becomes -1.15. The shown value has to shift by the same amount, or it
    // would unwind those turns on screen.
    m_yaw = float(double(m_yaw) - turns * kTurn);
    m_shownYaw.shift(-turns * kTurn);
}

void ProductViewerController::setPitch(float pitch, const Motion& motion)
{
    m_pitch = pitch;
    m_shownPitch.animateTo(pitch, motion, scheduler().nowMs());
}

void ProductViewerController::setZoom(float zoom, const Motion& motion)
{
    m_zoom = zoom;
    m_shownZoom.animateTo(zoom, motion, scheduler().nowMs());
}

void ProductViewerController::moveTo(float yaw, float pitch, float zoom, const Motion& motion)
{
    // All three are set before the single changed(), so listeners do not see a half-applied view.
    // The spin is cleared directly for the same reason, and because further spin steps would pull
    // the yaw away from its target.
    setYaw(yaw, motion);
    setPitch(pitch, motion);
    setZoom(zoom, motion);
    m_isAutoSpinning = false;
    changed();
}

void ProductViewerController::setView(float yaw, float pitch, float zoom)
{
    // Pitch and zoom are taken as given, without the limits that keys, buttons and drags apply.
    moveTo(yaw, pitch, zoom, Motion::none());
}

void ProductViewerController::pressPreset(int index)
{
    if (index < 0 || index >= presets().size())
        return;
    const Preset& preset = presets().at(index);
    moveTo(preset.yaw, preset.pitch, preset.zoom, kPresetMotion);
}

void ProductViewerController::reset()
{
    // The texture and colorway stay as they are, and a running spin stops.
    moveTo(0, 0, kDefaultZoom, kResetMotion);
}

void ProductViewerController::toggleAutoSpin()
{
    setAutoSpinning(!m_isAutoSpinning);
}

void ProductViewerController::zoomIn()
{
    // A smaller zoom brings the camera nearer. The step counts from the target, so two quick
    // presses from 3.0 aim for 2.0 if kZoomNearest allows it. Unlike moveTo(), this leaves the
    // spin running.
    setZoom(std::max(m_zoom - kButtonZoomStep, kZoomNearest), kButtonZoomMotion);
    changed();
}

void ProductViewerController::zoomOut()
{
    setZoom(std::min(m_zoom + kButtonZoomStep, kZoomFarthest), kButtonZoomMotion);
    changed();
}

bool ProductViewerController::handleKey(int key, int modifiers)
{
    // Combinations are left for other handlers. The keypad flag is not in the mask, so arrows on
    // the keypad still work.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key) {
    case Qt::Key_Left:
        // Passing the current pitch and zoom targets along means that a zoom still under way
        // continues from where it is, but with the turn's motion.
        moveTo(m_yaw - kKeyYawStep, m_pitch, m_zoom, kKeyTurnMotion);
        return true;
    case Qt::Key_Right:
        moveTo(m_yaw + kKeyYawStep, m_pitch, m_zoom, kKeyTurnMotion);
        return true;
    case Qt::Key_Up:
        moveTo(m_yaw, std::max(m_pitch - kKeyPitchStep, -kPitchLimit), m_zoom, kKeyTurnMotion);
        return true;
    case Qt::Key_Down:
        moveTo(m_yaw, std::min(m_pitch + kKeyPitchStep, kPitchLimit), m_zoom, kKeyTurnMotion);
        return true;
    case Qt::Key_Equal:
        setZoom(std::max(m_zoom - kKeyZoomStep, kZoomNearest), kKeyZoomMotion);
        changed();
        return true;
    case Qt::Key_Minus:
        setZoom(std::min(m_zoom + kKeyZoomStep, kZoomFarthest), kKeyZoomMotion);
        changed();
        return true;
    case Qt::Key_R:
        reset();
        return true;
    default:
        return false;
    }
}

void ProductViewerController::dragChanged(QPointF start, QPointF location)
{
    if (!m_isInteractive)
        return;
    // The first move measures from the press point, so travel before the drag was recognised is
    // not lost: pressed at x 100 and first reported at 108, dx is 8.
    if (!m_isDragging) {
        m_isDragging = true;
        m_isAutoSpinning = false;
        m_lastDragLocation = start;
    }
    const float dx = float(location.x() - m_lastDragLocation.x());
    const float dy = float(location.y() - m_lastDragLocation.y());
    m_lastDragLocation = location;
    // Without a motion the garment follows the pointer directly, and any glide of yaw or pitch
    // ends. Yaw may turn without limit; pitch is clamped.
    setYaw(m_yaw + kYawPerPoint * dx, Motion::none());
    setPitch(clampPitch(m_pitch + kPitchPerPoint * dy), Motion::none());
    changed();
}

void ProductViewerController::dragEnded()
{
    // Does not ask m_isInteractive, so a drag can still end after interaction was switched off
    // midway.
    if (!m_isDragging)
        return;
    m_isDragging = false;
    changed();
}

void ProductViewerController::activateForKeys()
{
    keyRouter().activate(this);
}

void ProductViewerController::selectColorway(int index)
{
    // A product without variants acts as an empty list, so each index is refused.
    const QList<ProductColorVariant> variants = m_product.colorVariants.value_or(QList<ProductColorVariant>());
    if (index < 0 || index >= variants.size())
        return;
    m_selectedColorwayIndex = index;
    m_currentTextureName = textureForColorway(m_product, variants.at(index), m_currentTextureName);
    changed();
}

QString ProductViewerController::textureForColorway(const Product& product, const ProductColorVariant& variant,
                                                    const QString& current)
{
    // The variant's own texture wins over anything derived from its colour name.
    if (variant.texture3DName)
        return *variant.texture3DName;
    QString name = product.texture3DName.value_or(QString());
    const QString colour = variant.colorName().toUpper();
    // White is tested first, so "Black/White" counts as white. For a white variant "tee_black"
    // becomes "tee_white"; a name without lowercase "black" comes back unchanged.
    if (colour.contains(QLatin1String("WHITE")))
        return name.replace(QLatin1String("black"), QLatin1String("white"), Qt::CaseSensitive);
    if (colour.contains(QLatin1String("BLACK")))
        return name.replace(QLatin1String("white"), QLatin1String("black"), Qt::CaseSensitive);
    // For other colours the texture on show stays.
    return current;
}

void ProductViewerController::changed()
{
    emit viewStateChanged();
    animationsChanged();
}

void ProductViewerController::animationsChanged()
{
    // Emitted before the check below, so the frame on which the last animation ends still
    // publishes the final values.
    emit displayChanged();
    const qint64 now = scheduler().nowMs();
    const bool running = m_shownYaw.isRunningAt(now) || m_shownPitch.isRunningAt(now) || m_shownZoom.isRunningAt(now);
    // This method is also the timer's callback, so an active timer is kept and not doubled.
    if (running && !(m_animationTimer && m_animationTimer->isActive())) {
        m_animationTimer = scheduler().every(kAnimationFrame, this, [this] { animationsChanged(); });
    } else if (!running && m_animationTimer) {
        m_animationTimer->cancel();
        m_animationTimer.reset();
    }
}
