// The two confirmation windows of a run carry the fading line along the
// lower edge of their band (read from a screenshot at a few points).
#include "foundation/uc_bild.h"
#include "import/PrisUtFa.h"
#include "import/PrisUtfo.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(Bekräftelsefönster, BothWindowsShowTheFadingLineUnderTheBand)
{
    PrisUtfö utfö;
    PrisUtFa utfa;
    for (QWidget* f : {static_cast<QWidget*>(&utfö), static_cast<QWidget*>(&utfa)}) {
        SCOPED_TRACE(f->metaObject()->className());
        f->show();
        const auto* band = f->findChild<QLabel*>(QStringLiteral("LblBakgrund"));
        const auto* linje = f->findChild<UCFadeLine*>(QStringLiteral("UCFadeLine1"));
        ASSERT_TRUE(band && linje);
        EXPECT_EQ(linje->width(), f->width());
        EXPECT_EQ(linje->geometry().bottom(), band->geometry().bottom());
        VäntaFadeLinjeIBild(*f);
    }
}
