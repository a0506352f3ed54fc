#pragma once

#include "CartState.h"
#include "PreferencesStore.h"
#include "Scheduler.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The storefront screens in a window of their own, with a CartState on a memory store and a
// clock that moves only when told to.
class StoreHarness {
public:
    explicit StoreHarness(const QString& screen, bool dark = true)
    {
        store.setBool(CartState::kIsDarkModeKey, dark);
        state = std::make_unique<CartState>(store, QStringList{}, scheduler);
        // Modules with QML files of their own are found through their qmldir in the resources.
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("cartState"), QVariant::fromValue(state.get())},
                                     {QStringLiteral("screen"), screen}});
        engine.load(QUrl(QStringLiteral("qrc:/harness/StoreHarness.qml")));
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window)
            qFatal("The storefront harness did not load");
    }

    // The first item of that name in the window's item tree (delegates included).
    QQuickItem* find(const QString& objectName) const
    {
        const QList<QQuickItem*> all = itemsNamed(window ? window->contentItem() : nullptr, objectName);
        return all.isEmpty() ? nullptr : all.first();
    }

    // Every visible item of that name.
    QList<QQuickItem*> findVisible(const QString& objectName) const
    {
        QList<QQuickItem*> result;
        for (QQuickItem* item : itemsNamed(window ? window->contentItem() : nullptr, objectName)) {
            if (item->isVisible())
                result.append(item);
        }
        return result;
    }

    static QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& objectName)
    {
        QList<QQuickItem*> result;
        if (!root)
            return result;
        if (root->objectName() == objectName)
            result.append(root);
        for (QQuickItem* child : root->childItems())
            result.append(itemsNamed(child, objectName));
        return result;
    }

    // A left click at the centre of `item`; false when there is no item.
    [[nodiscard]] bool click(QQuickItem* item) const
    {
        if (!item)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    // Scrolls a list view so that its entry `index` is wholly in sight.
    void bringIntoView(const QString& listName, int index) const
    {
        if (QQuickItem* list = find(listName))
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2 /* Contain */));
    }

    MemoryPreferencesStore store;
    ManualScheduler scheduler;
    std::unique_ptr<CartState> state;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};
