/*
 * Keeps the size, colourway and design chosen for one product and derives names and texture from
 * them through StoreRules on each read. Every change of choice, including the reset for a new
 * product, passes through changeChoices(), which compares the state before and after to decide
 * which signals to send.
 */
#include "ProductDetailModel.h"

#include "StoreRules.h"

void ProductDetailModel::setProduct(const Product& product)
{
    if (m_hasProduct && product == m_product)
        return;
    m_hasProduct = true;
    changeChoices([&] {
        m_product = product;
        m_selectedSize = StoreRules::kDefaultSize;
        m_selectedVariantIndex = 0;
        m_selectedDesignIndex = 0;
    });
    emit productChanged();
    // The design name and active colour depend on the product as well, yet notify through
    // choicesChanged, so it must go out even when all choices were already at their defaults.
    emit choicesChanged();
}

void ProductDetailModel::setProductValue(const QVariant& value)
{
    if (const auto product = productFromValue(value))
        setProduct(*product);
}

void ProductDetailModel::setCartState(CartState* state)
{
    if (m_cartState == state)
        return;
    m_cartState = state;
    emit cartStateChanged();
}

QSizeF ProductDetailModel::sheetContentSize(const QSizeF& available)
{
    // Raises each side to the minimum, then cuts it to the maximum: 400 x 1000 becomes 460 x 1000,
    // then 460 x 920.
    return available.expandedTo(minimumSheetSize()).boundedTo(maximumSheetSize());
}

QStringList ProductDetailModel::sizes() const
{
    return StoreRules::detailSizes();
}

QStringList ProductDetailModel::designVariants() const
{
    return StoreRules::designVariants(m_product);
}

QString ProductDetailModel::selectedDesignName() const
{
    // value() gives an empty string for an index outside the list, such as 3 for a product with
    // three designs.
    return designVariants().value(m_selectedDesignIndex);
}

bool ProductDetailModel::hasActiveVariant() const
{
    return StoreRules::activeVariant(m_product, m_selectedVariantIndex).has_value();
}

QString ProductDetailModel::activeColorName() const
{
    return StoreRules::activeColorName(m_product, m_selectedVariantIndex);
}

QString ProductDetailModel::resolved3DTexture() const
{
    return StoreRules::resolved3DTexture(m_product, m_selectedVariantIndex, m_selectedDesignIndex);
}

void ProductDetailModel::chooseDesign(int index)
{
    changeChoices([&] { m_selectedDesignIndex = index; });
}

void ProductDetailModel::chooseColorway(int index)
{
    changeChoices([&] { m_selectedVariantIndex = index; });
}

void ProductDetailModel::chooseSize(const QString& size)
{
    changeChoices([&] { m_selectedSize = size; });
}

void ProductDetailModel::notifyOnDrop()
{
    // With no cart state or no product set, nothing is saved and the sheet is not dismissed.
    if (!m_cartState || !m_hasProduct)
        return;
    m_cartState->addToWaitlist(m_product, m_selectedSize);
    close();
}

void ProductDetailModel::close()
{
    if (m_cartState)
        m_cartState->setSelectedProduct(std::nullopt);
}

void ProductDetailModel::changeChoices(const std::function<void()>& change)
{
    // Taken before the change, since the texture is derived from members that the change
    // overwrites.
    const QString texture = resolved3DTexture();
    const auto before = std::tuple(m_selectedSize, m_selectedVariantIndex, m_selectedDesignIndex);
    change();
    if (before != std::tuple(m_selectedSize, m_selectedVariantIndex, m_selectedDesignIndex))
        emit choicesChanged();
    // The viewer reacts to a new name only, so a choice that keeps the texture reloads nothing.
    if (texture != resolved3DTexture())
        emit resolved3DTextureChanged();
}
