/*
 * Holds the app's observable state and pushes each change through a setter, which records the
 * current motion, writes the field to the store if it is a persisted one, and then signals.
 * Operations such as addToWaitlist edit a copy of the list and hand it to setCartItems inside
 * withAnimation, so saving and signalling stay in one place. The constructor restores state
 * through the same setters, and so writes what it loaded straight back. Toasts are cleared later
 * by a callback given to the scheduler.
 */
#include "CartState.h"

#include "ProductsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <limits>

namespace {

// These are keys of `motions`, which views read as `motions.<field>`, so they must equal the
// property names. The same goes for the literals passed to recordMotion in the setters.
const QString kCartItemsField = QStringLiteral("cartItems");
const QString kDrawerField = QStringLiteral("isDrawerOpen");
const QString kActiveScreenField = QStringLiteral("activeScreen");
const QString kToastField = QStringLiteral("toastMessage");

const Motion kDrawerSpring = Motion::spring(0.4, 0.85, 0);
const Motion kRemovalSpring = Motion::spring(0.5, 1.0, 0);
constexpr std::chrono::milliseconds kToastLifetime{2500};

QByteArray jsonString(const QString& text)
{
    // QJsonDocument escapes; strip the array brackets around the one element.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Reads a JSON integer; fractions and non-numbers are not integers. Values beyond the
// 64-bit range saturate.
std::optional<qint64> jsonInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // An integer held as such arrives as LongLong and keeps all its digits; going through a double
    // would round large values above 2^53.
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    const double d = value.toDouble();
    if (d != std::floor(d))
        return std::nullopt;
    // The limits lie just inside the 64-bit range (about 9.223e18), because casting a double
    // outside that range to qint64 is undefined.
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of `b` alone
    // tells which end was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

} // namespace

CartState::CartState(PreferencesStore& store, const QStringList& arguments, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_scheduler(scheduler)
{
    // Asks contains first so that a missing key means dark, while a stored false is kept.
    setDarkMode(m_store.contains(kIsDarkModeKey) ? m_store.boolValue(kIsDarkModeKey) : true);
    setAuthenticated(m_store.boolValue(kIsAuthenticatedKey));
    setCompletedOnboarding(m_store.boolValue(kHasCompletedOnboardingKey));
    if (arguments.contains(QStringLiteral("--catalog")))
        setActiveScreen(AppScreen::Catalog);
    setUserName(m_store.stringValue(kUserNameKey));
    setUserEmail(m_store.stringValue(kUserEmailKey));
    // Assigning persists the normalised list straight back.
    setCartItems(loadPersistedCart());
}

// ---- Fields -----------------------------------------------------------------------------

void CartState::setCartItems(QList<CartItem> items)
{
    // The motion is recorded before the change signal, here and in the other setters, so a view
    // reacting to the signal already finds the right duration and easing. Unlike them, this setter
    // has no equality check: each call saves and signals.
    recordMotion(kCartItemsField);
    m_cartItems = std::move(items);
    persistCart(m_cartItems);
    emit cartItemsChanged();
}

void CartState::setDrawerOpen(bool open)
{
    recordMotion(kDrawerField);
    // The motion above is recorded even when the value stays the same; only the change signal is
    // held back.
    if (m_isDrawerOpen == open)
        return;
    m_isDrawerOpen = open;
    emit isDrawerOpenChanged();
}

void CartState::setActiveScreen(AppScreen screen)
{
    recordMotion(kActiveScreenField);
    if (m_activeScreen == screen)
        return;
    m_activeScreen = screen;
    emit activeScreenChanged();
}

void CartState::setAuthPresented(bool presented)
{
    recordMotion(QStringLiteral("isAuthPresented"));
    if (m_isAuthPresented == presented)
        return;
    m_isAuthPresented = presented;
    emit isAuthPresentedChanged();
}

void CartState::setAuthenticated(bool authenticated)
{
    recordMotion(QStringLiteral("isAuthenticated"));
    // Written before the equality check, so that assigning an unchanged value still reaches the
    // store. At startup this also stores the defaults for missing keys.
    m_store.setBool(kIsAuthenticatedKey, authenticated);
    if (m_isAuthenticated == authenticated)
        return;
    m_isAuthenticated = authenticated;
    emit isAuthenticatedChanged();
}

void CartState::setCompletedOnboarding(bool completed)
{
    recordMotion(QStringLiteral("hasCompletedOnboarding"));
    m_store.setBool(kHasCompletedOnboardingKey, completed);
    if (m_hasCompletedOnboarding == completed)
        return;
    m_hasCompletedOnboarding = completed;
    emit hasCompletedOnboardingChanged();
}

void CartState::setDarkMode(bool dark)
{
    recordMotion(QStringLiteral("isDarkMode"));
    m_store.setBool(kIsDarkModeKey, dark);
    if (m_isDarkMode == dark)
        return;
    m_isDarkMode = dark;
    emit isDarkModeChanged();
}

void CartState::setSelectedProduct(std::optional<Product> product)
{
    recordMotion(QStringLiteral("selectedProduct"));
    // Has to be worked out before the move below, which empties `product` and overwrites the old
    // selection.
    const bool same = product.has_value() == m_selectedProduct.has_value() && (!product || *product == *m_selectedProduct);
    m_selectedProduct = std::move(product);
    if (!same)
        emit selectedProductChanged();
}

void CartState::setToastMessage(std::optional<QString> message)
{
    recordMotion(kToastField);
    // No toast and an empty text are different values here, so going from one to the other
    // signals.
    if (m_toastMessage == message)
        return;
    m_toastMessage = std::move(message);
    emit toastMessageChanged();
}

void CartState::setCheckoutSuccessPresented(bool presented)
{
    recordMotion(QStringLiteral("isCheckoutSuccessPresented"));
    if (m_isCheckoutSuccessPresented == presented)
        return;
    m_isCheckoutSuccessPresented = presented;
    emit isCheckoutSuccessPresentedChanged();
}

void CartState::setUserName(const QString& name)
{
    recordMotion(QStringLiteral("userName"));
    m_store.setString(kUserNameKey, name);
    if (m_userName == name)
        return;
    m_userName = name;
    emit userNameChanged();
}

void CartState::setUserEmail(const QString& email)
{
    recordMotion(QStringLiteral("userEmail"));
    m_store.setString(kUserEmailKey, email);
    if (m_userEmail == email)
        return;
    m_userEmail = email;
    emit userEmailChanged();
}

// ---- Derived values ---------------------------------------------------------------------

qint64 CartState::cartCount() const
{
    qint64 count = 0;
    // setCartItems accepts quantities as given, so the sum saturates instead of overflowing.
    for (const CartItem& item : m_cartItems)
        count = saturatingAdd(count, item.quantity);
    return count;
}

double CartState::cartTotal() const
{
    double total = 0;
    for (const CartItem& item : m_cartItems)
        total += item.product().price() * double(item.quantity);
    return total;
}

QString CartState::formattedTotal() const
{
    return formatDollars(cartTotal());
}

// ---- Operations -------------------------------------------------------------------------

void CartState::toggleDrawer()
{
    withAnimation(kDrawerSpring, [this] { setDrawerOpen(!m_isDrawerOpen); });
}

void CartState::closeDrawer()
{
    // Without this return, closing a closed drawer would still replace the motion recorded for it.
    if (!m_isDrawerOpen)
        return;
    withAnimation(kDrawerSpring, [this] { setDrawerOpen(false); });
}

void CartState::addToWaitlist(const Product& product, const QString& size)
{
    QList<CartItem> items = m_cartItems;
    auto match = std::find_if(items.begin(), items.end(), [&](const CartItem& item) {
        // An alert is identified by product name and size together: the same product in M and in L
        // makes two entries.
        return item.product().name() == product.name() && item.selectedSize == size;
    });
    if (match != items.end()) {
        // At the cap, 999,999,999 + 1 is brought back to 999,999,999.
        match->quantity = std::min(kMaxQuantity, saturatingAdd(match->quantity, 1));
    } else {
        items.append(CartItem(product, size, 1));
    }
    // Setting none explicitly keeps a surrounding withAnimation from animating this change.
    withAnimation(Motion::none(), [&] { setCartItems(std::move(items)); });
    showToast(QStringLiteral("SAVED ") + product.name() + QStringLiteral(" (") + size +
              QStringLiteral(") FOR DROP ALERT"));
}

void CartState::addToWaitlist(const QVariant& product, const QString& size)
{
    // A value that yields no product is ignored, with no toast.
    if (const auto record = productFromValue(product))
        addToWaitlist(*record, size);
}

void CartState::removeFromCart(const QUuid& id)
{
    QList<CartItem> items = m_cartItems;
    // An unknown id removes nothing, yet the list is still saved and signalled.
    items.removeIf([&](const CartItem& item) { return item.id() == id; });
    withAnimation(kRemovalSpring, [&] { setCartItems(std::move(items)); });
}

void CartState::updateQuantity(const QUuid& id, qint64 delta)
{
    auto match = std::find_if(m_cartItems.cbegin(), m_cartItems.cend(),
                              [&](const CartItem& item) { return item.id() == id; });
    if (match == m_cartItems.cend())
        return;
    // With a quantity of 2, a delta of -1 leaves 1, while -2 gives 0 and removes the alert.
    // Saturating keeps an extreme delta from wrapping round to the other sign.
    const qint64 n = saturatingAdd(match->quantity, delta);
    if (n < 1) {
        removeFromCart(id);
        return;
    }
    QList<CartItem> items = m_cartItems;
    // `match` points into m_cartItems, so its position is carried over to the copy as an index.
    items[match - m_cartItems.cbegin()].quantity = std::min(n, kMaxQuantity);
    withAnimation(Motion::none(), [&] { setCartItems(std::move(items)); });
}

void CartState::clearCart()
{
    // Sets no motion of its own, so a caller's withAnimation applies.
    setCartItems({});
}

void CartState::showToast(const QString& message)
{
    withAnimation(Motion::easeOut(0.25), [&] { setToastMessage(message); });
    // The callback runs outside this call, so it holds its own copy of the message and sets its
    // own motion.
    m_scheduler.after(kToastLifetime, this, [this, message] {
        withAnimation(Motion::easeIn(0.25), [&] {
            // Leaves a newer toast with another text alone: if B replaces A after 1 s, A's
            // callback at 2.5 s finds B and does nothing.
            if (m_toastMessage == message)
                setToastMessage(std::nullopt);
        });
    });
}

// ---- Motion -----------------------------------------------------------------------------

void CartState::withAnimation(const Motion& motion, const std::function<void()>& action)
{
    // Saving the outer motion lets calls nest: an inner one applies to its own changes, then the
    // outer one resumes. Only changes made before `action` returns are covered.
    const Motion outer = m_currentMotion;
    m_currentMotion = motion;
    action();
    m_currentMotion = outer;
}

void CartState::withAnimation(const Motion& motion, const QJSValue& action)
{
    withAnimation(motion, [&] {
        QJSValue callable = action;
        if (callable.isCallable())
            callable.call();
    });
}

void CartState::recordMotion(const QString& field)
{
    auto it = m_motions.find(field);
    // Repeating the same motion signals nothing. The first record for a field is always inserted,
    // even when it is none.
    if (it != m_motions.end() && *it == m_currentMotion)
        return;
    m_motions.insert(field, m_currentMotion);
    emit motionsChanged();
}

QVariantMap CartState::motions() const
{
    // Holds only fields assigned at least once; a drawer never touched has no entry, whereas
    // motionOf gives a default Motion for it.
    QVariantMap map;
    for (auto it = m_motions.cbegin(); it != m_motions.cend(); ++it)
        map.insert(it.key(), QVariant::fromValue(it.value()));
    return map;
}

// ---- QML faces --------------------------------------------------------------------------

QVariantList CartState::cartItemList() const
{
    QVariantList list;
    for (const CartItem& item : m_cartItems)
        list.append(QVariant::fromValue(item));
    return list;
}

QVariant CartState::selectedProductValue() const
{
    return m_selectedProduct ? QVariant::fromValue(*m_selectedProduct) : QVariant();
}

void CartState::setSelectedProductValue(const QVariant& value)
{
    // A value that yields no product clears the selection.
    setSelectedProduct(productFromValue(value));
}

QVariant CartState::toastMessageValue() const
{
    return m_toastMessage ? QVariant(*m_toastMessage) : QVariant();
}

// ---- Persistence ------------------------------------------------------------------------

void CartState::persistCart(const QList<CartItem>& items)
{
    // Members in the stored order: productName, selectedSize, quantity.
    QByteArray json = "[";
    // Built by hand because QJsonObject sorts its keys, which would put quantity before
    // selectedSize. One alert gives [{"productName":"A","selectedSize":"M","quantity":2}]; item
    // ids are not written.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CartItem& item = items[i];
        if (i > 0)
            json += ',';
        json += "{\"productName\":" + jsonString(item.product().name()) +
                ",\"selectedSize\":" + jsonString(item.selectedSize) +
                ",\"quantity\":" + QByteArray::number(item.quantity) + '}';
    }
    json += ']';
    m_store.setData(kCartItemsKey, json);
}

QList<CartItem> CartState::loadPersistedCart() const
{
    // Loading takes two passes. The first checks shape, and one malformed element discards the
    // whole list; the second drops single entries that are well formed but unusable. As the
    // constructor saves the result, whatever is dropped here also leaves the store.
    const std::optional<QByteArray> data = m_store.dataValue(kCartItemsKey);
    if (!data)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};

    struct Stored {
        QString productName;
        QString selectedSize;
        qint64 quantity;
    };
    QList<Stored> stored;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            return {};
        const QJsonObject object = element.toObject();
        const QJsonValue name = object.value(QLatin1String("productName"));
        const QJsonValue size = object.value(QLatin1String("selectedSize"));
        const std::optional<qint64> quantity = jsonInteger(object.value(QLatin1String("quantity")));
        if (!name.isString() || !size.isString() || !quantity)
            return {};
        stored.append({name.toString(), size.toString(), *quantity});
    }

    QList<CartItem> items;
    for (const Stored& entry : stored) {
        // Only the app writes this list and it never writes less than 1; anything else is damage.
        if (entry.quantity < 1)
            continue;
        // Only the name was stored, so the other product details come from ProductsData at each
        // start, and a name it no longer knows drops the alert.
        const std::optional<Product> product = ProductsData::productNamed(entry.productName);
        if (!product)
            continue;
        // A stored 1e30 has already saturated in jsonInteger and ends here as 999,999,999.
        items.append(CartItem(*product, entry.selectedSize, std::min(entry.quantity, kMaxQuantity)));
    }
    return items;
}
