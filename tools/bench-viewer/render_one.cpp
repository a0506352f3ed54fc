// Scratch: renders one product to a PNG (development aid).
#include "OffscreenRender.h"
#include "ProductsData.h"
#include <QGuiApplication>
#include <cstdio>
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const auto products = ProductsData::sampleProducts();
    // The arguments are index, output path and yaw in that order, so a yaw can only be given after
    // a path. An index that isn't a number parses as 0, the first product.
    const int index = argc > 1 ? atoi(argv[1]) : 0;
    RenderOptions options;
    options.yaw = argc > 3 ? float(atof(argv[3])) : 0;
    QString error;
    const bool ok = renderProductToPng(products.at(index), options, QString::fromLocal8Bit(argc > 2 ? argv[2] : "/tmp/out.png"), &error);
    std::printf("%s %s\n", ok ? "ok" : "failed", qPrintable(error));
    return ok ? 0 : 1;
}
