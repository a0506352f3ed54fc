#include "Palette.h"

void Palette::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

QColor Palette::inkAt(double opacity) const
{
    QColor c = ink();
    c.setAlphaF(float(opacity));
    return c;
}

QColor Palette::paperAt(double opacity) const
{
    QColor c = paper();
    c.setAlphaF(float(opacity));
    return c;
}
