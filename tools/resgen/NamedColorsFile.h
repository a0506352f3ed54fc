#pragma once

#include <QByteArray>

// The app's named colours for dark and light mode, as the JSON the app reads.
QByteArray namedColorsJson();
