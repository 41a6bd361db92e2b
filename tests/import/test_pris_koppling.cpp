// Sales-price linking: the level setting strings, every link code, markups on
// cost and margins, VAT levels, foreign-currency levels and what is written
// back to the product row of a real company file.
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "foundation/ClsSyInstallningar2.h"
#include "import/ClsPrisAvrund.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/ProduktStandard.h"
#include "test_pris_fixtur.h"
#include "testutil.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A date column's value as a day number (days since 30 December 1899),
// whether the engine gives back a date or the number written.
int32_t dagnummer(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return static_cast<int32_t>(QDate(1899, 12, 30).daysTo(v.toDate()));
    return VärdeTillLong(v);
}

TEST(Prisfunktioner, ÄrLikaMomsDelOchTäckningsgrad) {
    EXPECT_TRUE(ÄrLika(1, 1));
    EXPECT_TRUE(ÄrLika(1, 1.001));
    EXPECT_TRUE(ÄrLika(1.001, 1));
    EXPECT_FALSE(ÄrLika(1, 1.0011));
    EXPECT_FALSE(ÄrLika(1.0011, 1));
    EXPECT_TRUE(ÄrLika(-2, -2.0005));
    EXPECT_FALSE(ÄrLika(0, -0.002));

    EXPECT_DOUBLE_EQ(MomsDel(125, 25), 25);
    EXPECT_DOUBLE_EQ(MomsDel(112, 12), 12);
    EXPECT_DOUBLE_EQ(MomsDel(100, 0), 0);
    EXPECT_DOUBLE_EQ(PrisFrånTäckningsgrad(75, 25), 100);
    EXPECT_DOUBLE_EQ(PrisFrånTäckningsgrad(50, 0), 50);
    EXPECT_DOUBLE_EQ(PrisFrånTäckningsgrad(100, -25), 80);
}

TEST(Nivåinställning, TolkasMedStandardvärdenOchByggsIgen) {
    ClsPrisAvrund p;
    p.StrPUtprisKopplaMot("2=1;3=V;5=-");
    EXPECT_EQ(p.StrKopplaMot(1), "I");
    EXPECT_EQ(p.StrKopplaMot(2), "1");
    EXPECT_EQ(p.StrKopplaMot(3), "V");
    EXPECT_EQ(p.StrKopplaMot(5), "-");
    EXPECT_EQ(p.StrKopplaMot(9), "I");
    EXPECT_TRUE(p.BoolKopplaMotFinns);
    EXPECT_EQ(p.StrPUtprisKopplaMot(), "2=1;3=V;5=-");

    // parts are not trimmed; a two-digit level matches nothing; the first part wins
    p.StrPUtprisKopplaMot("1=M; 2=V;10=5;4=1;4=2;6=");
    EXPECT_EQ(p.StrKopplaMot(1), "M");
    EXPECT_EQ(p.StrKopplaMot(2), "I");
    EXPECT_EQ(p.StrKopplaMot(4), "1");
    EXPECT_EQ(p.StrKopplaMot(6), "");
    EXPECT_EQ(p.StrPUtprisKopplaMot(), "1=M;4=1");   // empty and default values are left out

    // a level's own setter stores the code and leaves the flag
    p.StrPUtprisKopplaMot("");
    EXPECT_FALSE(p.BoolKopplaMotFinns);
    for (int16_t n = 1; n <= 9; ++n)
        EXPECT_EQ(p.StrKopplaMot(n), "I");
    p.StrKopplaMot(7, "V");
    EXPECT_FALSE(p.BoolKopplaMotFinns);
    EXPECT_EQ(p.StrPUtprisKopplaMot(), "7=V");

    p.StrPUtprisValuta("5=EUR");
    EXPECT_TRUE(p.BoolValutaFinns);
    EXPECT_EQ(p.StrValuta(5), "EUR");
    EXPECT_EQ(p.StrValuta(4), "SEK");
    EXPECT_EQ(p.StrPUtprisValuta(), "5=EUR");
    p.StrPUtprisValuta("x");
    EXPECT_FALSE(p.BoolValutaFinns);
    EXPECT_EQ(p.StrValuta(5), "SEK");

    p.StrPUtprisMomsMot("4=1");
    EXPECT_EQ(p.MomsMotPL(4), 1);
    EXPECT_EQ(p.MomsMotPL(1), 0);
    p.MomsMotPL(2, 3);
    EXPECT_EQ(p.StrPUtprisMomsMot(), "2=3;4=1");
    p.StrPUtprisMomsMot("3=2.5;5=abc");
    EXPECT_EQ(p.MomsMotPL(3), 2);   // leading number, half to even
    EXPECT_EQ(p.MomsMotPL(5), 0);

    EXPECT_THROW(p.StrKopplaMot(0), std::out_of_range);
    EXPECT_THROW(p.StrValuta(10, "EUR"), std::out_of_range);
    EXPECT_THROW(p.Utpris(10), std::out_of_range);
    EXPECT_THROW(p.Ändrad(0), std::out_of_range);
}

TEST(Nivåinställning, KopplaMotFinnsBaraMedAnnatÄnStreckOchI) {
    struct F {
        const char* text;
        bool finns;
    };
    for (const F f : {F{"", false}, F{"1=-;2=I;9=-", false}, F{"3=V", true}, F{"1=M", true}, F{"2=1", true},
                      F{"2=", true}, F{" 2=V", false}, F{"x", false}}) {
        SCOPED_TRACE(f.text);
        ClsPrisAvrund p;
        p.StrPUtprisKopplaMot(f.text);
        EXPECT_EQ(p.BoolKopplaMotFinns, f.finns);
    }
}

TEST(Nivåinställning, CheckFaktorTG) {
    struct F {
        float p;
        bool nollTillåten, tg, väntat;
    };
    const F fall[] = {
        {0, false, false, false}, {0, true, false, true},   {0, true, true, true},   {10, false, false, true},
        {-10, false, false, true}, {150, false, false, true}, {150, false, true, false}, {99, false, true, true},
        {99.5f, false, true, false}, {100, false, true, false}, {-99, false, true, true}, {-99.5f, false, true, false},
        {0.01f, false, true, true},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.p);
        ClsPrisAvrund p;
        p.BoolPUtprisFaktorTG = f.tg;
        EXPECT_EQ(p.CheckFaktorTG(f.p, f.nollTillåten), f.väntat);
    }
}

// Linking in memory: no rounding table (prices to the sales decimals), every
// level in the home currency.
class Koppling : public ::testing::Test {
protected:
    void SetUp() override {
        // as a settings load leaves them: each level at its default
        p.StrPUtprisValuta("");
        p.StrPUtprisKopplaMot("");
        p.StrPUtprisMomsMot("");
        p.DblIPEfterRabatt = 100;
        p.DblVägtIP = 80;
        p.ByteDecimaler = 2;
        for (int16_t n = 1; n <= 9; ++n) {
            p.Utpris(n, 1000 + n);
            p.Pålägg(n, 10);
        }
    }
    ClsPrisAvrund p;
};

TEST_F(Koppling, KedjaAvNivåerIOrdning) {
    p.StrPUtprisKopplaMot("2=1;3=V;4=3;5=9");
    p.UtförPriskoppling(0, false);
    EXPECT_DOUBLE_EQ(p.Utpris(1), 110);     // I: net purchase price + 10 %
    EXPECT_DOUBLE_EQ(p.Utpris(2), 121);     // level 1's new price + 10 %
    EXPECT_DOUBLE_EQ(p.Utpris(3), 88);      // weighted purchase price + 10 %
    EXPECT_DOUBLE_EQ(p.Utpris(4), 96.8);    // level 3's new price + 10 %
    EXPECT_DOUBLE_EQ(p.Utpris(5), 1109.9);  // level 9's stored price (a higher level) + 10 %
    EXPECT_DOUBLE_EQ(p.Utpris(9), 110);
    for (int16_t n = 1; n <= 9; ++n)
        EXPECT_TRUE(p.Ändrad(n)) << n;
}

TEST_F(Koppling, StreckNollPåläggOchNollbas) {
    p.StrPUtprisKopplaMot("1=-;3=V;4=2");
    p.Pålägg(2, 0);
    p.DblVägtIP = 0;
    p.UtförPriskoppling(0, false);
    EXPECT_FALSE(p.Ändrad(1));   // "-": never
    EXPECT_DOUBLE_EQ(p.Utpris(1), 1001);
    EXPECT_FALSE(p.Ändrad(2));   // markup 0 in the home currency
    EXPECT_DOUBLE_EQ(p.Utpris(2), 1002);
    EXPECT_FALSE(p.Ändrad(3));   // base 0
    EXPECT_DOUBLE_EQ(p.Utpris(3), 1003);
    EXPECT_TRUE(p.Ändrad(4));    // level 2's unchanged price + 10 %
    EXPECT_DOUBLE_EQ(p.Utpris(4), 1102.2);
}

TEST_F(Koppling, KoderSomInteNämnerNågonNivåHoppasÖver) {
    // "10" lies between "1" and "9" but names level 10; "M" with the default
    // "0" names no level; both are left as they stand and the others go on.
    p.StrPUtprisKopplaMot("1=10;2=M;3=0;4=9x;5=1.5;6=2.5;7=I0");
    p.UtförPriskoppling(0, false);
    EXPECT_FALSE(p.Ändrad(1));
    EXPECT_DOUBLE_EQ(p.Utpris(1), 1001);
    EXPECT_FALSE(p.Ändrad(2));
    EXPECT_DOUBLE_EQ(p.Utpris(2), 1002);
    EXPECT_DOUBLE_EQ(p.Utpris(3), 110);      // "0" is before "1": purchase price
    EXPECT_DOUBLE_EQ(p.Utpris(4), 110);      // "9x" is after "9": purchase price
    EXPECT_DOUBLE_EQ(p.Utpris(5), 1102.2);   // 1.5 is level 2 (half to even)
    EXPECT_DOUBLE_EQ(p.Utpris(6), 1102.2);   // 2.5 is level 2
    EXPECT_DOUBLE_EQ(p.Utpris(7), 110);
    EXPECT_DOUBLE_EQ(p.Utpris(8), 110);
}

TEST_F(Koppling, MomsnivåUtanMomskodGerBasnivånsPris) {
    p.StrPUtprisKopplaMot("3=M");
    p.StrPUtprisMomsMot("3=1");
    p.Pålägg(3, 0);   // "M" is linked whatever its markup
    p.IntProdMomskod = 0;
    p.UtförPriskoppling(0, false);
    EXPECT_TRUE(p.Ändrad(3));
    EXPECT_DOUBLE_EQ(p.Utpris(3), 110);
}

TEST_F(Koppling, Täckningsgrad) {
    p.BoolPUtprisFaktorTG = true;
    p.DblIPEfterRabatt = 75;
    p.Pålägg(1, 25);
    p.Pålägg(2, 100);    // not usable as a margin
    p.Pålägg(3, -25);
    p.Pålägg(4, 99);
    p.Pålägg(5, 33.3f);  // a markup held in single precision
    p.UtförPriskoppling(0, false);
    EXPECT_DOUBLE_EQ(p.Utpris(1), 100);
    EXPECT_FALSE(p.Ändrad(2));
    EXPECT_DOUBLE_EQ(p.Utpris(2), 1002);
    EXPECT_DOUBLE_EQ(p.Utpris(3), 60);
    EXPECT_DOUBLE_EQ(p.Utpris(4), 7500);
    EXPECT_DOUBLE_EQ(p.Utpris(5), 112.44);   // 75 / 66.7 x 100 = 112.443...
}

TEST_F(Koppling, PåläggPåKostnadIEnkelPrecision) {
    p.DblIPEfterRabatt = 10;
    p.Pålägg(1, 12.5f);
    p.Pålägg(2, 33.3f);
    p.Pålägg(3, -50);
    p.UtförPriskoppling(0, false);
    EXPECT_DOUBLE_EQ(p.Utpris(1), 11.25);
    EXPECT_DOUBLE_EQ(p.Utpris(2), 13.33);
    EXPECT_DOUBLE_EQ(p.Utpris(3), 5);
}

TEST_F(Koppling, FrånNivå) {
    p.UtförPriskoppling(3, false);
    EXPECT_FALSE(p.Ändrad(3));
    EXPECT_TRUE(p.Ändrad(4));
    p.Utpris(3, 1003);
    p.UtförPriskoppling(3, true);
    EXPECT_TRUE(p.Ändrad(3));
    EXPECT_FALSE(p.Ändrad(2));
}

TEST_F(Koppling, NyaPriserRundasAvTabellen) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    p.StrInställning("0\r\n0\r\n0\r\n0\r\n100\r\n199.99");
    p.UppdateraNumValues();
    p.DblIPEfterRabatt = 113.6;   // + 10 % = 124.96: range 3, whole units
    p.UtförPriskoppling(0, false);
    EXPECT_DOUBLE_EQ(p.Utpris(1), 125);

    // 90.90 + 10 % computes to 99.99000000000001: still the price 99.99, at
    // the upper bound of range 1 (one decimal)
    p.StrInställning("0\r\n99.99");
    p.UppdateraNumValues();
    p.DblIPEfterRabatt = 90.9;
    p.UtförPriskoppling(0, false);
    EXPECT_EQ(p.Utpris(1), 100);
}

TEST_F(Koppling, PåläggIEnkelPrecisionRäknasSomEnkelPrecision) {
    // A markup of 0.1 held as a single is 0.100000001490116...: 5.00 plus it is
    // 5.00500000007..., above the half, so 5.01 (the decimal 5.005 would give 5.00).
    // 1.3 as a single is 1.29999995...: 5.00 plus it is 5.0649999976, so 5.06.
    p.DblIPEfterRabatt = 5;
    p.Pålägg(1, 0.1f);
    p.Pålägg(2, 12.1f);   // 5.605000019...: 5.61
    p.Pålägg(3, 1.3f);
    p.StrPUtprisKopplaMot("4=3");
    p.Pålägg(4, 10);      // level 3's new 5.06 + 10 % = 5.566: 5.57
    p.UtförPriskoppling(0, false);
    EXPECT_EQ(p.Utpris(1), 5.01);
    EXPECT_EQ(p.Utpris(2), 5.61);
    EXPECT_EQ(p.Utpris(3), 5.06);
    EXPECT_EQ(p.Utpris(4), 5.57);
}

// ---- Priskoppling on a product row of the company file ----

class PriskopplingFrånFöretag : public ::testing::Test {
protected:
    void SetUp() override {
        seam::klocka = [] { return QDateTime(QDate(2026, 12, 19), QTime(4, 30, 0)); };
        DagensDatum = 46375;
        UppdateraPrisDatum.fill(true);
        ftg.sättRad("Syinställningar2", {{"PDecInpris", 2},
                                         {"PDecUtpris", 2},
                                         {"PPrisAvrund", QString()},
                                         {"PNoAvrundPLBM", 0},
                                         {"PAutoUppdatUtpris", true},
                                         {"PUtprisFaktorTG", false},
                                         {"PFaktorValuta", false},
                                         {"PUtprisKopplaMot", QString()},
                                         {"PUtprisValuta", QString()},
                                         {"PUtprisMomsMot", QString()}});
        ftg.sättRad("Syinställningar", {{"OMomsproc1", 25}, {"OMomsproc2", 12}, {"OMomsproc3", 6}});
        ftg.läggTill("Syvaluta", {{"Kod", "EUR"}, {"Kundreskontra", 11.5}, {"Levreskontra", 11.0}, {"Faktor", 1}});
        ftg.läggTill("Syvaluta", {{"Kod", "DKK"}, {"Kundreskontra", 150}, {"Levreskontra", 140}, {"Faktor", 100}});
    }
    void TearDown() override {
        seam::återställ();
        UppdateraPrisDatum.fill(false);
        DagensDatum = 0;
    }

    // A product with the given sales prices and markups (levels 1..9).
    void nyProdukt(std::array<double, 9> priser, std::array<double, 9> pålägg, int momskod = 0,
                   double vägt = 0) {
        auto rs = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
        rs->addNew();
        rs->setValue(ProduktKolumn::Nummer, QStringLiteral("P1"));
        for (int n = 1; n <= 9; ++n) {
            rs->setValue(23 + n, priser[n - 1]);
            rs->setValue(32 + n, pålägg[n - 1]);
        }
        rs->setValue(QStringLiteral("Momskod"), momskod);
        rs->setValue(QStringLiteral("Vägtinpris"), vägt);
        rs->setValue(QStringLiteral("Prisändrdat"), 40000);
        rs->update();
        rs->close();
    }
    std::unique_ptr<db::Recordset> produkten() {
        auto rs = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
        rs->moveFirst();
        return rs;
    }
    void kör(double netto, const std::function<void(ClsPrisAvrund&)>& ändra = {}) {
        PrisClsRoundInprisOUtpris r;
        r.Init();
        if (ändra)
            ändra(r.PrisAvrund());
        auto rs = produkten();
        r.Priskoppling(*rs, netto);
        rs->close();
    }
    double utpris(int n) { return VärdeTillDouble(produkten()->value(23 + n)); }
    QVariant fält(const QString& namn) { return produkten()->value(namn); }

    Företagsfil ftg;
};

TEST_F(PriskopplingFrånFöretag, UtanAutomatiskUppdateringRörsRadenInte) {
    ftg.sättRad("Syinställningar2", {{"PAutoUppdatUtpris", false}});
    nyProdukt({1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 10, 10, 10, 10, 10, 10, 10, 10});
    const QVariant stämpel = fält("Förändringsdatum");
    kör(100);
    for (int n = 1; n <= 9; ++n)
        EXPECT_DOUBLE_EQ(utpris(n), n);
    EXPECT_EQ(fält("Förändringsdatum"), stämpel);
    EXPECT_EQ(dagnummer(fält("Prisändrdat")), 40000);
}

TEST_F(PriskopplingFrånFöretag, KedjaSkrivsTillbakaMedPrisdatumOchStämpel) {
    ftg.sättRad("Syinställningar2", {{"PUtprisKopplaMot", "2=1;3=V;9=-"}});
    nyProdukt({1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 10, 0, 10, 10, 10, 10, 10}, 0, 80);
    kör(100);
    EXPECT_DOUBLE_EQ(utpris(1), 110);
    EXPECT_DOUBLE_EQ(utpris(2), 132);
    EXPECT_DOUBLE_EQ(utpris(3), 88);
    EXPECT_DOUBLE_EQ(utpris(4), 4);     // markup 0: left
    EXPECT_DOUBLE_EQ(utpris(5), 110);
    EXPECT_DOUBLE_EQ(utpris(9), 9);     // "-": never
    EXPECT_EQ(dagnummer(fält("Prisändrdat")), 46375);
    EXPECT_EQ(fält("Förändringsdatum").toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(4, 30, 0)));
}

TEST_F(PriskopplingFrånFöretag, IngenÄndradNivåLämnarRaden) {
    nyProdukt({1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    const QVariant stämpel = fält("Förändringsdatum");
    kör(100);
    EXPECT_EQ(fält("Förändringsdatum"), stämpel);
    EXPECT_DOUBLE_EQ(utpris(1), 1);
}

TEST_F(PriskopplingFrånFöretag, LitenÄndringSkrivsMenSätterInteDatum) {
    nyProdukt({110.0005, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 0, 0, 0, 0, 0, 0, 0, 0});
    kör(100);
    EXPECT_DOUBLE_EQ(utpris(1), 110);
    EXPECT_EQ(dagnummer(fält("Prisändrdat")), 40000);
    EXPECT_EQ(fält("Förändringsdatum").toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(4, 30, 0)));
}

TEST_F(PriskopplingFrånFöretag, PrisdatumBaraFörFlaggadeNivåer) {
    UppdateraPrisDatum.fill(false);
    UppdateraPrisDatum[2] = true;
    nyProdukt({1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 0, 0, 0, 0, 0, 0, 0, 0});
    kör(100);
    EXPECT_DOUBLE_EQ(utpris(1), 110);
    EXPECT_EQ(dagnummer(fält("Prisändrdat")), 40000);   // level 1 is not flagged

    UppdateraPrisDatum[1] = true;
    kör(200);
    EXPECT_DOUBLE_EQ(utpris(1), 220);
    EXPECT_EQ(dagnummer(fält("Prisändrdat")), 46375);
}

TEST_F(PriskopplingFrånFöretag, MomsnivåerEfterProduktensMomskod) {
    ftg.sättRad("Syinställningar2", {{"PUtprisKopplaMot", "2=M;3=M;4=M"}, {"PUtprisMomsMot", "2=1;3=2;4=0"}});
    struct F {
        int momskod;
        double nivå2, nivå3;
    };
    for (const F f : {F{1, 137.5, 171.88}, F{2, 123.2, 137.98}, F{3, 116.6, 123.6}, F{0, 110, 110}, F{4, 110, 110}}) {
        SCOPED_TRACE(f.momskod);
        ftg.töm("Produkt");
        nyProdukt({1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 0, 0, 0, 0, 0, 0, 0, 0}, f.momskod);
        kör(100);
        EXPECT_DOUBLE_EQ(utpris(1), 110);
        EXPECT_DOUBLE_EQ(utpris(2), f.nivå2);   // level 1 plus VAT
        EXPECT_DOUBLE_EQ(utpris(3), f.nivå3);   // level 2's new price plus VAT
        EXPECT_DOUBLE_EQ(utpris(4), 4);         // names no level: left
    }
}

TEST_F(PriskopplingFrånFöretag, UtlandskValutaPåNivåOchBas) {
    // Level 4 in EUR (11.5 per unit), level 5 in DKK (150 per 100), level 6
    // linked to level 4 (EUR -> SEK), level 7 linked to level 5.
    ftg.sättRad("Syinställningar2", {{"PUtprisValuta", "4=EUR;5=DKK"}, {"PUtprisKopplaMot", "6=4;7=5"}});
    nyProdukt({1, 2, 3, 10, 50, 6, 7, 8, 9}, {10, 0, 0, 15, 10, 0, 10, 0, 0});
    kör(100);
    EXPECT_DOUBLE_EQ(utpris(1), 110);
    EXPECT_DOUBLE_EQ(utpris(4), 10);      // 115 SEK / 11.5 = 10 EUR
    EXPECT_DOUBLE_EQ(utpris(5), 73.33);   // 110 SEK / 150 x 100 DKK
    EXPECT_DOUBLE_EQ(utpris(6), 6);       // markup 0 in SEK: left
    // level 7 from level 5's new price: 73.33 DKK = 109.995 SEK, + 10 %
    EXPECT_DOUBLE_EQ(utpris(7), 120.99);
}

TEST_F(PriskopplingFrånFöretag, FaktorValutaKräverPåläggPåUtlandskNivå) {
    ftg.sättRad("Syinställningar2", {{"PUtprisValuta", "4=EUR"}});
    nyProdukt({1, 2, 3, 10, 5, 6, 7, 8, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    kör(115);
    EXPECT_DOUBLE_EQ(utpris(4), 10);   // without PFaktorValuta a foreign level is linked at markup 0

    ftg.sättRad("Syinställningar2", {{"PFaktorValuta", true}});
    kör(230);
    EXPECT_DOUBLE_EQ(utpris(4), 10);   // with it, only with a usable markup
}

TEST_F(PriskopplingFrånFöretag, ValutaSomTabellenSaknarRäknasInteOmMedFörraKursen) {
    // Level 4 in EUR is looked up first; level 5 in a currency the table does
    // not hold must not be converted at EUR's rate: it is left as it stands,
    // and so is a level linked to it.
    ftg.sättRad("Syinställningar2", {{"PUtprisValuta", "4=EUR;5=XXX"}, {"PUtprisKopplaMot", "6=5"}});
    nyProdukt({1, 2, 3, 10, 50, 60, 7, 8, 9}, {10, 0, 0, 15, 10, 10, 0, 0, 0});
    kör(100);
    EXPECT_DOUBLE_EQ(utpris(4), 10);
    EXPECT_DOUBLE_EQ(utpris(5), 50);
    EXPECT_DOUBLE_EQ(utpris(6), 60);
    EXPECT_DOUBLE_EQ(utpris(1), 110);
}

TEST_F(PriskopplingFrånFöretag, TäckningsgradOchAvrundningstabellFrånFöretaget) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ftg.sättRad("Syinställningar2", {{"PUtprisFaktorTG", true},
                                     {"PPrisAvrund", "0\r\n9.99\r\n10\r\n99.99\r\n100\r\n999"},
                                     {"PNoAvrundPLBM", 4}});
    nyProdukt({1, 2, 3, 4, 5, 6, 7, 8, 9}, {25, 25, 100, 0, 0, 0, 0, 0, 0});
    kör(75);
    EXPECT_DOUBLE_EQ(utpris(1), 100);      // 75 at a margin of 25 = 100: range 3 (whole units)
    EXPECT_DOUBLE_EQ(utpris(2), 100);      // level 2 exempted: to 2 decimals
    EXPECT_DOUBLE_EQ(utpris(3), 3);        // margin 100 is not usable
    kör(60.3);
    EXPECT_DOUBLE_EQ(utpris(1), 80.5);     // 80.4: range 2 (half units)
    EXPECT_DOUBLE_EQ(utpris(2), 80.4);
}

TEST_F(PriskopplingFrånFöretag, KopplaMotFinnsFrånInställningen) {
    for (const auto& [text, finns] :
         std::initializer_list<std::pair<const char*, bool>>{{"1=-;2=I", false}, {"", false}, {"3=V", true}}) {
        ftg.sättRad("Syinställningar2", {{"PUtprisKopplaMot", text}});
        PrisClsRoundInprisOUtpris r;
        r.Init();
        EXPECT_EQ(r.KopplaMotFinns(), finns) << text;
    }
}

TEST_F(PriskopplingFrånFöretag, VändMomsMedFöretagetsMomssatser) {
    ClsPrisAvrund p;
    EXPECT_DOUBLE_EQ(p.VändMoms(1, 125), 100);
    EXPECT_DOUBLE_EQ(p.VändMoms(2, 112), 100);
    EXPECT_DOUBLE_EQ(p.VändMoms(3, 106), 100);
    EXPECT_DOUBLE_EQ(p.VändMoms(0, 125), 125);
    EXPECT_DOUBLE_EQ(p.VändMoms(4, 125), 125);
    // the rates are read once per settings load
    ftg.sättRad("Syinställningar", {{"OMomsproc1", 50}});
    EXPECT_DOUBLE_EQ(p.VändMoms(1, 125), 100);
}

TEST_F(PriskopplingFrånFöretag, InitInstOBJLaddarSammaInställningar) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ftg.sättRad("Syinställningar2", {{"PPrisAvrund", "0\r\n100"},
                                     {"PNoAvrundPLBM", 4},
                                     {"PUtprisKopplaMot", "2=V"},
                                     {"PUtprisValuta", "3=EUR"},
                                     {"PUtprisMomsMot", "4=1"},
                                     {"PUtprisFaktorTG", true}});
    ClsSyInställningar_2 inst;
    ClsPrisAvrund p;
    p.InitInstOBJ(inst);
    EXPECT_EQ(p.StrInställning(), "0\r\n100\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(p.UtförAvrundning(45.55, 2, 1), 45.6);
    EXPECT_EQ(p.UtförAvrundning(45.555, 2, 2), 45.56);   // level 2 exempted
    EXPECT_EQ(p.StrPUtprisKopplaMot(), "2=V");
    EXPECT_TRUE(p.BoolKopplaMotFinns);
    EXPECT_EQ(p.StrValuta(3), "EUR");
    EXPECT_EQ(p.MomsMotPL(4), 1);
    EXPECT_TRUE(p.BoolPUtprisFaktorTG);
    EXPECT_TRUE(p.BoolPAutoUppdatUtpris);
}

}  // namespace
