// bench-geometry: how long the garment engine takes to build each product's scene, with
// and without texture loading, and with the decoded-image cache off and on.
// Usage: bench-geometry [--iterations N] [--resources DIR]

#include "GarmentEngine.h"
#include "ProductsData.h"
#include "ResourceLocator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Kestvane3DGeometryEngine;

namespace {

// Median wall time of `run` in milliseconds over `iterations` runs.
double medianMs(int iterations, const std::function<void()>& run)
{
    // Building the list is kept outside the timed span; the timer is read before push_back stores
    // its value.
    std::vector<double> times;
    for (int i = 0; i < iterations; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // An even count takes the upper of the two middle values: 4 runs give index 2, the third
    // smallest. There must be at least one run, or the index would lie outside an empty vector;
    // main() sees to that.
    return times[times.size() / 2];
}

// Keeps the optimiser from dropping a scene nobody looks at.
std::size_t vertexTotal(const scene::Scene& s)
{
    // The tessellation happens inside the timed call, so the "+tessel." column carries its cost on
    // top of building the scene.
    std::size_t total = 0;
    s.root.visit([&](const scene::Node& node) {
        if (node.geometry)
            total += scene::tessellate(*node.geometry).positions.size();
    });
    return total;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption iterationsOption("iterations", "Runs per measurement (median taken).", "N", "9");
    const QCommandLineOption resourcesOption("resources", "Folder of loose texture files.", "DIR",
                                             ResourceLocator::defaultLooseDirectory());
    parser.addOptions({iterationsOption, resourcesOption});
    parser.process(app);
    // toInt() gives 0 for text that is not a number, so such text, zero and negative values all
    // become one run.
    const int iterations = std::max(1, parser.value(iterationsOption).toInt());

    const ResourceLocator textured(parser.value(resourcesOption));
    // A newly made folder with no texture files in it. It must outlive the measurements, since
    // QTemporaryDir removes its folder when destroyed.
    QTemporaryDir empty;
    const ResourceLocator untextured(empty.path(), QString());

    std::printf("resources: %s, median of %d runs, times in ms per scene\n",
                qPrintable(textured.looseDirectory()), iterations);
    std::printf("%-34s %-10s %9s %9s %10s %10s %9s\n", "product", "type", "no tex", "+tessel.", "tex cold",
                "tex cached", "uncached");

    double sums[5] = {};
    // Its value has no meaning of its own; printing it at the end means the result of each run is
    // used.
    std::size_t checksum = 0;
    for (const Product& product : ProductsData::sampleProducts()) {
        const double plain = medianMs(iterations, [&] { checksum += createScene(product, std::nullopt, untextured)->root.children().size(); });
        const double withTessellation =
            medianMs(iterations, [&] { checksum += vertexTotal(*createScene(product, std::nullopt, untextured)); });

        // Cold: every run starts with an empty cache, as the first viewer of a product does.
        const double cold = medianMs(iterations, [&] {
            // Clearing happens within the timed run, so its cost is part of the cold figure.
            TextureImageCache::clear();
            checksum += createScene(product, std::nullopt, textured)->root.children().size();
        });
        TextureImageCache::clear();
        // An untimed build fills the cache, so that no cached run has to pay for the first
        // decoding.
        createScene(product, std::nullopt, textured);
        const double cached = medianMs(iterations, [&] { checksum += createScene(product, std::nullopt, textured)->root.children().size(); });

        // The switch outlasts this product, so it must be turned on again below, or the next
        // product's cold and cached columns would be measured without a cache.
        TextureImageCache::setEnabled(false);
        const double uncached = medianMs(iterations, [&] { checksum += createScene(product, std::nullopt, textured)->root.children().size(); });
        TextureImageCache::setEnabled(true);

        std::printf("%-34s %-10s %9.3f %9.3f %10.2f %10.3f %9.2f\n", qPrintable(product.name()),
                    qPrintable(garmentTypeName(garmentType(product))), plain, withTessellation, cold, cached, uncached);
        // Same order as the printed columns, which the summary line relies on.
        const double row[5] = {plain, withTessellation, cold, cached, uncached};
        for (int i = 0; i < 5; ++i)
            sums[i] += row[i];
    }
    // The last line averages the medians of the products, so each product weighs the same.
    const double n = double(ProductsData::sampleProducts().size());
    std::printf("%-34s %-10s %9.3f %9.3f %10.2f %10.3f %9.2f\n", "mean per scene", "", sums[0] / n, sums[1] / n,
                sums[2] / n, sums[3] / n, sums[4] / n);
    std::printf("(checksum %zu)\n", checksum);
    return 0;
}
