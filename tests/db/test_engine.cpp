// The database layer on both engines: one body of cases run against an SQLite
// file and against a PostgreSQL database (NELVIND_PG_ODBC), plus what only
// the SQLite engine has (opening files, the sqlite3 shell, repair).

#include "platform/db/Anslutning.h"
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "platform/db/Vikning.h"
#include "testutil.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace db;

namespace {

// Position matters in this definition: the tests reach fields by number as well as by name. ID is
// 0, Namn 1, Kod 3, Född 11 and Anteckning 12, so a field put in or moved shifts what value(1),
// the skipped 3 and the list of values written from 1 upwards mean.
TabellDef kundTabell()
{
    TabellDef t;
    t.namn = QStringLiteral("Kund");
    // ID is given by the engine and no case sets it. Rows get 1, 2, 3 and so on in the order they
    // are added, which the seeks on PrimaryKey count on.
    t.fält = {{QStringLiteral("ID"), dbLong, 4, true},
              {QStringLiteral("Namn"), dbText, 30},
              {QStringLiteral("Ort"), dbText, 20},
              {QStringLiteral("Kod"), dbText, 10},
              {QStringLiteral("Antal"), dbLong, 4},
              {QStringLiteral("Liten"), dbInteger, 2},
              {QStringLiteral("Byte"), dbByte, 1},
              {QStringLiteral("Aktiv"), dbBoolean, 1},
              {QStringLiteral("Pris"), dbCurrency, 8},
              {QStringLiteral("Vikt"), dbSingle, 4},
              {QStringLiteral("Tal"), dbDouble, 8},
              {QStringLiteral("Född"), dbDate, 8},
              {QStringLiteral("Anteckning"), dbMemo, 0}};
    // The order is read back by number too: 2 must stay the two-field index and 3 the unique one.
    // Kod is unique yet takes many records without a code, since several cases add rows with Kod
    // left Null.
    t.index = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
               {QStringLiteral("Namn"), {QStringLiteral("Namn")}, false, false},
               {QStringLiteral("OrtNamn"), {QStringLiteral("Ort"), QStringLiteral("Namn")}, false, false},
               {QStringLiteral("Kod"), {QStringLiteral("Kod")}, true, false}};
    return t;
}

// A fresh database with the table Kund and a few rows; dropped afterwards.
class Motordatabas {
public:
    // The PostgreSQL case needs the server (KRÄV_PG() first).
    void skapa(Motor motor)
    {
        if (motor == Motor::SQLite) {
            // The path is kept because öppnaIgen needs it to open the same file again.
            m_fil = m_mapp.fil(QStringLiteral("FTG001.mdb"));
            d = skapaSQLite(m_fil);
        } else {
            // Engaged only for PostgreSQL; öppnaIgen later tells the engine by whether this holds
            // a value.
            m_pg.emplace(QStringLiteral("nelvind_h1"));
            d = m_pg->öppna();
        }
        skapaTabeller(*d, {kundTabell()});
        // Antal equals the ID the row will get, 1 to 6, so a case can pick a row by either. The
        // names mix ASCII, å, ö and é and begin in both upper and lower case, and Umeå has three
        // rows, Lund two and Älvsbyn one.
        const struct { const char* namn; const char* ort; const char* kod; int antal; } rader[] = {
            {"Anna", "Umeå", "K1", 1},   {"åsa", "Umeå", "K2", 2},  {"Bertil", "Lund", "K3", 3},
            {"Örjan", "Lund", "K4", 4},  {"Cesar", "Umeå", "K5", 5}, {"Émile", "Älvsbyn", "K6", 6},
        };
        // The rows go in through a dynaset and not by SQL, so every case also leans on addNew,
        // setValue and update working.
        auto rs = d->openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
        for (const auto& r : rader) {
            rs->addNew();
            rs->setValue(QStringLiteral("Namn"), QString::fromUtf8(r.namn));
            rs->setValue(QStringLiteral("Ort"), QString::fromUtf8(r.ort));
            rs->setValue(QStringLiteral("Kod"), QString::fromUtf8(r.kod));
            rs->setValue(QStringLiteral("Antal"), r.antal);
            rs->update();
        }
    }

    // The database object may be gone already: one case lets go of it, and a skipped case never
    // made one. A case may also have closed it before this second close. An exception leaving a
    // destructor ends the program, so one from close is swallowed.
    ~Motordatabas()
    {
        if (d) {
            try {
                d->close();
            } catch (...) {
            }
        }
        d.reset();
    }

    // Closes the current connection before the new one is opened, so what the new one reports was
    // read back from the engine. The closed object stays in d until the caller moves the result
    // there.
    std::unique_ptr<Databas> öppnaIgen()
    {
        d->close();
        return m_pg ? m_pg->öppna() : öppnaSQLite(m_fil);
    }

private:
    Arbetsmapp m_mapp;
    // Empty in the PostgreSQL case.
    QString m_fil;
    std::optional<PgTestdatabas> m_pg;   // before d, so that it outlives it

public:
    std::unique_ptr<Databas> d;
};

// A new fixture object is made for each case and engine, so a case may change, delete or close
// what it likes without touching the next one.
class Motortest : public testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        if (GetParam() == Motor::PostgreSQL) KRÄV_PG();
        m.skapa(GetParam());
    }
    Databas& d() { return *m.d; }
    // A table-type recordset with its index chosen, which is what seek works on. Each call opens a
    // recordset of its own with its own position.
    std::unique_ptr<Recordset> tabell(const QString& index)
    {
        auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenTable);
        rs->setIndex(index);
        return rs;
    }
    // The Namn of every record from the current one to the end.
    static QStringList resten(Recordset& rs)
    {
        // The walk ends at eof, so a caller that wants a record afterwards has to move first.
        QStringList ut;
        for (; !rs.eof(); rs.moveNext())
            ut << rs.value(QStringLiteral("Namn")).toString();
        return ut;
    }
    Motordatabas m;
};

// Turns the plain char literals of the case tables into text; they are read as UTF-8, so the
// source must be saved in that encoding.
QString u(const char* s) { return QString::fromUtf8(s); }

// Each case names an index, a comparison, the keys and the Namn expected on the current record.
// "=", ">=" and ">" give the first record that fits in index order; "<" and "<=" give the last one
// before or at the key.
TEST_P(Motortest, SeekMedJämförelserPåEttOchTvåFältsIndex)
{
    const struct {
        const char* index;
        const char* op;
        // Keys belong to the index's fields from the left. With Lund and "C" under ">=", the Lund
        // rows are Bertil and Örjan; Bertil comes before C, so Örjan is expected. With Umeå and
        // Anna under "<", the entry just before is the last Lund row, Örjan again.
        QVariantList nycklar;
        const char* väntat;   // nullptr = no match
    } fall[] = {
        {"Namn", "=", {u("Bertil")}, "Bertil"},
        {"Namn", "=", {u("bertil")}, "Bertil"},
        {"Namn", "=", {u("Bert")}, nullptr},
        {"Namn", ">=", {u("B")}, "Bertil"},
        {"Namn", ">=", {u("bertil")}, "Bertil"},
        {"Namn", ">", {u("Bertil")}, "Cesar"},
        {"Namn", "<", {u("Bertil")}, "Anna"},
        {"Namn", "<=", {u("CESAR")}, "Cesar"},
        {"Namn", "<", {u("Anna")}, nullptr},
        {"OrtNamn", "=", {u("Umeå"), u("Cesar")}, "Cesar"},
        {"OrtNamn", "=", {u("lund")}, "Bertil"},   // fewer keys: the first with that prefix
        {"OrtNamn", ">=", {u("Lund"), u("C")}, "Örjan"},
        {"OrtNamn", ">", {u("Lund")}, "Anna"},     // past every Lund row
        {"OrtNamn", "<", {u("Umeå"), u("Anna")}, "Örjan"},
        {"OrtNamn", "=", {u("Lund"), u("Cesar")}, nullptr},
        {"PrimaryKey", "=", {3}, "Bertil"},
        {"PrimaryKey", ">=", {7}, nullptr},
        {"Kod", "=", {u("k5")}, "Cesar"},
    };
    for (const auto& f : fall) {
        // A recordset per case, so no position or bound key is carried over; the next test does
        // the opposite on purpose.
        auto rs = tabell(u(f.index));
        rs->seek(u(f.op), f.nycklar);
        // Shows only the first key, so two-key cases that share it look alike apart from the
        // comparison.
        const std::string fallnamn = std::string(f.index) + " " + f.op + " " + f.nycklar.first().toString().toStdString();
        if (!f.väntat) {
            EXPECT_TRUE(rs->noMatch()) << fallnamn;
            // After a failed seek there is no record to compare, so the value is not read.
            continue;
        }
        ASSERT_FALSE(rs->noMatch()) << fallnamn;
        EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u(f.väntat)) << fallnamn;
    }
}

// One recordset seeking again and again with keys of other shapes (fewer
// keys, a Null, a number for a text field, a text or a Double for a whole
// number, another comparison) finds what a fresh one finds: nothing of a
// seek before is bound again. An unknown comparison is refused.
TEST_P(Motortest, SeekerAvOlikaFormEfterVarandraPåEnOchSammaPostmängd)
{
    const struct {
        const char* op;
        // A Null key equals nothing, so Lund with a Null finds no record though Lund has two. The
        // text "5" and the Double 4.0 work as IDs 5 and 4, while the number 5 against Kod becomes
        // no code that exists.
        QVariantList nycklar;
        const char* väntat;   // nullptr = no match
    } ortNamn[] = {
        {"=", {u("Umeå"), u("Cesar")}, "Cesar"},
        {"=", {u("lund")}, "Bertil"},
        {"=", {u("Lund"), u("Cesar")}, nullptr},
        {"=", {u("Lund"), QVariant()}, nullptr},
        {">=", {u("Lund"), u("C")}, "Örjan"},
        {"=", {u("LUND"), u("bertil")}, "Bertil"},
        {"<", {u("Umeå"), u("Anna")}, "Örjan"},
        {"=", {u("UMEÅ"), u("ÅSA")}, "åsa"},
    }, primär[] = {
        {"=", {3}, "Bertil"},
        {"=", {u("5")}, "Cesar"},
        {"=", {4.0}, "Örjan"},
        {"=", {QVariant()}, nullptr},
        {">", {5}, "Émile"},
        {"=", {9}, nullptr},
    }, kod[] = {
        {"=", {u("k5")}, "Cesar"},
        {"=", {5}, nullptr},
        {"<=", {u("K1")}, "Anna"},
        {"=", {u("K6")}, "Émile"},
    };
    // Takes the array by reference so that its length stays part of the type; std::size needs
    // that, and the three arrays have different lengths.
    const auto pröva = [this](const char* index, const auto& fall) {
        // Opened once, outside the loops: the same recordset has to serve all the seeks.
        auto rs = tabell(u(index));
        // Forwards, then backwards: each shape after each other one.
        for (int varv = 0; varv < 2; ++varv) {
            for (size_t n = 0; n < std::size(fall); ++n) {
                // With eight cases the first round runs 0 to 7 and the second 7 to 0. A short key
                // thus follows a long one in one round and comes before it in the other, and the
                // last case runs twice in a row.
                const auto& f = fall[varv == 0 ? n : std::size(fall) - 1 - n];
                rs->seek(u(f.op), f.nycklar);
                const std::string fallnamn = std::string(index) + " " + f.op + " " +
                                             f.nycklar.first().toString().toStdString() + " varv " + std::to_string(varv);
                if (!f.väntat) {
                    EXPECT_TRUE(rs->noMatch()) << fallnamn;
                    continue;
                }
                ASSERT_FALSE(rs->noMatch()) << fallnamn;
                EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u(f.väntat)) << fallnamn;
            }
        }
    };
    pröva("OrtNamn", ortNamn);
    pröva("PrimaryKey", primär);
    pröva("Kod", kod);

    auto rs = tabell(u("Namn"));
    // The empty text and "=" with a space before it are refused as well, so a comparison must be
    // spelled exactly; nothing is trimmed or guessed.
    for (const char* op : {"==", "=>", "=<", "<>", "", "!=", ">>", " ="}) {
        try {
            rs->seek(u(op), {u("Anna")});
            // Reached only if the seek did not throw. It records the failure and lets the
            // remaining comparisons be tried.
            ADD_FAILURE() << "'" << op << "' taken";
        } catch (const Fel& f) {
            EXPECT_EQ(f.nummer(), felSyntax) << op;
        }
    }
    // Eight refused seeks must leave the recordset usable for a valid one.
    rs->seek(u("="), {u("anna")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Anna"));
}

TEST_P(Motortest, SvenskaBokstäverJämförsUtanSkiftläge)
{
    auto rs = tabell(QStringLiteral("Namn"));
    rs->seek(QStringLiteral("="), {u("Åsa")});
    ASSERT_FALSE(rs->noMatch());
    // Position 1 is Namn. The value comes back as it was stored, "åsa", and not in the spelling of
    // the key.
    EXPECT_EQ(rs->value(1).toString(), u("åsa"));
    rs->seek(QStringLiteral("="), {u("öRJAN")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(1).toString(), u("Örjan"));
    rs->seek(QStringLiteral("="), {u("émile")});
    EXPECT_FALSE(rs->noMatch());
    auto ort = tabell(QStringLiteral("OrtNamn"));
    ort->seek(QStringLiteral("="), {u("UMEÅ"), u("ÅSA")});
    ASSERT_FALSE(ort->noMatch());
    EXPECT_EQ(ort->value(QStringLiteral("Namn")).toString(), u("åsa"));
    // A range seek counts both spellings as one key.
    ort->seek(QStringLiteral(">="), {u("UMEÅ")});
    ASSERT_FALSE(ort->noMatch());
    // The Umeå rows stand as Anna, Cesar, åsa in this index, so the first at or after UMEÅ is
    // Anna.
    EXPECT_EQ(ort->value(QStringLiteral("Namn")).toString(), u("Anna"));

    // A dynaset has no index to seek on; findFirst compares through its criterion instead, and the
    // case folding has to hold there too.
    auto dyn = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    dyn->findFirst(QStringLiteral("[Namn] = ?"), {u("ÅSA")});
    ASSERT_FALSE(dyn->noMatch());
    EXPECT_EQ(dyn->value(QStringLiteral("Kod")).toString(), QStringLiteral("K2"));
    // The parameters are taken in the order of the question marks: Ort first, then Namn.
    dyn->findFirst(QStringLiteral("[Ort] = ? AND [Namn] = ?"), {u("älvsbyn"), u("ÉMILE")});
    ASSERT_FALSE(dyn->noMatch());
    EXPECT_EQ(dyn->value(QStringLiteral("Antal")).toInt(), 6);
    // The unique index on Kod ignores case too.
    EXPECT_EQ(d().execute(QStringLiteral("UPDATE [Kund] SET [Antal] = ? WHERE [Kod] = ?"), {40, u("k4")}), 1);
}

TEST_P(Motortest, NyckelMedMångaBokstäverMedSkiftlägeSöksGenomIndex)
{
    // Keys of ten å/ä/ö letters have 1,024 spellings, past what a seek lists
    // one by one. The seek still finds the record in any spelling, on one
    // and on two fields, and finds nothing for a key that is not there.
    const QString stor = u("ÅÄÖÅÄÖÅÄÖÅ");
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    // Only these three fields are set. The letters count as much in Ort as in Namn, so both fields
    // of OrtNamn get long keys.
    const auto lägg = [&](const QString& namn, const QString& ort, const QString& kod) {
        rs->addNew();
        rs->setValue(QStringLiteral("Namn"), namn);
        rs->setValue(QStringLiteral("Ort"), ort);
        rs->setValue(QStringLiteral("Kod"), kod);
        rs->update();
    };
    lägg(stor + u("-0001"), stor, QStringLiteral("M1"));
    lägg(u("åäöÅÄÖåäöå-0002"), u("åäöåäöåäöå"), QStringLiteral("M2"));
    lägg(u("ÅÄÖÅÄÖÅÄÖÖ-0003"), stor, QStringLiteral("M3"));   // differs in the last letter
    auto namn = tabell(QStringLiteral("Namn"));
    // "-0003" exists only with Ö as its tenth letter, so the key ending in å before it must find
    // nothing. The last key is the bare ten letters: "=" must not take it as the beginning of a
    // longer name.
    const struct {
        QString nyckel;
        const char* kod;   // nullptr: no match
    } fall[] = {
        {u("åäöåäöåäöå-0001"), "M1"}, {u("ÅÄÖÅÄÖÅÄÖÅ-0001"), "M1"}, {u("ÅäÖåÄöÅäÖå-0002"), "M2"},
        {u("åäöåäöåäöö-0003"), "M3"}, {u("åäöåäöåäöå-0003"), nullptr}, {u("ÅÄÖÅÄÖÅÄÖÅ-0004"), nullptr},
        {u("ÅÄÖÅÄÖÅÄÖÅ"), nullptr},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.nyckel.toStdString());
        namn->seek(QStringLiteral("="), {f.nyckel});
        // One comparison covers both directions: a record missed and a record found that should
        // not be.
        EXPECT_EQ(namn->noMatch(), f.kod == nullptr);
        // The check above does not stop the test, so the value is read only when a record is
        // current.
        if (f.kod && !namn->noMatch()) {
            EXPECT_EQ(namn->value(QStringLiteral("Kod")).toString(), QString::fromUtf8(f.kod));
        }
    }
    // Ort folds to the same text in all three added rows, so the second key alone decides which
    // one is found. Both keys have ten letters in mixed case here.
    auto ort = tabell(QStringLiteral("OrtNamn"));
    ort->seek(QStringLiteral("="), {u("åÄöÅäÖåÄöÅ"), u("ÅÄÖÅÄÖÅÄÖÖ-0003")});
    ASSERT_FALSE(ort->noMatch());
    EXPECT_EQ(ort->value(QStringLiteral("Kod")).toString(), QStringLiteral("M3"));
    ort->seek(QStringLiteral("="), {u("åäöåäöåäöå"), u("åäöåäöåäöå-0001")});
    ASSERT_FALSE(ort->noMatch());
    EXPECT_EQ(ort->value(QStringLiteral("Kod")).toString(), QStringLiteral("M1"));
    // The first key matches three rows, but no name ends in -0004; a match on the first field
    // alone would be wrong.
    ort->seek(QStringLiteral("="), {u("åäöåäöåäöå"), u("åäöåäöåäöå-0004")});
    EXPECT_TRUE(ort->noMatch());
}

TEST_P(Motortest, TabellGårIIndexordningFrånEnSeekOchBaklänges)
{
    auto rs = tabell(QStringLiteral("OrtNamn"));
    rs->seek(QStringLiteral(">="), {u("Lund")});
    ASSERT_FALSE(rs->noMatch());
    // Letters outside ASCII order by code point after folding: å after z, as in Swedish.
    EXPECT_EQ(resten(*rs), (QStringList{u("Bertil"), u("Örjan"), u("Anna"), u("Cesar"), u("åsa"), u("Émile")}));
    EXPECT_TRUE(rs->eof());
    // From eof, one step back lands on the last record, not on the one before it.
    rs->movePrevious();
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Émile"));
    rs->moveLast();
    QStringList bakåt;
    // The mirror of resten: it runs until bof and leaves no current record.
    for (; !rs->bof(); rs->movePrevious())
        bakåt << rs->value(QStringLiteral("Namn")).toString();
    EXPECT_EQ(bakåt, (QStringList{u("Émile"), u("åsa"), u("Cesar"), u("Anna"), u("Örjan"), u("Bertil")}));

    // A record with a Null key comes first and is not lost by the moves.
    {
        // Ort is not set, so the new record has a Null as its first key field.
        auto dyn = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
        dyn->addNew();
        dyn->setValue(QStringLiteral("Namn"), u("Null-ort"));
        dyn->update();
    }
    auto alla = tabell(QStringLiteral("OrtNamn"));
    alla->moveFirst();
    // resten also walks the recordset to its end before the count on the next line is asked for.
    EXPECT_EQ(resten(*alla).first(), u("Null-ort"));
    EXPECT_EQ(alla->recordCount(), 7);
    alla->moveLast();
    int n = 0;
    for (; !alla->bof(); alla->movePrevious())
        ++n;
    // Six rows from the start and the one with the Null key. A backward step that compares with
    // "less than" alone would lose it, because a comparison with Null is never true.
    EXPECT_EQ(n, 7);
}

TEST_P(Motortest, EnStorTabellGårIgenomFönsterUtanAttTappaPoster)
{
    // One transaction, so the 300 rows are committed once and not one by one.
    d().beginTrans();
    auto dyn = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    for (int i = 0; i < 300; ++i) {
        dyn->addNew();
        dyn->setValue(QStringLiteral("Namn"), QStringLiteral("Lika"));   // equal keys: ordered by ID
        // Rises together with ID, so the order of the equal keys can be checked through Antal.
        dyn->setValue(QStringLiteral("Antal"), 100 + i);
        dyn->update();
    }
    d().commitTrans();
    auto rs = tabell(QStringLiteral("Namn"));
    // Must land on the first of the 300 equal keys; landing further in would show as a count below
    // 300.
    rs->seek(QStringLiteral("="), {QStringLiteral("lika")});
    int förra = 0, antal = 0;
    // Ends at the first other name. After "lika" comes åsa, since å sorts after every ASCII
    // letter.
    for (; !rs->eof() && rs->value(1).toString() == QLatin1String("Lika"); rs->moveNext()) {
        // Strictly greater catches both a record given twice and a step backwards. Together with
        // the count of 300 it also rules out records skipped where one fetched stretch ends and
        // the next begins.
        EXPECT_GT(rs->value(QStringLiteral("Antal")).toInt(), förra);
        förra = rs->value(QStringLiteral("Antal")).toInt();
        ++antal;
    }
    EXPECT_EQ(antal, 300);
    // The 300 rows added and the six from the start, not just those passed in the loop.
    EXPECT_EQ(rs->recordCount(), 306);
}

TEST_P(Motortest, ÄndringarITransaktionOchEfterRollback)
{
    d().beginTrans();
    {
        // This recordset lives only inside the block, so it is gone before the rollback; what
        // follows is read through a new one.
        auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
        rs->addNew();
        rs->setValue(QStringLiteral("Namn"), u("Ny"));
        rs->setValue(QStringLiteral("Kod"), u("K9"));
        rs->update();
        rs->findFirst(QStringLiteral("[Kod] = ?"), {u("K1")});
        ASSERT_FALSE(rs->noMatch());
        rs->edit();
        rs->setValue(QStringLiteral("Namn"), u("Annika"));
        rs->update();
        rs->findFirst(QStringLiteral("[Kod] = ?"), {u("K3")});
        rs->remove();
        // Six rows, one added and one removed: the count follows changes not yet committed.
        EXPECT_EQ(rs->recordCount(), 6);
    }
    d().rollback();
    EXPECT_FALSE(d().iTransaktion());
    auto rs = tabell(QStringLiteral("Kod"));
    // The three seeks check one kind of change each: K9 was added, K1 was edited and K3 was
    // removed. All three must be undone.
    rs->seek(QStringLiteral("="), {u("K9")});
    EXPECT_TRUE(rs->noMatch());
    rs->seek(QStringLiteral("="), {u("K1")});
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Anna"));
    rs->seek(QStringLiteral("="), {u("K3")});
    EXPECT_FALSE(rs->noMatch());

    // Committed changes stay; a nested level rolls back alone.
    d().beginTrans();
    // The same recordset is used from before beginTrans, through a nested rollback, to after the
    // commit, so it has to notice the changes of state by itself.
    rs->seek(QStringLiteral("="), {u("K1")});
    rs->edit();
    rs->setValue(QStringLiteral("Namn"), u("Annika"));
    rs->update();
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Annika"));
    // The second level. Its rollback brings the removed record back but must leave the new name,
    // which belongs to the outer level, for the commit that follows.
    d().beginTrans();
    rs->remove();
    d().rollback();
    d().commitTrans();
    rs->seek(QStringLiteral("="), {u("K1")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Annika"));
    // Two levels were begun and two ended, so there is nothing left to commit.
    EXPECT_THROW(d().commitTrans(), Fel);
}

TEST_P(Motortest, NullOchVärdenAvVarjeTyp)
{
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    rs->addNew();
    // Only Kod is set; the other fields are to read as Null, not as zero or empty text.
    rs->setValue(QStringLiteral("Kod"), u("N1"));
    rs->update();
    rs->addNew();
    const QDateTime när(QDate(2024, 3, 5), QTime(13, 45, 10));
    // One value for each field from Namn to Anteckning, in the order of the definition. ID is left
    // out, which is why every index into this list is one less than the field's position.
    const QVariantList värden = {u("Åke"), u("Ort"), u("N2"), 123456, 1234, 200, true, 12.25, 1.5f, 2.0 / 3, när,
                                 QString(5000, QLatin1Char('x'))};
    for (int i = 0; i < värden.size(); ++i)
        rs->setValue(i + 1, värden.at(i));
    rs->update();
    // Taken from the dynaset and set below on a table-type recordset: a bookmark holds for any
    // recordset of the same table, not only for the one that gave it.
    const QVariant fylld = rs->lastModified();

    auto t = tabell(QStringLiteral("Kod"));
    t->seek(QStringLiteral("="), {u("N1")});
    ASSERT_FALSE(t->noMatch());
    // Starts after ID and skips Kod, the two fields that have a value in this record.
    for (int i = 1; i < t->fieldCount(); ++i) {
        if (i == 3)
            continue;
        EXPECT_TRUE(t->value(i).isNull()) << t->fieldDef(i).namn.toStdString();
    }
    t->setBookmark(fylld);
    // The type that each field must read back as. Byte and Integer fields both give Int, and
    // Currency gives Double.
    const int typer[] = {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::Int,
                         QMetaType::Int,     QMetaType::Int,     QMetaType::Bool,    QMetaType::Double,
                         QMetaType::Float,   QMetaType::Double,  QMetaType::QDateTime, QMetaType::QString};
    for (int i = 0; i < värden.size(); ++i) {
        // The type is checked on its own because two QVariants holding different number types can
        // still compare equal.
        EXPECT_EQ(t->value(i + 1).typeId(), typer[i]) << i;
        EXPECT_EQ(t->value(i + 1), värden.at(i)) << t->fieldDef(i + 1).namn.toStdString();
    }
    // Yes/no: any nonzero number is True and is stored as 1.
    t->edit();
    t->setValue(QStringLiteral("Aktiv"), -1);
    t->update();
    EXPECT_EQ(t->value(QStringLiteral("Aktiv")), QVariant(true));
    EXPECT_EQ(d().execute(QStringLiteral("UPDATE [Kund] SET [Tal] = 0 WHERE [Aktiv] = 1")), 1);
    // Null goes back in over a value.
    t->edit();
    // Kod is left alone again, so the record keeps its code N2 while the rest is emptied.
    for (int i = 1; i < t->fieldCount(); ++i)
        if (i != 3)
            t->setValue(i, QVariant());
    t->update();
    for (int i = 1; i < t->fieldCount(); ++i) {
        if (i != 3) {
            EXPECT_TRUE(t->value(i).isNull()) << i;
        }
    }
}

TEST_P(Motortest, FältEfterOrdningstalOchNamnOchTabelldefinitionen)
{
    // The name is given in lower case; table names are found whatever their case.
    auto rs = d().openRecordset(QStringLiteral("kund"), dbOpenDynaset);
    const TabellDef def = kundTabell();
    // Stops the test on a mismatch, since the loop below uses the position in one list to index
    // the other.
    ASSERT_EQ(rs->fieldCount(), def.fält.size());
    for (int i = 0; i < def.fält.size(); ++i) {
        EXPECT_EQ(rs->fieldDef(i).namn, def.fält.at(i).namn);
        EXPECT_EQ(rs->fieldDef(i).typ, def.fält.at(i).typ);
        // Upper-casing turns Född into FÖDD, so field names have to be folded beyond ASCII.
        EXPECT_EQ(rs->fieldOrdinal(def.fält.at(i).namn.toUpper()), i);
    }
    EXPECT_EQ(rs->fieldOrdinal(u("FÖDD")), 11);
    // Asking for the position of an unknown field answers -1, while reading its value throws, so a
    // caller that is unsure can ask first.
    EXPECT_EQ(rs->fieldOrdinal(u("Saknas")), -1);
    EXPECT_EQ(rs->value(1), rs->value(u("NAMN")));
    EXPECT_THROW(rs->value(u("Saknas")), Fel);

    // The definition, indexes included, survives a reopen.
    auto igen = m.öppnaIgen();
    // The old, closed database object is destroyed here. From now on d() is the new connection.
    m.d = std::move(igen);
    const TabellDef läst = d().tabellDef(QStringLiteral("KUND"));
    // Asked for as KUND, answered in the spelling the table was made with.
    EXPECT_EQ(läst.namn, QStringLiteral("Kund"));
    ASSERT_EQ(läst.fält.size(), def.fält.size());
    for (int i = 0; i < def.fält.size(); ++i) {
        EXPECT_EQ(läst.fält.at(i).namn, def.fält.at(i).namn);
        EXPECT_EQ(läst.fält.at(i).typ, def.fält.at(i).typ);
        EXPECT_EQ(läst.fält.at(i).storlek, def.fält.at(i).storlek);
    }
    ASSERT_EQ(läst.index.size(), 4);
    EXPECT_EQ(läst.index.at(2).fält, (QStringList{QStringLiteral("Ort"), QStringLiteral("Namn")}));
    EXPECT_TRUE(läst.index.at(3).unik);
    // Kund alone: tables the engine keeps for itself must not show up in the list.
    EXPECT_EQ(d().tabeller(), QStringList{QStringLiteral("Kund")});
    try {
        d().tabellDef(QStringLiteral("Saknas"));
        FAIL();
    } catch (const Fel& e) {
        EXPECT_EQ(e.nummer(), felTabellSaknas);
    }
    auto t = d().openRecordset(QStringLiteral("Kund"), dbOpenTable);
    EXPECT_THROW(t->setIndex(QStringLiteral("Saknas")), Fel);
}

TEST_P(Motortest, DubblettnyckelGerFelnumretOchTransaktionenLever)
{
    d().beginTrans();
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    rs->addNew();
    // PostgreSQL refuses further statements in a transaction once one has failed, until it is
    // rolled back to some point before. The later update and commit can therefore work only if the
    // failed statement is undone by itself.
    rs->setValue(QStringLiteral("Kod"), u("k1"));   // K1 exists: the unique index ignores case
    try {
        rs->update();
        FAIL() << "no error";
    } catch (const Fel& e) {
        EXPECT_EQ(e.nummer(), felDubblettNyckel) << e.text().toStdString();
    }
    // The failed update leaves the new record pending. It is dropped here before the next addNew.
    rs->cancelUpdate();
    rs->addNew();
    rs->setValue(QStringLiteral("Kod"), u("K7"));
    rs->update();
    d().commitTrans();
    auto t = tabell(QStringLiteral("Kod"));
    t->seek(QStringLiteral("="), {u("K7")});
    EXPECT_FALSE(t->noMatch());
}

TEST_P(Motortest, SkrivskyddadeAlternativ)
{
    // Three ways to end up without updates: the read-only option on a dynaset or a table, the
    // snapshot type, and a query passed through to the engine.
    const struct { int typ; int alternativ; const char* källa; } fall[] = {
        {dbOpenDynaset, dbReadOnly, "Kund"},
        {dbOpenTable, dbReadOnly, "Kund"},
        {dbOpenSnapshot, 0, "Kund"},
        {dbOpenDynaset, dbReadOnly | dbSeeChanges, "SELECT * FROM [Kund]"},
        {dbOpenSnapshot, dbSQLPassThrough, "SELECT * FROM Kund"},
    };
    for (const auto& f : fall) {
        auto rs = d().openRecordset(u(f.källa), f.typ, f.alternativ);
        // Makes sure there is a current record, so that edit and remove are refused for being
        // read-only and not for want of a record.
        ASSERT_FALSE(rs->eof()) << f.källa;
        // Pointers to the three members that start a change, called on the same recordset in turn;
        // each must be refused with the same error number.
        for (auto ändra : {&Recordset::edit, &Recordset::addNew, &Recordset::remove}) {
            try {
                ((*rs).*ändra)();
                ADD_FAILURE() << f.källa << " " << f.alternativ;
            } catch (const Fel& e) {
                EXPECT_EQ(e.nummer(), felEjUppdaterbar);
            }
        }
    }
    // See-changes alone leaves a dynaset updatable.
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset, dbSeeChanges);
    rs->edit();
    rs->setValue(QStringLiteral("Antal"), 10);
    rs->update();
    EXPECT_EQ(rs->value(QStringLiteral("Antal")).toInt(), 10);
}

TEST_P(Motortest, FindMedCitattecknetIEnBundenText)
{
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    rs->addNew();
    rs->setValue(QStringLiteral("Namn"), u("O'Brien"));
    rs->setValue(QStringLiteral("Ort"), u("Umeå"));
    rs->update();
    rs->findFirst(QStringLiteral("[Namn] = ?"), {u("o'brien")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("O'Brien"));
    // A literal holding brackets and a "?" is left as it stands.
    rs->findFirst(QStringLiteral("[Namn] = 'O''Brien' OR [Namn] = '[x] ?'"));
    EXPECT_FALSE(rs->noMatch());
    // findNext goes on in the recordset's order.
    rs->findFirst(QStringLiteral("[Ort] = ?"), {u("UMEÅ")});
    QStringList namn;
    // A find that fails sets noMatch, which ends the loop. findNext searches from the current
    // record, so a read that moved the recordset inside the loop would change the result.
    while (!rs->noMatch()) {
        namn << rs->value(QStringLiteral("Namn")).toString();
        rs->findNext(QStringLiteral("[Ort] = ?"), {u("UMEÅ")});
    }
    EXPECT_EQ(namn, (QStringList{u("Anna"), u("åsa"), u("Cesar"), u("O'Brien")}));   // ID order
    // Both limits are exclusive, which leaves only the row with Antal 5, Cesar.
    rs->findFirst(QStringLiteral("[Antal] > ? AND [Antal] < ?"), {4, 6});
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Cesar"));
    rs->findFirst(QStringLiteral("[Namn] = ?"), {u("Ingen")});
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Cesar"));   // unchanged

    // A dynaset of a query with bound parameters, found in its own order.
    auto q = d().openRecordset(QStringLiteral("SELECT * FROM [Kund] WHERE [Ort] = ? ORDER BY [Namn] DESC"),
                               dbOpenDynaset, 0, {u("umeå")});
    // Anna, åsa, Cesar and the O'Brien added above; the bound "umeå" matches them in any case.
    EXPECT_EQ(q->recordCount(), 4);
    // Falling order puts åsa first, because å sorts after z. The whole order is åsa, O'Brien,
    // Cesar, Anna.
    EXPECT_EQ(q->value(u("Namn")).toString(), u("åsa"));
    q->findFirst(QStringLiteral("[Antal] < ?"), {3});
    EXPECT_EQ(q->value(u("Namn")).toString(), u("åsa"));
    // O'Brien has no Antal and Cesar has 5, so both are passed over; a Null does not satisfy "less
    // than 3".
    q->findNext(QStringLiteral("[Antal] < ?"), {3});
    EXPECT_EQ(q->value(u("Namn")).toString(), u("Anna"));
    // The query reads one table, so its dynaset can be edited. The seek below goes through another
    // recordset to show that the change reached Kund.
    q->edit();
    q->setValue(u("Antal"), 11);
    q->update();
    auto t = tabell(QStringLiteral("Namn"));
    t->seek(QStringLiteral("="), {u("anna")});
    EXPECT_EQ(t->value(u("Antal")).toInt(), 11);
}

TEST_P(Motortest, AddNewLämnarPostenOchLastModifiedPekarPåDenNya)
{
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    // Moves to the second record, åsa, so that staying put can be told from falling back to the
    // first.
    rs->moveNext();
    const QVariant före = rs->bookmark();
    rs->addNew();
    // 2 while a new record is being filled in, 0 when nothing is pending.
    EXPECT_EQ(rs->editMode(), 2);
    rs->setValue(QStringLiteral("Namn"), u("Ny"));
    rs->update();
    EXPECT_EQ(rs->editMode(), 0);
    EXPECT_EQ(rs->bookmark(), före);
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("åsa"));
    // update does not move to the new record; the bookmark in lastModified is the way there.
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(QStringLiteral("Namn")).toString(), u("Ny"));
    EXPECT_EQ(rs->recordCount(), 7);
    // The dynaset goes by ID, so the newest record is also its last.
    rs->moveLast();
    EXPECT_EQ(rs->bookmark(), rs->lastModified());

    // A table-type recordset does the same, and edit makes the edited one last modified.
    auto t = tabell(QStringLiteral("Namn"));
    t->seek(QStringLiteral("="), {u("Cesar")});
    t->addNew();
    t->setValue(QStringLiteral("Namn"), u("Adam"));
    t->update();
    EXPECT_EQ(t->value(QStringLiteral("Namn")).toString(), u("Cesar"));
    t->edit();
    t->setValue(QStringLiteral("Antal"), 55);
    t->update();
    EXPECT_EQ(t->lastModified(), t->bookmark());
    // The removed record stays current but can no longer be read, until a move. The place in the
    // index is remembered: after Cesar comes Ny.
    t->remove();
    EXPECT_THROW(t->value(1), Fel);
    t->moveNext();
    EXPECT_EQ(t->value(QStringLiteral("Namn")).toString(), u("Ny"));
    try {
        // A value may be set only between edit or addNew and update; outside that the error is
        // 3020.
        t->setValue(1, u("x"));
        FAIL();
    } catch (const Fel& e) {
        EXPECT_EQ(e.nummer(), 3020);
    }
}

// A new record starts with the defaults the table was made with, read back
// from the engine (also a default the table got outside the layer), and Null
// where a column has none; a value set replaces the default.
TEST_P(Motortest, AddNewBörjarMedKolumnernasStandardvärden)
{
    TabellDef t;
    t.namn = QStringLiteral("Flaggor");
    // The fifth member is the default. Utan leaves it out, which differs from Nej, whose default
    // is False: the one starts as Null, the other as a value.
    t.fält = {{QStringLiteral("ID"), dbLong, 4, true},
              {QStringLiteral("Namn"), dbText, 20, false, u("ny")},
              {QStringLiteral("Ja"), dbBoolean, 1, false, true},
              {QStringLiteral("Nej"), dbBoolean, 1, false, false},
              {QStringLiteral("Utan"), dbBoolean, 1},
              {QStringLiteral("Antal"), dbInteger, 2, false, -2},
              {QStringLiteral("Tal"), dbDouble, 8, false, 2.5},
              {QStringLiteral("Citat"), dbText, 20, false, u("o'hej")}};
    skapaTabeller(d(), {t});
    // One row is added for each recordset type, which makes the two rows counted at the end.
    for (int typ : {dbOpenTable, dbOpenDynaset}) {
        SCOPED_TRACE(typ);
        auto rs = d().openRecordset(QStringLiteral("Flaggor"), typ);
        rs->addNew();
        // Read before update: the defaults are there from addNew on, not only once the engine has
        // stored the row.
        EXPECT_EQ(rs->value(QStringLiteral("Namn")), QVariant(u("ny")));
        EXPECT_EQ(rs->value(QStringLiteral("Ja")), QVariant(true));
        EXPECT_EQ(rs->value(QStringLiteral("Nej")), QVariant(false));
        EXPECT_TRUE(rs->value(QStringLiteral("Utan")).isNull());
        EXPECT_EQ(rs->value(QStringLiteral("Antal")).toInt(), -2);
        EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Tal")).toDouble(), 2.5);
        EXPECT_EQ(rs->value(QStringLiteral("Citat")).toString(), u("o'hej"));
        // Overrides a default of False, so a default applied after the set value would show.
        rs->setValue(QStringLiteral("Nej"), true);
        rs->update();
        rs->setBookmark(rs->lastModified());
        EXPECT_EQ(rs->value(QStringLiteral("Nej")).toBool(), true);
        EXPECT_EQ(rs->value(QStringLiteral("Ja")).toBool(), true);
        EXPECT_TRUE(rs->value(QStringLiteral("Utan")).isNull());
    }
    // Counts in the engine itself, past the recordset's own view. Nej must be 1 in both rows
    // because the value set replaced its default.
    auto lagrat = d().openRecordset(QStringLiteral("SELECT COUNT(*) FROM Flaggor WHERE Ja = 1 AND Nej = 1 AND Utan IS NULL "
                                                   "AND Antal = -2 AND Namn = 'ny'"),
                                    dbOpenSnapshot);
    EXPECT_EQ(lagrat->value(0).toInt(), 2);
}

TEST(Kolumnstandard, UttryckSomMotorernaSkriverDem)
{
    // Expressions in the forms the engines write them: parentheses around the value, a type cast
    // after "::", a quote doubled inside a text. One that is not a constant, such as a sequence
    // call or the current time, gives Null and so no default.
    struct Fall {
        const char* uttryck;
        int typ;
        QVariant väntat;
    } fall[] = {
        {"0", dbBoolean, false},           {"1", dbBoolean, true},          {"((0))", dbBoolean, false},
        {"(-1)::smallint", dbInteger, -1}, {"'-2'::smallint", dbInteger, -2}, {"'abc'::character varying", dbText, u("abc")},
        {"'o''hej'", dbText, u("o'hej")},  {"2.5", dbDouble, 2.5},          {"true", dbBoolean, true},
        {"nextval('x_seq'::regclass)", dbLong, QVariant()},               {"CURRENT_TIMESTAMP", dbDate, QVariant()},
        {"NULL", dbText, QVariant()},
    };
    for (const Fall& c : fall) {
        const QVariant v = standardFrånUttryck(QString::fromUtf8(c.uttryck), c.typ);
        // Null is checked by itself, since Null and an empty text would give the same toString.
        // The values are then compared as text, so their exact type is not checked here.
        EXPECT_EQ(v.isNull(), c.väntat.isNull()) << c.uttryck;
        if (!c.väntat.isNull()) {
            EXPECT_EQ(v.toString(), c.väntat.toString()) << c.uttryck;
        }
    }
}

TEST_P(Motortest, ExecuteBinderOchGerAntaletRader)
{
    EXPECT_EQ(d().execute(QStringLiteral("UPDATE [Kund] SET [Anteckning] = ? WHERE [Ort] = ?"), {u("it's [x]"), u("umeå")}),
              3);
    // Cesar with 5 and Émile with 6. Left are Anna and åsa, which carry the note, and Bertil and
    // Örjan, which do not.
    EXPECT_EQ(d().execute(QStringLiteral("DELETE FROM [Kund] WHERE [Antal] >= ?"), {5}), 2);
    // Örjan is kept out by the condition, so the groups are the note with two rows and Null with
    // one, Bertil.
    auto rs = d().openRecordset(QStringLiteral("SELECT [Anteckning], COUNT(*) AS Antal FROM [Kund] WHERE [Anteckning] IS NOT "
                                               "NULL OR [Antal] = 3 GROUP BY [Anteckning] ORDER BY [Anteckning]"),
                                dbOpenSnapshot);
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_THROW(rs->findFirst(QStringLiteral("1=1")), Fel);   // no table behind a grouped query
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // The group is told by its value and not by its place: in rising order SQLite puts Null
        // first by default and PostgreSQL last.
        if (rs->value(0).isNull())
            EXPECT_EQ(rs->value(u("antal")).toInt(), 1);
        else
            EXPECT_EQ(rs->value(u("ANTAL")).toInt(), 2);
    }
    // Only a text is asked for here, not a particular error number.
    try {
        d().execute(QStringLiteral("UPDATE [Saknas] SET [x] = 1"));
        FAIL();
    } catch (const Fel& e) {
        EXPECT_NE(e.text(), QString());
    }
}

// A form holds recordsets of the company it opened while another form opens
// another company in FöretagsDb: letting go of the database object must leave
// those recordsets reading and writing; an explicit close ends them all.
TEST_P(Motortest, PostmängdenHållerAnslutningenVidLiv)
{
    // The query names its fields in an order of its own and includes ID, which ties each row to
    // its record in Kund.
    auto dynaset =
        d().openRecordset(QStringLiteral("SELECT Namn, Antal, ID FROM Kund ORDER BY Antal"), dbOpenDynaset);
    auto t = tabell(QStringLiteral("Kod"));
    // Lets go of the object without calling close. The two recordsets now hold the connection
    // alone, and being local to the test they are gone before the fixture drops the database.
    m.d.reset();

    EXPECT_EQ(resten(*dynaset).size(), 6);
    // The walk above ended at eof.
    dynaset->moveFirst();
    dynaset->findFirst(QStringLiteral("[Antal] = ?"), {4});
    ASSERT_FALSE(dynaset->noMatch());
    EXPECT_EQ(dynaset->value(QStringLiteral("Namn")).toString(), u("Örjan"));
    t->seek(QStringLiteral("="), {u("k2")});
    ASSERT_FALSE(t->noMatch());
    t->edit();
    t->setValue(QStringLiteral("Ort"), u("Piteå"));
    t->update();
    // The index is on Kod, which did not change, so the record is found in its old place with the
    // new Ort.
    t->seek(QStringLiteral("="), {u("K2")});
    EXPECT_EQ(t->value(QStringLiteral("Ort")).toString(), u("Piteå"));

    // A second share of the same kind: the engine's connection closes with the last.
    dynaset.reset();
    // With the dynaset gone this recordset is the last holder and must still be able to seek.
    t->seek(QStringLiteral("="), {u("K3")});
    EXPECT_FALSE(t->noMatch());
}

TEST_P(Motortest, CloseAvDatabasenAvslutarDessPostmängder)
{
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    d().close();
    // The recordset object itself is intact; it is the call that must throw.
    EXPECT_THROW(rs->moveNext(), Fel);
}

// A text typed into a number field is read with the program's decimal
// separator; an empty text stores Null; a text that is no number is refused
// and the field keeps its value.
TEST_P(Motortest, SkrivenTextINummerfältFöljerDecimaltecknet)
{
    // The decimal separator is shared by the whole program. It is read when this object is made,
    // before the first change, and put back by the destructor even if an ASSERT leaves the test
    // early.
    struct Återställ {
        QChar förra = decimaltecken();
        ~Återställ() { sättDecimaltecken(förra); }
    } återställ;
    auto rs = d().openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    rs->findFirst(QStringLiteral("[Kod] = ?"), {u("K1")});
    ASSERT_FALSE(rs->noMatch());
    const struct {
        QChar tecken;
        const char* fält;
        const char* text;
        // Whole-number fields round a half to the even neighbour: "2,5" gives 2 and "3,5" gives 4.
        // 40000 is past the 32767 that a two-byte field holds, and Byte takes 0 to 255. The
        // separator not in use is refused and never read as the other one, as is a space between
        // the thousands.
        QVariant väntat;   // invalid: refused
    } fall[] = {
        {u',', "Tal", "12,5", 12.5},        {u',', "Tal", " -0,25 ", -0.25}, {u',', "Tal", "12.5", QVariant()},
        {u',', "Pris", "1e3", 1000.0},      {u',', "Vikt", "1,5", 1.5f},     {u',', "Antal", "2,5", 2},
        {u',', "Antal", "3,5", 4},          {u',', "Tal", "abc", QVariant()}, {u',', "Tal", "1 000", QVariant()},
        {u'.', "Tal", "12.5", 12.5},        {u'.', "Tal", "12,5", QVariant()}, {u'.', "Liten", "40000", QVariant()},
        {u'.', "Byte", "-1", QVariant()},   {u'.', "Byte", "255", 255},      {u'.', "Tal", "inf", QVariant()},
    };
    for (const auto& f : fall) {
        sättDecimaltecken(f.tecken);
        const QString fält = u(f.fält);
        rs->edit();
        // A known value that fits all the field types and is not expected by any case, so a
        // refused text can be seen to have left the field alone.
        rs->setValue(fält, 7);
        rs->update();
        rs->edit();
        bool refused = false;
        try {
            rs->setValue(fält, u(f.text));
        } catch (const Fel& e) {
            refused = true;
            EXPECT_NE(e.text(), QString());
        }
        // Run after a refusal too: the edit is still open and stores the field as it was, 7.
        rs->update();
        if (!f.väntat.isValid()) {
            EXPECT_TRUE(refused) << f.text;
            EXPECT_EQ(rs->value(fält).toDouble(), 7.0) << f.text;
        } else {
            EXPECT_FALSE(refused) << f.text;
            EXPECT_EQ(rs->value(fält), f.väntat) << f.fält << " " << f.text;
        }
    }
    // An empty or blank text stores Null.
    rs->edit();
    rs->setValue(QStringLiteral("Tal"), u("  "));
    // A null QString counts as an empty text for a number field, just as blanks do.
    rs->setValue(QStringLiteral("Antal"), QString());
    rs->update();
    EXPECT_TRUE(rs->value(QStringLiteral("Tal")).isNull());
    EXPECT_TRUE(rs->value(QStringLiteral("Antal")).isNull());
}

// Runs every Motortest case twice, once for each engine.
INSTANTIATE_TEST_SUITE_P(BådaMotorerna, Motortest, testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

// ---- SQLite only ---------------------------------------------------------------

int felnummer(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Fel& e) {
        return e.nummer();
    }
    // 0 means that nothing was thrown, so comparing with a real error number also fails when the
    // call went through. Exceptions of other types pass on to the caller.
    return 0;
}

TEST(SqliteMotor, ÖppnarBaraBefintligaDatabaser)
{
    Arbetsmapp mapp;
    const QString saknas = mapp.fil(QStringLiteral("FTG404.mdb"));
    EXPECT_EQ(felnummer([&] { öppnaSQLite(saknas); }), felFilSaknas);
    EXPECT_FALSE(QFile::exists(saknas));   // never created by an open
    mapp.skriv(QStringLiteral("text.mdb"), "Det här är ingen databas, bara text som är längre än en sidhuvud.");
    EXPECT_EQ(felnummer([&] { öppnaSQLite(mapp.fil(QStringLiteral("text.mdb"))); }), felOkäntFormat);
    // SQLite by itself takes an empty file for a new, empty database; here it has to be refused as
    // an unknown format.
    mapp.skriv(QStringLiteral("tom.mdb"), "");
    EXPECT_EQ(felnummer([&] { öppnaSQLite(mapp.fil(QStringLiteral("tom.mdb"))); }), felOkäntFormat);
    // Creating over a file that exists is an error, whatever the file holds.
    EXPECT_EQ(felnummer([&] { skapaSQLite(mapp.fil(QStringLiteral("text.mdb"))); }), felOgiltigOperation);
}

TEST(SqliteMotor, FilenÖppnasISqlite3SkaletUtanEgenSortering)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil(QStringLiteral("FTG001.mdb"));
    {
        // The block ends the connection before another program opens the file.
        auto d = skapaSQLite(fil);
        skapaTabeller(*d, {kundTabell()});
        d->execute(QStringLiteral("INSERT INTO [Kund] ([Namn], [Född]) VALUES (?, ?)"),
                   {u("Åsa"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))});
    }
    QProcess p;
    // Needs the sqlite3 program on the path. The arguments after the file name are run in turn,
    // and all their output is read as one text.
    p.start(QStringLiteral("sqlite3"), {fil, QStringLiteral(".tables"), QStringLiteral("PRAGMA integrity_check"),
                                        QStringLiteral("SELECT Namn, Född FROM Kund WHERE Namn = 'åsa'")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString ut = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(ut.contains(QStringLiteral("Kund"))) << ut.toStdString();
    EXPECT_TRUE(ut.contains(QStringLiteral("ok"))) << ut.toStdString();
    // Plain NOCASE folds ASCII only; the date is readable text.
    EXPECT_FALSE(ut.contains(u("Åsa|"))) << ut.toStdString();
    // The process object is used again once the first run has finished. The separator is written
    // in the query itself, so the output does not depend on the shell's settings.
    p.start(QStringLiteral("sqlite3"), {fil, QStringLiteral("SELECT Namn || '|' || Född FROM Kund")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), u("Åsa|2024-01-02 03:04:05"));
    // The journal is WAL.
    auto d = öppnaSQLite(fil);
    auto rs = d->openRecordset(QStringLiteral("SELECT * FROM pragma_journal_mode"), dbOpenSnapshot);
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("wal"));
}

// A bound text is stored as its UTF-8 bytes, read back as it was and found
// by a seek; a date bound as a parameter is stored in its text form.
TEST(SqliteMotor, BundnaTexterLagrasSomUtf8)
{
    Arbetsmapp mapp;
    auto d = skapaSQLite(mapp.fil(QStringLiteral("FTG001.mdb")));
    skapaTabeller(*d, {kundTabell()});
    // The literal is split before "b" because a hex escape would take that letter as one more
    // digit. The four-byte character is two units in a QString, and the empty text must be stored
    // as a text and not as Null.
    const QString texter[] = {u("Anna"), u("Åsa Öberg"), u(""), u("a\xf0\x9f\x98\x80" "b"), u("tab\tny\nrad"),
                              QString(25, QLatin1Char('x')) + u("é"), u("Åsa")};
    auto rs = d->openRecordset(QStringLiteral("Kund"), dbOpenTable);
    for (const QString& t : texter) {
        rs->addNew();
        rs->setValue(u("Namn"), t);
        rs->update();
        // The bookmark serves as the record's ID: it is bound to the ID column and used as the key
        // of PrimaryKey below.
        const Bokmärke id = rs->lastModified();
        auto hex = d->openRecordset(QStringLiteral("SELECT hex(Namn), typeof(Namn) FROM Kund WHERE ID = ?"),
                                    dbOpenSnapshot, 0, {id});
        // hex gives upper-case digits, so the expected bytes are brought to the same form.
        EXPECT_EQ(hex->value(0).toString(), QString::fromLatin1(t.toUtf8().toHex().toUpper())) << t.toStdString();
        EXPECT_EQ(hex->value(1).toString(), u("text")) << t.toStdString();
        // A second recordset, so the text comes from the stored row and not from what the first
        // one holds.
        auto läst = d->openRecordset(QStringLiteral("Kund"), dbOpenTable);
        läst->setIndex(QStringLiteral("PrimaryKey"));
        läst->seek(QStringLiteral("="), {id});
        ASSERT_FALSE(läst->noMatch());
        EXPECT_EQ(läst->value(u("Namn")).toString(), t);
    }
    EXPECT_EQ(d->execute(QStringLiteral("UPDATE Kund SET Född = ? WHERE Namn = ?"),
                         {QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678)), u("Åsa Öberg")}),
              1);
    auto född = d->openRecordset(QStringLiteral("SELECT Född FROM Kund WHERE Namn = ?"), dbOpenSnapshot, 0,
                                 {u("Åsa Öberg")});
    // The 678 milliseconds bound above are gone: the stored text goes down to whole seconds.
    EXPECT_EQ(född->value(0).toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
}

TEST(SqliteMotor, SkrivskyddadÖppningOchReparation)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil(QStringLiteral("FTG001.mdb"));
    {
        auto d = skapaSQLite(fil);
        TabellDef t = kundTabell();
        skapaTabeller(*d, {t});
        // A single transaction for the 2000 rows. With notes of 200 letters the file becomes large
        // enough for its middle to lie far from the header.
        d->beginTrans();
        for (int i = 0; i < 2000; ++i)
            d->execute(QStringLiteral("INSERT INTO [Kund] ([Namn], [Anteckning]) VALUES (?, ?)"),
                       {QStringLiteral("N%1").arg(i), QString(200, QLatin1Char('a' + i % 26))});
        d->commitTrans();
    }
    {
        // The second argument opens the file for reading only. Then even a dynaset opened without
        // options refuses edit, and execute refuses a change.
        auto d = öppnaSQLite(fil, true);
        auto rs = d->openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
        EXPECT_EQ(rs->recordCount(), 2000);
        EXPECT_EQ(felnummer([&] { rs->edit(); }), felEjUppdaterbar);
        EXPECT_EQ(felnummer([&] { d->execute(QStringLiteral("DELETE FROM [Kund]")); }), felEjUppdaterbar);
    }
    repareraSQLite(fil);   // a sound file is left as it is
    // Damage pages in the middle of the file.
    {
        // The file object closes at the end of this block, so the bytes are written before the
        // repair begins.
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 storlek = f.size();
        // The header at the start is untouched, so the file still counts as a database, but a
        // damaged one.
        f.seek(storlek / 2);
        f.write(QByteArray(8192, '\xA5'));
    }
    repareraSQLite(fil);
    auto d = öppnaSQLite(fil);
    auto kontroll = d->openRecordset(QStringLiteral("SELECT * FROM pragma_integrity_check"), dbOpenSnapshot);
    EXPECT_EQ(kontroll->value(0).toString(), QStringLiteral("ok"));
    auto rs = d->openRecordset(QStringLiteral("Kund"), dbOpenDynaset);
    // Rows on the overwritten pages may be lost, so the test asks only that some are left.
    EXPECT_GT(rs->recordCount(), 0);
    // The repair leaves a file with this ending beside the mended one.
    EXPECT_TRUE(QFile::exists(fil + QStringLiteral(".skadad")));
    mapp.skriv(QStringLiteral("text.mdb"), "ingen databas");
    EXPECT_EQ(felnummer([&] { repareraSQLite(mapp.fil(QStringLiteral("text.mdb"))); }), felOkäntFormat);
}

TEST(SqliteMotor, NyckelMedMångaBokstäverMedSkiftlägeKostarNågraIndexprober)
{
    // The work of a seek, as the engine counts it, for keys with ten
    // case-bearing letters among 3,000 keys that share them: a few index
    // probes, within a small multiple of an ASCII key's seek, and far from
    // what a scan of the table costs.
    Arbetsmapp mapp;
    auto d = skapaSQLite(mapp.fil(QStringLiteral("FTG001.mdb")));
    skapaTabeller(*d, {kundTabell()});
    const QString stor = u("ÅÄÖÅÄÖÅÄÖÅ");
    d->beginTrans();
    for (int i = 1; i <= 3000; ++i)
        d->execute(QStringLiteral("INSERT INTO Kund (Namn, Kod) VALUES (?, ?)"),
                   {stor + QStringLiteral("-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("K%1").arg(i)});
    // The yardstick: a name of the same length in plain ASCII letters, in the same index.
    d->execute(QStringLiteral("INSERT INTO Kund (Namn, Kod) VALUES ('ABCDEFGHIJ-00001', 'A1')"));
    d->commitTrans();
    auto rs = d->openRecordset(QStringLiteral("Kund"), dbOpenTable);
    rs->setIndex(QStringLiteral("Namn"));
    // The layer's own connection behind the database, needed for its count of engine steps.
    Anslutning& a = anslutningFör(*d);
    const auto arbete = [&](const QString& nyckel, bool finns) {
        rs->seek(QStringLiteral("="), {nyckel});   // the statements prepared
        // The count only runs on, so the work of one seek is the difference between two readings.
        const quint64 före = a.motorsteg();
        rs->seek(QStringLiteral("="), {nyckel});
        EXPECT_EQ(rs->noMatch(), !finns) << nyckel.toStdString();
        return a.motorsteg() - före;
    };
    const quint64 ascii = arbete(QStringLiteral("abcdefghij-00001"), true);
    // A count that never moved would make the limits below meaningless.
    ASSERT_GT(ascii, 0u);
    // Two keys that exist and two that do not: 03001 is one past the last number, and the other
    // ends its ten letters in ö. A miss must be as cheap as a hit.
    for (const auto& [nyckel, finns] : {std::pair{u("åäöåäöåäöå-01500"), true}, std::pair{u("ÅäÖåÄöÅäÖå-03000"), true},
                                        std::pair{u("åäöåäöåäöå-03001"), false}, std::pair{u("åäöåäöåäöö-00001"), false}}) {
        const quint64 steg = arbete(nyckel, finns);
        EXPECT_LE(steg, 40 * ascii) << nyckel.toStdString();
        // Fewer steps than there are rows, so the seek cannot have visited every record.
        EXPECT_LT(steg, 3000u) << nyckel.toStdString();
    }
}

TEST(Vikning, NästaStavningIIndexordning)
{
    const QString nyckel = u("Åa");
    const struct {
        QString efter;
        // The first spelling that sorts after the given text, or nothing when none does. Only Å
        // varies here, since the index itself ignores ASCII case: the spellings are Åa and åa. "Ä"
        // sorts before Å and gives Åa; "Æ" sorts after it and gives åa.
        std::optional<QString> nästa;
    } fall[] = {
        {QString(), u("Åa")},  {u("Å"), u("Åa")},   {u("ÅA"), u("åa")},  {u("Åa0"), u("åa")}, {u("Åb"), u("åa")},
        {u("Ä"), u("Åa")},     {u("Æ"), u("åa")},   {u("åa"), std::nullopt}, {u("ö"), std::nullopt},
    };
    for (const auto& f : fall) EXPECT_EQ(nästaStavning(nyckel, f.efter), f.nästa) << f.efter.toStdString();
    // Every spelling of a key of three letters, walked in order from the smallest.
    QStringList alla;
    // Each result is the starting point of the next step, so the walk ends only if the answer lies
    // strictly after what was given.
    for (std::optional<QString> s = nästaStavning(u("åäö"), QString()); s; s = nästaStavning(u("åäö"), *s)) alla << *s;
    // Three letters in two cases give eight spellings. Capitals have the lower code points, so
    // they come first at each position.
    EXPECT_EQ(alla, (QStringList{u("ÅÄÖ"), u("ÅÄö"), u("ÅäÖ"), u("Åäö"), u("åÄÖ"), u("åÄö"), u("åäÖ"), u("åäö")}));
}

TEST(Vikning, SvenskaBokstäverOchVarianter)
{
    // Folding goes to lower case for ASCII and Swedish letters alike, and leaves é with its
    // accent.
    EXPECT_EQ(vikText(u("ÅÄÖÉ Abc")), u("åäöé abc"));
}

}  // namespace

// Whatever level of rollback on errors the connect string gives the
// PostgreSQL driver, a change that fails inside a transaction is undone alone:
// the rows before and after it are committed.
TEST(Rollbacknivå, EnMisslyckadÄndringITransaktionenÅngrasEnsam)
{
    KRÄV_PG();
    // Declared before every connection to it, so it is the last to go.
    PgTestdatabas pg(QStringLiteral("nelvind_h16"));
    {
        // This connection only makes the table; the block closes it before the rounds below open
        // theirs.
        auto d = pg.öppna();
        TabellDef t;
        t.namn = QStringLiteral("Kund");
        t.fält = {{QStringLiteral("ID"), dbLong, 4, true}, {QStringLiteral("Kod"), dbText, 10}};
        t.index = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                   {QStringLiteral("Kod"), {QStringLiteral("Kod")}, true, false}};
        skapaTabeller(*d, {t});
    }
    // No level at all, the three levels, one of them with the keyword in capitals, and the keyword
    // without a level.
    const char* const protokoll[] = {"", ";Protocol=7.4-2", ";Protocol=7.4-1", ";PROTOCOL=7.4-0", ";Protocol=7.4"};
    int n = 0;
    for (const char* p : protokoll) {
        SCOPED_TRACE(p);
        // Semicolons at the end are cut off below, because each added text begins with one of its
        // own.
        QString text = pg.anslutning();
        while (text.endsWith(QLatin1Char(';'))) text.chop(1);
        auto d = öppnaODBC(text + QString::fromLatin1(p));
        auto rs = d->openRecordset(QStringLiteral("Kund"), dbOpenTable);
        // The rounds share one table and its rows stay, so the number keeps the codes apart. The
        // first round writes F0, tries f0 and writes E0.
        const QString före = QStringLiteral("F%1").arg(n), efter = QStringLiteral("E%1").arg(n);
        ++n;
        d->beginTrans();
        // The middle code differs from the first only in case, which the unique index on Kod must
        // refuse.
        for (const QString& kod : {före, före.toLower(), efter}) {
            rs->addNew();
            rs->setValue(QStringLiteral("Kod"), kod);
            try {
                rs->update();
                // Reached only when the update went through, which is an error for the middle
                // code.
                EXPECT_NE(kod, före.toLower()) << "a duplicate key was written";
            } catch (const Fel& e) {
                EXPECT_EQ(e.nummer(), felDubblettNyckel) << e.text().toStdString();
                // Drops the pending record, so the next addNew starts afresh within the same
                // transaction.
                rs->cancelUpdate();
            }
        }
        d->commitTrans();
        rs->setIndex(QStringLiteral("Kod"));
        // The first code shows that the failure did not undo earlier work, the last that the
        // transaction could go on after it.
        for (const QString& kod : {före, efter}) {
            rs->seek(QStringLiteral("="), {kod});
            EXPECT_FALSE(rs->noMatch()) << kod.toStdString();
        }
        // Ends this round's connection before the next connect string is tried.
        d->close();
    }
}
