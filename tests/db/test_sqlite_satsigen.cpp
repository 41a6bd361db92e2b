// One SQLite statement used again and again, as a seek uses it line after
// line: the values it holds bound from the use before must never stand in
// for other values, and the rows read into a result reused from the use
// before must come as a fresh read gives them, whatever that result held
// and whoever still shares its values.

#include "platform/db/Anslutning.h"
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "testutil.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class SatsIgen : public testing::Test {
protected:
    void SetUp() override
    {
        d = skapaSQLite(mapp.fil(u("FTG001.mdb")));
        TabellDef t;
        t.namn = u("Rad");
        t.fält = {{u("ID"), dbLong, 4, true}, {u("Text"), dbText, 255}, {u("Memo"), dbMemo, 0},
                  {u("Tid"), dbDate, 8},      {u("Tal"), dbDouble, 8},   {u("Heltal"), dbLong, 4},
                  {u("Flagga"), dbBoolean, 1}};
        t.index = {{u("PrimaryKey"), {u("ID")}, true, true}};
        skapaTabeller(*d, {t});
    }
    void TearDown() override
    {
        if (d) d->close();
    }
    Anslutning& a() { return anslutningFör(*d); }

    Arbetsmapp mapp;
    std::unique_ptr<Databas> d;
};

// What the statement's parameters hold, as SQLite tells it.
QString somLagrat(const Resultat& r)
{
    QStringList ut;
    for (const QVariant& v : r.rader.at(0))
        ut << v.toString();
    return ut.join(u("|"));
}

// A statement kept for good runs with values that differ from the ones it
// holds in ways a comparison of the last binding could miss (the same bits
// as another type, Null against the empty text, texts of the same length,
// texts outside ASCII and the Basic Multilingual Plane, a text that is no
// valid UTF-16): each use answers as a statement bound anew answers.
TEST_F(SatsIgen, EnBundenParameterGällerDetVärdeSomGavsSist)
{
    const QString sql = u("SELECT typeof(?1), quote(?1), typeof(?2), quote(?2)");
    const int hållen = a().förbered(sql);
    const QVariant null;
    const QVariant nullText(QMetaType::fromType<QString>(), nullptr);
    const QString ensamHalva(1, QChar(0xD800));
    const QVariant värden[] = {
        u("K1"), u("K1"), u("K2"), u(""), null, null, u(""), nullText, u(""), 0, 0.0, false, 0, 1, true, 1,
        1.0, qlonglong(1) << 40, (qlonglong(1) << 40) + 1, std::numeric_limits<qlonglong>::min(),
        std::numeric_limits<double>::max(), -0.0, 0.0, u("Åsa"), u("Åsa"), u("Åsb"), u("a😀"), u("a😀"),
        u("a😁"), ensamHalva, ensamHalva, u("x"), QByteArray("x", 1), QByteArray("x", 1), u("x"),
        QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), u("2024-01-02 03:04:05"), QDate(2024, 1, 2), null};
    const qsizetype antal = qsizetype(std::size(värden));
    Resultat r, väntat;
    for (qsizetype i = 0; i < antal; ++i) {
        // The second parameter changes every other use only.
        const QVariantList p{värden[i], värden[(i / 2) * 2]};
        a().fråga(hållen, p, r);
        // The same text as a statement of the ring, bound anew at every use.
        a().fråga(a().förbered(sql + u(" "), true), p, väntat);
        ASSERT_EQ(r.rader.size(), 1u);
        EXPECT_EQ(somLagrat(r), somLagrat(väntat)) << i << ' ' << värden[i].toString().toStdString();
    }
    // A few as SQLite stores them, against both being wrong alike.
    const struct {
        QVariant värde;
        const char* lagrat;
    } fall[] = {{u("K1"), "text|'K1'"}, {null, "null|NULL"}, {nullText, "null|NULL"}, {u(""), "text|''"},
                {true, "integer|1"},    {1.0, "real|1.0"},   {u("a😀"), "text|'a😀'"}};
    for (const auto& f : fall) {
        a().fråga(hållen, {f.värde, f.värde}, r);
        EXPECT_EQ(somLagrat(r), u(f.lagrat) + u("|") + u(f.lagrat)) << f.lagrat;
    }
}

// A change run again and again by the same statement, by a list of values
// and by a record's fields in turn, stores each time what it was given.
TEST_F(SatsIgen, EnÄndringMedSammaSatsLagrarVadDenFickVarjeGång)
{
    d->execute(u("INSERT INTO Rad (ID) VALUES (1)"));
    const int sats = a().förbered(u("UPDATE Rad SET Text = ?, Heltal = ? WHERE ID = 1"));
    const int läs = a().förbered(u("SELECT quote(Text), quote(Heltal) FROM Rad WHERE ID = 1"));
    const struct {
        QVariant text, tal;
        bool somFält;
        const char* lagrat;
    } fall[] = {{u("a"), 1, false, "'a'|1"},       {u("a"), 1, true, "'a'|1"},   {u("b"), 1, false, "'b'|1"},
                {u("b"), 2, true, "'b'|2"},        {QVariant(), 2, false, "NULL|2"}, {u(""), 2, true, "''|2"},
                {u("b"), QVariant(), false, "'b'|NULL"}, {u("b"), 2, false, "'b'|2"},   {u("b"), 2, true, "'b'|2"}};
    const std::vector<int> fält{0, 1};
    const QVector<int> typer{dbText, dbLong};
    Resultat r;
    for (const auto& f : fall) {
        if (f.somFält) {
            const Rad värden{f.text, f.tal};
            a().körFält(sats, Fältparametrar{värden, fält, typer});
        } else {
            a().kör(sats, {f.text, f.tal});
        }
        a().fråga(läs, {}, r);
        EXPECT_EQ(somLagrat(r), u(f.lagrat)) << f.lagrat << (f.somFält ? " by fields" : " by list");
    }
}

// Rows read one after another into the same result, typed by their fields,
// as a fresh untyped read gives them: over values of the same type, of
// another type, Null, and over values the caller still shares (which keep
// what they held).
TEST_F(SatsIgen, RaderLästaIEttResultatSomLästsFörutKommerSomEnNyLäsning)
{
    struct Värden {
        const char* text;   // SQL literals
        const char* memo;
        const char* tid;
        const char* tal;
        const char* heltal;
        const char* flagga;
    };
    const Värden rader[] = {
        {"'abc'", "'lång text'", "'2024-01-02 03:04:05'", "1.5", "7", "1"},
        {"''", "NULL", "NULL", "NULL", "NULL", "NULL"},
        {"NULL", "''", "'2024-12-31 23:59:59'", "-0.25", "-7", "0"},
        {"'Åsa Öberg'", "'x😀y𝄞z'", "'2024-01-02 03:04:05'", "2", "2147483647", "1"},
        {"'abd'", "'ω'", "NULL", "1e300", "0", "0"},
        {"12", "3.5", "'inget datum'", "'1,5'", "'8'", "'ja'"},   // values of another type than the column's
        {"x'616263'", "'\xEF\xBB\xBF" "bom'", "'2024-01-02'", "0", "1", "2"},
        {"'abc'", "'lång text'", "'2024-01-02 03:04:05'", "1.5", "7", "1"},
    };
    const int antal = int(std::size(rader));
    for (int i = 0; i < antal; ++i) {
        const Värden& v = rader[i];
        d->execute(u("INSERT INTO Rad (ID, Text, Memo, Tid, Tal, Heltal, Flagga) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                       .arg(i)
                       .arg(u(v.text), u(v.memo), u(v.tid), u(v.tal), u(v.heltal), u(v.flagga)));
    }
    const int sats = a().förbered(u("SELECT ID, Text, Memo, Tid, Tal, Heltal, Flagga FROM Rad WHERE ID = ?"));
    const QVector<int> typer{dbLong, dbText, dbMemo, dbDate, dbDouble, dbLong, dbBoolean};
    const int följd[] = {0, 0, 1, 0, 2, 3, 3, 4, 0, 5, 6, 5, 5, 1, 2, 6, 7, 0};
    Resultat r;
    Rad delat;
    for (int steg = 0; steg < int(std::size(följd)); ++steg) {
        const int id = följd[steg];
        // Every third read the caller shares the values read before, and
        // every fourth it has put others of its own in their place.
        Rad förra;
        if (!r.rader.empty()) {
            if (steg % 3 == 0)
                förra = r.rader.front();
            if (steg % 4 == 0) {
                Rad& rad = r.rader.front();
                rad[1] = QVariant(42);
                rad[2] = QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3));
                rad[3] = delat.isEmpty() ? QVariant(u("delad")) : delat.at(3);
                rad[4] = u("text");
            }
        }
        const Rad förraKopia = [&] {
            Rad k;
            for (const QVariant& v : förra)
                k << (v.typeId() == QMetaType::QString ? QVariant(QString(v.toString().constData(), v.toString().size())) : v);
            return k;
        }();
        a().fråga(sats, {id}, r, 1, &typer);
        Resultat fritt;
        a().fråga(a().förbered(u("SELECT ID, Text, Memo, Tid, Tal, Heltal, Flagga FROM Rad WHERE ID = ? "), true),
                  {id}, fritt);
        ASSERT_EQ(r.rader.size(), 1u) << steg;
        ASSERT_EQ(r.rader.front().size(), typer.size());
        for (int k = 0; k < typer.size(); ++k) {
            const QVariant väntat = frånMotor(fritt.rader.front().at(k), typer.at(k));
            const QVariant& fått = r.rader.front().at(k);
            // A date may come as its stored text: the record converts it.
            const QVariant som = typer.at(k) == dbDate ? frånMotor(fått, dbDate) : fått;
            EXPECT_EQ(som.isNull(), väntat.isNull()) << steg << ' ' << k;
            EXPECT_EQ(som.typeId(), väntat.typeId()) << steg << ' ' << k;
            EXPECT_EQ(som, väntat) << steg << ' ' << k << ' ' << väntat.toString().toStdString();
            // The empty text is not the null text, which the layer takes for NULL.
            if (väntat.typeId() == QMetaType::QString) {
                EXPECT_EQ(som.toString().isNull(), väntat.toString().isNull()) << steg << ' ' << k;
            }
        }
        for (int k = 0; k < förra.size(); ++k)
            EXPECT_EQ(förra.at(k), förraKopia.at(k)) << steg << ' ' << k;
        delat = r.rader.front();
    }
}

// Whether a date would be stored as a given text, asked over and over for
// more dates than are remembered between the questions, in turn and again,
// and for dates equal to one asked before by other means: each answer is
// the one the date's stored form gives.
TEST_F(SatsIgen, EttDatumLagrasSomSinTextHurOftaDetÄnJämförs)
{
    const QDateTime bas(QDate(2024, 1, 2), QTime(3, 4, 5));
    const QDateTime datum[] = {
        bas,
        bas.addSecs(1),
        QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678)),   // stored without its milliseconds
        QDateTime::fromMSecsSinceEpoch(bas.toMSecsSinceEpoch()),   // equal to the first
        bas.toUTC(),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(12345, 1, 1), QTime(0, 0)),   // a year written the library's way
        QDateTime(),
    };
    const int antal = int(std::size(datum));
    QStringList texter;
    for (const QDateTime& t : datum)
        texter << a().tillMotor(t, dbDate).toString();
    texter << u("") << u("2024-01-02 03:04:05.000") << u("2024-01-02");
    // Every date against every text, in an order that keeps coming back.
    for (int varv = 0; varv < 3; ++varv)
        for (int i = 0; i < antal; ++i)
            for (int j = 0; j < texter.size(); ++j) {
                const int d = (i * 3 + varv) % antal;
                const QDateTime kopia = datum[d];
                const bool väntat = texter.at(j) == texter.at(d);
                EXPECT_EQ(a().lagrasSomText(texter.at(j), kopia, dbDate), väntat)
                    << d << ' ' << texter.at(j).toStdString();
            }
    EXPECT_TRUE(a().lagrasSomText(u("2024-01-02 03:04:05"), datum[2], dbDate));
    EXPECT_FALSE(a().lagrasSomText(u("2024-01-02 03:04:06"), datum[0], dbDate));
}

}  // namespace
