// The FINFO record: padding and cutting to 555 characters, the DOS code
// page, every column; the group range compared as the Windows code page
// orders and upper-cases its letters.
#include "import/FINFORad.h"
#include "kobrax/lib/Finfopost.h"
#include "platform/Teckentabell.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every field of a record read against the fields expected, as one text so
// that a failure shows them all.
void väntaFält(const FINFORad& r, const FINFORad& v)
{
    const auto text = [](const FINFORad& f) {
        QStringList t;
        t << f.levKod << f.levArtikelnr << f.produktnr << FrånAnsi(f.gruppnyckel) << f.grupp << f.micronic << f.ean
          << f.benämning << QString::number(f.listpris, 'g', 17) << f.enhet << f.datumtext
          << QString::number(double(f.antal), 'g', 9) << f.rubrik << QString::number(f.utpris, 'g', 17);
        return t.join(u'|').toStdString();
    };
    EXPECT_EQ(text(r), text(v));
}

TEST(FINFORad, EveryColumnOfAFullRecord)
{
    FINFOPost p;
    p.levKod = "EL";
    p.levArtikelnr = "ART-77";
    p.produktnr = "  b1234567890";
    p.micronic = "123456";
    p.ean = "7312345678901";
    p.benämning = u"Glödlampa 60W Ö"_qs;
    p.listpris = "00001950";
    p.enhet = "ST";
    p.datum = "20261201";
    p.antal = "12000000";
    p.rubrik = "FRP";
    p.utpris = "3990";
    const QByteArray post = FINFOPostOem(p);
    ASSERT_EQ(post.size(), 555);
    // The name is stored in the DOS code page.
    EXPECT_TRUE(post.contains("Gl\x94" "dlampa"));

    // Columns 29-36 trimmed: the two blanks count among the eight.
    väntaFält(TolkaFINFO(post), {"EL", "ART-77", "b1234567890", "B12345", "b1234", "123456", "7312345678901",
                                 u"Glödlampa 60W Ö"_qs, 19.5, "ST", "20261201", 12.0f, "FRP", 39.9});
}

// A record laid out by hand, without the writer above: every field filled to
// its full width and every column that is not read filled with the digit 7,
// so a field read one column too wide, too narrow or shifted takes a 7 or
// loses a character.
TEST(FINFORad, EveryFieldToItsFullWidthBetweenUnreadColumns)
{
    QByteArray post(555, '7');
    const auto lägg = [&post](int från, int till, const QByteArray& text) {
        ASSERT_EQ(text.size(), till - från + 1) << från;
        post.replace(från - 1, text.size(), text);
    };
    lägg(1, 10, "LEVKOD0001");
    lägg(11, 28, "ARTIKEL12345678901");
    lägg(29, 46, "abcdefghIJKLMNOPQR");
    lägg(65, 70, "MIC123");
    lägg(71, 85, "EAN123456789012");
    lägg(116, 150, "Gl\x94" "dlampa ljusstark med sockel E27!");
    lägg(246, 253, "00123456");
    lägg(254, 256, "ST\x8E");
    lägg(264, 271, "20270131");
    lägg(296, 306, "00012500000");
    lägg(307, 309, "FRP");
    lägg(329, 336, "00234567");

    väntaFält(TolkaFINFO(post), {"LEVKOD0001", "ARTIKEL12345678901", "abcdefghIJKLMNOPQR", "ABCDEFGH", "abcde",
                                 "MIC123", "EAN123456789012", u"Glödlampa ljusstark med sockel E27!"_qs, 1234.56,
                                 u"STÄ"_qs, "20270131", 12.5f, "FRP", 2345.67});
}

TEST(FINFORad, ShortLongAndOddRecords)
{
    struct Fall {
        const char* vad;
        QByteArray rad;
        QString lev, nr, namn;
        double listpris, utpris;
        float antal;
    } fall[] = {
        // 100 characters: columns 101-555 blank, so prices and quantity are 0.
        {"short", QByteArray("EL") + QByteArray(8, ' ') + "ART" + QByteArray(15, ' ') + "P100" + QByteArray(68, ' '), "EL", "P100",
         "", 0, 0, 0},
        {"empty line", "", "", "", "", 0, 0, 0},
        // A longer line is cut after 555: what follows never reaches a field.
        {"long", [] {
             FINFOPost p;
             p.levKod = "VV";
             p.produktnr = "P2";
             p.utpris = "100";
             p.antal = "1000000";
             return FINFOPostOem(p) + QByteArray(100, '9');
         }(), "VV", "P2", "", 0, 1, 1},
        {"non-numeric prices", [] {
             FINFOPost p;
             p.levKod = "VV";
             p.produktnr = "P3";
             p.listpris = "abc";
             p.antal = "x";
             return FINFOPostOem(p);
         }(), "VV", "P3", "", 0, 0, 0},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.vad);
        const FINFORad r = TolkaFINFO(c.rad);
        EXPECT_EQ(r.levKod, c.lev);
        EXPECT_EQ(r.produktnr, c.nr);
        EXPECT_EQ(r.benämning, c.namn);
        EXPECT_DOUBLE_EQ(r.listpris, c.listpris);
        EXPECT_DOUBLE_EQ(r.utpris, c.utpris);
        EXPECT_FLOAT_EQ(r.antal, c.antal);
    }
}

TEST(FINFORad, QuantityOneIsExactlyOneInSinglePrecision)
{
    FINFOPost p;
    p.produktnr = "P";
    for (const auto& [text, väntat] : {std::pair{"1000000", 1.0f}, {"00001000000", 1.0f}, {"1000001", 1.000001f},
                                       {"500000", 0.5f}, {"", 0.0f}}) {
        p.antal = text;
        EXPECT_EQ(TolkaFINFO(FINFOPostOem(p)).antal, väntat) << text;
    }
}

// The range compares bytes of the Windows set after its own upper-casing.
TEST(FINFORad, GroupRangeByTheWindowsCodePage)
{
    const auto nyckel = [](const char* text) {
        FINFOPost p;
        p.produktnr = QString::fromLatin1(text);  // the test keys are Latin-1 text
        return TolkaFINFO(FINFOPostOem(p)).gruppnyckel;
    };
    struct Fall {
        QByteArray från, till, nyckel;
        bool inne;
    } fall[] = {
        {"A", "C", "B123", true},
        {"A", "C", "C", true},          // on the upper bound
        {"A", "C", "A", true},          // on the lower bound
        {"A", "C", "C1", false},        // sorts after C
        {"A", "C", "D", false},
        {"B", "C", "A9", false},
        {"", "C", "", true},            // empty lower bound admits from below
        {"", "C", "B1", true},
        {"", "C", "C1", false},         // but not beyond the upper one
        {"", "", "", true},             // empty upper bound: only the empty key
        {"", "", "A", false},
        {"A", "", "B", false},
        // Letters above Z: the set's own codes, not Unicode's.
        {"A", "Z", "\xC4", false},      // Ä sorts after Z
        {"\xC4", "\xD6", "\xC5X", true},   // Å between Ä and Ö
        {"A", "\xC4", "\x8A", true},    // Š (0x8A) sorts before Ä in the set; after it by Unicode
    };
    for (const Fall& c : fall)
        EXPECT_EQ(IGruppintervall(c.nyckel, c.från, c.till), c.inne)
            << c.nyckel.toHex().toStdString() << " in " << c.från.toStdString() << ".." << c.till.toStdString();

    // The key is trimmed and upper-cased first, within the set.
    EXPECT_EQ(nyckel("b12"), "B12");
    EXPECT_EQ(nyckel("   B1"), "B1");
    EXPECT_EQ(nyckel("\xE5\xE4\xF6"), "\xC5\xC4\xD6");       // åäö
    EXPECT_EQ(nyckel("stra\xDF" "e"), "STRA\xDF" "E");       // ß has no capital: no "SS"
    EXPECT_EQ(nyckel("\xB5m"), "\xB5M");                     // µ stays µ, not Greek
}

TEST(FINFORad, UpperCaseWithinTheWindowsCodePage)
{
    struct Fall {
        QByteArray in, ut;
    } fall[] = {
        {"abc xyz", "ABC XYZ"}, {"\xE5\xE4\xF6\xE9\xFC", "\xC5\xC4\xD6\xC9\xDC"}, {"\xDF\xB5", "\xDF\xB5"},
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"}, {"\xF7\x83", "\xF7\x83"},  // ÷ and ƒ have no capital
    };
    for (const Fall& c : fall) EXPECT_EQ(VersalerAnsi(c.in), c.ut) << c.in.toHex().toStdString();
    EXPECT_EQ(VersalerSomAnsi(u"straße µm š"_qs), u"STRAßE µM Š"_qs);
}

TEST(FINFORad, TheDosCodePageBothWays)
{
    const QByteArray ansi = "\xE5\xE4\xF6\xC5\xC4\xD6\xE9\xDF\xB5 ABC";
    EXPECT_EQ(OemTillAnsi(AnsiTillOem(ansi)), ansi);
    EXPECT_EQ(AnsiTillOem("\xE5\xE4\xF6"), "\x86\x84\x94");
}

}  // namespace
