// Rounding of purchase and sales prices: half units, the rounding table of
// five ranges, the exempted levels and the purchase-price decimals, loaded
// from a real company file's Syinställningar2.
#include "import/ClsPrisAvrund.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "test_pris_fixtur.h"
#include "testutil.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(AvrundaTillHalv, TabellAvFall) {
    struct F {
        double p, väntat;
    };
    const F fall[] = {
        {10.2, 10},   {10.25, 10.5}, {10.74, 10.5}, {10.75, 11}, {3.25, 3.5}, {3.75, 4},  {0, 0},
        {10, 10},     {10.5, 10.5},  {10.24, 10},   {19.99, 20}, {-0.1, 0},   {-0.25, 0}, {-0.3, -0.5},
        {-1.8, -2},   {-1.75, -1.5},
        // a computed price that stands for 5.25 (the double is 5.249999999999999)
        {0.75 * 0.7 * 10, 5.5},
        // beyond the 32-bit range
        {3e9 + 0.3, 3e9 + 0.5}, {4294967296.8, 4294967297}, {-3e9 - 0.2, -3e9}, {1e300, 1e300},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.p);
        EXPECT_EQ(AvrundaTillHalv(f.p), f.väntat);
    }
}

TEST(Avrundningstabell, InställningDelasIRaderOchByggsIgen) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ClsPrisAvrund p;
    p.StrInställning("0\r\n9.99\r\n10\r\n99.99\r\n100\r\n999\r\n1000\r\n5000\r\n6000\r\n9000\r\nextra\r\n7");
    EXPECT_EQ(p.StrFrom(1), "0");
    EXPECT_EQ(p.StrTom(1), "9.99");
    EXPECT_EQ(p.StrFrom(3), "100");
    EXPECT_EQ(p.StrTom(5), "9000");   // the eleventh line on is ignored
    EXPECT_EQ(p.StrInställning(), "0\r\n9.99\r\n10\r\n99.99\r\n100\r\n999\r\n1000\r\n5000\r\n6000\r\n9000");

    // a shorter setting replaces only the bounds it has lines for
    p.StrInställning("1\r\n2\r\n3");
    EXPECT_EQ(p.StrFrom(1), "1");
    EXPECT_EQ(p.StrTom(1), "2");
    EXPECT_EQ(p.StrFrom(2), "3");
    EXPECT_EQ(p.StrTom(2), "99.99");
    // an empty setting has no lines: every bound keeps its text
    p.StrInställning("");
    EXPECT_EQ(p.StrFrom(1), "1");
    // a bare line feed is no line break
    p.StrInställning("4\n5");
    EXPECT_EQ(p.StrFrom(1), "4\n5");
    EXPECT_EQ(p.StrTom(1), "2");

    EXPECT_THROW(p.StrFrom(0), std::out_of_range);
    EXPECT_THROW(p.StrTom(6), std::out_of_range);
    EXPECT_THROW(p.StrFrom(6, "1"), std::out_of_range);
}

TEST(Avrundningstabell, GränsernaBlirTalFörstMedUppdateraNumValues) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ClsPrisAvrund p;
    p.StrInställning("0\r\n100");
    EXPECT_EQ(p.UtförAvrundning(45.555, 2, 1), 45.56);   // table still 0..0: decimals
    p.UppdateraNumValues();
    EXPECT_EQ(p.UtförAvrundning(45.555, 2, 1), 45.6);    // range 1: one decimal
    // StrFrom / StrTom set the number at once
    p.StrTom(1, "10");
    EXPECT_EQ(p.UtförAvrundning(45.555, 2, 1), 45.56);
    p.StrFrom(2, "40");
    p.StrTom(2, "50");
    EXPECT_EQ(p.UtförAvrundning(45.555, 2, 1), 45.5);
}

// Ranges 1: 0-9.99, 2: 10-19.99, 3: 20-99.99, 4: 100-999.99, 5: 1000-99999.
TEST(Avrundningstabell, VarjeIntervallOchDessGränser) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ClsPrisAvrund p;
    p.StrInställning("0\r\n9.99\r\n10\r\n19.99\r\n20\r\n99.99\r\n100\r\n999.99\r\n1000\r\n99999");
    p.UppdateraNumValues();
    struct F {
        double pris, väntat;
    };
    const F fall[] = {
        {0, 0},           {7.46, 7.5},    {7.45, 7.4},   // 7.45 is a decimal half: to the even 7.4
        {7.55, 7.6},      {9.99, 10},     {9.994, 9.99}, // 9.994 lies between ranges 1 and 2: decimals
        {10, 10},         {10.24, 10},    {10.25, 10.5}, {10.74, 10.5}, {10.75, 11}, {19.99, 20},
        {20, 20},         {45.5, 46},     {46.5, 46},    {99.99, 100},
        // 90.90 plus 10 % is 99.99000000000001 in binary: the price 99.99 lies
        // in range 3 (whole units), not above it
        {90.9 * 10 / 100 + 90.9, 100},
        {100, 100},       {125, 120},     {135, 140},    {999.99, 1000},
        {1000, 1000},     {1250, 1200},   {1350, 1400},  {99999, 100000},
        {100000.125, 100000.12},          // above every range: decimals, half to even
        {-5.555, -5.56},                  // below every range
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.pris);
        EXPECT_EQ(p.UtförAvrundning(f.pris, 2, 1), f.väntat);
    }
}

TEST(Avrundningstabell, ExempletMedOanvändaIntervall) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ClsPrisAvrund p;
    p.StrInställning("0\r\n9.99\r\n\r\n\r\n10\r\n99.99\r\n\r\n\r\n100\r\n999");
    p.UppdateraNumValues();
    EXPECT_EQ(p.UtförAvrundning(7.46, 2, 3), 7.5);
    EXPECT_EQ(p.UtförAvrundning(45.5, 2, 3), 46);
    EXPECT_EQ(p.UtförAvrundning(250, 2, 3), 200);   // 2.5 hundreds to the even 2
    // ranges 2 and 4 are 0 to 0: they hold only the price 0, which range 1 takes first
    EXPECT_EQ(p.UtförAvrundning(0, 2, 3), 0);
}

TEST(Avrundningstabell, EnPrisITvåIntervallTarDetLägre) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    ClsPrisAvrund p;
    p.StrInställning("0\r\n50\r\n\r\n\r\n10\r\n100");
    p.UppdateraNumValues();
    EXPECT_EQ(p.UtförAvrundning(15.44, 2, 1), 15.4);   // range 1, not range 3
    EXPECT_EQ(p.UtförAvrundning(50.5, 2, 1), 50);      // range 3 (even)
}

TEST(Avrundningstabell, GränserILokalensFormOchTextSomInteÄrTal) {
    MedLokal lokal(QLocale(QLocale::Swedish, QLocale::Sweden));
    ClsPrisAvrund p;
    p.StrInställning("0\r\n9,99\r\nabc\r\n19,99");
    p.UppdateraNumValues();
    EXPECT_EQ(p.UtförAvrundning(9.99, 2, 1), 10);         // Tom(1) read as 9.99
    EXPECT_EQ(p.UtförAvrundning(12.3, 2, 1), 12.5);       // From(2) "abc" counts as 0: range 2
}

TEST(Avrundningstabell, NivåUtanförEttTillNioAnvänderTabellen) {
    ClsPrisAvrund p;
    p.StrInställning("0\r\n100");
    p.UppdateraNumValues();
    EXPECT_EQ(p.UtförAvrundning(12.34, 2, 0), 12.3);
    EXPECT_EQ(p.UtförAvrundning(12.34, 2, 10), 12.3);
}

TEST(Avrunda, FöreInitRundasInOchUtpriserTillHeltal) {
    PrisClsRoundInprisOUtpris r;
    EXPECT_EQ(r.Avrunda(21, 12.5), 12);
    EXPECT_EQ(r.Avrunda(23, 13.5), 14);
    EXPECT_EQ(r.Avrunda(24, 2.5), 2);
    EXPECT_EQ(r.Avrunda(32, 3.5), 4);
    EXPECT_EQ(r.Avrunda(22, 14.567), 14.567);
}

// ---- Loaded from the company file ----

struct AvrundaFall {
    const char* namn;
    QVariant decInpris, decUtpris;
    const char* tabell;
    QVariant undantag;
    int position;
    double pris, väntat;
};

class AvrundaFrånFöretag : public ::testing::Test {
protected:
    MedLokal lokal{QLocale(QLocale::English, QLocale::UnitedStates)};
    Företagsfil ftg;
};

TEST_F(AvrundaFrånFöretag, TabellAvInställningarOchPriser) {
    const char* tabell = "0\r\n9.99\r\n10\r\n19.99\r\n20\r\n99.99\r\n100\r\n999.99\r\n1000\r\n99999";
    const AvrundaFall fall[] = {
        {"purchase price, 0 decimals", 0, 2, "", 0, 21, 12.5, 12},
        {"purchase price, 1 decimal", 1, 2, "", 0, 21, 2.25, 2.2},
        {"purchase price, 2 decimals", 2, 2, "", 0, 23, 2.675, 2.68},
        {"purchase price, 3 decimals", 3, 2, "", 0, 21, 1.10 * 0.855, 0.940},
        // list prices less 14.5 % that are decimal halves: 24.795 lies below in
        // binary (24.794999999999998) and goes up to the even 24.80; 16.245 lies
        // above (16.24500000000000099...) and goes down to the even 16.24
        {"list price 29.00 less 14.5 %", 2, 2, "", 0, 21, 29.00 * (1 - 0.145), 24.80},
        {"list price 19.00 less 14.5 %", 2, 2, "", 0, 23, 19.00 * (1 - 0.145), 16.24},
        {"exempted level, list price 29.00 less 14.5 %", 2, 2, "", 2, 24, 29.00 * (1 - 0.145), 24.80},
        {"purchase price, 4 decimals", 4, 2, "", 0, 23, 1.23455, 1.2346},
        {"purchase price ignores the table", 0, 2, tabell, 0, 21, 7.46, 7},
        {"discount percentage unchanged", 0, 0, tabell, 0, 22, 14.567, 14.567},
        {"column 20 unchanged", 0, 0, tabell, 0, 20, 14.567, 14.567},
        {"column 33 unchanged", 0, 0, tabell, 0, 33, 14.567, 14.567},
        {"level 1 by the table", 2, 2, tabell, 0, 24, 45.5, 46},
        {"level 9 by the table", 2, 2, tabell, 0, 32, 125, 120},
        {"level 1 exempted by 2", 2, 2, tabell, 2, 24, 45.555, 45.56},
        {"level 2 not exempted by 2", 2, 2, tabell, 2, 25, 45.555, 46},
        {"levels 1 and 2 exempted by 6", 2, 3, tabell, 6, 25, 45.5555, 45.556},
        {"bit 1 exempts nothing", 2, 2, tabell, 1, 24, 45.5, 46},
        {"level 9 exempted by 512", 2, 1, tabell, 512, 32, 125.25, 125.2},
        {"level 8 exempted by 256", 2, 0, tabell, 256, 31, 125.5, 126},
        {"bit 1024 exempts nothing", 2, 2, tabell, 1024, 32, 125, 120},
        {"all levels exempted", 2, 2, tabell, 1022, 28, 125.125, 125.12},
        {"sales decimals where no range holds", 2, 3, tabell, 0, 24, 100000.1235, 100000.124},
        {"Null decimals read as 0", QVariant(), QVariant(), "", 0, 21, 2.5, 2},
        {"purchase decimals out of range give 2 for both", 300, 0, "", 0, 21, 1.235, 1.24},
        {"sales decimals out of range give 2 for both", 0, -1, "", 0, 21, 1.235, 1.24},
        {"255 decimals", 255, 255, "", 0, 21, 1.0 / 3.0, 1.0 / 3.0},
        {"empty table: sales price to its decimals", 2, 1, "", 0, 24, 12.25, 12.2},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ftg.sättRad("Syinställningar2", {{"PDecInpris", f.decInpris},
                                         {"PDecUtpris", f.decUtpris},
                                         {"PPrisAvrund", QString::fromUtf8(f.tabell)},
                                         {"PNoAvrundPLBM", f.undantag}});
        PrisClsRoundInprisOUtpris r;
        r.Init();
        EXPECT_EQ(r.Avrunda(f.position, f.pris), f.väntat);
    }
}

TEST_F(AvrundaFrånFöretag, DecimalernaLäsesSomInställningarnaStår) {
    ftg.sättRad("Syinställningar2", {{"PDecInpris", 3}, {"PDecUtpris", 1}});
    PrisClsRoundInprisOUtpris r;
    r.Init();
    EXPECT_EQ(r.InprisDec(), 3);
    EXPECT_EQ(r.UtprisDec(), 1);
    // settings changed during a run are not seen until the next Init
    ftg.sättRad("Syinställningar2", {{"PDecInpris", 0}});
    EXPECT_EQ(r.Avrunda(21, 1.2345), 1.234);
    r.Init();
    EXPECT_EQ(r.Avrunda(21, 1.2345), 1);
}

TEST_F(AvrundaFrånFöretag, UtanInställningsradBlirDetTvåDecimalerOchTomTabell) {
    ftg.töm("Syinställningar2");
    PrisClsRoundInprisOUtpris r;
    r.Init();
    EXPECT_EQ(r.InprisDec(), 2);
    EXPECT_EQ(r.UtprisDec(), 2);
    EXPECT_EQ(r.Avrunda(25, 45.555), 45.56);
    EXPECT_EQ(r.Avrunda(25, 0), 0);   // 0 stays 0 through range 1 (0 to 0)
    EXPECT_FALSE(r.KopplaMotFinns());
}

TEST_F(AvrundaFrånFöretag, UtanInställningstabellBlirDetTvåDecimaler) {
    ftg.taBortTabell("Syinställningar2");
    PrisClsRoundInprisOUtpris r;
    EXPECT_NO_THROW(r.Init());
    EXPECT_EQ(r.InprisDec(), 2);
    EXPECT_EQ(r.UtprisDec(), 2);
    EXPECT_EQ(r.Avrunda(21, 1.235), 1.24);
}

TEST_F(AvrundaFrånFöretag, UtanFöretagsDatabasBlirDetTvåDecimaler) {
    FöretagsDb.reset();
    PrisClsRoundInprisOUtpris r;
    EXPECT_NO_THROW(r.Init());
    EXPECT_EQ(r.InprisDec(), 2);
    EXPECT_EQ(r.UtprisDec(), 2);
}

TEST_F(AvrundaFrånFöretag, EnOläsbarFlaggaLämnarDeAndraInställningarna) {
    // Null flags leave their members; the table and the mask still load.
    ftg.sättRad("Syinställningar2", {{"PDecInpris", 2},
                                     {"PDecUtpris", 2},
                                     {"PPrisAvrund", "0\r\n100"},
                                     {"PUtprisFaktorTG", QVariant()},
                                     {"PAutoUppdatUtpris", QVariant()},
                                     {"PNoAvrundPLBM", 4}});
    PrisClsRoundInprisOUtpris r;
    r.Init();
    EXPECT_FALSE(r.PrisAvrund().BoolPUtprisFaktorTG);
    EXPECT_EQ(r.Avrunda(24, 45.55), 45.6);
    EXPECT_EQ(r.Avrunda(25, 45.555), 45.56);
}

}  // namespace
