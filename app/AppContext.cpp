/*
 * Builds the app's long-lived objects in dependency order and hands them to QML: the state is
 * built on the store and the launch sequence on that state. load() then gives state and launch
 * sequence to the root component and reports whether a window came up.
 */
#include "AppContext.h"

#include <QtQml/QQmlExtensionPlugin>

// The modules are linked statically, so their plugins must be imported here for QML to find them.
Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StatePlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_MediaPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_WaitlistPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ResourcesPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StorePlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_AppPlugin)

AppContext::AppContext(const QStringList& arguments, std::unique_ptr<PreferencesStore> store, Scheduler& scheduler)
    : m_store(store ? std::move(store) : std::make_unique<SettingsPreferencesStore>())
    , m_state(std::make_unique<CartState>(*m_store, arguments, scheduler))
    , m_launch(std::make_unique<LaunchSequence>(*m_state, arguments, scheduler))
{
    // The app owns these; QML only borrows them.
    QQmlEngine::setObjectOwnership(m_state.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_launch.get(), QQmlEngine::CppOwnership);
    // The QML modules are compiled in under qrc:/<URI>/; without this import path only
    // their C++ types would be found, not their QML files.
    m_engine.addImportPath(QStringLiteral("qrc:/"));
}

AppContext::~AppContext() = default;

bool AppContext::load()
{
    // Must come before load(): initial properties are applied while the root object is being
    // created.
    m_engine.setInitialProperties({
        {QStringLiteral("cartState"), QVariant::fromValue(m_state.get())},
        {QStringLiteral("launch"), QVariant::fromValue(m_launch.get())},
    });
    m_engine.load(QUrl(QStringLiteral("qrc:/Kestvane/App/Main.qml")));
    return window() != nullptr;
}

QQuickWindow* AppContext::window() const
{
    // Empty after a failed load; a root that is not a QQuickWindow also gives null, through the
    // cast.
    const QList<QObject*> roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}
