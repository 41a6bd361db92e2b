// The currency class over Syvaluta and the typed reads of Syinställningar2,
// on both engines (the memory copy of the currency table exists in SQL
// Server mode only).

#include "db/test_dbatkomst_motor.h"
#include "foundation/ClsSyInstallningar2.h"
#include "foundation/ClsValuta.h"

#include <QComboBox>

namespace {

class Valuta : public testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SKAPA_FÖRETAGSDB(fdb, GetParam());
        const QString in = QStringLiteral(
            "INSERT INTO Syvaluta (Kod, Levreskontra, Kundreskontra, Faktor, Valutakonto) VALUES (?, ?, ?, ?, ?)");
        const struct { const char* kod; QVariant lev, kund, faktor, konto; } rader[] = {
            {"USD", 10.4, 10.5, 1, 2410},
            {"JPY", 7.1, 7.2, 100, 2420},
            {"SEK", 5.0, 5.0, 3, 1},       // never read: the home currency needs no lookup
            {"NOL", 0.0, 0.0, 0, 0},       // rate 0 and factor 0 give 1
            {"NUL", 1.3, 1.4, QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<int>())},
        };
        for (const auto& r : rader)
            fdb.motor().execute(in, {QString::fromUtf8(r.kod), r.lev, r.kund, r.faktor, r.konto});
    }

    Företagsdatabas fdb;
};

struct Fall {
    const char* kod;
    int reskontra;
    bool funnen;
    double kurs;
    int32_t faktor;
};

const Fall fall[] = {
    {"USD", 0, true, 10.5, 1},
    {"USD", 1, true, 10.4, 1},    // supplier ledger
    {"usd", 0, true, 10.5, 1},    // codes compare without regard to case
    {"JPY", 2, true, 7.2, 100},   // any ledger but 1 is the customer ledger
    {"SEK", 0, true, 1, 1},
    {"NOL", 0, true, 1, 1},
    {"NUL", 0, true, 1.4, 1},
    {"XXX", 0, false, 1, 1},      // unknown after JPY/NUL: not the previous code's rate
    {"JPY", 1, true, 7.1, 100},
    {"ZZZ", 1, false, 1, 1},
};

void Kontrollera(ClsValuta& v)
{
    for (const Fall& f : fall) {
        EXPECT_EQ(v.KursOchFaktor(QString::fromUtf8(f.kod), uint8_t(f.reskontra)), f.funnen) << f.kod;
        EXPECT_DOUBLE_EQ(v.Kurs, f.kurs) << f.kod << " " << f.reskontra;
        EXPECT_EQ(v.Faktor, f.faktor) << f.kod << " " << f.reskontra;
        if (QString::fromUtf8(f.kod) != QStringLiteral("SEK")) {
            EXPECT_DOUBLE_EQ(v.DKurs, f.kurs) << f.kod;
        }
    }
}

TEST_P(Valuta, KursOchFaktorEfterKod)
{
    ClsValuta v;
    EXPECT_EQ(v.Kurs, 1);
    EXPECT_EQ(v.Faktor, 1);
    Kontrollera(v);
    // SEK keeps DKurs from the foreign lookup before it.
    v.KursOchFaktor(QStringLiteral("USD"), 0);
    v.KursOchFaktor(QStringLiteral("SEK"), 0);
    EXPECT_DOUBLE_EQ(v.DKurs, 10.5);
}

TEST_P(Valuta, MinneskopiaGerSammaSvar)
{
    ClsValuta v;
    v.InitSQLCashe();   // loads the rows in SQL Server mode only
    Kontrollera(v);
}

TEST_P(Valuta, FaktorKontoOchLista)
{
    ClsValuta v;
    v.EndastFaktor(QStringLiteral("JPY"), 6.5);
    EXPECT_EQ(v.Faktor, 100);
    EXPECT_DOUBLE_EQ(v.Kurs, 6.5);
    v.EndastFaktor(QStringLiteral("XXX"), 0);
    EXPECT_EQ(v.Faktor, 1);   // not JPY's factor
    EXPECT_DOUBLE_EQ(v.Kurs, 1);
    v.EndastFaktor(QStringLiteral("SEK"), 2);
    EXPECT_EQ(v.Faktor, 1);
    EXPECT_DOUBLE_EQ(v.Kurs, 2);

    v.ValutaKonto(QStringLiteral("USD"));
    EXPECT_EQ(v.Konto, 2410);
    v.ValutaKonto(QStringLiteral("XXX"));
    EXPECT_EQ(v.Konto, 0);

    QComboBox combo;
    combo.addItem(QStringLiteral("gammal"));
    v.FyllCombo(combo);
    QStringList koder;
    for (int i = 0; i < combo.count(); ++i)
        koder << combo.itemText(i);
    EXPECT_EQ(koder.join(u','), QStringLiteral("JPY,NOL,NUL,SEK,USD"));   // in Kod order
}

TEST_P(Valuta, TomValutatabell)
{
    fdb.motor().execute(QStringLiteral("DELETE FROM Syvaluta"));
    ClsValuta v;
    v.InitSQLCashe();
    EXPECT_FALSE(v.KursOchFaktor(QStringLiteral("USD"), 0));
    EXPECT_EQ(v.Kurs, 1);
    QComboBox combo;
    v.FyllCombo(combo);
    EXPECT_EQ(combo.count(), 0);
}

TEST_P(Valuta, InställningarTvå)
{
    {
        ClsSyInställningar_2 tom;   // a table without its row
        EXPECT_EQ(tom.LngVal(QStringLiteral("PDecInpris")), 0);
        EXPECT_EQ(tom.TxtVal(QStringLiteral("PPrisAvrund")), QString());
        EXPECT_FALSE(tom.BoolVal(QStringLiteral("PInaktiv")));
    }
    fdb.motor().execute(QStringLiteral("INSERT INTO Syinställningar2 (PDecInpris, PPrisAvrund, PInaktiv, PWebshop, "
                                       "PNoAvrundPLBM, PUtprisValuta) VALUES (?, ?, ?, ?, ?, ?)"),
                        {2, QStringLiteral("0\r\n100"), 1, 0, 6, QVariant(QMetaType::fromType<QString>())});
    ClsSyInställningar_2 s;
    EXPECT_EQ(s.LngVal(QStringLiteral("PDecInpris")), 2);
    EXPECT_DOUBLE_EQ(s.DblVal(QStringLiteral("PNoAvrundPLBM")), 6);
    EXPECT_DOUBLE_EQ(s.SinVal(QStringLiteral("PDecInpris")), 2);
    EXPECT_EQ(s.TxtVal(QStringLiteral("PPrisAvrund")), QStringLiteral("0\r\n100"));
    EXPECT_EQ(s.TxtVal(QStringLiteral("PUtprisValuta")), QString());   // Null
    EXPECT_TRUE(s.BoolVal(QStringLiteral("PInaktiv")));
    EXPECT_FALSE(s.BoolVal(QStringLiteral("PWebshop")));
    EXPECT_FALSE(s.BoolVal(QStringLiteral("PAutoUppdatUtpris")));     // Null
    // A field that does not exist.
    EXPECT_EQ(s.LngVal(QStringLiteral("Finnsinte")), 0);
    EXPECT_EQ(s.DblVal(QStringLiteral("Finnsinte")), 0);
    EXPECT_EQ(s.TxtVal(QStringLiteral("Finnsinte")), QString());
    EXPECT_FALSE(s.BoolVal(QStringLiteral("Finnsinte")));
}

INSTANTIATE_TEST_SUITE_P(Motorer, Valuta, testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
