/*
 * Stores the dark-mode flag and signals only when it really changes.
 */
#include "Palette.h"

void Palette::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

