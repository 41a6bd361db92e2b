// The table class's remaining members on both engines (the whole index as one
// text key, reads by position, closing on the server, no table at all), the
// literal of a number key that is no number, and the discount letters opened
// by the name the importers spell them with.

#include "db/test_dbatkomst_motor.h"
#include "foundation/ClsKXDBSQLTable.h"
#include "foundation/Dbatkomst.h"

namespace {

int felnummer(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Fel& e) {
        return e.nummer();
    }
    return 0;
}

TEST(SQLLiteraler, TalnyckelSomIngetTalÄrEttFel)
{
    // CSng/CDbl of Null or of a text that is no number raise an error: a
    // criterion "Inpris = 0" in its place would search for another value.
    const struct { QVariant v; int typ; int fel; } fall[] = {
        {QVariant(), db::dbSingle, 94},
        {QVariant(), db::dbDouble, 94},
        {QStringLiteral("abc"), db::dbDouble, 13},
        {QString(QStringLiteral("")), db::dbSingle, 13},
        {QStringLiteral("12 st"), db::dbDouble, 13},
    };
    for (const auto& f : fall)
        EXPECT_EQ(felnummer([&] { SQLVärde(f.v, f.typ); }), f.fel) << f.typ << " " << f.v.toString().toStdString();
    EXPECT_EQ(SQLVärde(QStringLiteral(" 12 "), db::dbDouble), QStringLiteral("12"));
}

class Tabellklass : public testing::TestWithParam<Motor> {
protected:
    void SetUp() override { SKAPA_FÖRETAGSDB(fdb, GetParam()); }
    bool server() const { return GetParam() == Motor::PostgreSQL; }

    void produkt(const char* nummer, const char* namn, double inpris, float antal)
    {
        fdb.motor().execute(
            QStringLiteral("INSERT INTO Produkt (Nummer, Söknamn, Benämning, Inpris, Antal1) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromUtf8(nummer), QString::fromUtf8(namn).toUpper(), QString::fromUtf8(namn), inpris,
             double(antal)});
    }

    Företagsdatabas fdb;
};

TEST_P(Tabellklass, UtanÖppenTabellGerFelOchIngenKrasch)
{
    ClsKXDBSQLTable t;
    EXPECT_EQ(felnummer([&] { t.StrIndex(QStringLiteral("Nummer")); }), 91);
    EXPECT_EQ(felnummer([&] { t.NumVRs(QStringLiteral("Inpris")); }), 91);
    EXPECT_EQ(felnummer([&] { t.TxtFmtRsInt(1); }), 91);
    EXPECT_EQ(t.TxtFmtRs(QStringLiteral("Nummer")), QString());   // cannot be read: ""
    if (!server()) {
        EXPECT_EQ(felnummer([&] { t.SQLSeek(QStringLiteral("="), {QStringLiteral("A")}); }), 91);
    }
}

TEST_P(Tabellklass, HelaIndexetSomEnTextnyckelOchLäsningEfterPosition)
{
    produkt("10", "Kabel", 12.5, 1.5f);
    produkt("20", "Rör", 30, 2.25f);
    ClsKXDBSQLTable t;
    t.OpenRs(QStringLiteral("Produkt"), db::dbReadOnly);
    t.StrIndex(QStringLiteral("Nummer"));
    t.BoolUseVarKey1OneString = true;

    // The key is given as a number and compared as text with the index's field.
    t.SQLSeek(QStringLiteral("="), {20});
    ASSERT_FALSE(t.BoolNoMatch);
    if (server()) {
        const Öppning ö = fdb.inspelning().sista();
        EXPECT_EQ(ö.källa, QStringLiteral(" SELECT * FROM Produkt WHERE Nummer = ?"));
        EXPECT_EQ(ö.parametrar, QVariantList{QStringLiteral("20")});
        EXPECT_EQ(ö.alternativ, 516);
    }
    EXPECT_EQ(t.TxtFmtRsInt(1), QStringLiteral("20"));
    EXPECT_EQ(t.TxtFmtRsInt(6), QStringLiteral("Rör"));
    EXPECT_DOUBLE_EQ(t.NumVRsInt(21), 30.0);
    EXPECT_DOUBLE_EQ(t.NumVRs(QStringLiteral("inpris")), 30.0);
    EXPECT_FLOAT_EQ(t.NumSRs(QStringLiteral("Antal1")), 2.25f);
    EXPECT_NE(felnummer([&] { t.NumVRsInt(999); }), 0);

    t.SQLSeek(QStringLiteral("="), {QStringLiteral("30")});
    EXPECT_TRUE(t.BoolNoMatch);

    // Passed through with the whole result fetched at once: the first row is current.
    t.BoolUseVarKey1OneString = false;
    t.BoolUseSQLPassThrough = true;
    t.BoolUsePopCursor = true;
    t.BoolUseOrderBy = true;
    t.SQLSeek(QStringLiteral(">="), {QStringLiteral("10")});
    ASSERT_FALSE(t.BoolNoMatch);
    EXPECT_EQ(t.TxtFmtRs(QStringLiteral("Nummer")), QStringLiteral("10"));
    if (server()) {
        EXPECT_EQ(t.Rs->recordCount(), 2);
        EXPECT_EQ(fdb.inspelning().sista().alternativ, 68);
    }
}

TEST_P(Tabellklass, SQLCloseRsStängerBaraPåServern)
{
    produkt("10", "Kabel", 12.5, 1);
    ClsKXDBSQLTable t;
    t.OpenRs(QStringLiteral("Produkt"), db::dbReadOnly);
    t.StrIndex(QStringLiteral("Nummer"));
    t.SQLSeek(QStringLiteral("="), {QStringLiteral("10")});
    ASSERT_FALSE(t.BoolNoMatch);
    t.SQLCloseRs();
    if (server()) {
        EXPECT_EQ(t.Rs, nullptr);
        EXPECT_EQ(t.TxtFmtRs(QStringLiteral("Nummer")), QString());
        EXPECT_EQ(felnummer([&] { t.NumVRs(QStringLiteral("Inpris")); }), 91);
        // The next seek opens a fresh query of its own.
        t.SQLSeek(QStringLiteral("="), {QStringLiteral("10")});
        ASSERT_FALSE(t.BoolNoMatch);
    }
    EXPECT_DOUBLE_EQ(t.NumVRs(QStringLiteral("Inpris")), 12.5);
}

TEST_P(Tabellklass, RabattbrevenUnderImportörernasStavning)
{
    // The importers open the table as "LevrabattBrev" and search it on both
    // fields of its index "Leverantör".
    fdb.motor().execute(QStringLiteral("INSERT INTO Levrabattbrev (Leverantör, Rabattgrupp, Rabatt1) VALUES (?, ?, ?)"),
                        {QStringLiteral("1001"), QStringLiteral("A"), 10.0});
    fdb.motor().execute(QStringLiteral("INSERT INTO Levrabattbrev (Leverantör, Rabattgrupp, Rabatt1) VALUES (?, ?, ?)"),
                        {QStringLiteral("1001"), QStringLiteral("Ö"), 15.0});
    Postmängd rs = ÖppnaTabell(QStringLiteral("LevrabattBrev"), QStringLiteral("Leverantör"), db::dbReadOnly, true);
    if (server()) {
        EXPECT_EQ(SQLFråga, QStringLiteral("SELECT * FROM LevrabattBrev ORDER BY Leverantör, Rabattgrupp"));
    }
    SökPost(*rs, QStringLiteral("="), {QStringLiteral("1001"), QStringLiteral("ö")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Rabatt1")).toDouble(), 15.0);
    SökPost(*rs, QStringLiteral("="), {QStringLiteral("1001"), QStringLiteral("B")});
    EXPECT_TRUE(rs->noMatch());
}

INSTANTIATE_TEST_SUITE_P(Motorer, Tabellklass, testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
