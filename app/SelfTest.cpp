/*
 * Walks the real app through a fixed list of screens and fails if a warning or error appears on
 * the way. Problems arrive by two routes, the Qt message handler and the QML engine's warnings
 * signal, and both append to one list behind a mutex. After each step the growth of that list
 * decides ok or FAIL, while the exit status depends on the whole list. App timers run on a manual
 * clock, but the event loop is given real time to load and draw.
 */
#include "SelfTest.h"

#include "AppContext.h"
#include "ProductsData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QQmlError>
#include <QQuickItem>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

QStringList g_problems;
// Guards g_problems, since Qt may call a message handler from whichever thread logs.
QMutex g_problemsLock;
QtMessageHandler g_previousHandler = nullptr;

void collectMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker lock(&g_problemsLock);
        g_problems.append(message);
    }
    // The lock ended with the block above, so the earlier handler runs without holding it.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Lets the event loop run (loading, layout, a few frames) for about `ms` of real time.
void runFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // A pass handles events for at most about 20 ms, so the elapsed time is checked often even
    // when events keep coming.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Step {
    const char* name;
    std::function<void(AppContext&, ManualScheduler&)> action;
};

} // namespace

int runSelfTest(const QStringList& arguments)
{
    g_previousHandler = qInstallMessageHandler(collectMessages);

    // Declared before the context, which keeps a reference to it, and so destroyed after it.
    ManualScheduler clock;
    QStringList appArguments = arguments;
    // Other flags stay in the list, so "--tee" or "--detail" still reach the launch sequence.
    appArguments.removeAll(QStringLiteral("--self-test"));
    AppContext context(appArguments, std::make_unique<MemoryPreferencesStore>(), clock);
    QObject::connect(&context.engine(), &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        QMutexLocker lock(&g_problemsLock);
        for (const QQmlError& warning : warnings)
            g_problems.append(warning.toString());
    });

    QTextStream out(stdout);
    if (!context.load()) {
        g_problems.append(QStringLiteral("the root QML did not load"));
    } else {
        CartState& state = context.state();
        const Product first = ProductsData::sampleProducts().first();
        // Steps build on each other: a step starts from the state the previous one left. The 1500
        // ms of the waitlist step exceed the 1000 ms hand-over and 300 ms flag delay together.
        const QList<Step> steps = {
            {"splash", [](AppContext&, ManualScheduler&) {}},
            {"waitlist gate", [](AppContext&, ManualScheduler& c) { c.advance(std::chrono::milliseconds(1500)); }},
            {"home", [&](AppContext&, ManualScheduler&) { state.setCompletedOnboarding(true); }},
            {"toast", [&](AppContext&, ManualScheduler&) { state.addToWaitlist(first); }},
            {"catalog", [&](AppContext&, ManualScheduler&) { state.setActiveScreen(AppScreen::Catalog); }},
            {"side drawer", [&](AppContext&, ManualScheduler&) { state.toggleDrawer(); }},
            {"drawer closed", [&](AppContext&, ManualScheduler&) { state.closeDrawer(); }},
            {"product detail sheet", [&](AppContext&, ManualScheduler&) { state.setSelectedProduct(first); }},
            {"detail sheet closed", [&](AppContext&, ManualScheduler&) { state.setSelectedProduct(std::nullopt); }},
            {"waitlist sheet", [&](AppContext&, ManualScheduler&) { state.setAuthPresented(true); }},
            {"waitlist sheet closed", [&](AppContext&, ManualScheduler&) { state.setAuthPresented(false); }},
            {"drop-alert confirmation", [&](AppContext&, ManualScheduler&) { state.setCheckoutSuccessPresented(true); }},
            {"confirmation closed", [&](AppContext&, ManualScheduler&) { state.setCheckoutSuccessPresented(false); }},
            {"light mode", [&](AppContext&, ManualScheduler&) { state.setDarkMode(false); }},
            {"home again", [&](AppContext&, ManualScheduler& c) {
                 state.setActiveScreen(AppScreen::Hero);
                 c.advance(std::chrono::milliseconds(3000));
             }},
        };
        for (const Step& step : steps) {
            int before = 0;
            {
                // Locked only for the count. The mutex is not recursive, so holding it during the
                // action would deadlock as soon as that action logged a warning.
                QMutexLocker lock(&g_problemsLock);
                before = int(g_problems.size());
            }
            step.action(context, clock);
            // Real time, separate from the manual clock: 15 steps of 600 ms take at least 9
            // seconds.
            runFor(600);
            QMutexLocker lock(&g_problemsLock);
            out << (g_problems.size() == before ? "ok    " : "FAIL  ") << step.name << '\n';
            out.flush();
        }
    }

    qInstallMessageHandler(g_previousHandler);
    QMutexLocker lock(&g_problemsLock);
    // Also catches problems from loading, which came before the first step's count and so mark no
    // step as FAIL.
    if (g_problems.isEmpty()) {
        out << "self-test passed\n";
        return 0;
    }
    QTextStream err(stderr);
    err << "self-test failed: " << g_problems.size() << " QML error(s) or warning(s):\n";
    for (const QString& problem : std::as_const(g_problems))
        err << "  " << problem << '\n';
    return 1;
}
