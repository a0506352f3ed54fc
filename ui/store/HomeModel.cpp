#include "HomeModel.h"

#include "ProductsData.h"
#include "StoreRules.h"

QVariantList HomeModel::featuredProducts() const
{
    QVariantList list;
    for (const Product& product : StoreRules::homeFeaturedProducts(ProductsData::sampleProducts()))
        list.append(QVariant::fromValue(product));
    return list;
}
