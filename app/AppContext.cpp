#include "AppContext.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StatePlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_AppPlugin)

AppContext::AppContext(const QStringList& arguments, std::unique_ptr<PreferencesStore> store)
    : m_store(store ? std::move(store) : std::make_unique<SettingsPreferencesStore>())
    , m_state(std::make_unique<CartState>(*m_store, arguments))
{
}

AppContext::~AppContext() = default;

bool AppContext::load()
{
    m_engine.setInitialProperties({{QStringLiteral("cartState"), QVariant::fromValue(m_state.get())}});
    m_engine.load(QUrl(QStringLiteral("qrc:/Kestvane/App/Main.qml")));
    return !m_engine.rootObjects().isEmpty();
}
