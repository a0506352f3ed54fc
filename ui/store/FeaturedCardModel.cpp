/*
 * Holds the product shown on a card and the colourway picked for it, and leaves the derived values
 * to StoreRules. Both ways of altering that state run through change(), so viewerChanged goes out
 * before the signals for the product or the index.
 */
#include "FeaturedCardModel.h"

#include "StoreRules.h"

void FeaturedCardModel::setProduct(const Product& product)
{
    if (m_hasProduct && product == m_product)
        return;
    m_hasProduct = true;
    change([&] {
        m_product = product;
        m_selectedVariantIndex = 0;
    });
    emit productChanged();
    // Sent even if the index was already 0, because the active colour's properties notify through
    // this signal and depend on the product too.
    emit selectedVariantIndexChanged();
}

void FeaturedCardModel::setProductValue(const QVariant& value)
{
    if (const auto product = productFromValue(value))
        setProduct(*product);
}

bool FeaturedCardModel::hasActiveVariant() const
{
    return StoreRules::activeVariant(m_product, m_selectedVariantIndex).has_value();
}

QString FeaturedCardModel::activeColorName() const
{
    return StoreRules::activeColorName(m_product, m_selectedVariantIndex);
}

QString FeaturedCardModel::viewerTextureName() const
{
    return StoreRules::featuredViewerTexture(m_product, m_selectedVariantIndex);
}

QString FeaturedCardModel::viewerIdentity() const
{
    return StoreRules::featuredViewerIdentity(m_product, m_selectedVariantIndex);
}

void FeaturedCardModel::chooseColorway(int index)
{
    if (index == m_selectedVariantIndex)
        return;
    change([&] { m_selectedVariantIndex = index; });
    emit selectedVariantIndexChanged();
}

void FeaturedCardModel::change(const std::function<void()>& action)
{
    // Read while the old state is still in place. Two colourways may share a texture yet differ in
    // name, and either difference counts.
    const auto before = std::pair(viewerIdentity(), viewerTextureName());
    action();
    if (before != std::pair(viewerIdentity(), viewerTextureName()))
        emit viewerChanged();
}
