#pragma once

#include "Motion.h"
#include "PreferencesStore.h"
#include "Product.h"
#include "Scheduler.h"

#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The one observable state object of the app: saved drop alerts, navigation, profile and
// flags, and the toast. Screens read its properties and change it through its setters and
// operations; the flags, profile and alerts are written to the preferences store on every
// assignment.
//
// Every change records the Motion it was made under (none unless inside withAnimation), so a
// view can animate that change the way the action that made it asked for: bind an
// animation's duration and easing to `motions.<field>`.
class CartState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app creates the one CartState")

    Q_PROPERTY(QVariantList cartItems READ cartItemList NOTIFY cartItemsChanged)
    Q_PROPERTY(bool isDrawerOpen READ isDrawerOpen WRITE setDrawerOpen NOTIFY isDrawerOpenChanged)
    Q_PROPERTY(AppScreens::AppScreen activeScreen READ activeScreen WRITE setActiveScreen NOTIFY activeScreenChanged)
    Q_PROPERTY(bool isAuthPresented READ isAuthPresented WRITE setAuthPresented NOTIFY isAuthPresentedChanged)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated WRITE setAuthenticated NOTIFY isAuthenticatedChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setCompletedOnboarding NOTIFY
                   hasCompletedOnboardingChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode WRITE setDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QVariant selectedProduct READ selectedProductValue WRITE setSelectedProductValue NOTIFY
                   selectedProductChanged)
    Q_PROPERTY(QVariant toastMessage READ toastMessageValue NOTIFY toastMessageChanged)
    Q_PROPERTY(bool isCheckoutSuccessPresented READ isCheckoutSuccessPresented WRITE setCheckoutSuccessPresented
                   NOTIFY isCheckoutSuccessPresentedChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString userEmail READ userEmail WRITE setUserEmail NOTIFY userEmailChanged)

    Q_PROPERTY(qint64 cartCount READ cartCount NOTIFY cartItemsChanged)
    Q_PROPERTY(double cartTotal READ cartTotal NOTIFY cartItemsChanged)
    Q_PROPERTY(QString formattedTotal READ formattedTotal NOTIFY cartItemsChanged)

    Q_PROPERTY(QVariantMap motions READ motions NOTIFY motionsChanged)

public:
    // Preference keys.
    static inline const QString kIsAuthenticatedKey = QStringLiteral("kestvane.isAuthenticated");
    static inline const QString kHasCompletedOnboardingKey = QStringLiteral("kestvane.hasCompletedOnboarding");
    static inline const QString kIsDarkModeKey = QStringLiteral("kestvane.isDarkMode");
    static inline const QString kUserNameKey = QStringLiteral("kestvane.userName");
    static inline const QString kUserEmailKey = QStringLiteral("kestvane.userEmail");
    static inline const QString kCartItemsKey = QStringLiteral("kestvane.cartItems");

    // The largest quantity one alert holds. Saving again at the cap keeps it there, and
    // larger stored values are brought down to it, so counts and totals stay well defined.
    static constexpr qint64 kMaxQuantity = 999'999'999;

    CartState(PreferencesStore& store, const QStringList& arguments, Scheduler& scheduler = Scheduler::system(),
              QObject* parent = nullptr);

    // Fields
    const QList<CartItem>& cartItems() const { return m_cartItems; }
    void setCartItems(QList<CartItem> items);
    bool isDrawerOpen() const { return m_isDrawerOpen; }
    void setDrawerOpen(bool open);
    AppScreen activeScreen() const { return m_activeScreen; }
    void setActiveScreen(AppScreen screen);
    bool isAuthPresented() const { return m_isAuthPresented; }
    void setAuthPresented(bool presented);
    bool isAuthenticated() const { return m_isAuthenticated; }
    void setAuthenticated(bool authenticated);
    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    void setCompletedOnboarding(bool completed);
    bool isDarkMode() const { return m_isDarkMode; }
    void setDarkMode(bool dark);
    const std::optional<Product>& selectedProduct() const { return m_selectedProduct; }
    void setSelectedProduct(std::optional<Product> product);
    const std::optional<QString>& toastMessage() const { return m_toastMessage; }
    void setToastMessage(std::optional<QString> message);
    bool isCheckoutSuccessPresented() const { return m_isCheckoutSuccessPresented; }
    void setCheckoutSuccessPresented(bool presented);
    QString userName() const { return m_userName; }
    void setUserName(const QString& name);
    QString userEmail() const { return m_userEmail; }
    void setUserEmail(const QString& email);

    // Derived values
    qint64 cartCount() const;
    double cartTotal() const;
    QString formattedTotal() const;

    // Operations
    Q_INVOKABLE void toggleDrawer();
    Q_INVOKABLE void closeDrawer();
    void addToWaitlist(const Product& product, const QString& size = QStringLiteral("M"));
    void addToCart(const Product& product, const QString& size = QStringLiteral("M"))
    {
        addToWaitlist(product, size);
    }
    void removeFromCart(const QUuid& id);
    void updateQuantity(const QUuid& id, qint64 delta);
    Q_INVOKABLE void clearCart();
    Q_INVOKABLE void showToast(const QString& message);

    // The same operations for QML, which holds products as values and ids as strings.
    Q_INVOKABLE void addToWaitlist(const QVariant& product, const QString& size = QStringLiteral("M"));
    Q_INVOKABLE void addToCart(const QVariant& product, const QString& size = QStringLiteral("M"))
    {
        addToWaitlist(product, size);
    }
    Q_INVOKABLE void removeFromCart(const QString& id) { removeFromCart(QUuid::fromString(id)); }
    Q_INVOKABLE void updateQuantity(const QString& id, qint64 delta) { updateQuantity(QUuid::fromString(id), delta); }

    // Runs `action` with every change it makes recorded under `motion`.
    void withAnimation(const Motion& motion, const std::function<void()>& action);
    Q_INVOKABLE void withAnimation(const Motion& motion, const QJSValue& action);
    // The motion under which `field` last changed.
    Motion motionOf(const QString& field) const { return m_motions.value(field); }
    QVariantMap motions() const;

    // QML faces of the optional fields: undefined when absent.
    QVariantList cartItemList() const;
    QVariant selectedProductValue() const;
    void setSelectedProductValue(const QVariant& value);
    QVariant toastMessageValue() const;

signals:
    void cartItemsChanged();
    void isDrawerOpenChanged();
    void activeScreenChanged();
    void isAuthPresentedChanged();
    void isAuthenticatedChanged();
    void hasCompletedOnboardingChanged();
    void isDarkModeChanged();
    void selectedProductChanged();
    void toastMessageChanged();
    void isCheckoutSuccessPresentedChanged();
    void userNameChanged();
    void userEmailChanged();
    // Emitted before the change signal of the field whose motion changed.
    void motionsChanged();

private:
    void recordMotion(const QString& field);
    void persistCart(const QList<CartItem>& items);
    QList<CartItem> loadPersistedCart() const;

    PreferencesStore& m_store;
    Scheduler& m_scheduler;

    QList<CartItem> m_cartItems;
    bool m_isDrawerOpen = false;
    AppScreen m_activeScreen = AppScreen::Hero;
    bool m_isAuthPresented = false;
    bool m_isAuthenticated = false;
    bool m_hasCompletedOnboarding = false;
    bool m_isDarkMode = true;
    std::optional<Product> m_selectedProduct;
    std::optional<QString> m_toastMessage;
    bool m_isCheckoutSuccessPresented = false;
    QString m_userName;
    QString m_userEmail;

    Motion m_currentMotion;
    QHash<QString, Motion> m_motions;
};
