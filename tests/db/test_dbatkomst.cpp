// The recordset layer: the literal builders (pure), and the opens, searches,
// counts and statements against a company database made from the company
// schema, one body for both engines (SQLite in Access mode, PostgreSQL in SQL
// Server mode).

#include "db/test_dbatkomst_motor.h"
#include "foundation/ClsKXDBSQLTable.h"
#include "foundation/Dbatkomst.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

namespace {

// ---- literals --------------------------------------------------------------

// The user's locale and DecimalTecken as the start leaves them for a Swedish
// user, for the duration of a test.
class SvenskLokal {
public:
    // The initialiser list copies both settings before the body overwrites them, so the destructor
    // has the old values to put back.
    SvenskLokal() : m_förra(QLocale()), m_tecken(DecimalTecken)
    {
        // This sets the default that each later QLocale() picks up, so a number builder that went
        // through the user's locale would write a comma and fail the literal tests.
        QLocale::setDefault(QLocale(QStringLiteral("sv_SE")));
        DecimalTecken = u',';
    }
    // Runs also when an ASSERT returns from the test early, so the tests that follow get the
    // former locale and decimal sign back in every case.
    ~SvenskLokal()
    {
        QLocale::setDefault(m_förra);
        DecimalTecken = m_tecken;
    }

private:
    QLocale m_förra;
    QChar m_tecken;
};

// Sets the global mode flag for one scope and restores the old value at its end. Guards must end
// in the reverse order of their making, which plain nested blocks give.
struct Läge {
    explicit Läge(bool server) : m_förra(SQLServerLäge) { SQLServerLäge = server; }
    ~Läge() { SQLServerLäge = m_förra; }
    bool m_förra;
};

// Each quote inside the text is doubled and the whole is then wrapped in quotes: two quotes become
// four, plus the two around them makes six. Empty text still gives a literal, not nothing.
TEST(SQLLiteraler, TextDubblerarCitattecken)
{
    // The cases hold UTF-8 bytes, so both sides go through fromUtf8. A Latin-1 reading would turn
    // ö and å into two characters each.
    const struct { const char* in; const char* ut; } fall[] = {
        {"abc", "'abc'"}, {"O'Brien", "'O''Brien'"}, {"", "''"}, {"''", "''''''"}, {"Rör 'x' å", "'Rör ''x'' å'"},
    };
    for (const auto& f : fall)
        EXPECT_EQ(SQLText(QString::fromUtf8(f.in)), QString::fromUtf8(f.ut)) << f.in;
}

// Runs with a decimal comma in force, because a number written with the user's comma would be read
// as two values in an SQL list.
TEST(SQLLiteraler, TalHarPunktOchAldrigTusentalsavgränsareUnderKommaLokal)
{
    SvenskLokal sv;
    // Without a comma locale the cases below would pass and prove nothing, so the test stops here
    // if the setting did not take.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // A Single is written with at most seven significant digits. 1234567 has seven and stays
    // plain, while 12345678 has eight and is rounded to 1.234568 with a signed exponent of two
    // digits.
    const struct { float in; const char* ut; } enkla[] = {
        {1.5f, "1.5"}, {-0.25f, "-0.25"}, {0.1f, "0.1"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.0f, "0"}, {100.0f, "100"},
    };
    for (const auto& f : enkla)
        EXPECT_EQ(SingleTillSQL(f.in), QLatin1String(f.ut)) << f.in;
    // A Double gets fifteen significant digits. 0.1 + 0.2 is stored as 0.30000000000000004 and
    // rounds to 0.3, and 2/3 ends in a rounded 7. -1E+20 needs 21 digits and so takes the exponent
    // form.
    const struct { double in; const char* ut; } dubbla[] = {
        {1.5, "1.5"}, {0.1 + 0.2, "0.3"}, {1234567.891, "1234567.891"}, {-1e20, "-1E+20"}, {2.0 / 3, "0.666666666666667"},
    };
    for (const auto& f : dubbla)
        EXPECT_EQ(DoubleTillSQL(f.in), QLatin1String(f.ut)) << f.in;
}

// The same value has two literal forms: a whole day number counted from 1899-12-30 in Access mode,
// and an ISO date between # signs in server mode. Only the day number is affected by the time of
// day.
TEST(SQLLiteraler, DatumSomDagnummerIAccessOchISOPaServern)
{
    const QDate d(2024, 3, 5);   // day number 45356
    // The day number is the date plus the fraction of the day, rounded. 13:00 is 45356.54 and
    // gives 45357; 11:59 is 45356.499 and gives 45356. Noon is exactly 45356.5 and goes up, where
    // rounding half to even would give 45356. Dates before day 0 are negative.
    const struct { QVariant in; const char* access; const char* server; } fall[] = {
        {QDateTime(d, QTime(13, 0)), "45357", "#2024-03-05#"},   // noon or later counts as the next day
        {QDateTime(d, QTime(12, 0)), "45357", "#2024-03-05#"},
        {QDateTime(d, QTime(11, 59)), "45356", "#2024-03-05#"},
        {d, "45356", "#2024-03-05#"},
        {QDate(1899, 12, 30), "0", "#1899-12-30#"},
        {QDate(1899, 12, 29), "-1", "#1899-12-29#"},
    };
    for (const auto& f : fall) {
        {
            // Each mode has its own block, so the first guard has restored the flag before the
            // second one saves it.
            Läge access(false);
            EXPECT_EQ(SQLDatum(f.in), QLatin1String(f.access)) << f.in.toString().toStdString();
        }
        {
            Läge server(true);
            EXPECT_EQ(SQLDatum(f.in), QLatin1String(f.server)) << f.in.toString().toStdString();
        }
    }
}

// The field type, not the type of the value, decides the form of the literal.
TEST(SQLLiteraler, VärdeEfterFälttyp)
{
    SvenskLokal sv;
    // The mode is fixed because the date case depends on it: in server mode the same value would
    // be written #2024-03-05#.
    Läge access(false);
    // Text "7" for an integer field comes out as 7 without quotes, while the number 12 for a
    // currency field comes out quoted as '12'. Text "1,5" is read with the user's comma and
    // written with a point.
    const struct { QVariant v; int typ; const char* ut; } fall[] = {
        {true, db::dbBoolean, "True"},
        {false, db::dbBoolean, "False"},
        {42, db::dbByte, "42"},
        {QStringLiteral("7"), db::dbInteger, "7"},
        {qlonglong(-100000), db::dbLong, "-100000"},
        {1.5f, db::dbSingle, "1.5"},
        {QStringLiteral("1,5"), db::dbSingle, "1.5"},   // a typed number in the user's locale
        {2.25, db::dbDouble, "2.25"},
        {QDate(2024, 3, 5), db::dbDate, "45356"},
        {QStringLiteral("O'B"), db::dbText, "'O''B'"},
        {QStringLiteral("x"), db::dbMemo, "'x'"},
        {12, db::dbCurrency, "'12'"},
    };
    for (const auto& f : fall)
        EXPECT_EQ(SQLVärde(f.v, f.typ), QString::fromUtf8(f.ut)) << f.typ << " " << f.v.toString().toStdString();
}

// Takes the table name and the ORDER BY list out of a SELECT text. Keywords match in any case, but
// the text must begin with SELECT: one leading space is enough for a refusal.
TEST(SQLLiteraler, TolkaSQL)
{
    const struct { const char* sql; bool ok; const char* tabell; const char* ordning; } fall[] = {
        {"SELECT * FROM Syvaluta ORDER BY Kod", true, "Syvaluta", "Kod"},
        {"SELECT * FROM Levprislista WHERE Produktnr = ? AND Leverantör = ? ORDER BY Produktnr, Leverantör", true,
         "Levprislista", "Produktnr, Leverantör"},
        {"select Nummer from Leverantör where Nummer > '1' order by Nummer", true, "Leverantör", "Nummer"},
        {" SELECT * FROM Produkt", false, "oförändrad", "oförändrad"},
        {"SELECT * FROM Produkt WHERE Nummer = 'A'", false, "oförändrad", "oförändrad"},   // no order list to search on
        {"Produkt", false, "oförändrad", "oförändrad"},
    };
    for (const auto& f : fall) {
        // The output variables start with a marker text, which shows that a refused statement
        // leaves both of them as they were, also when a table name could have been read.
        QString tabell = QStringLiteral("oförändrad"), ordning = QStringLiteral("oförändrad");
        EXPECT_EQ(TolkaSQL(QString::fromUtf8(f.sql), tabell, ordning), f.ok) << f.sql;
        EXPECT_EQ(tabell, QString::fromUtf8(f.tabell)) << f.sql;
        EXPECT_EQ(ordning, QString::fromUtf8(f.ordning)) << f.sql;
    }
}

// Outside text literals TRUE becomes 1, FALSE becomes 0 and # becomes a single quote; inside them
// nothing changes.
TEST(SQLLiteraler, KonverteringLämnarTextliteralerOrörda)
{
    // The doubled quote in 'It''s TRUE #1' does not end the literal, so the TRUE after it is kept
    // while the one after the comma is converted. The # signs are replaced one by one without
    // being paired, so a lone # becomes a lone quote.
    const struct { const char* in; const char* ut; } fall[] = {
        {"UPDATE P SET A = TRUE WHERE B = FALSE", "UPDATE P SET A = 1 WHERE B = 0"},
        {"UPDATE P SET T = 'A#TRUE' WHERE D = #2024-03-05#", "UPDATE P SET T = 'A#TRUE' WHERE D = '2024-03-05'"},
        {"UPDATE P SET T = 'It''s TRUE #1', F = TRUE", "UPDATE P SET T = 'It''s TRUE #1', F = 1"},
        {"UPDATE P SET A = true", "UPDATE P SET A = true"},   // only the upper-case words
        {"SELECT '#' , # , 'FALSE'", "SELECT '#' , ' , 'FALSE'"},
    };
    for (const auto& f : fall)
        EXPECT_EQ(KonverteraSQL(QString::fromUtf8(f.in)), QString::fromUtf8(f.ut)) << f.in;
}

// ---- the company schema ----------------------------------------------------

const db::TabellDef* Tabell(const QVector<db::TabellDef>& s, const char* namn)
{
    // Compares names exactly, case included. The result points into the vector passed in, so the
    // caller must keep that vector alive and unchanged while it uses the pointer; a temporary
    // schema would leave it dangling.
    for (const db::TabellDef& t : s)
        if (t.namn == QString::fromUtf8(namn))
            return &t;
    // Null means that no table has the name; callers that are not sure of it must check before
    // using the result.
    return nullptr;
}

// Rules that each table definition must keep: an auto-number ID as its first column, a primary key
// on that column alone, column names that are unique regardless of case, and indexes on existing
// columns only.
TEST(Företagsschema, VarjeTabellHarIDOchPrimärnyckelOchGiltigaIndex)
{
    const auto s = KobraxSchema();
    for (const char* namn : {"Produkt", "Levprislista", "Prodaltprodnr", "Prodaltrubrik", "Proddokument", "Prodgrupp",
                             "Leverantör", "Levrabattbrev", "Syvaluta", "Syinställningar", "Syinställningar2"})
        EXPECT_NE(Tabell(s, namn), nullptr) << namn;
    for (const db::TabellDef& t : s) {
        // Stops before the first column is read, since indexing into an empty list is not allowed.
        ASSERT_FALSE(t.fält.isEmpty()) << t.namn.toStdString();
        EXPECT_EQ(t.fält[0].namn, QStringLiteral("ID")) << t.namn.toStdString();
        EXPECT_TRUE(t.fält[0].autoNummer) << t.namn.toStdString();
        // Names are stored folded, so "Nummer" and "NUMMER" count as a duplicate. The index check
        // further down uses the same set and therefore ignores case too.
        QSet<QString> namn;
        for (const db::FältDef& f : t.fält) {
            EXPECT_FALSE(namn.contains(db::vikText(f.namn))) << t.namn.toStdString() << "." << f.namn.toStdString();
            namn.insert(db::vikText(f.namn));
            // The server folds unquoted names in ASCII only: an upper-case
            // Swedish letter in a name would not match the statements' spelling.
            for (QChar c : f.namn)
                EXPECT_FALSE(c.unicode() > 127 && c.isUpper()) << t.namn.toStdString() << "." << f.namn.toStdString();
            // A text column must state a positive length; memo columns are not held to this.
            if (f.typ == db::dbText) {
                EXPECT_GT(f.storlek, 0) << f.namn.toStdString();
            }
        }
        bool primär = false;
        for (const db::IndexDef& i : t.index) {
            // The list must equal ID exactly: a primary key with a second column fails, and so
            // does a table without an index of this name.
            if (i.namn == QStringLiteral("PrimaryKey"))
                primär = i.fält == QStringList{QStringLiteral("ID")};
            for (const QString& f : i.fält)
                EXPECT_TRUE(namn.contains(db::vikText(f))) << t.namn.toStdString() << " index " << i.namn.toStdString();
        }
        EXPECT_TRUE(primär) << t.namn.toStdString();
    }
}

// Some columns are read by position, so adding, removing or moving a column in the middle of a
// table shifts every later one. New columns must not disturb the positions listed here.
TEST(Företagsschema, KolumnerSomLäsesEfterOrdningstal)
{
    const auto s = KobraxSchema();
    // Ordinals count from 0, which is ID, so the first column after it is 1. For numbered series
    // the first and last are given: Utpris1 at 24 and Utpris9 at 32 leave room for exactly the
    // seven between them.
    const struct { const char* tabell; int ordinal; const char* namn; int typ; } fall[] = {
        {"Produkt", 1, "Nummer", db::dbText},        {"Produkt", 2, "Söknamn", db::dbText},
        {"Produkt", 3, "Leverantör", db::dbText},    {"Produkt", 4, "Levartikelnr", db::dbText},
        {"Produkt", 5, "Grupp", db::dbText},         {"Produkt", 11, "Inköpsfaktor", db::dbDouble},
        {"Produkt", 14, "InköpsEnhet", db::dbText},  {"Produkt", 17, "Antal1", db::dbSingle},
        {"Produkt", 21, "Inpris", db::dbDouble},     {"Produkt", 22, "InprisProc", db::dbDouble},
        {"Produkt", 23, "Vägtinpris", db::dbDouble}, {"Produkt", 24, "Utpris1", db::dbDouble},
        {"Produkt", 32, "Utpris9", db::dbDouble},    {"Produkt", 33, "Pålägg1", db::dbSingle},
        {"Produkt", 41, "Pålägg9", db::dbSingle},    {"Produkt", 49, "Prisändrdat", db::dbDate},
        {"Produkt", 50, "Lagervärdeproc", db::dbDouble}, {"Produkt", 99, "Momskod", db::dbInteger},
        {"Produkt", 100, "Lagervärde", db::dbText},  {"Produkt", 101, "Lagerklass", db::dbInteger},
        {"Produkt", 102, "Prislista", db::dbBoolean}, {"Produkt", 104, "Batchnummer", db::dbBoolean},
        {"Produkt", 105, "Valutakod", db::dbText},   {"Produkt", 123, "Dokument", db::dbText},
        {"Produkt", 143, "Förändringsdatum", db::dbDate},
        {"Leverantör", 1, "Nummer", db::dbText},     {"Leverantör", 2, "Söknamn", db::dbText},
        {"Levrabattbrev", 1, "Leverantör", db::dbText}, {"Levrabattbrev", 2, "Rabattgrupp", db::dbText},
        {"Levrabattbrev", 3, "Rabatt1", db::dbDouble}, {"Levrabattbrev", 7, "Rabatt5", db::dbDouble},
        {"Syvaluta", 1, "Kod", db::dbText},          {"Syvaluta", 4, "Faktor", db::dbLong},
        {"Prodgrupp", 7, "Momskonto1", db::dbText},  {"Prodgrupp", 20, "Rabattkonto", db::dbText},
    };
    for (const auto& f : fall) {
        const db::TabellDef* t = Tabell(s, f.tabell);
        // Both assertions guard the lines below: the table must exist before it is used, and the
        // ordinal must be less than the column count before it is an index.
        ASSERT_NE(t, nullptr) << f.tabell;
        ASSERT_GT(t->fält.size(), f.ordinal) << f.tabell;
        EXPECT_EQ(t->fält[f.ordinal].namn, QString::fromUtf8(f.namn)) << f.tabell << " " << f.ordinal;
        EXPECT_EQ(t->fält[f.ordinal].typ, f.typ) << f.tabell << " " << f.ordinal;
    }
    // Codes 201.. reach ordinal 149; the discount letters end at Rabatt5.
    EXPECT_EQ(Tabell(s, "Produkt")->fält.size(), 150);
    // Eight columns are ID at 0, the two text keys at 1 and 2, and the discounts at 3 to 7.
    EXPECT_EQ(Tabell(s, "Levrabattbrev")->fält.size(), 8);
}

TEST(Företagsschema, InställningarSomLäses)
{
    const auto s = KobraxSchema();
    // The table must exist in the schema, because the result of Tabell is used directly. The
    // column name is compared exactly, so a difference in case counts as absent.
    auto har = [&](const char* tabell, const QString& fält) {
        for (const db::FältDef& f : Tabell(s, tabell)->fält)
            if (f.namn == fält)
                return true;
        return false;
    };
    QStringList ett = {"Företagsnamn", "PGrupp", "PInköpsfaktor", "PFörsäljfaktor", "PStatistikfaktor", "PInköpsenhet",
                       "PFörsäljenhet", "PStatistikenhet", "PMomsKod", "PLagervärde", "PValutakod", "PPrislista",
                       "PLagerArtikel", "PBatchnummer", "PLagervärdeproc", "PKostnadProdukt", "PAvgift",
                       "PAvgiftKrProc", "PLagerbokföring", "PMomskod1", "PMomskod2", "PMomskod3", "PMomsfritt",
                       "PUtförselEU", "PExport", "PLagerkonto", "PVarukostnad", "PInternUttag", "PRabattKonto",
                       "OMomsproc1", "OMomsproc2", "OMomsproc3"};
    // Adds PFaktor1 to PFaktor9, one for each of the nine price levels' worth of settings.
    for (int n = 1; n <= 9; ++n)
        ett << QStringLiteral("PFaktor%1").arg(n);
    for (const QString& f : ett)
        EXPECT_TRUE(har("Syinställningar", f)) << f.toStdString();
    for (const char* f : {"PPrisGrupp", "PSpärraRabatt", "PInaktiv", "PWebshop", "PDecInpris", "PDecUtpris", "PPrisAvrund",
                          "PNoAvrundPLBM", "PUtprisValuta", "PUtprisKopplaMot", "PUtprisMomsMot", "PUtprisFaktorTG",
                          "PAutoUppdatUtpris", "PAutoUppdatValuta", "PFaktorValuta", "PPrisDatumBM"})
        EXPECT_TRUE(har("Syinställningar2", QString::fromUtf8(f))) << f;
    for (const char* f : {"KostnadProdukt", "Avgift", "AvgiftKrProc", "Lagerbokföring", "Prisgrupp", "Spärrarabatt",
                          "Inaktiv", "Webshop", "Benämning", "Rubrik0", "Rubrik1"})
        EXPECT_TRUE(har("Produkt", QString::fromUtf8(f))) << f;
}

// ---- the layer on both engines ----------------------------------------------

class Lager : public testing::TestWithParam<Motor> {
protected:
    // Runs before each test on a new fixture object. The tests rely on empty tables at the start:
    // AntalPoster, for one, expects 0 rows before it adds its own.
    void SetUp() override { SKAPA_FÖRETAGSDB(fdb, GetParam()); }
    bool server() const { return GetParam() == Motor::PostgreSQL; }

    // Writes straight to the engine with bound values, so the test data does not depend on the
    // literal builders being tested, and a key such as O'Brien needs no doubling.
    void levpris(const char* produkt, const char* lev, const char* art, double inpris)
    {
        fdb.motor().execute(QStringLiteral("INSERT INTO Levprislista (Produktnr, Leverantör, Levartikelnr, Inpris) "
                                           "VALUES (?, ?, ?, ?)"),
                            {QString::fromUtf8(produkt), QString::fromUtf8(lev), QString::fromUtf8(art), inpris});
    }
    void produkt(const QString& nummer, const QString& namn = QString())
    {
        fdb.motor().execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning) VALUES (?, ?)"), {nummer, namn});
    }
    // P1 has two suppliers, so a search must use both key fields to tell its rows apart. The other
    // keys bring a quote and a Swedish letter. Several tests depend on these five rows and their
    // prices, so a change here reaches them all.
    void exempel()
    {
        levpris("P1", "10", "ART-1", 100);
        levpris("P1", "20", "B-77", 90);
        levpris("O'Brien", "10", "ART-Q", 55);
        levpris("Rör", "10", "ART-R", 12.5);
        levpris("P2", "10", "ART-2", 200);
    }

    Företagsdatabas fdb;
};

// Checks what the layer asks the engine for, through the recorded openings. On the server a table
// opening becomes a dynaset, since an index seek on an open table is used in Access mode only.
TEST_P(Lager, ÖppningarFårMotornsTypOchAlternativ)
{
    // The server adds 512 to the caller's options: 0 becomes 512, and read-only, which is 4,
    // becomes 516. In Access mode the options go through unchanged.
    const struct { int typ; int alt; int typA; int altA; int typS; int altS; } rs[] = {
        {db::dbOpenTable, db::dbReadOnly, db::dbOpenTable, 4, db::dbOpenDynaset, 516},
        {db::dbOpenDynaset, 0, db::dbOpenDynaset, 0, db::dbOpenDynaset, 512},
        {db::dbOpenDynaset, db::dbReadOnly, db::dbOpenDynaset, 4, db::dbOpenDynaset, 516},
    };
    for (const auto& f : rs) {
        Postmängd p = ÖppnaRs(QStringLiteral("Produkt"), f.typ, f.alt);
        EXPECT_EQ(PostNamn(*p), QStringLiteral("Produkt"));
        EXPECT_EQ(fdb.inspelning().sista().typ, server() ? f.typS : f.typA);
        EXPECT_EQ(fdb.inspelning().sista().alternativ, server() ? f.altS : f.altA);
    }
    {
        const QString sql = QStringLiteral("SELECT Nummer FROM Produkt");
        Postmängd p = ÖppnaPassThrough(sql, db::dbOpenDynaset, db::dbReadOnly);
        // Pass-through adds 64 on the server, so 4 becomes 68, without the 512 of an ordinary
        // opening. In Access mode it has no effect and the options stay 4.
        EXPECT_EQ(fdb.inspelning().sista().alternativ, server() ? 68 : 4);
        EXPECT_EQ(PostNamn(*p), sql);
    }
    {
        // The variable is global and keeps its text between calls. It is cleared so that the
        // Access branch can show that opening a table does not write to it.
        SQLFråga.clear();
        // With true as the last argument the server gets a SELECT ordered by the index's fields,
        // while Access mode opens the table itself and selects the index.
        Postmängd p = ÖppnaTabell(QStringLiteral("Syvaluta"), QStringLiteral("Kod"), db::dbReadOnly, true);
        const Öppning ö = fdb.inspelning().sista();
        if (server()) {
            EXPECT_EQ(ö.källa, QStringLiteral("SELECT * FROM Syvaluta ORDER BY Kod"));
            EXPECT_EQ(SQLFråga, ö.källa);
            EXPECT_EQ(ö.alternativ, 516);
        } else {
            EXPECT_EQ(ö.källa, QStringLiteral("Syvaluta"));
            EXPECT_EQ(ö.typ, db::dbOpenTable);
            EXPECT_EQ(p->index(), QStringLiteral("Kod"));
            EXPECT_TRUE(SQLFråga.isEmpty());
        }
    }
    {
        // With false the server opens the bare table name, and the field list of the index is kept
        // as the sorting of the recordset, where a later search can find its key fields.
        Postmängd p = ÖppnaTabell(QStringLiteral("Levprislista"), QStringLiteral("Produktnr"), 0, false);
        EXPECT_EQ(fdb.inspelning().sista().källa, QStringLiteral("Levprislista"));
        if (server()) {
            EXPECT_EQ(PostSortering(*p), QStringLiteral("Produktnr, Leverantör"));
        } else {
            EXPECT_EQ(p->index(), QStringLiteral("Produktnr"));
        }
    }
}

// Turns an index name into its field list in key order. Names match in any case, and an unknown
// table or index gives an empty text instead of an exception.
TEST_P(Lager, IndexFältUrTabellensDefinition)
{
    const struct { const char* tabell; const char* index; const char* fält; } fall[] = {
        {"Levprislista", "Produktnr", "Produktnr, Leverantör"},
        {"levprislista", "PRODUKTNR", "Produktnr, Leverantör"},
        {"Produkt", "Nummer", "Nummer"},
        {"Levrabattbrev", "Leverantör", "Leverantör, Rabattgrupp"},
        {"Finnsinte", "primarykey", "ID"},   // without reading any definition
        {"Produkt", "PrimaryKey", "ID"},
        {"Produkt", "Saknas", ""},
        {"Finnsinte", "Nummer", ""},
    };
    for (const auto& f : fall) {
        // PostgreSQL gives names back folded; the layer compares without regard to case.
        EXPECT_EQ(IndexFält(QString::fromUtf8(f.tabell), QString::fromUtf8(f.index)).toLower(),
                  QString::fromUtf8(f.fält).toLower())
            << f.tabell << " " << f.index;
    }
}

TEST_P(Lager, ByggWhereSkriverLiteralerEfterFältensTyper)
{
    // The operator is repeated for each field and the parts are joined with AND. The number 10 is
    // written '10' because Leverantör is a text field.
    EXPECT_EQ(ByggWhere(QStringLiteral("Levprislista"), QStringLiteral("="), QStringLiteral("Produktnr, Leverantör"),
                        {QStringLiteral("O'Brien"), 10}),
              QStringLiteral("Produktnr = 'O''Brien' AND Leverantör = '10'"));
    // Here the second field is numeric, so 3 is written without quotes.
    EXPECT_EQ(ByggWhere(QStringLiteral("Prodaltprodnr"), QStringLiteral(">="), QStringLiteral("Produktnr, Nummer"),
                        {QStringLiteral("P1"), 3}),
              QStringLiteral("Produktnr >= 'P1' AND Nummer >= 3"));
    // A SELECT text gives its own table and order list.
    EXPECT_EQ(ByggWhere(QStringLiteral("SELECT * FROM Syvaluta ORDER BY Kod"), QStringLiteral("="), QString(),
                        {QStringLiteral("USD")}),
              QStringLiteral("Kod = 'USD'"));
    QVariantList p;
    // The bound form puts a ? for each value and returns the values in field order.
    EXPECT_EQ(ByggWhereParam(QStringLiteral("Prodaltprodnr"), QStringLiteral("="), QStringLiteral("Produktnr, Nummer"),
                             {QStringLiteral("P'1"), QStringLiteral("3")}, p),
              QStringLiteral("Produktnr = ? AND Nummer = ?"));
    // The values are converted to the field's type, so the text "3" becomes the integer 3. The
    // quote in P'1 is not doubled, since a bound value is not part of the SQL text.
    EXPECT_EQ(p, (QVariantList{QStringLiteral("P'1"), qlonglong(3)}));
    // An unknown column throws, so the condition can't silently lose a part and match too many
    // rows.
    EXPECT_THROW(ByggWhere(QStringLiteral("Produkt"), QStringLiteral("="), QStringLiteral("Saknas"), {1}), db::Fel);
}

TEST_P(Lager, SökPostPåEttOchTvåFält)
{
    exempel();
    Postmängd rs = ÖppnaTabell(QStringLiteral("Levprislista"), QStringLiteral("Produktnr"), db::dbReadOnly, true);
    // P1 with 30 must miss although P1 exists, since both fields have to match. For "RÖR" SQLite
    // tries the spellings RÖR and RöR, and NOCASE folds the ASCII letters, so Rör is found.
    const struct { const char* op; const char* produkt; const char* lev; bool träff; const char* art; } fall[] = {
        {"=", "P1", "20", true, "B-77"},
        {"=", "P1", "30", false, ""},
        {"=", "O'Brien", "10", true, "ART-Q"},   // a quote in a text key
        {"=", "RÖR", "10", true, "ART-R"},       // case ignored, Swedish letters too
        {"=", "rör", "10", true, "ART-R"},
        {">=", "P2", "10", true, "ART-2"},
    };
    // (Other operators on two fields differ by design: Access compares the
    // composite key in index order, the server each field by itself.)
    for (const auto& f : fall) {
        SökPost(*rs, QString::fromUtf8(f.op), {QString::fromUtf8(f.produkt), QString::fromUtf8(f.lev)});
        EXPECT_EQ(!rs->noMatch(), f.träff) << f.op << " " << f.produkt << " " << f.lev;
        // The field is read only when there is a current record; a wrong result has already been
        // reported by the line above.
        if (f.träff && !rs->noMatch()) {
            EXPECT_EQ(rs->value(QStringLiteral("Levartikelnr")).toString(), QString::fromUtf8(f.art)) << f.produkt;
        }
    }

    Postmängd prod = ÖppnaTabell(QStringLiteral("Produkt"), QStringLiteral("Nummer"), 0, true);
    // A search in an empty table reports no match and does not throw.
    SökPost(*prod, QStringLiteral("="), {QStringLiteral("P1")});
    EXPECT_TRUE(prod->noMatch());
    produkt(QStringLiteral("A10"));
    produkt(QStringLiteral("A20"));
    produkt(QStringLiteral("A30"));
    // Opened again after the inserts, so the result does not depend on whether an already open
    // recordset sees rows added later.
    prod = ÖppnaTabell(QStringLiteral("Produkt"), QStringLiteral("Nummer"), 0, true);
    // A15 does not exist, so >= must stop at the first key above it, A20.
    SökPost(*prod, QStringLiteral(">="), {QStringLiteral("A15")});
    ASSERT_FALSE(prod->noMatch());
    EXPECT_EQ(prod->value(QStringLiteral("Nummer")).toString(), QStringLiteral("A20"));
    // The comparison is strict: A20 itself does not count, which leaves A10.
    SökPost(*prod, QStringLiteral("<"), {QStringLiteral("A20")});
    ASSERT_FALSE(prod->noMatch());
    EXPECT_EQ(prod->value(QStringLiteral("Nummer")).toString(), QStringLiteral("A10"));

    // In SQL Server mode the key reaches the engine bound, never spliced.
    if (server()) {
        Postmängd lev = ÖppnaTabell(QStringLiteral("Levprislista"), QStringLiteral("Produktnr"), 0, false);
        // The quotes are part of the value. Bound, it is compared as one text that no row holds;
        // written into the statement, it would end the literal and turn the rest into a condition
        // that is true for each row.
        SökPost(*lev, QStringLiteral("="), {QStringLiteral("x' OR '1'='1"), QStringLiteral("10")});
        EXPECT_TRUE(lev->noMatch());
    }
}

// The recordset variable is passed so that the function can replace it. On the server it is opened
// again with just the matching rows; in Access mode the same object is kept and only moves.
TEST_P(Lager, SökPostUrvalErsätterPostmängdenPåServern)
{
    exempel();
    Postmängd rs = ÖppnaRs(QStringLiteral("Levprislista"), db::dbOpenTable, db::dbReadOnly);
    // The index supplies the key fields that the search values are paired with, so it must be set
    // before the search.
    SättIndex(*rs, QStringLiteral("Produktnr"));
    // Kept for comparing addresses only. On the server the object behind it may be gone after the
    // search, so it must not be used for anything else.
    const db::Recordset* första = rs.get();

    // The return value is true when nothing was found, so false here means a hit.
    EXPECT_FALSE(SökPostUrval(rs, QStringLiteral("="), {QStringLiteral("O'Brien"), QStringLiteral("10")}));
    EXPECT_EQ(rs->value(QStringLiteral("Levartikelnr")).toString(), QStringLiteral("ART-Q"));
    if (server()) {
        EXPECT_NE(rs.get(), första);
        EXPECT_EQ(SQLFråga, QStringLiteral("SELECT * FROM Levprislista WHERE Produktnr = ? AND Leverantör = ? "
                                           "ORDER BY Produktnr, Leverantör"));
        EXPECT_EQ(fdb.inspelning().sista().alternativ, 512);   // read-only is not carried over
        EXPECT_EQ(fdb.inspelning().sista().parametrar.size(), 2);
        // ... so the record can be changed.
        rs->edit();
        // The new value is written by update(), and a change must be started with edit(). The
        // price 60 is read back through a separate recordset at the end of the test.
        rs->setValue(QStringLiteral("Inpris"), 60.0);
        rs->update();
    } else {
        EXPECT_EQ(rs.get(), första);
    }
    // A later search on the same recordset, also after the re-query.
    EXPECT_FALSE(SökPostUrval(rs, QStringLiteral("="), {QStringLiteral("P1"), QStringLiteral("20")}));
    // On the server the recordset now holds only the O'Brien row. Finding P1 shows that a new
    // search replaces the earlier condition instead of searching within its result.
    EXPECT_EQ(rs->value(QStringLiteral("Levartikelnr")).toString(), QStringLiteral("B-77"));
    EXPECT_TRUE(SökPostUrval(rs, QStringLiteral("="), {QStringLiteral("P9"), QStringLiteral("10")}));

    if (server()) {
        Postmängd koll = ÖppnaRs(QStringLiteral("SELECT Inpris FROM Levprislista WHERE Produktnr = ?"),
                                 db::dbOpenDynaset, db::dbReadOnly, {QStringLiteral("O'Brien")});
        EXPECT_DOUBLE_EQ(koll->value(0).toDouble(), 60.0);
    }
}

// Counting must leave the recordset on its first row, so that a caller can go straight on to read
// it.
TEST_P(Lager, AntalPoster)
{
    // Opened before the example rows are added, to cover the empty case: the count is 0 and the
    // recordset stands at the end.
    Postmängd tom = ÖppnaRs(QStringLiteral("Levprislista"), db::dbOpenDynaset, db::dbReadOnly);
    EXPECT_EQ(AntalPoster(*tom), 0);
    EXPECT_TRUE(tom->eof());
    exempel();
    Postmängd rs = ÖppnaRs(QStringLiteral("SELECT * FROM Levprislista ORDER BY Levartikelnr"), db::dbOpenDynaset,
                           db::dbReadOnly);
    EXPECT_EQ(AntalPoster(*rs), 5);
    // ART-1 sorts first of the five, so reading it after the count shows that the position was put
    // back.
    EXPECT_EQ(rs->value(QStringLiteral("Levartikelnr")).toString(), QStringLiteral("ART-1"));
    // Closes the recordset and empties the caller's variable, which makes a second call harmless.
    StängPost(rs);
    EXPECT_EQ(rs, nullptr);
    StängPost(rs);   // an empty variable is fine
}

TEST_P(Lager, KörSQLLämnarTextliteralerOrörda)
{
    produkt(QStringLiteral("P1"));
    // The text holds both a # and the word TRUE, which must survive, next to a TRUE that the
    // server needs as 1.
    QString sql = QStringLiteral("UPDATE Produkt SET Benämning = 'Rör #1 TRUE', Prislista = TRUE WHERE Nummer = 'P1'");
    const QString original = sql;
    // KörSQL takes the statement by reference and leaves the converted text in it, so it needs a
    // variable. An UPDATE that succeeds gives back an invalid variant.
    EXPECT_FALSE(KörSQL(sql).isValid());
    if (server()) {
        EXPECT_EQ(sql, QStringLiteral("UPDATE Produkt SET Benämning = 'Rör #1 TRUE', Prislista = 1 WHERE Nummer = 'P1'"));
    } else {
        // In Access mode the statement is not rewritten.
        EXPECT_EQ(sql, original);
    }
    Postmängd rs = ÖppnaRs(QStringLiteral("SELECT Benämning, Prislista FROM Produkt"), db::dbOpenDynaset, 0);
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Rör #1 TRUE"));
    // The flag must read as true on both engines, whether it was written as TRUE or as 1.
    EXPECT_TRUE(rs->value(1).toBool());

    if (server()) {
        // The ISO date literal reaches a date column unambiguously.
        QString datum = QStringLiteral("UPDATE Produkt SET Prisändrdat = ") + SQLDatum(QDate(2024, 3, 5)) +
                        QStringLiteral(" WHERE Nummer = 'P1'");
        // SQLDatum writes #2024-03-05#, and the conversion in KörSQL turns the # signs into quotes
        // before the server reads the date.
        KörSQL(datum);
        Postmängd d = ÖppnaRs(QStringLiteral("SELECT Prisändrdat FROM Produkt"), db::dbOpenDynaset, 0);
        EXPECT_EQ(d->value(0).toDate(), QDate(2024, 3, 5));
    }
    QString fel = QStringLiteral("UPDATE Finnsinte SET X = 1");
    // A failing statement does not throw out of KörSQL, so a caller can't rely on an exception to
    // learn that nothing was changed.
    EXPECT_NO_THROW(KörSQL(fel));
}

// The same key search through the table class, whose settings stay in the object from one SQLSeek
// to the next. They must therefore be set before the search they are meant for.
TEST_P(Lager, TabellklassensNyckelsökning)
{
    exempel();
    ClsKXDBSQLTable t;
    EXPECT_FALSE(t.BoolIniterad);
    t.OpenRs(QStringLiteral("Levprislista"), db::dbReadOnly);
    EXPECT_TRUE(t.BoolIniterad);
    // The name is both an index and a column. As an index it covers Leverantör and then
    // Levartikelnr, so the search values below come in that order.
    t.StrIndex(QStringLiteral("Levartikelnr"));
    EXPECT_EQ(t.StrIndex(), QStringLiteral("Levartikelnr"));
    t.BoolUseSQLPassThrough = true;

    // The number of openings so far; in Access mode the search must not add to it.
    const int öppnade = fdb.inspelning().öppningar.size();
    // The key is given in lower case and must still find B-77.
    t.SQLSeek(QStringLiteral("="), {QStringLiteral("20"), QStringLiteral("b-77")});
    ASSERT_FALSE(t.BoolNoMatch);
    EXPECT_EQ(t.TxtFmtRs(QStringLiteral("Produktnr")), QStringLiteral("P1"));
    // An unknown column gives an empty text here, not an exception.
    EXPECT_EQ(t.TxtFmtRs(QStringLiteral("Saknas")), QString());
    if (server()) {
        const Öppning ö = fdb.inspelning().sista();
        // The text begins with a space, which belongs to the expected value. TolkaSQL refuses such
        // a text, so it can't be used to get the table name back from it.
        EXPECT_EQ(ö.källa, QStringLiteral(" SELECT * FROM Levprislista WHERE Leverantör = ? AND Levartikelnr = ?"));
        EXPECT_EQ(ö.alternativ, 68);
    } else {
        EXPECT_EQ(fdb.inspelning().öppningar.size(), öppnade);   // a seek on the open table
    }
    // Both values exist, but in different rows, so there must be no match. It also shows that the
    // flag is set anew by each search.
    t.SQLSeek(QStringLiteral("="), {QStringLiteral("10"), QStringLiteral("B-77")});
    EXPECT_TRUE(t.BoolNoMatch);

    // Narrowed columns, ordered, without pass-through.
    t.StrSpecKolumner = QStringLiteral("Produktnr, Inpris");
    // The ordering uses the fields of the index, also when they are not among the selected
    // columns, as in the statement expected below.
    t.BoolUseOrderBy = true;
    t.BoolUseSQLPassThrough = false;
    t.SQLSeek(QStringLiteral("="), {QStringLiteral("10"), QStringLiteral("ART-Q")});
    ASSERT_FALSE(t.BoolNoMatch);
    EXPECT_DOUBLE_EQ(t.NumVRs(QStringLiteral("Inpris")), 55.0);
    if (server()) {
        EXPECT_EQ(fdb.inspelning().sista().källa,
                  QStringLiteral(" SELECT Produktnr, Inpris FROM Levprislista WHERE Leverantör = ? AND Levartikelnr = ?"
                                 " ORDER BY Leverantör, Levartikelnr"));
        // Without pass-through the read-only option gets the server's usual addition again: 4 +
        // 512.
        EXPECT_EQ(fdb.inspelning().sista().alternativ, 516);
    }
}

// The ordinals tested against the schema hold only if the engine gives the columns back in the
// same order, which is checked here on the created tables.
TEST_P(Lager, SchematsKolumnordningHållerIMotorn)
{
    const auto s = KobraxSchema();
    for (const char* namn : {"Produkt", "Levrabattbrev", "Syvaluta", "Prodgrupp", "Leverantör"}) {
        const db::TabellDef* t = Tabell(s, namn);
        Postmängd rs = ÖppnaRs(QString::fromUtf8(namn), db::dbOpenDynaset, db::dbReadOnly);
        // The counts must agree before the loop, since it uses the schema's length to index the
        // recordset's fields.
        ASSERT_EQ(rs->fieldCount(), t->fält.size()) << namn;
        for (int i = 0; i < t->fält.size(); ++i) {
            // Tested in both directions, from position to name and from name to position. Names
            // are folded first because PostgreSQL gives them back in lower case.
            EXPECT_EQ(db::vikText(rs->fieldDef(i).namn), db::vikText(t->fält[i].namn)) << namn << " " << i;
            EXPECT_EQ(rs->fieldOrdinal(t->fält[i].namn), i) << namn << " " << i;
        }
    }
}

// Runs each TEST_P above once per engine; MotorNamn supplies the ending of the test name that
// tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(Motorer, Lager, testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
