#pragma once
// Screenshots of the program's drawn controls, read at a few points.
#include "foundation/UCFadeLine.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstdlib>

// True when the two colours differ by at most `tolerans` in every part.
inline bool nära(const QColor& a, const QColor& b, int tolerans = 3)
{
    return std::abs(a.red() - b.red()) <= tolerans && std::abs(a.green() - b.green()) <= tolerans &&
           std::abs(a.blue() - b.blue()) <= tolerans;
}

// The fading line named `namn` in the form's screenshot: its top line, the
// light blue of the tile's middle and its bottom line where they belong.
inline void VäntaFadeLinjeIBild(QWidget& form, const char* namn = "UCFadeLine1")
{
    auto* linje = form.findChild<UCFadeLine*>(QString::fromUtf8(namn));
    ASSERT_TRUE(linje) << namn;
    const QImage bild = form.grab().toImage();
    const QPoint o = linje->mapTo(&form, QPoint(0, 0));
    ASSERT_GE(linje->height(), 3);
    ASSERT_GE(linje->width(), 136);
    const QColor linjefärg(153, 180, 209);
    EXPECT_TRUE(nära(bild.pixelColor(o + QPoint(20, 0)), linjefärg)) << bild.pixelColor(o + QPoint(20, 0)).name().toStdString();
    EXPECT_TRUE(nära(bild.pixelColor(o + QPoint(20, linje->height() - 1)), linjefärg));
    EXPECT_TRUE(nära(bild.pixelColor(o + QPoint(135, 1)), QColor(128, 182, 227)))
        << bild.pixelColor(o + QPoint(135, 1)).name().toStdString();
    EXPECT_TRUE(nära(bild.pixelColor(o + QPoint(0, 1)), QColor(254, 255, 255)));
}
