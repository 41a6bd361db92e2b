// Cutting masked price-file records into source values in the three
// structures, in both character sets, and reading them from a file in blocks.
#include "testutil.h"

#include "import/MaskRad.h"
#include "import/MaskRadLasare.h"

#include <gtest/gtest.h>

namespace {

Maskposition slice(int från, int längd)
{
    Maskposition p;
    p.från = int16_t(från);
    p.längd = int16_t(längd);
    return p;
}

QStringList lista(const Källvärden& k) { return QStringList(k.värden.begin(), k.värden.end()); }

Maskinställningar mask(Filstruktur s, int n, bool oem = false)
{
    Maskinställningar m;
    m.struktur = s;
    m.dosAscii = oem;
    m.raderPerPost = int16_t(n);
    m.antalKolumner = int16_t(n);
    m.postlängd = int16_t(n);
    return m;
}

QVector<QStringList> läsAlla(Arbetsmapp& mapp, const QByteArray& innehåll, const Maskinställningar& m,
                             const QVector<Maskposition>& pos = {})
{
    mapp.skriv(QStringLiteral("pris.txt"), innehåll);
    MaskRadLäsare läsare(m, pos);
    EXPECT_TRUE(läsare.öppna(mapp.fil(QStringLiteral("pris.txt"))));
    QVector<QStringList> ut;
    Källvärden k;
    while (läsare.läsPost(k)) ut << lista(k);
    return ut;
}

}  // namespace

TEST(MaskRad, TabSeparatedLines)
{
    struct Fall {
        QByteArray rad;
        int kolumner;
        QStringList väntat;
    } fall[] = {
        {"a\tb", 4, {"a", "", "", "b"}},                        // the text after the last tab is the last column
        {"abc", 4, {"", "", "", "abc"}},                        // no tab: the whole line
        {"a\tb\tc\td\te", 4, {"a", "b", "c", "e"}},             // more tabs than columns
        {"a\tb\tc\td\te\tf\tg", 2, {"a", "g"}},
        {"a\t\tc\td", 4, {"a", "", "c", "d"}},
        {"", 3, {"", "", ""}},
        {"a\t", 2, {"a", ""}},
        {"\t", 1, {""}},
        {"x\ty", 0, {}},                                        // a mask without columns has no values
        {" pad \t 1,5 ", 2, {" pad ", " 1,5 "}},                 // not trimmed here
    };
    for (const Fall& c : fall) EXPECT_EQ(lista(DelaTabRad(c.rad, false, c.kolumner)), c.väntat) << c.rad.constData();
}

// The reader's way: record after record into the same values, each written
// into the text the record before left there. Nothing of a longer record
// before survives into a shorter one, and a value the caller kept from the
// record before stays as it was.
TEST(MaskRad, TabSeparatedLinesIntoTheValuesOfTheRecordBefore)
{
    const struct {
        QByteArray rad;
        QStringList väntat;
    } fall[] = {
        {"abc\tdefgh\t\xC5sa\t\x80 9", {"abc", "defgh", u"Åsa"_qs, u"€ 9"_qs}},
        {"a\tb", {"a", "", "", "b"}},
        {"l\xE5ng text\tl\xE4ngre \xF6n den f\xF6rra\tx\ty\tz", {u"lång text"_qs, u"längre ön den förra"_qs, "x", "z"}},
        {"", {"", "", "", ""}},
        {"\t\t\t", {"", "", "", ""}},
        {"1\t2\t3\t4", {"1", "2", "3", "4"}},
    };
    Källvärden k;
    QStringList kvar;   // the caller's copy of the first record's values
    for (const auto& c : fall) {
        DelaTabRad(QByteArrayView(c.rad), false, 4, k);
        EXPECT_EQ(lista(k), c.väntat) << c.rad.constData();
        if (kvar.isEmpty()) kvar = lista(k);
    }
    EXPECT_EQ(kvar, fall[0].väntat);
    // In the DOS set too.
    DelaTabRad(QByteArrayView("\x8F" "sa\t\x99" "l"), true, 2, k);
    EXPECT_EQ(lista(k), (QStringList{u"Åsa"_qs, u"Öl"_qs}));
    DelaTabRad(QByteArrayView("x"), false, 0, k);
    EXPECT_EQ(k.antal(), 0);
}

TEST(MaskRad, FixedLinesAndFixedLengthRecords)
{
    EXPECT_EQ(lista(DelaFastaRader({"1", "2", "3"}, false, 3)), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(lista(DelaFastaRader({"1"}, false, 3)), (QStringList{"1", "", ""}));   // cut short by the file's end

    struct Fall {
        QByteArray post;
        int från, längd;
        QString väntat;
    } fall[] = {
        {"0123456789", 8, 5, "789"},     // shorter at the end of the record
        {"0123456789", 11, 2, ""},       // beyond the record
        {"0123456789", 1, 3, "012"},
        {"0123456789", 10, 1, "9"},
        {"0123456789", 0, 3, ""},        // a start below 1 gives no value
        {"0123456789", -4, 3, ""},
        {"0123456789", 2, 0, ""},
        {"0123456789", 2, -1, ""},
        {"01234", 3, 9, "234"},          // the file's last, short record
    };
    for (const Fall& c : fall)
        EXPECT_EQ(DelaPost(c.post, false, {slice(c.från, c.längd)}).värde(1), c.väntat) << c.från << "," << c.längd;
}

TEST(MaskRad, OemLettersInEveryStructure)
{
    // "Åsa Öl är" in the DOS code page: Å 0x8F, Ö 0x99, ä 0x84; in CP1252 they would read as other letters.
    const QByteArray oem("\x8F" "sa\t\x99" "l \x84r");
    EXPECT_EQ(lista(DelaTabRad(oem, true, 2)), (QStringList{u"Åsa"_qs, u"Öl är"_qs}));
    EXPECT_NE(lista(DelaTabRad(oem, false, 2)), (QStringList{u"Åsa"_qs, u"Öl är"_qs}));
    EXPECT_EQ(lista(DelaFastaRader({oem}, true, 1)), (QStringList{u"Åsa\tÖl är"_qs}));
    EXPECT_EQ(DelaPost(oem, true, {slice(5, 2)}).värde(1), u"Öl"_qs);
    // The Windows set is taken as it stands.
    EXPECT_EQ(DelaTabRad("\xC5sa", false, 1).värde(1), u"Åsa"_qs);
}

TEST(MaskRad, SourceNumbersOutsideTheRecordHaveNoValue)
{
    const Källvärden k = DelaTabRad("a\tb", false, 2);
    EXPECT_TRUE(k.har(2));
    EXPECT_FALSE(k.har(0));
    EXPECT_FALSE(k.har(3));
    EXPECT_EQ(k.värde(3), QString());
}

TEST(MaskRadLäsare, ReadsRecordsOfEachStructure)
{
    Arbetsmapp mapp;
    // T: CR LF lines; a line feed alone stays in the line; the last line has no line end.
    EXPECT_EQ(läsAlla(mapp, "a\tb\r\nc\nd\te\r\n\r\nf", mask(Filstruktur::Tabbar, 2)),
              (QVector<QStringList>{{"a", "b"}, {"c\nd", "e"}, {"", ""}, {"", "f"}}));
    // T: a file of LF-ended lines.
    EXPECT_EQ(läsAlla(mapp, "a\tb\nc\td\n", mask(Filstruktur::Tabbar, 2)),
              (QVector<QStringList>{{"a", "b"}, {"c", "d"}}));
    // F with 3 lines per record: lines 1-3, then 4-6; the last record is cut short.
    EXPECT_EQ(läsAlla(mapp, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", mask(Filstruktur::FastaRader, 3)),
              (QVector<QStringList>{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "", ""}}));
    // P with record length 10: 22 characters give characters 1-10 and 12-21.
    EXPECT_EQ(läsAlla(mapp, "0123456789X0123456789Y", mask(Filstruktur::Postlängd, 10), {slice(1, 10)}),
              (QVector<QStringList>{{"0123456789"}, {"0123456789"}}));
    // P: a record longer than the file's tail is the tail.
    EXPECT_EQ(läsAlla(mapp, "0123456789Xabc", mask(Filstruktur::Postlängd, 10), {slice(1, 10), slice(3, 5)}),
              (QVector<QStringList>{{"0123456789", "23456"}, {"abc", "c"}}));
    // OEM text through the reader.
    EXPECT_EQ(läsAlla(mapp, "\x8E\x94\r\n", mask(Filstruktur::FastaRader, 1, true)), (QVector<QStringList>{{u"Äö"_qs}}));
}

TEST(MaskRadLäsare, CountsThatCouldNeverEndReadNothing)
{
    Arbetsmapp mapp;
    EXPECT_TRUE(läsAlla(mapp, "1\r\n2\r\n", mask(Filstruktur::FastaRader, 0)).isEmpty());
    EXPECT_TRUE(läsAlla(mapp, "0123456789", mask(Filstruktur::Postlängd, 0), {slice(1, 1)}).isEmpty());
    EXPECT_TRUE(läsAlla(mapp, "", mask(Filstruktur::Tabbar, 2)).isEmpty());
}

// A line whose end lies at every place around the end of the reader's first
// block: its CR last in the block, its LF first in the next, the whole line
// end in either, and a line feed alone there.
TEST(MaskRadLäsare, ALineEndAtEveryPlaceAroundABlocksEnd)
{
    Arbetsmapp mapp;
    constexpr int block = 1 << 16;
    for (const QByteArray& slut : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        for (int plats = block - 3; plats <= block + 2; ++plats) {
            // The first line's end starts at `plats`.
            const QByteArray första = "a\t" + QByteArray(plats - 2, 'x');
            const QByteArray fil = första + slut + "b\tc" + slut + "d\te";
            const QVector<QStringList> väntat{{"a", QString::fromLatin1(första.mid(2))}, {"b", "c"}, {"d", "e"}};
            EXPECT_EQ(läsAlla(mapp, fil, mask(Filstruktur::Tabbar, 2)), väntat) << plats << " " << slut.size();
        }
    }
}

TEST(MaskRadLäsare, RecordsAcrossBlockBoundaries)
{
    // Lines and records that straddle the reader's 64 KiB blocks, CR LF split between blocks included.
    Arbetsmapp mapp;
    QByteArray t;
    QVector<QStringList> väntat;
    for (int i = 0; t.size() < 200000; ++i) {
        const QByteArray a = QByteArray::number(i), b = QByteArray(i % 97, 'x');
        t += a + "\t" + b + "\r\n";
        väntat << QStringList{QString::fromLatin1(a), QString::fromLatin1(b)};
    }
    EXPECT_EQ(läsAlla(mapp, t, mask(Filstruktur::Tabbar, 2)), väntat);

    QByteArray p;
    QVector<QStringList> pväntat;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray post = QByteArray::number(i).rightJustified(6, '0') + "abcdefg";
        p += post + "|";
        pväntat << QStringList{QString::fromLatin1(post.left(6)), QStringLiteral("g")};
    }
    EXPECT_EQ(läsAlla(mapp, p, mask(Filstruktur::Postlängd, 13), {slice(1, 6), slice(13, 4)}), pväntat);
}
