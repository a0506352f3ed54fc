#pragma once

#include <QDir>
#include <QString>
#include <QTextStream>

// The pictures made with the garment renderer (the viewer's offscreen renderer): product
// images, the hero image, the turntable videos and the contact sheet. Needs an X server.
struct RenderJobs {
    bool productImages = false;
    bool videos = false;
    QString contactSheet; // empty: none
    QString designSheet;  // every tee and hoodie design and colour; empty: none
    // A turnaround strip (eight views round the garment) of one product, for review.
    QString turnaroundImageName;
    QString turnaroundTexture; // empty: the product's own
    QString turnaroundPath;
};

bool runRenders(const RenderJobs& jobs, const QDir& files, QTextStream& log);
