#pragma once
// Mask positions for the mask import tests: source value, target code and the
// two option codes (write mode, role).

#include "definitions/MaskPosPost.h"

#include <QChar>
#include <cstdint>

inline Maskposition pos(int källa, int mål, QChar kod1 = u'U', QChar kod2 = u'I')
{
    Maskposition p;
    p.källNr = int16_t(källa);
    p.målNr = int16_t(mål);
    p.kod1 = kod1;
    p.kod2 = kod2;
    return p;
}
