/*
 * Drives a ProductViewerController through buttons, drags, presets, keys and colour choices, and
 * checks the state that results. An input sets the target yaw, pitch and zoom at once, while the
 * displayed values spring after them as the manual clock advances; a drag moves both together.
 * Most tests get a started viewer from one helper that wires in the clock and key router shared
 * within a test. The later tests cover how large yaw values shed whole turns without a visible
 * jump, and how the router hands the keyboard to one viewer at a time.
 */
#include "ProductViewerController.h"
#include "SceneKitContainer.h"
#include "Scheduler.h"
#include "ViewerKeyRouter.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The first three variants bring no texture of their own, so theirs must be worked out from the
// product's; the last one names its own. Tests select them by position, so the order matters.
Product teeWithColourways()
{
    Product::Options options;
    options.texture3DName = QStringLiteral("tex_tee_varo_black");
    options.colorVariants = QList<ProductColorVariant>{
        {QStringLiteral("Off White"), SRGBColor::grey(0.95), QStringLiteral("v"), QStringLiteral("mp4")},
        {QStringLiteral("Navy"), {0.1, 0.1, 0.3, 1}, QStringLiteral("v"), QStringLiteral("mp4")},
        {QStringLiteral("Jet Black"), SRGBColor::black(), QStringLiteral("v"), QStringLiteral("mp4")},
        {QStringLiteral("Sand"), SRGBColor::grey(0.8), QStringLiteral("v"), QStringLiteral("mp4"),
         QStringLiteral("tex_tee_varo_sand")},
    };
    return Product(QStringLiteral("VARO TEE"), 75, QStringLiteral("TOPS"), QStringLiteral("product_tee"),
                   QStringLiteral("tshirt.fill"), QString(), options);
}

// With std::nullopt the product has no 3D texture, which forces the fallback to its image name.
// The colour variants stay unset.
Product plainProduct(std::optional<QString> texture)
{
    Product::Options options;
    options.texture3DName = std::move(texture);
    return Product(QStringLiteral("PLAIN CAP"), 30, QStringLiteral("HEADWEAR"), QStringLiteral("cap_image"),
                   QStringLiteral("icon"), QString(), options);
}

// Same angle on screen: equal up to whole turns.
bool sameAngle(double a, double b, double tolerance)
{
    // std::remainder rounds to the nearest whole turn and gives a result between -π and π. For a =
    // 6.3 and b = 0 it is about 0.017, where a plain difference would be 6.3.
    const double d = std::remainder(a - b, 2 * kPi);
    return std::abs(d) <= tolerance;
}

} // namespace

class ViewerControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualScheduler> clock;
    // Viewers hold raw pointers to the clock and the router. Those made in a test are locals and
    // die when it returns, before init() replaces these two.
    std::unique_ptr<ViewerKeyRouter> router;

    // start() comes last so that the viewer opens with the scheduler, router, product, texture and
    // flags already in place. A test that needs another setting before the start has to build its
    // viewer by hand.
    std::unique_ptr<ProductViewerController> makeViewer(const Product& product = teeWithColourways(),
                                                        const QString& initialTexture = QString(),
                                                        bool autoRotate = true, bool interactive = true)
    {
        auto viewer = std::make_unique<ProductViewerController>();
        viewer->setScheduler(clock.get());
        viewer->setKeyRouter(router.get());
        viewer->setProduct(product);
        viewer->setInitialTextureName(initialTexture);
        viewer->setAutoRotate(autoRotate);
        viewer->setInteractive(interactive);
        viewer->start();
        return viewer;
    }

private slots:
    // Runs before each test function and data row, so pending animations and a remembered key
    // target cannot carry over.
    void init()
    {
        clock = std::make_unique<ManualScheduler>();
        router = std::make_unique<ViewerKeyRouter>();
    }

    void initialState_data()
    {
        QTest::addColumn<Product>("product");
        QTest::addColumn<QString>("initialTexture");
        QTest::addColumn<QString>("expected");
        // The rows give the order of preference for the first texture: the requested name, then
        // the product's 3D texture, then its image name.
        QTest::newRow("requested wins") << teeWithColourways() << "tex_requested" << "tex_requested";
        QTest::newRow("product texture") << teeWithColourways() << "" << "tex_tee_varo_black";
        QTest::newRow("image name without texture") << plainProduct(std::nullopt) << "" << "cap_image";
    }
    void initialState()
    {
        QFETCH(Product, product);
        QFETCH(QString, initialTexture);
        QFETCH(QString, expected);
        auto viewer = makeViewer(product, initialTexture);
        QCOMPARE(viewer->currentTextureName(), expected);
        QCOMPARE(viewer->selectedColorwayIndex(), 0);
        QCOMPARE(viewer->yawAngle(), 0.0f);
        QCOMPARE(viewer->pitchAngle(), 0.0f);
        QCOMPARE(viewer->zoomDistance(), 3.6f);
        QVERIFY(viewer->isAutoSpinning());
        QVERIFY(!viewer->isDragging());
        // The spin flag starts out as the autoRotate input, so the same product opens at rest when
        // that is false.
        QVERIFY(!makeViewer(product, initialTexture, false)->isAutoSpinning());
    }

    void zoomSequences_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<float>>("zooms");
        // Buttons move the zoom by 0.5 and keys by 0.4, both held within 2.0 to 5.5. From 3.6 the
        // minus button reaches 5.1 after three presses; the fourth would give 5.6 and stops at
        // 5.5, and the fifth changes nothing.
        QTest::newRow("minus button") << "minus" << QList<float>{4.1f, 4.6f, 5.1f, 5.5f, 5.5f};
        QTest::newRow("plus button") << "plus" << QList<float>{3.1f, 2.6f, 2.1f, 2.0f, 2.0f};
        QTest::newRow("= key") << "=" << QList<float>{3.2f, 2.8f, 2.4f, 2.0f, 2.0f};
        QTest::newRow("- key") << "-" << QList<float>{4.0f, 4.4f, 4.8f, 5.2f, 5.5f};
    }
    void zoomSequences()
    {
        QFETCH(QString, control);
        QFETCH(QList<float>, zooms);
        auto viewer = makeViewer();
        for (float expected : zooms) {
            // Anything other than minus, plus and = falls through to the minus key, so a new row
            // with another name needs its own branch.
            if (control == "minus")
                viewer->zoomOut();
            else if (control == "plus")
                viewer->zoomIn();
            else
                QVERIFY(viewer->handleKey(control == "=" ? Qt::Key_Equal : Qt::Key_Minus));
            // Repeated float steps gather small rounding errors, so the comparison allows a little
            // slack.
            QVERIFY2(std::abs(viewer->zoomDistance() - expected) < 1e-5,
                     qPrintable(QString::number(viewer->zoomDistance())));
            QVERIFY2(viewer->isAutoSpinning(), "zooming never stops the spin");
        }
    }

    void detailPresetThenPlusClampsAtTwo()
    {
        auto viewer = makeViewer();
        viewer->pressPreset(4);
        QCOMPARE(viewer->zoomDistance(), 2.1f);
        // 2.1 - 0.5 would be 1.6, below the nearest distance allowed, so the result is 2.0.
        viewer->zoomIn();
        QCOMPARE(viewer->zoomDistance(), 2.0f);
    }

    void drag_data()
    {
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<float>("pitch");
        // A point of travel is worth 0.016 of yaw or 0.012 of pitch, and pitch is held within
        // ±0.55. So 100 points right give 1.6, 100 down would give 1.2 and stop at 0.55, and (-10,
        // 5) gives -0.16 and 0.06. Splitting the same path into more moves must not change the
        // outcome.
        QTest::newRow("100 right at once") << QPointF(100, 0) << 1 << 1.6f << 0.0f;
        QTest::newRow("100 right in ten moves") << QPointF(100, 0) << 10 << 1.6f << 0.0f;
        QTest::newRow("100 down clamps") << QPointF(0, 100) << 4 << 0.0f << 0.55f;
        QTest::newRow("100 up clamps") << QPointF(0, -100) << 1 << 0.0f << -0.55f;
        QTest::newRow("small diagonal") << QPointF(-10, 5) << 2 << -0.16f << 0.06f;
    }
    void drag()
    {
        QFETCH(QPointF, delta);
        QFETCH(int, steps);
        QFETCH(float, yaw);
        QFETCH(float, pitch);
        auto viewer = makeViewer();
        const QPointF start(50, 60);
        for (int i = 1; i <= steps; ++i) {
            // Each call passes the current position, not the distance since the last one. At i ==
            // steps the fraction is exactly 1, so the gesture ends on start + delta.
            viewer->dragChanged(start, start + delta * (double(i) / steps));
            QVERIFY(viewer->isDragging());
            QVERIFY(!viewer->isAutoSpinning());
        }
        QVERIFY(std::abs(viewer->yawAngle() - yaw) < 1e-5);
        QVERIFY(std::abs(viewer->pitchAngle() - pitch) < 1e-5);
        QCOMPARE(viewer->displayedYaw(), viewer->yawAngle()); // no animation while dragging
        viewer->dragEnded();
        QVERIFY(!viewer->isDragging());
        // Letting go does not bring the spin back; it stays off until something turns it on again.
        QVERIFY(!viewer->isAutoSpinning());
        // The last location survives the end of the drag, which is why the next gesture must not
        // measure from it.
        QCOMPARE(viewer->lastDragLocation(), start + delta);
    }

    void nextDragStartsFromItsOwnStart()
    {
        auto viewer = makeViewer();
        viewer->dragChanged({0, 0}, {10, 0});
        viewer->dragEnded();
        // A new gesture far away must not count the jump from the old location.
        viewer->dragChanged({200, 0}, {205, 0});
        // 10 points from the first drag and 5 from the second make 15, or 0.24. Measuring the
        // second from the old location would have counted 195 points instead of 5.
        QVERIFY(std::abs(viewer->yawAngle() - 0.016f * 15) < 1e-5);
    }

    void dragIgnoredWhenNotInteractive()
    {
        // The last argument makes the viewer non-interactive, which shuts out drags: neither the
        // yaw nor the spin reacts.
        auto viewer = makeViewer(teeWithColourways(), QString(), true, false);
        viewer->dragChanged({0, 0}, {100, 100});
        QCOMPARE(viewer->yawAngle(), 0.0f);
        QVERIFY(viewer->isAutoSpinning());
        // The keyboard still acts.
        QVERIFY(viewer->handleKey(Qt::Key_Right));
        QVERIFY(std::abs(viewer->yawAngle() - 0.18f) < 1e-6);
    }

    void presets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<float>("pitch");
        QTest::addColumn<float>("zoom");
        // These angles and distances are the same ones the camera position test of the Coordinator
        // turns into world points.
        QTest::newRow("front") << 0 << "FRONT" << 0.0f << 0.0f << 3.6f;
        QTest::newRow("back") << 1 << "BACK" << float(kPi) << 0.0f << 3.6f;
        QTest::newRow("side") << 2 << "SIDE" << float(kPi / 2) << 0.0f << 3.6f;
        QTest::newRow("angled") << 3 << "ANGLED" << float(kPi / 4) << 0.18f << 3.6f;
        QTest::newRow("detail") << 4 << "DETAIL" << 0.0f << 0.0f << 2.1f;
    }
    void presets()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(float, yaw);
        QFETCH(float, pitch);
        QFETCH(float, zoom);
        auto viewer = makeViewer();
        QCOMPARE(viewer->presetTitles().at(index), title);
        // Leaves yaw at 0.64 and pitch at -0.24. Without this, FRONT and DETAIL would start at
        // their own yaw of 0, and the check that the displayed yaw moves would fail.
        viewer->dragChanged({0, 0}, {40, -20}); // somewhere else first
        viewer->dragEnded();
        const float before = viewer->displayedYaw();
        viewer->pressPreset(index);
        // The target values jump to the preset at once, before the clock has moved; the displayed
        // ones are checked separately below.
        QCOMPARE(viewer->yawAngle(), yaw);
        QCOMPARE(viewer->pitchAngle(), pitch);
        QCOMPARE(viewer->zoomDistance(), zoom);
        QVERIFY(!viewer->isAutoSpinning());
        // The screen springs there from where it was.
        QCOMPARE(viewer->displayedYaw(), before);
        clock->advance(std::chrono::milliseconds(100));
        QVERIFY(viewer->displayedYaw() != before);
        // Three seconds are enough for the spring to settle, and it must end on the preset's
        // values themselves, not merely near them.
        clock->advance(std::chrono::milliseconds(3000));
        QCOMPARE(viewer->displayedYaw(), yaw);
        QCOMPARE(viewer->displayedPitch(), pitch);
        QCOMPARE(viewer->displayedZoom(), zoom);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<float>("pitch");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<bool>("stopsSpin");
        // From yaw 1, pitch 0.5, zoom 3.6.
        QTest::newRow("left") << int(Qt::Key_Left) << 0.82f << 0.5f << 3.6f << true;
        QTest::newRow("right") << int(Qt::Key_Right) << 1.18f << 0.5f << 3.6f << true;
        QTest::newRow("up") << int(Qt::Key_Up) << 1.0f << 0.38f << 3.6f << true;
        QTest::newRow("down clamps") << int(Qt::Key_Down) << 1.0f << 0.55f << 3.6f << true;
        QTest::newRow("=") << int(Qt::Key_Equal) << 1.0f << 0.5f << 3.2f << false;
        QTest::newRow("-") << int(Qt::Key_Minus) << 1.0f << 0.5f << 4.0f << false;
        QTest::newRow("r resets") << int(Qt::Key_R) << 0.0f << 0.0f << 3.6f << true;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(float, yaw);
        QFETCH(float, pitch);
        QFETCH(float, zoom);
        QFETCH(bool, stopsSpin);
        auto viewer = makeViewer();
        // Away from the defaults, so that a reset shows up in yaw and pitch, and a key that
        // touches the wrong value is noticed.
        viewer->setYawAngle(1.0f);
        // 0.5 / 0.012 is about 41.7 points, which at 0.012 per point gives the pitch of 0.5. The
        // drag is purely vertical, so the yaw stays at 1.
        viewer->dragChanged({0, 0}, {0, 0.5 / 0.012}); // pitch 0.5
        viewer->dragEnded();
        // The drag has just stopped the spin. It has to be on again before the key, or the check
        // at the end could not tell whether the key stopped it.
        viewer->setAutoSpinning(true);
        QVERIFY(viewer->handleKey(key));
        QVERIFY(std::abs(viewer->yawAngle() - yaw) < 1e-5);
        QVERIFY(std::abs(viewer->pitchAngle() - pitch) < 1e-5);
        QVERIFY(std::abs(viewer->zoomDistance() - zoom) < 1e-5);
        QCOMPARE(viewer->isAutoSpinning(), !stopsSpin);
    }

    // handleKey() returns false for what it does not use, and then must leave the state alone: R
    // and Left act when pressed alone but not with Shift or Control.
    void keysWithModifiersAreNotViewerKeys()
    {
        auto viewer = makeViewer();
        QVERIFY(!viewer->handleKey(Qt::Key_R, Qt::ShiftModifier));
        QVERIFY(!viewer->handleKey(Qt::Key_Left, Qt::ControlModifier));
        QVERIFY(!viewer->handleKey(Qt::Key_A));
        QVERIFY(viewer->isAutoSpinning());
        QCOMPARE(viewer->yawAngle(), 0.0f);
    }

    void playPauseToggles()
    {
        auto viewer = makeViewer();
        viewer->toggleAutoSpin();
        QVERIFY(!viewer->isAutoSpinning());
        viewer->toggleAutoSpin();
        QVERIFY(viewer->isAutoSpinning());
    }

    void colourways_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("texture");
        // The viewer starts on tex_requested, yet this result comes from the product's own
        // texture, with black replaced by white. Navy calls for no replacement and so keeps what
        // is showing.
        QTest::newRow("Off White swaps black for white") << 0 << "tex_tee_varo_white";
        QTest::newRow("Navy keeps the texture") << 1 << "tex_requested";
        // There is no white to replace in the product's texture, so it comes out unchanged, but
        // the viewer still moves to it from tex_requested.
        QTest::newRow("Jet Black on a black texture") << 2 << "tex_tee_varo_black";
        QTest::newRow("own texture wins") << 3 << "tex_tee_varo_sand";
    }
    void colourways()
    {
        QFETCH(int, index);
        QFETCH(QString, texture);
        auto viewer = makeViewer(teeWithColourways(), QStringLiteral("tex_requested"));
        viewer->selectColorway(index);
        QCOMPARE(viewer->selectedColorwayIndex(), index);
        QCOMPARE(viewer->currentTextureName(), texture);
    }

    void colourwayReplacesEveryOccurrenceCaseSensitively()
    {
        Product::Options options;
        // Holds both words in lower case and one of them again capitalised, so one name shows
        // which occurrences are replaced.
        options.texture3DName = QStringLiteral("tex_black_on_white_Black");
        const Product product(QStringLiteral("X"), 1, QStringLiteral("TOPS"), QStringLiteral("i"), QStringLiteral("c"),
                              QString(), options);
        const ProductColorVariant white(QStringLiteral("white"), SRGBColor::white(), QString(), QString());
        const ProductColorVariant black(QStringLiteral("Black"), SRGBColor::black(), QString(), QString());
        // A white variant turns black into white and a black one turns white into black. The
        // capitalised Black at the end is left alone both times, and the current texture, cur, is
        // not used.
        QCOMPARE(ProductViewerController::textureForColorway(product, white, QStringLiteral("cur")),
                 QStringLiteral("tex_white_on_white_Black"));
        QCOMPARE(ProductViewerController::textureForColorway(product, black, QStringLiteral("cur")),
                 QStringLiteral("tex_black_on_black_Black"));
    }

    void swatchesFollowTheVariants()
    {
        QVERIFY(makeViewer()->hasColorways());
        QCOMPARE(makeViewer()->colorways().size(), 4);
        // A product whose variants were never set and one with an empty list, built below, must
        // both show no swatches.
        QVERIFY(!makeViewer(plainProduct(QStringLiteral("tex")))->hasColorways());
        Product::Options options;
        options.colorVariants = QList<ProductColorVariant>{};
        const Product empty(QStringLiteral("X"), 1, QStringLiteral("TOPS"), QStringLiteral("i"), QStringLiteral("c"),
                            QString(), options);
        QVERIFY(!makeViewer(empty)->hasColorways());
        auto viewer = makeViewer(empty);
        viewer->selectColorway(0); // nothing to select
        QCOMPARE(viewer->selectedColorwayIndex(), 0);
        // The index is out of range for an empty list, so the texture remains the opening one,
        // here the image name i.
        QCOMPARE(viewer->currentTextureName(), QStringLiteral("i"));
    }

    void externalTextureChange()
    {
        auto viewer = makeViewer(teeWithColourways(), QStringLiteral("tex_a"));
        viewer->selectColorway(1);
        viewer->setInitialTextureName(QStringLiteral("tex_b"));
        QCOMPARE(viewer->currentTextureName(), QStringLiteral("tex_b"));
        // A texture set from outside replaces the current one but leaves the swatch choice alone,
        // so the selected index need not match the texture on show.
        QCOMPARE(viewer->selectedColorwayIndex(), 1);
        viewer->setInitialTextureName(QString()); // ignored
        QCOMPARE(viewer->currentTextureName(), QStringLiteral("tex_b"));
        viewer->setInitialTextureName(QStringLiteral("tex_c"));
        QCOMPARE(viewer->currentTextureName(), QStringLiteral("tex_c"));
    }

    // After days of spinning the yaw is large; a 32-bit float then has too little
    // resolution for the 0.0035 step. The viewer sheds whole turns instead.
    void yawFarAlongKeepsItsPrecision()
    {
        auto viewer = makeViewer();
        // Near 100000 neighbouring floats are about 0.0078 apart, and 0.0035 is less than half of
        // that. Adding a step there would round back to the same value and the spin would stand
        // still.
        viewer->setYawAngle(100000.0f); // where the spin would be after five days
        // The stored value is smaller than the one passed in, but differs from it by whole turns,
        // give or take the tolerance.
        QVERIFY(sameAngle(viewer->yawAngle(), 100000.0, 1e-3));
        const double start = viewer->yawAngle();
        double expected = start;
        for (int tick = 0; tick < 60 * 60; ++tick) { // a minute of spin steps
            // Reads the value back for each step, as a running spin would, so lost precision would
            // pile up here. The double beside it serves as the reference; 3600 steps come to 12.6
            // radians, about two turns.
            viewer->setYawAngle(viewer->yawAngle() + 0.0035f);
            expected += 0.0035;
        }
        QVERIFY2(sameAngle(viewer->yawAngle(), expected, 1e-3), qPrintable(QString::number(viewer->yawAngle())));
        QVERIFY(std::abs(viewer->yawAngle()) <= ProductViewerController::kYawWrapThreshold);
    }

    void shedTurnsDoNotMoveTheScreen()
    {
        auto viewer = makeViewer();
        // Starts 0.05 short of the threshold, so the 0.18 of one key press carries the yaw across
        // it.
        const float nearThreshold = float(ProductViewerController::kYawWrapThreshold) - 0.05f;
        viewer->setYawAngle(nearThreshold);
        QCOMPARE(viewer->yawAngle(), nearThreshold); // below the threshold nothing changes
        // An animated turn across the threshold keeps moving smoothly on screen.
        QVERIFY(viewer->handleKey(Qt::Key_Right));
        // The target has already dropped to within one turn, while the screen must still show the
        // old angle.
        QVERIFY(viewer->yawAngle() < 2 * kPi);
        QVERIFY(sameAngle(viewer->displayedYaw(), nearThreshold, 1e-4)); // starts where it was
        double last = viewer->displayedYaw();
        for (int i = 0; i < 20; ++i) {
            clock->advance(std::chrono::milliseconds(10));
            const double now = viewer->displayedYaw();
            // The displayed value may itself drop by whole turns between two readings. The
            // remainder takes those out and leaves the visible movement, with slack for rounding.
            QVERIFY(std::remainder(now - last, 2 * kPi) >= -1e-5); // never turns back
            last = now;
        }
        QVERIFY(sameAngle(viewer->displayedYaw(), double(nearThreshold) + 0.18, 1e-4));
        // A preset from there animates from the current angle.
        viewer->pressPreset(0);
        QVERIFY(sameAngle(viewer->displayedYaw(), double(nearThreshold) + 0.18, 1e-4));
        // By then the preset has settled on 0 itself, not on some multiple of a full turn.
        clock->advance(std::chrono::milliseconds(3000));
        QCOMPARE(viewer->displayedYaw(), 0.0f);
    }

    void onlyTheKeyboardHolderGetsAMultisampledViewOfItsOwn()
    {
        auto card = makeViewer();
        QCOMPARE(card->renderMode(), int(SceneKitContainer::InlineMode));
        // This viewer is never started: its render mode follows from the keyboard priority flag
        // alone.
        ProductViewerController sheet;
        sheet.setKeyboardPriority(true);
        QCOMPARE(sheet.renderMode(), int(SceneKitContainer::OffscreenMode));
    }

    void keysGoToOneViewer()
    {
        auto cardA = makeViewer();
        auto cardB = makeViewer();
        // Starting a viewer does not claim the keys; a viewer without priority gets them by being
        // activated.
        QVERIFY(!cardA->isKeyTarget() && !cardB->isKeyTarget());
        cardA->activateForKeys();
        QVERIFY(cardA->isKeyTarget() && !cardB->isKeyTarget());
        cardB->activateForKeys();
        QVERIFY(!cardA->isKeyTarget() && cardB->isKeyTarget());

        {
            // Built by hand because makeViewer() calls start(), and the priority has to be set
            // before that for the sheet to take the keys as it starts.
            auto sheet = std::make_unique<ProductViewerController>();
            sheet->setScheduler(clock.get());
            sheet->setKeyRouter(router.get());
            sheet->setKeyboardPriority(true);
            QSignalSpy targetChanges(cardB.get(), &ProductViewerController::isKeyTargetChanged);
            sheet->start();
            QVERIFY(sheet->isKeyTarget());
            QVERIFY(!cardB->isKeyTarget());
            // Losing the keys to the sheet must notify the card exactly once.
            QCOMPARE(targetChanges.count(), 1);
            // The request is refused for now but remembered: once the sheet is gone the keys go to
            // cardA, not back to cardB, which held them before the sheet opened.
            cardA->activateForKeys(); // hovering behind the sheet does not take the keys
            QVERIFY(sheet->isKeyTarget() && !cardA->isKeyTarget());
        }
        // The sheet closed: the card last worked with has them again.
        QVERIFY(cardA->isKeyTarget() && !cardB->isKeyTarget());
        // Destroying the holder leaves the router without a target. The keys do not pass on to
        // cardB by themselves, and the router must not keep a pointer to the destroyed viewer.
        cardA.reset();
        QVERIFY(!cardB->isKeyTarget());
        QCOMPARE(router->target(), nullptr);
    }
};

QTEST_GUILESS_MAIN(ViewerControllerTest)
#include "tst_viewercontroller.moc"
