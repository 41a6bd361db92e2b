// Writing a masked record into a product row of a real SQLite company: every
// column class crossed with every write mode, implied decimals and VAT, the
// memo rule, the price-date decision, and the product lookup by each key target.
#include "testutil.h"
#include "maskfixtur.h"
#include "test_pris_fixtur.h"

#include "foundation/ClsKXDBSQLTable.h"
#include "foundation/Dbatkomst.h"
#include "foundation/Varden.h"
#include "import/ClsPrisAvrund.h"
#include "import/Maskfalt.h"
#include "import/MaskfaltUppslag.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/ProduktStandard.h"

#include <QDate>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Gives the list the numbering the mask positions use: source numbers start at 1, so pos(2, ...)
// reads the second string. A position whose source number lies past the end of the list has no
// value at all, which is not the same as an empty string.
Källvärden värden(QStringList v) { return Källvärden{QVector<QString>(v.begin(), v.end())}; }

// A company with one product "P1"; writes a record into it and reads it back.
class Produktrad {
public:
    // The settings row holding two decimals for both price kinds is written before Init runs. The
    // expectations that 10.005 is stored as 10 and 100.004 as 100 rest on those two decimals.
    Produktrad()
    {
        ftg.sättRad(QStringLiteral("Syinställningar2"), {{QStringLiteral("PDecInpris"), 2}, {QStringLiteral("PDecUtpris"), 2}});
        avrundning.Init();
        // miljö keeps the address of a sibling member, so it is valid only as long as this object
        // lives and stays in place; a copied Produktrad would still round through the original's
        // avrundning.
        miljö.avrundning = &avrundning;
        // The list position is the VAT code in the mask: code 1 picks 25 and turns 100 into 125,
        // code 3 picks 6 (106). The leading 0 keeps the codes aligned with the positions.
        miljö.momssatser = {0, 25, 12, 6};
        rs = ÖppnaRs(QStringLiteral("Produkt"), db::dbOpenTable);
        // The "=" seeks in the methods below look up P1 through this index, so it has to be set
        // before the first of them.
        SättIndex(*rs, QStringLiteral("Nummer"));
        miljö.fältInfo = LäsFältinfo(*rs);
    }
    // Seeds one column directly, without the mask logic. The first call creates P1 and later ones
    // edit it, so several calls build up one row. Each call seeks again and so doesn't depend on
    // where the previous update left the recordset.
    void före(int ordinal, const QVariant& v)
    {
        SökPost(*rs, QStringLiteral("="), {QStringLiteral("P1")});
        if (rs->noMatch()) {
            rs->addNew();
            rs->setValue(ProduktKolumn::Nummer, QStringLiteral("P1"));
        } else {
            rs->edit();
        }
        rs->setValue(ordinal, v);
        rs->update();
    }
    // Finds or creates P1 as före does, then lets SkrivFält fill the open edit before update saves
    // it. ny is only passed on to SkrivFält and doesn't decide whether a row is added: a test can
    // claim a new product while P1 already exists.
    Fältresultat skriv(const QVector<Maskposition>& p, const QStringList& v, bool ny = false)
    {
        SökPost(*rs, QStringLiteral("="), {QStringLiteral("P1")});
        if (rs->noMatch()) {
            rs->addNew();
            rs->setValue(ProduktKolumn::Nummer, QStringLiteral("P1"));
        } else {
            rs->edit();
        }
        const Fältresultat r = SkrivFält(*rs, ByggMaskpostTabell(p), värden(v), miljö, ny);
        rs->update();
        return r;
    }
    // There is no check for a failed seek here, so före or skriv must have created P1 first.
    QVariant värde(int ordinal)
    {
        SökPost(*rs, QStringLiteral("="), {QStringLiteral("P1")});
        return rs->value(ordinal);
    }

    // Members are destroyed in reverse order of declaration: the recordset goes first and the
    // company file last. Keep ftg on top and rs at the bottom.
    Företagsfil ftg;
    PrisClsRoundInprisOUtpris avrundning;
    Fältmiljö miljö;
    Postmängd rs;
};

constexpr int Benämning = 6, Grupp = 5, Frakt = 42, Senastinlev = 48, Ledtid = 55, Serienummer = 71,
              Anteckning = 89, Tillverkarnr = 83;

// Turns a column value into text that can be compared. Null gets its own marker, so it can be told
// from an empty string. Booleans are handled before the number conversion, which would make them 1
// or 0. Strings skip that conversion, since QString::number keeps six significant digits and the
// text "1234567890" would come out as 1.23457e+09.
QString visa(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("<Null>");
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && v.typeId() != QMetaType::QString ? QString::number(d) : v.toString();
}

}  // namespace

TEST(MaskFält, EveryColumnClassByEveryWriteMode)
{
    MedLokal lokal{QLocale::c()};
    // This is a global that another test changes, so it is set here rather than assumed.
    DecimalTecken = u'.';
    struct Fall {
        int ordinal;
        QVariant före;
        QChar kod1;
        QString värde;
        QString väntat;
    } fall[] = {
        // Text
        {Benämning, QString("gammal"), u'U', "  ny text ", "ny text"},
        {Benämning, QString("gammal"), u'S', "ny", "gammal"},
        {Benämning, QVariant(), u'S', "ny", "ny"},
        {Benämning, QString(""), u'S', "ny", "ny"},
        {Benämning, QString("gammal"), u'I', "ny", "gammal"},
        {Benämning, QString("gammal"), u'1', "ny", "gammal"},
        {Benämning, QString("gammal"), u'U', "", ""},                      // an empty value clears with U
        {Grupp, QVariant(), u'U', "123456789012345", "1234567890"},       // cut to the column's size
        // Floating point
        {Frakt, 7.0, u'U', "12.5", "12.5"},
        {Frakt, 5.0, u'S', "12.5", "5"},
        {Frakt, 0.0, u'S', "12.5", "12.5"},
        {Frakt, QVariant(), u'S', "12.5", "12.5"},
        {Frakt, 7.0, u'I', "12.5", "7"},
        {Frakt, 7.0, u'X', "12.5", "7"},
        {Frakt, 7.0, u'1', "100", "125"},                                  // VAT rate 1 of 25
        {Frakt, 7.0, u'3', "100", "106"},
        {Frakt, 7.0, u'U', "abc", "0"},                                    // not a number gives 0
        {ProduktKolumn::Inpris, 1.0, u'U', "10.005", "10"},                // purchase-price decimals, halves to even
        // Boolean
        {Serienummer, false, u'U', "Ja", "true"},
        {Serienummer, true, u'U', "ja", "false"},                         // only capitals count
        {Serienummer, false, u'S', "J", "true"},
        {Serienummer, true, u'S', "N", "true"},
        {Serienummer, QVariant(), u'S', "J", "<Null>"},                   // a Null column is not written
        {Serienummer, false, u'I', "J", "false"},
        // Date
        {Senastinlev, QVariant(), u'U', "20240131", "2024-01-31"},
        {Senastinlev, QDate(2020, 5, 5), u'S', "20240131", "2020-05-05"},
        {Senastinlev, QVariant(), u'S', "20240131", "2024-01-31"},
        {Senastinlev, QDate(2020, 5, 5), u'U', "ingen dag", "2020-05-05"},   // no date: the column keeps its value
        {Senastinlev, QDate(2020, 5, 5), u'I', "20240131", "2020-05-05"},
        // Other (integer, memo)
        {Ledtid, 3, u'U', "14", "14"},
        {Ledtid, 0, u'S', "14", "0"},                                      // 0 does not format as empty
        {Ledtid, QVariant(), u'S', "14", "14"},
        {Ledtid, 3, u'U', "fjorton", "3"},                                 // refused by the column
        {Ledtid, 3, u'I', "14", "3"},
        {Anteckning, QVariant(), u'U', "\"rad1\nrad2\"", "rad1\r\nrad2"},
        {Anteckning, QVariant(), u'U', "\"rad1\r\nrad2\"", "\"rad1\r\nrad2\""},
        {Anteckning, QString("x"), u'S', "y", "x"},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(QStringLiteral("ordinal %1 före %2 kod %3 värde '%4'")
                         .arg(c.ordinal).arg(visa(c.före)).arg(c.kod1).arg(c.värde).toStdString());
        // A new company per case keeps the value written by one case from becoming the starting
        // value of the next.
        Produktrad p;
        // This runs even when the starting value is Null: it creates the row, so the write below
        // goes through edit and not addNew.
        p.före(c.ordinal, c.före);
        p.skriv({pos(1, c.ordinal, c.kod1)}, {c.värde});
        EXPECT_EQ(visa(p.värde(c.ordinal)), c.väntat);
    }
}

TEST(MaskFält, ImpliedDecimalsAndTheDecimalSeparator)
{
    // A digit in kod2 says how many decimals are implied: "1250" is 12.5 with 2, 125 with 1 and
    // 1.25 with 3. With a letter the number is taken as it is written.
    struct Fall {
        QString värde;
        QChar kod2;
        QChar decimal;
        double väntat;
    } fall[] = {
        {"1250", u'2', u'.', 12.5}, {"1250", u'1', u'.', 125}, {"1250", u'3', u'.', 1.25},
        {"12.50", u'I', u'.', 12.5}, {" 12.50 ", u'S', u'.', 12.5}, {"abc", u'2', u'.', 0},
        {"+7.25", u'I', u'.', 7.25}, {"-0.5", u'I', u'.', -0.5}, {".5", u'I', u'.', 0.5}, {"3.", u'I', u'.', 3},
        {"0.1", u'I', u'.', 0.1}, {"1234567890123456789012345678901234567890123456789012345678901234567890", u'I',
                                   u'.', 1.2345678901234568e69},
    };
    for (const Fall& c : fall) EXPECT_DOUBLE_EQ(NumerisktVärde(c.värde, c.kod2), c.väntat) << c.värde.toStdString();

    MedLokal sv{QLocale(QLocale::Swedish, QLocale::Sweden)};
    DecimalTecken = u',';
    EXPECT_DOUBLE_EQ(NumerisktVärde(QStringLiteral("12.50"), u'I'), 12.5);   // "." in any locale
    // The separator is global and outlives this test; the tests further down write values such as
    // "100.0005" and expect a point.
    DecimalTecken = u'.';
}

// A plain decimal number reads as the double nearest to it, bit for bit as
// the library's correctly rounded reading: prices of every length of digits
// and decimals, leading zeros, signs, and numbers past the short forms.
TEST(MaskFält, APlainNumberIsTheDoubleNearestToIt)
{
    std::vector<std::string> texter = {"0", "-0", "+0", "-0.0", "0.000", "007", "00.0100", "5.", ".5", "-.5",
                                       "999999999999999", "9999999999999999", "9007199254740993", "123456789012345.6",
                                       "0.1234567890123456789012", "0.00000000000000000000001",
                                       "1.0000000000000000000000000001", "4503599627370497.5", "17976931348623157",
                                       "0.3", "2.675", "1.005", "1e5"};
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    const auto slump = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int n = 0; n < 100000; ++n) {
        std::string t = (slump() % 4 == 0) ? "-" : "";
        const int heltal = int(slump() % 12), decimaler = int(slump() % 12);
        for (int i = 0; i < heltal; ++i) t += char('0' + slump() % 10);
        if (decimaler || heltal == 0) {
            t += '.';
            for (int i = 0; i < std::max(decimaler, 1); ++i) t += char('0' + slump() % 10);
        }
        texter.push_back(t);
    }
    for (const std::string& t : texter) {
        const std::string utan = t[0] == '+' ? t.substr(1) : t;
        double väntat = 0;
        std::from_chars(utan.data(), utan.data() + utan.size(), väntat);
        const double läst = NumerisktVärde(QString::fromStdString(t), u'I');
        EXPECT_EQ(std::memcmp(&läst, &väntat, sizeof läst), 0) << t << " " << läst << " " << väntat;
    }
}

TEST(MaskFält, TargetCodesAboveTheAlternativeNumbersAndPositionsWithoutAValue)
{
    Produktrad p;
    // P1 doesn't exist yet, so this write takes the addNew branch. Code 201 ends up in column 138,
    // 63 lower, while 137 is written under its own number. Source 2 feeds two positions, and
    // source 5 lies past the two values given.
    p.skriv({pos(1, 201), pos(2, 137), pos(5, Benämning), pos(2, 140)}, {"extra", "fritt"});
    EXPECT_EQ(visa(p.värde(138)), QStringLiteral("extra"));
    EXPECT_EQ(visa(p.värde(137)), QStringLiteral("0"));          // Fritt3 is a number: "fritt" reads as 0
    EXPECT_EQ(visa(p.värde(Benämning)), QStringLiteral("<Null>"));   // source 5 has no value: nothing written
    // Code 140 did have a value, "fritt", yet nothing of it may turn up in this column.
    EXPECT_EQ(visa(p.värde(Tillverkarnr)), QStringLiteral("<Null>"));
}

// A column that refuses a number beyond its range keeps its value, and the
// positions after it are written: integer columns of the "other" class and a
// Single of the floating-point class, each beside one that takes its value.
TEST(MaskFält, AColumnGivenANumberBeyondItsRangeKeepsItsValue)
{
    MedLokal lokal{QLocale::c()};
    DecimalTecken = u'.';
    constexpr int Antal1 = 17, Garanti = 70, Webbsortering = 122;
    Produktrad p;
    p.före(Ledtid, 3);
    p.före(Webbsortering, 5);
    p.före(Antal1, 2.0f);
    p.skriv({pos(1, Ledtid), pos(2, Garanti), pos(3, Webbsortering), pos(4, Antal1), pos(5, Benämning), pos(6, Frakt)},
            {"40000", "12", "3e9", "1e39", "ny text", "12.5"});
    EXPECT_EQ(visa(p.värde(Ledtid)), QStringLiteral("3"));
    EXPECT_EQ(visa(p.värde(Garanti)), QStringLiteral("12"));
    EXPECT_EQ(visa(p.värde(Webbsortering)), QStringLiteral("5"));
    EXPECT_EQ(visa(p.värde(Antal1)), QStringLiteral("2"));
    EXPECT_EQ(visa(p.värde(Benämning)), QStringLiteral("ny text"));
    EXPECT_EQ(visa(p.värde(Frakt)), QStringLiteral("12.5"));
    // Within the range, the same columns take the numbers.
    p.skriv({pos(1, Ledtid), pos(2, Webbsortering), pos(3, Antal1)}, {"-32768", "-2147483648", "3e38"});
    EXPECT_EQ(visa(p.värde(Ledtid)), QStringLiteral("-32768"));
    EXPECT_EQ(p.värde(Webbsortering), QVariant(-2147483647 - 1));
    EXPECT_EQ(p.värde(Antal1), QVariant(3e38f));
}

TEST(MaskFält, SpecialPositionsGiveTheDiscountAndThePriceDateDecision)
{
    // These flags are global and keep their values between tests, so they are set before any case
    // runs. The array is indexed by price level: entry 2 governs Utpris2.
    UppdateraPrisDatum.fill(true);
    UppdateraPrisDatum[0] = false;
    UppdateraInprisDatum = false;
    const int Utpris2 = ProduktKolumn::Utpris1 + 1, Pålägg2 = ProduktKolumn::Pålägg1 + 1;
    // For an existing product the date is due when the price moves by more than 0.001 and the
    // level has no markup: 100 to 110 counts, 100 to 100.0005 doesn't, and a markup of 20 stops
    // even the move to 110. With ny set the date is due although 110 equals the stored price.
    struct Fall {
        const char* namn;
        double förut;
        float pålägg;
        QString värde;
        bool ny;
        bool väntat;
    } fall[] = {
        {"changed", 100, 0, "110", false, true},
        {"markup set", 100, 20, "110", false, false},
        {"within 0.001", 100, 0, "100.0005", false, false},
        {"new product", 110, 0, "110", true, true},
        {"same value", 110, 0, "110", false, false},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.namn);
        Produktrad p;
        p.före(Utpris2, c.förut);
        p.före(Pålägg2, c.pålägg);
        const Fältresultat r = p.skriv({pos(1, Utpris2)}, {c.värde}, c.ny);
        EXPECT_EQ(r.prisdatum, c.väntat);
        // Seeing a price position is reported separately from the date decision, so this holds in
        // the cases where prisdatum is false too.
        EXPECT_TRUE(r.prisPositionSedd);
        EXPECT_FALSE(r.rabattGiven);
    }
    {
        // The level's flag off, or a price-date position in the mask: no decision from the level.
        Produktrad p;
        p.före(Utpris2, 100.0);
        UppdateraPrisDatum[2] = false;
        EXPECT_FALSE(p.skriv({pos(1, Utpris2)}, {"110"}).prisdatum);
        UppdateraPrisDatum[2] = true;
        // The write above already stored 110, so 120 is again a real change with the level's flag
        // back on. What holds the date back here is the Prisändrdat position alone.
        EXPECT_FALSE(p.skriv({pos(1, Utpris2), pos(2, ProduktKolumn::Prisändrdat)}, {"120", "20240101"}).prisdatum);
    }
    {
        Produktrad p;
        // The last argument is kod2, so "125" has one implied decimal and becomes 12.5. The
        // percentage comes back in the result as a discount, and its position counts as a price
        // position.
        const Fältresultat r = p.skriv({pos(1, ProduktKolumn::InprisProc, u'U', u'1')}, {"125"});
        EXPECT_TRUE(r.rabattGiven);
        EXPECT_DOUBLE_EQ(r.rabatt, 12.5);
        EXPECT_TRUE(r.prisPositionSedd);
        // "I" on the purchase price: not written and no price position.
        p.före(ProduktKolumn::Inpris, 3.0);
        const Fältresultat i = p.skriv({pos(1, ProduktKolumn::Inpris, u'I')}, {"99"});
        EXPECT_FALSE(i.prisPositionSedd);
        EXPECT_EQ(visa(p.värde(ProduktKolumn::Inpris)), QStringLiteral("3"));
        // The purchase price has its own flag, apart from the levels. The "I" write left 3 in the
        // column, so 99 is a change and the date becomes due once the flag is on.
        UppdateraInprisDatum = true;
        EXPECT_TRUE(p.skriv({pos(1, ProduktKolumn::Inpris)}, {"99"}).prisdatum);
        UppdateraInprisDatum = false;
    }
}

TEST(MaskFält, ThePriceDateComparesTheRoundedPrice)
{
    // A level price of 100.004 is stored as 100 (two sales-price decimals):
    // the stored price does not change, so neither does the price date.
    UppdateraPrisDatum.fill(true);
    Produktrad p;
    const int Utpris1 = ProduktKolumn::Utpris1;
    p.skriv({pos(1, Utpris1)}, {"100"});
    // The two checks below mean something only if rounding really gives two decimals, so the test
    // stops here when it doesn't.
    ASSERT_DOUBLE_EQ(p.avrundning.Avrunda(Utpris1, 100.004), 100.0);
    // Unrounded, 100.004 is 0.004 away from the stored 100 and would pass the 0.001 limit. The
    // result is false only because the value is rounded before it is compared; 100.02 survives
    // rounding and does set the date.
    EXPECT_FALSE(p.skriv({pos(1, Utpris1)}, {"100.004"}).prisdatum);
    EXPECT_TRUE(p.skriv({pos(1, Utpris1)}, {"100.02"}).prisdatum);
}

namespace {

// A company with products and supplier price rows for the lookup.
class Uppslagsföretag {
public:
    // The rows overlap on purpose-built points: A-2 belongs to P3 under LEV1 and to P2 under LEV2,
    // so the supplier has to settle it. ALT-X refers to PX, which has no product row. A-1 is P1's
    // article under LEV1, but under LEV3 it exists only as a price row for P9, also without a
    // product row.
    Uppslagsföretag()
    {
        lägg("P1", "Sök1", "LEV1", "A-1");
        lägg("P2", "Sök2", "LEV2", "A-2");
        lägg("P3", "Sök3", "LEV1", "A-2");
        ftg.läggTill(QStringLiteral("Prodaltprodnr"), {{"Produktnr", "P2"}, {"Nummer", 1}, {"Alternativnr", "ALT-2"}});
        ftg.läggTill(QStringLiteral("Prodaltprodnr"), {{"Produktnr", "PX"}, {"Nummer", 1}, {"Alternativnr", "ALT-X"}});
        ftg.läggTill(QStringLiteral("Levprislista"),
                     {{"Produktnr", "P9"}, {"Leverantör", "LEV3"}, {"Levartikelnr", "A-1"}});
        alt = ÖppnaRs(QStringLiteral("Prodaltprodnr"), db::dbOpenTable, db::dbReadOnly);
        SättIndex(*alt, QStringLiteral("Alternativnr"));
        artiklar.BoolUseSQLPassThrough = true;
        artiklar.OpenRs(QStringLiteral("Levprislista"), db::dbReadOnly);
        artiklar.StrIndex(QStringLiteral("Levartikelnr"));
    }
    void lägg(const char* nr, const char* sök, const char* lev, const char* art)
    {
        ftg.läggTill(QStringLiteral("Produkt"),
                     {{"Nummer", nr}, {"Söknamn", sök}, {"Leverantör", lev}, {"Levartikelnr", art}});
    }
    // Looks up one record whose key is source 1. levKälla is the source number of the supplier,
    // and 0 means the mask has no supplier position, which works because source numbers start at
    // 1. rs is reopened on each call and left open afterwards, so that aktuell can read the row
    // the lookup stopped on.
    Uppslag slå(int mål, const QStringList& v, bool nya, bool levpris, int levKälla = 0)
    {
        rs = ÖppnaRs(QStringLiteral("Produkt"), db::dbOpenTable);
        // The index has to belong to the same column as the key target, because the lookup seeks
        // in this recordset.
        SättIndex(*rs, ProduktindexFörNyckel(mål));
        QVector<Maskposition> p{pos(1, mål, u'U', u'S')};
        if (levKälla) p << pos(levKälla, ProduktKolumn::Leverantör);
        Uppslagsmiljö m;
        m.produkt = &rs;
        m.altnrUppslag = &alt;
        m.artikeltabell = &artiklar;
        m.nyaProdukter = nya;
        m.uppdatLevPris = levpris;
        // This supplier is used when the record gives none or only blanks: "A-2" alone finds P3,
        // while "A-2" with LEV2 finds P2.
        m.definitionensLev = QStringLiteral("LEV1");
        return SlåUppProdukt(ByggMaskpostTabell(p), värden(v), m);
    }
    // Meaningful only after slå has returned Beslut::Ändra, when the recordset stands on the
    // product to edit.
    QString aktuell() { return VärdeTillStr(rs->value(ProduktKolumn::Nummer)); }

    Företagsfil ftg;
    Postmängd rs, alt;
    ClsKXDBSQLTable artiklar;
};

}  // namespace

TEST(MaskUppslag, EachKeyTarget)
{
    // nya decides what becomes of a key without a product: P7 gives Ny when it is true and Hoppa
    // when it is false. Two cases are skipped even with nya true: an empty product number and an
    // alternative number that isn't registered.
    struct Fall {
        int mål;
        QStringList värden;
        bool nya;
        Beslut beslut;
        QString produkt;   // the row the recordset stands on when edited
    } fall[] = {
        {ProduktKolumn::Nummer, {"P2"}, false, Beslut::Ändra, "P2"},
        {ProduktKolumn::Nummer, {" p2 "}, false, Beslut::Ändra, "P2"},   // trimmed; case as the engine folds it
        {ProduktKolumn::Nummer, {"P7"}, true, Beslut::Ny, ""},
        {ProduktKolumn::Nummer, {"P7"}, false, Beslut::Hoppa, ""},
        {ProduktKolumn::Nummer, {""}, true, Beslut::Hoppa, ""},          // an empty product number is skipped
        {ProduktKolumn::Söknamn, {"Sök3"}, false, Beslut::Ändra, "P3"},
        {ProduktKolumn::Söknamn, {""}, true, Beslut::Ny, ""},            // an empty search name is searched
        {ProduktKolumn::Levartikelnr, {"A-2"}, false, Beslut::Ändra, "P3"},   // the definition's supplier LEV1
        {ProduktKolumn::Levartikelnr, {"A-2", "LEV2"}, false, Beslut::Ändra, "P2"},
        {ProduktKolumn::Levartikelnr, {"A-2", "  "}, false, Beslut::Ändra, "P3"},   // empty supplier: the definition's
        {ProduktKolumn::Levartikelnr, {"A-2", "LEV9"}, true, Beslut::Ny, ""},
        {140, {"ALT-2"}, false, Beslut::Ändra, "P2"},
        {140, {"ALT-9"}, true, Beslut::Hoppa, ""},                       // an unknown alternative number is skipped
        {140, {"ALT-X"}, true, Beslut::Ny, ""},                          // it names no product
        {140, {"ALT-X"}, false, Beslut::Hoppa, ""},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mål).arg(c.värden.join(u'|')).toStdString());
        Uppslagsföretag u;
        // A second string in värden is the supplier, read as source 2; with one string the mask
        // gets no supplier position.
        const Uppslag r = u.slå(c.mål, c.värden, c.nya, false, c.värden.size() > 1 ? 2 : 0);
        EXPECT_EQ(int(r.beslut), int(c.beslut));
        if (r.beslut == Beslut::Ändra) {
            EXPECT_EQ(u.aktuell(), c.produkt);
        }
    }
}

TEST(MaskUppslag, ArticleNumberThroughTheSupplierPrices)
{
    // Supplier prices updated, no new products: a product of another supplier
    // does not count; a price row of the record's supplier matches it.
    {
        Uppslagsföretag u;
        // P1 carries A-1 but belongs to LEV1, so it is passed over for LEV3. The price row matches
        // on both supplier and article, and the result takes its product number P9 from there.
        const Uppslag r = u.slå(ProduktKolumn::Levartikelnr, {"A-1", "LEV3"}, false, true, 2);
        EXPECT_EQ(int(r.beslut), int(Beslut::ViaLevpris));
        EXPECT_EQ(r.produktnr, QStringLiteral("P9"));
        EXPECT_EQ(r.levArtikelnr, QStringLiteral("A-1"));
        EXPECT_EQ(r.levNr, QStringLiteral("LEV3"));
    }
    {
        Uppslagsföretag u;
        // LEV4 has neither a product nor a price row for A-1, and new products are off, so the
        // record is skipped.
        EXPECT_EQ(int(u.slå(ProduktKolumn::Levartikelnr, {"A-1", "LEV4"}, false, true, 2).beslut), int(Beslut::Hoppa));
    }
    {
        Uppslagsföretag u;   // the product of the record's own supplier is edited
        // Without a supplier position LEV1 applies, and "a-1" matches A-1 despite the case. The
        // product row is found directly, so the decision is Ändra and not ViaLevpris, even though
        // supplier prices are being updated.
        const Uppslag r = u.slå(ProduktKolumn::Levartikelnr, {"a-1"}, false, true);
        EXPECT_EQ(int(r.beslut), int(Beslut::Ändra));
        EXPECT_EQ(u.aktuell(), QStringLiteral("P1"));
    }
}
