// PRISLEV.TXT through the one buffer AktLevListPost: the 242-byte layout,
// the lines of one definition among the others, deleting a line by number.
#include "testutil.h"

#include "definitions/LevListPost.h"
#include "foundation/Globala.h"
#include "platform/db/Databas.h"

#include <gtest/gtest.h>

namespace {

// The value must fit its width: nothing here cuts a longer one, and it would push every later
// field of the record out of place.
QByteArray f(const QByteArray& värde, int bredd)
{
    return värde + QByteArray(bredd - värde.size(), ' ');
}

// name, supplier code, supplier number, main-supplier mark, reserve, CR LF.
QByteArray levRad(const QByteArray& def, const QByteArray& kod, const QByteArray& nr, const QByteArray& h)
{
    // The widths add up to 100 + 20 + 20 + 1 + 99 + 2 = 242 bytes, so the supplier code starts at
    // byte 100, the number at 120, the mark at 140 and the reserve at 141.
    return f(def, 100) + f(kod, 20) + f(nr, 20) + f(h, 1) + f("", 99) + "\r\n";
}

}  // namespace

TEST(LevListPost, LayoutOnDiskAndTheLinesOfOneDefinition)
{
    Arbetsmapp mapp;
    // The fill also overwrites the CR LF, so the line end must be set again after it. Blanks are
    // chosen because levRad pads the reserve with blanks, and no field set below covers the
    // reserve.
    AktLevListPost.bytes().fill(' ');
    AktLevListPost.sättRadSlut();
    AktLevListPost.sättFält(LevListPost::DefNamn, QStringLiteral("(EIO)"));
    AktLevListPost.sättFält(LevListPost::LevKod, QStringLiteral("AHL"));
    AktLevListPost.sättFält(LevListPost::LevNr, QStringLiteral("1001"));
    AktLevListPost.sättFält(LevListPost::HuvudLevKod, QStringLiteral("H"));
    EXPECT_EQ(LäggTillLevListPost(), 1);
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISLEV.TXT")), levRad("(EIO)", "AHL", "1001", "H"));

    mapp.skriv(QStringLiteral("PRISLEV.TXT"), levRad("(EIO)", "AHL", "1001", "H") + levRad("(RSK)", "AHL", "1002", "") +
                                                  levRad("(eio)", "SEL", "1003", "") +
                                                  levRad("(EIO)", "ONN", "1004", ""));
    QStringList eioKoder;
    LäsAllaLevListPoster([&](int, const Postbuffert& p) {
        if (p.fält(LevListPost::DefNamn) == QStringLiteral("(EIO)")) eioKoder << p.fält(LevListPost::LevKod);
    });
    EXPECT_EQ(eioKoder, (QStringList{"AHL", "ONN"}));  // "(eio)" is not "(EIO)"
}

TEST(LevListPost, DeletingALineByNumberMovesTheLaterLinesUp)
{
    Arbetsmapp mapp;
    // The supplier codes differ on every line, so the bytes left after the deletion show which
    // line went, even though three lines share the name "(EIO)".
    const QByteArray a = levRad("(EIO)", "A", "1", "H"), b = levRad("(RSK)", "B", "2", ""),
                     c = levRad("(EIO)", "C", "3", ""), d = levRad("(FINFO)", "D", "4", ""),
                     e = levRad("(EIO)", "E", "5", "");
    mapp.skriv(QStringLiteral("PRISLEV.TXT"), a + b + c + d + e);
    TaBortLevListPost(3);
    EXPECT_EQ(AntalLevListPoster(), 4);
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISLEV.TXT")), a + b + d + e);
    // Number 3 belonged to c; after the deletion the same number reads d.
    LäsLevListPost(3);
    EXPECT_EQ(AktLevListPost.fält(LevListPost::LevKod), QStringLiteral("D"));

    // The editor blanks the mark of a line in place.
    LäsLevListPost(1);
    AktLevListPost.sättFält(LevListPost::HuvudLevKod, QString());
    SkrivLevListPost(1);
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISLEV.TXT")), levRad("(EIO)", "A", "1", "") + b + d + e);
}
