// Values between the layer and the server (NELVIND_PG_ODBC) by the paths of
// many rows: the rows of a query whose caller gives the column types, fetched
// a block at a time, are the same as the driver gives them one value at a
// time (across blocks, with NULLs, texts outside the Basic Multilingual
// Plane, a text longer than a block's buffer, a limit on the rows); values
// written by held changes, bound by the layer itself, read back as written.
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "platform/db/Samling.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Blockhämtning : public testing::Test {
protected:
    void SetUp() override
    {
        KRÄV_PG();
        m_pg.emplace(u("nelvind_bh"));
        d = m_pg->öppna();
        TabellDef t;
        t.namn = u("Rad");
        t.fält = {{u("ID"), dbLong, 4, true},      {u("Text"), dbText, 255},  {u("Heltal"), dbInteger, 2},
                  {u("Flagga"), dbBoolean, 1},     {u("Enkel"), dbSingle, 4}, {u("Dubbel"), dbDouble, 8},
                  {u("Belopp"), dbCurrency, 8},    {u("Tid"), dbDate, 8},     {u("Lång"), dbLong, 4},
                  {u("Data"), dbLongBinary, 0}};
        t.index = {{u("PrimaryKey"), {u("ID")}, true, true}};
        skapaTabeller(*d, {t});
        auto rs = d->openRecordset(u("Rad"), dbOpenTable);
        d->beginTrans();
        for (int i = 0; i < 150; ++i) {
            rs->addNew();
            if (i % 7 != 3) {
                rs->setValue(u("Text"), i % 5 == 0 ? u("Å ä 😀 ") + QString::number(i) : QString::number(i));
                rs->setValue(u("Heltal"), i % 2 ? -i : i);
                rs->setValue(u("Flagga"), i % 3 == 0);
                rs->setValue(u("Enkel"), float(i) / 10);
                rs->setValue(u("Dubbel"), i * 1.1e-3 - 0.05);
                rs->setValue(u("Belopp"), i * 12.3456);
                rs->setValue(u("Tid"), QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28), QTime(i % 24, i % 60, i % 60, i % 1000)));
                rs->setValue(u("Lång"), i % 2 ? 2000000000 - i : -2000000000 + i);
            }
            rs->update();
        }
        d->commitTrans();
    }
    void TearDown() override
    {
        if (d) d->close();
        d.reset();
        m_pg.reset();
    }
    // The rows by the given types, and the same rows fetched value by value
    // and brought to those types.
    void jämför(const QString& sql, int max, const QVariantList& p = {})
    {
        Anslutning& a = anslutningFör(*d);
        const int sats = a.förbered(sql);
        const QVector<int> typer{dbLong, dbText, dbInteger, dbBoolean, dbSingle, dbDouble, dbCurrency, dbDate, dbLong};
        Resultat typat, fritt;
        a.fråga(sats, p, typat, max, &typer);
        a.fråga(sats, p, fritt, max);
        ASSERT_EQ(typat.rader.size(), fritt.rader.size());
        ASSERT_GT(typat.rader.size(), 0u);
        for (size_t r = 0; r < fritt.rader.size(); ++r) {
            ASSERT_EQ(typat.rader.at(r).size(), typer.size());
            for (int k = 0; k < typer.size(); ++k) {
                const QVariant väntat = frånMotor(fritt.rader.at(r).at(k), typer.at(k));
                const QVariant fått = typat.rader.at(r).at(k);
                EXPECT_EQ(fått.isNull(), väntat.isNull()) << r << ' ' << k;
                EXPECT_EQ(fått.typeId(), väntat.typeId()) << r << ' ' << k;
                EXPECT_EQ(fått, väntat) << r << ' ' << k << ' ' << väntat.toString().toStdString();
            }
        }
    }

    std::optional<PgTestdatabas> m_pg;
    std::unique_ptr<Databas> d;
};

TEST_F(Blockhämtning, VärdenaÄrDeSammaSomEttVärdeITaget)
{
    const QString sql = u("SELECT id, text, heltal, flagga, enkel, dubbel, belopp, tid, lång FROM rad ORDER BY id");
    jämför(sql, -1);
    jämför(sql, 70);   // a limit inside the second block
}

// A query whose values are all texts has them bound by the layer: it finds
// the rows the driver's own binding finds, by short and long texts (past 254
// bytes), texts outside the Basic Multilingual Plane, compared as they are
// and in lower case.
TEST_F(Blockhämtning, EnFrågaMedTexterFinnerDetDrivrutinensBindningFinner)
{
    const QString lång = QString(130, QChar(u'x'));
    d->execute(u("UPDATE rad SET text = ? WHERE id = 20"), {lång});
    const QString sql = u("SELECT id, text, heltal, flagga, enkel, dubbel, belopp, tid, lång FROM rad "
                          "WHERE text = ? OR lower(text) = lower(?) OR text = ? OR text > ? ORDER BY id");
    jämför(sql, -1, {u("Å ä 😀 5"), u("å Ä 😀 10"), lång, u("98")});
    jämför(sql, -1, {u("7"), u("8"), u("9"), u("x")});   // the same statement, other values
}

// One statement read a block at a time again and again (its columns stay
// bound between executions): each execution gives its own rows, more or
// fewer than the one before, none, a limited number, under other column
// types, and after the driver read the statement its own way in between.
TEST_F(Blockhämtning, EnSatsLästOmOchOmIgenGerVarjeGångSinaEgnaRader)
{
    Anslutning& a = anslutningFör(*d);
    const int sats = a.förbered(u("SELECT id, text, heltal, flagga, enkel, dubbel, belopp, tid, lång FROM rad "
                                  "WHERE CAST(id AS text) >= ? ORDER BY id"));
    const QVector<int> typer{dbLong, dbText, dbInteger, dbBoolean, dbSingle, dbDouble, dbCurrency, dbDate, dbLong};
    QVector<int> somMemo = typer;
    somMemo[1] = dbMemo;
    QVector<int> somTal = typer;
    somTal[2] = dbDouble;
    struct Fall {
        const char* från;
        int max;
        const QVector<int>* typer;
        size_t rader;
    };
    // "0": every row; "99": one; "a": none; "5": 5, 50-59, 6, 60-69 … 99
    const std::vector<Fall> fall{{"0", -1, &typer, 150},  {"99", -1, &typer, 1},  {"a", -1, &typer, 0},
                                 {"0", 70, &typer, 70},   {"5", -1, &typer, 55},  {"0", -1, &somMemo, 150},
                                 {"0", -1, &somTal, 150}, {"99", -1, &somTal, 1}, {"0", 3, &typer, 3}};
    const auto prövat = [&](const Fall& f) {
        Resultat typat, fritt;
        a.fråga(sats, {u(f.från)}, fritt, f.max);
        for (int gång = 0; gång < 2; ++gång) {
            typat = {};
            a.fråga(sats, {u(f.från)}, typat, f.max, f.typer);
            ASSERT_EQ(typat.rader.size(), f.rader) << f.från << ' ' << gång;
            ASSERT_EQ(fritt.rader.size(), f.rader) << f.från;
            for (size_t r = 0; r < f.rader; ++r)
                for (int k = 0; k < f.typer->size(); ++k) {
                    const QVariant väntat = frånMotor(fritt.rader.at(r).at(k), f.typer->at(k));
                    const QVariant fått = typat.rader.at(r).at(k);
                    EXPECT_EQ(fått.typeId(), väntat.typeId()) << f.från << ' ' << r << ' ' << k;
                    EXPECT_EQ(fått, väntat) << f.från << ' ' << r << ' ' << k;
                }
        }
    };
    // Each case read by the driver, then twice in a row a block at a time;
    // then the cases one after the other a block at a time only.
    for (const Fall& f : fall) prövat(f);
    std::vector<Resultat> väntade;
    for (const Fall& f : fall) {
        Resultat r;
        a.fråga(sats, {u(f.från)}, r, f.max);
        väntade.push_back(std::move(r));
    }
    for (size_t i = 0; i < fall.size(); ++i) {
        const Fall& f = fall.at(i);
        Resultat typat;
        a.fråga(sats, {u(f.från)}, typat, f.max, f.typer);
        ASSERT_EQ(typat.rader.size(), f.rader) << i;
        for (size_t r = 0; r < f.rader; ++r)
            for (int k = 0; k < f.typer->size(); ++k)
                EXPECT_EQ(typat.rader.at(r).at(k), frånMotor(väntade.at(i).rader.at(r).at(k), f.typer->at(k)))
                    << i << ' ' << r << ' ' << k;
    }
}

TEST_F(Blockhämtning, EnTextLängreÄnBlocketsPlatsLäsesÄndåHel)
{
    const QString lång = QString(200, QChar(u'x')) + u("😀").repeated(30);   // 260 UTF-16 units
    d->execute(u("UPDATE rad SET text = '") + lång + u("' WHERE id = 100"));
    jämför(u("SELECT id, text, heltal, flagga, enkel, dubbel, belopp, tid, lång FROM rad ORDER BY id"), -1);
    // By the driver's binding and by the layer's (a value that is a text).
    for (const QVariantList& p : {QVariantList{}, QVariantList{u("100")}}) {
        Resultat r;
        const QVector<int> typer{dbText};
        Anslutning& a = anslutningFör(*d);
        a.fråga(a.förbered(p.isEmpty() ? u("SELECT text FROM rad WHERE id = 100")
                                       : u("SELECT text FROM rad WHERE CAST(id AS text) = ?")),
                p, r, -1, &typer);
        ASSERT_EQ(r.rader.size(), 1u);
        EXPECT_EQ(r.rader.front().at(0).toString(), lång);
    }
}

// Texts come as the driver gives them one value at a time, whether a block
// fetch reads a text column or the text of a whole row that is split again:
// letters outside ASCII and the Basic Multilingual Plane, the quotes,
// backslashes, separators and brackets of a row's text, line ends, control
// characters, the empty text against NULL, and texts at and past the room a
// block has for them (which makes the whole query be read the driver's way).
TEST_F(Blockhämtning, TexterKommerSomDrivrutinenGerDemPåVarjeVäg)
{
    TabellDef t;
    t.namn = u("Texter");
    t.fält = {{u("ID"), dbLong, 4, true}, {u("Kort"), dbText, 255}, {u("Lång"), dbMemo, 0}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}};
    skapaTabeller(*d, {t});
    QString styrtecken;
    for (char16_t c = 1; c < 0x20; ++c) styrtecken += QChar(c);
    const QVariant null;
    // Each row's short and long text; rows from 100 on hold a long text past
    // the room of a block.
    const std::vector<std::pair<QVariant, QVariant>> inom = {
        {u(""), u("")},
        {null, null},
        {u(""), null},
        {null, u("")},
        {u(" "), u("NULL")},
        {u("a,b"), u("(x)")},
        {u("\"\""), u("\\")},
        {u("a\"\"b\\\\c,(d)"), u("()")},
        {u("rad\nny\r\n"), u("\t")},
        {u("Å ä ö é ü ß"), u("Ω ж 中文")},
        {u("😀"), u("x😀y𝄞z")},
        {styrtecken, styrtecken + u("\x7f")},
        {u("€").repeated(255), u("€").repeated(4096)},    // three bytes a unit, filling the room exactly
        {u("😀").repeated(127) + u("x"), u("😀").repeated(2048)},
        {u("é").repeated(255), u("x").repeated(4096)},
        {u("\"").repeated(255), u("\\").repeated(2000)},
    };
    const std::vector<std::pair<QVariant, QVariant>> bortom = {
        {u("a"), u("€").repeated(4097)},
        {null, u("x").repeated(5000)},
        {u("b"), u("😀").repeated(2049)},
    };
    for (size_t i = 0; i < inom.size(); ++i)
        d->execute(u("INSERT INTO texter (id, kort, lång) VALUES (?, ?, ?)"), {int(i), inom[i].first, inom[i].second});
    for (size_t i = 0; i < bortom.size(); ++i)
        d->execute(u("INSERT INTO texter (id, kort, lång) VALUES (?, ?, ?)"),
                   {int(100 + i), bortom[i].first, bortom[i].second});
    Anslutning& a = anslutningFör(*d);
    const QVector<int> typer{dbLong, dbText, dbMemo};
    const QVector<int> textTyper{dbLong, dbMemo};
    for (const int gräns : {100, 1000}) {
        const QString villkor = u(" WHERE id < %1 ORDER BY id").arg(gräns);
        Resultat fritt, typat, text;
        a.fråga(a.förbered(u("SELECT id, kort, lång FROM texter") + villkor), {}, fritt);
        a.fråga(a.förbered(u("SELECT id, kort, lång FROM texter") + villkor), {}, typat, -1, &typer);
        a.fråga(a.förbered(u("SELECT nv_t.id, ") + a.radSomText(u("nv_t")) +
                           u(" FROM (SELECT id, kort, lång FROM texter) AS nv_t") + villkor),
                {}, text, -1, &textTyper);
        ASSERT_EQ(fritt.rader.size(), inom.size() + (gräns > 100 ? bortom.size() : 0));
        ASSERT_EQ(typat.rader.size(), fritt.rader.size());
        ASSERT_EQ(text.rader.size(), fritt.rader.size());
        for (size_t r = 0; r < fritt.rader.size(); ++r) {
            Rad delad(typer.size());
            ASSERT_TRUE(a.delaRad(text.rader.at(r).at(1).toString(), typer, delad, 0)) << r;
            for (int k = 0; k < typer.size(); ++k) {
                const QVariant väntat = frånMotor(fritt.rader.at(r).at(k), typer.at(k));
                for (const QVariant& fått : {typat.rader.at(r).at(k), delad.at(k)}) {
                    EXPECT_EQ(fått.isNull(), väntat.isNull()) << gräns << ' ' << r << ' ' << k;
                    EXPECT_EQ(fått.typeId(), väntat.typeId()) << gräns << ' ' << r << ' ' << k;
                    EXPECT_EQ(fått, väntat) << gräns << ' ' << r << ' ' << k;
                    // The empty text is not Qt's null text, which the layer takes for NULL.
                    if (väntat.typeId() == QMetaType::QString) {
                        EXPECT_EQ(fått.toString().isNull(), väntat.toString().isNull()) << gräns << ' ' << r << ' ' << k;
                    }
                }
            }
        }
    }
}

// Held changes go as statements of many rows whose values the layer binds
// itself: each type written so comes back as it was, NULLs too, from an INSERT
// and from an UPDATE alike.
TEST_F(Blockhämtning, HållnaÄndringarSkriverVarjeTypSomDenÄr)
{
    struct Väntat {
        QString text;
        QVariant heltal, flagga, enkel, dubbel, belopp, tid, lång, data;
    };
    const QString långText = QString(140, QChar(u'é')) + u("😀");   // past 254 bytes
    const QVector<Väntat> rader = {
        {u("Å ä 😀"), 7, true, 0.5f, -1.25e-7, 12.3456, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 891)), 2000000000,
         QByteArray("\x00\x01\xff", 3)},
        {långText, -32768, false, -3.0f, 1e300, -0.0001, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
         -2000000000, QByteArray(300, 'b')},
        {QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    auto skriv = [&](Recordset& rs, const Väntat& v) {
        rs.setValue(u("Text"), v.text.isNull() ? QVariant() : QVariant(v.text));
        rs.setValue(u("Heltal"), v.heltal);
        rs.setValue(u("Flagga"), v.flagga);
        rs.setValue(u("Enkel"), v.enkel);
        rs.setValue(u("Dubbel"), v.dubbel);
        rs.setValue(u("Belopp"), v.belopp);
        rs.setValue(u("Tid"), v.tid);
        rs.setValue(u("Lång"), v.lång);
        rs.setValue(u("Data"), v.data);
    };
    auto läs = [&](qint64 id, const Väntat& v) {
        auto annan = m_pg->öppna();
        auto r = annan->openRecordset(u("SELECT * FROM Rad WHERE ID = %1").arg(id), dbOpenSnapshot);
        ASSERT_FALSE(r->eof()) << id;
        EXPECT_EQ(r->value(u("Text")).toString(), v.text) << id;
        EXPECT_EQ(r->value(u("Text")).isNull(), v.text.isNull()) << id;
        for (const char* f : {"Heltal", "Flagga", "Enkel", "Dubbel", "Belopp", "Tid", "Lång", "Data"}) {
            const QVariant väntat = f == std::string("Heltal")   ? v.heltal
                                    : f == std::string("Flagga") ? v.flagga
                                    : f == std::string("Enkel")  ? v.enkel
                                    : f == std::string("Dubbel") ? v.dubbel
                                    : f == std::string("Belopp") ? v.belopp
                                    : f == std::string("Tid")    ? v.tid
                                    : f == std::string("Lång")   ? v.lång
                                                                 : v.data;
            const QVariant fått = r->value(u(f));
            EXPECT_EQ(fått.isNull(), väntat.isNull()) << id << ' ' << f;
            if (!väntat.isNull() && väntat.typeId() == QMetaType::Bool) {
                EXPECT_EQ(fått.toBool(), väntat.toBool()) << id << ' ' << f;
            } else if (!väntat.isNull() && väntat.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(fått.toDateTime(), väntat.toDateTime()) << id << ' ' << f;
            } else if (!väntat.isNull() && väntat.typeId() == QMetaType::QByteArray) {
                EXPECT_EQ(fått.toByteArray(), väntat.toByteArray()) << id << ' ' << f;
            } else if (!väntat.isNull()) {
                EXPECT_EQ(fått.toDouble(), väntat.toDouble()) << id << ' ' << f;
            }
        }
    };
    auto rs = d->openRecordset(u("Rad"), dbOpenTable);
    d->samlaÄndringar(true);
    // New rows, two of each so that they go as one statement of many rows;
    // then again with other texts, times and numbers of the same kinds, so
    // that the same statement is sent again with other values in each place.
    for (bool igen : {false, true}) {
        QVector<Väntat> ordning = rader;
        if (igen) {
            for (Väntat& v : ordning) {
                if (v.text.isNull()) continue;
                v.text = u("ny ") + v.text.left(v.text.size() - 4);
                v.tid = v.tid.toDateTime().addMSecs(-123);
                v.dubbel = v.dubbel.toDouble() * 3;
                v.lång = v.lång.toInt() / 7;
                v.data = v.data.toByteArray().toHex();
            }
        }
        QVector<qint64> nya;
        d->beginTrans();
        for (const Väntat& v : ordning) {
            for (int gång = 0; gång < 2; ++gång) {
                rs->addNew();
                skriv(*rs, v);
                rs->update();
                nya << rs->lastModified().toLongLong();
            }
        }
        d->commitTrans();
        for (int i = 0; i < nya.size(); ++i) läs(nya.at(i), ordning.at(i / 2));
    }
    // The first rows of the table edited to the same values, many in one statement.
    rs->setIndex(u("PrimaryKey"));
    d->beginTrans();
    for (int i = 0; i < rader.size() * 2; ++i) {
        rs->seek(u("="), {i + 1});
        ASSERT_FALSE(rs->noMatch());
        rs->edit();
        skriv(*rs, rader.at(i / 2));
        rs->update();
    }
    d->commitTrans();
    for (int i = 0; i < rader.size() * 2; ++i) läs(i + 1, rader.at(i / 2));
}

// The layer hands the values of many rows to the driver as text of its own
// making: the server stores exactly what it stores when the driver converts
// each value itself (a change sent alone, bound by the driver), compared on
// the server as the columns' own text, for each kind and its edges (texts
// with quotes, backslashes, control characters and what looks like the
// text's own syntax; bytes; NULLs).
TEST_F(Blockhämtning, EttTalEllerDatumSomTextLagrasSomDrivrutinensEget)
{
    struct Fall {
        QVariant heltal, enkel, dubbel, belopp, tid, lång, text, flagga, data;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const QVector<Fall> fall = {
        {0, 0.0f, 0.1 + 0.2, 98.91, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 0, u("\"citat\" och \\"), true,
         QByteArray("\x00\x01\xff", 3)},
        {-32768, 0.1f, -0.0, 2.675, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 1)), -2147483647 - 1,
         u("rad\nny\trad\x01\x1f slut"), false, QByteArray()},
        {32767, -3.0f, 1.0 / 3, -0.0001, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)), 2147483647,
         u("Å ä 😀 \u2028 'apostrof'"), true, QByteArray(300, 'b')},
        {-1, 3.4e38f, 5e-324, 1.0 / 3, QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 120)), -7, u(""), QVariant(),
         QByteArray("\"\\", 2)},
        {7, 1e-45f, 1.7976931348623157e308, 123456789012.3456, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), 1,
         u("\\u0041 \\x41 %s $1 ?"), false, QVariant()},
        {12, -0.0f, 70.00000000000001, -1e14, QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 100, u("k0"), true,
         QByteArray("{}", 2)},
        {-12, 16777217.0f, 12345678901234567.0, 0.5, QDateTime(QDate(2000, 2, 29), QTime(1, 2, 3, 40)), -100,
         QString(140, QChar(u'é')), false, QByteArray()},
        {99, 0.5f, inf, 1e-7, QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 2000000000, u("]}"), true, QVariant()},
        {100, 2.5f, -inf, 5e-324, QDateTime(QDate(2026, 6, 30), QTime(10, 0, 0, 500)), -2000000000, u(" "), false,
         QByteArray("x", 1)},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {1, QVariant(), 1e-7, QVariant(), QDateTime(), 3, QString(), QVariant(), QByteArray()},   // null values of a type
        // Few decimals and whole numbers, read back from their own digits.
        {2, 0.25f, 123.45, 123.45, QVariant(), 4, u("x"), true, QVariant()},
        {3, -0.5f, -0.5, -0.0005, QVariant(), 5, u("y"), false, QVariant()},
        {4, 1.0f, 0.0001, 99999999.9999, QVariant(), 6, u("z"), true, QVariant()},
        {5, 2.0f, 99999999999.9999, 1e11, QVariant(), 7, u("w"), false, QVariant()},
        {6, 3.0f, -9007199254740991.0, 99999999999999.0, QVariant(), 8, u("v"), true, QVariant()},
        {7, 4.0f, 0.1234, -1234.5678, QVariant(), 9, u("u"), false, QVariant()},
        {8, 5.0f, 1e15, 12.3, QVariant(), 10, u("t"), true, QVariant()},
        // At the edges of four decimals, of the whole numbers a double holds and
        // of Currency's range.
        {9, 16777216.0f, 0.00005, -0.0, QVariant(), 11, u("s"), false, QVariant()},
        {10, -1e10f, -99999999999.9999, 922337203685477.5, QVariant(), 12, u("r"), true, QVariant()},
        {11, 0.0001f, 99999999999.99995, -922337203685477.0, QVariant(), 13, u("q"), false, QVariant()},
        {12, 1e-4f, 9007199254740991.5 - 1, 0.00015, QVariant(), 14, u("p"), true, QVariant()},
        {13, 3.0e9f, 100000000000.0001, -0.00005, QVariant(), 15, u("o"), false, QVariant()},
        // Numbers of a real or numeric place written digit by digit to their
        // 17 digits, halfway cases and the edges of the fixed form among them.
        {14, 1.1f, 1.1, 1.1, QVariant(), 16, u("n"), true, QVariant()},
        {15, 600.5f, 600.5, 123456789012345.67, QVariant(), 17, u("m"), false, QVariant()},
        {16, 0.000123f, 0.1, 0.500003814697265625, QVariant(), 18, u("l"), true, QVariant()},
        {17, 9.99999e-5f, 999999999999999.9, 2.675, QVariant(), 19, u("k"), false, QVariant()},
        {18, 12345.678f, 1e-4, -0.1, QVariant(), 20, u("j"), true, QVariant()},
    };
    auto rs = d->openRecordset(u("Rad"), dbOpenTable);
    // Once held (many rows in one statement, bound by the layer), once each
    // row on its own (bound by the driver).
    QVector<qint64> hållna, egna;
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    for (bool hålla : {true, false}) {
        const quint64 omsända = samling.antalOmsändningar();
        d->samlaÄndringar(hålla);
        d->beginTrans();
        for (const Fall& f : fall) {
            rs->addNew();
            rs->setValue(u("Heltal"), f.heltal);
            rs->setValue(u("Enkel"), f.enkel);
            rs->setValue(u("Dubbel"), f.dubbel);
            rs->setValue(u("Belopp"), f.belopp);
            rs->setValue(u("Tid"), f.tid);
            rs->setValue(u("Lång"), f.lång);
            rs->setValue(u("Text"), f.text);
            rs->setValue(u("Flagga"), f.flagga);
            rs->setValue(u("Data"), f.data);
            rs->update();
            (hålla ? hållna : egna) << rs->lastModified().toLongLong();
        }
        d->commitTrans();
        EXPECT_EQ(samling.antalOmsändningar(), omsända);   // the layer's statement was taken as it was
    }
    auto annan = m_pg->öppna();
    for (int i = 0; i < fall.size(); ++i) {
        const QString sql = u("SELECT CAST(heltal AS text) AS t0, CAST(enkel AS text) AS t1, CAST(dubbel AS text) AS t2, "
                              "CAST(belopp AS text) AS t3, CAST(tid AS text) AS t4, CAST(lång AS text) AS t5, "
                              "CAST(text AS text) AS t6, CAST(flagga AS text) AS t7, encode(data, 'hex') AS t8 "
                              "FROM rad WHERE id = %1");
        auto a = annan->openRecordset(sql.arg(hållna.at(i)), dbOpenSnapshot);
        auto b = annan->openRecordset(sql.arg(egna.at(i)), dbOpenSnapshot);
        ASSERT_FALSE(a->eof());
        ASSERT_FALSE(b->eof());
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(a->value(k).isNull(), b->value(k).isNull()) << i << ' ' << k;
            EXPECT_EQ(a->value(k).toString(), b->value(k).toString()) << i << ' ' << k;
        }
    }
}

// Texts in the rows of many go as runs of plain characters copied whole
// and the rest escaped one by one: every character that needs its escape,
// at every place before, inside and after a run of four, in texts of every
// length up to past two runs, is stored as the driver stores it bound alone.
TEST_F(Blockhämtning, TexterMedTeckenSomSkaÄndrasPåVarjePlatsLagrasSomDrivrutinensEgna)
{
    const QStringList särskilda = {u("\""), u("\\"), u("\x01"), u("\x1f"), u("\x7f"), u("\u0080"), u("é"),
                                   u("\u2028"), u("😀"), u("~"), u(" "), u("!"), u("#"), u("["), u("]")};
    QStringList texter;
    for (int längd = 0; längd <= 10; ++längd) texter << QString(längd, QChar(u'a' + längd));
    for (const QString& s : särskilda)
        for (int plats = 0; plats <= 9; ++plats) texter << u("abcdefghi").insert(plats, s);
    texter << u("😀😀abcd\"\\\"efgh") << u("é\"") << u("abcdéfgh😀ijkl\x1fmnop");
    auto rs = d->openRecordset(u("Rad"), dbOpenTable);
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    QVector<qint64> hållna, egna;
    for (bool hålla : {true, false}) {
        const quint64 omsända = samling.antalOmsändningar();
        d->samlaÄndringar(hålla);
        d->beginTrans();
        for (const QString& t : texter) {
            rs->addNew();
            rs->setValue(u("Text"), t);
            rs->update();
            (hålla ? hållna : egna) << rs->lastModified().toLongLong();
        }
        d->commitTrans();
        EXPECT_EQ(samling.antalOmsändningar(), omsända);
    }
    auto annan = m_pg->öppna();
    for (int i = 0; i < texter.size(); ++i) {
        const QString sql = u("SELECT CAST(text AS text) AS t FROM rad WHERE id = %1");
        auto a = annan->openRecordset(sql.arg(hållna.at(i)), dbOpenSnapshot);
        auto b = annan->openRecordset(sql.arg(egna.at(i)), dbOpenSnapshot);
        ASSERT_FALSE(a->eof());
        ASSERT_FALSE(b->eof());
        EXPECT_EQ(a->value(0).toString(), b->value(0).toString()) << i;
        EXPECT_EQ(a->value(0).toString(), texter.at(i)) << i;
    }
}

// A value the text of many rows cannot carry as it is (a real that is not
// finite) sends the rows one by one, each bound by the driver: every row is
// written, none is lost.
TEST_F(Blockhämtning, EttVärdeSomTextenInteBärSkickasRadFörRad)
{
    auto rs = d->openRecordset(u("Rad"), dbOpenTable);
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    const quint64 omsända = samling.antalOmsändningar();
    d->samlaÄndringar(true);
    d->beginTrans();
    QVector<qint64> nya;
    for (const float f : {1.5f, std::numeric_limits<float>::infinity(), -2.5f}) {
        rs->addNew();
        rs->setValue(u("Enkel"), f);
        rs->setValue(u("Text"), u("ny"));
        rs->update();
        nya << rs->lastModified().toLongLong();
    }
    d->commitTrans();
    EXPECT_EQ(samling.antalOmsändningar(), omsända + 1);
    EXPECT_TRUE(d->ångradeEnheter().isEmpty());
    auto annan = m_pg->öppna();
    QStringList fått;
    for (const qint64 id : nya) {
        auto r = annan->openRecordset(u("SELECT CAST(enkel AS text) AS t FROM rad WHERE id = %1").arg(id), dbOpenSnapshot);
        ASSERT_FALSE(r->eof());
        fått << r->value(0).toString();
    }
    EXPECT_EQ(fått, (QStringList{u("1.5"), u("Infinity"), u("-2.5")}));
}

// A row read as one text (the server's own text of the row, as the rows
// read ahead come) splits into the values the driver gives for each column
// of it on its own: texts holding the quotes, separators and brackets of the
// row's text, empty and NULL texts, the text "NULL", letters outside ASCII
// and the Basic Multilingual Plane; numbers at their edges; times to the
// microsecond. A row holding a value whose text cannot tell it for certain (a
// number that is not finite) does not split.
TEST_F(Blockhämtning, EnRadSomTextDelasIDeVärdenKolumnernaGer)
{
    QString styrtecken;
    for (char16_t c = 1; c < 0x20; ++c) styrtecken += QChar(c);
    styrtecken += QChar(u'\x7f');
    const QStringList texter = {u("a,b"),    u("(x)"),    u("\"q\""), u("\\"),  u(""),   u(" "),
                                u("NULL"),   u("a\"\"b"), u("rad\nny"), u("😀 é,\"\\)"), u("()"), u(","),
                                styrtecken, QString(255, QLatin1Char('"')), u(" ") + QString(253, QChar(u'\\')) + u(" "),
                                u("{a,b}"), u("[\"x\"]")};
    for (int i = 0; i < texter.size(); ++i) d->execute(u("UPDATE rad SET text = ? WHERE id = ?"), {texter.at(i), i + 1});
    for (const char* sql : {"UPDATE rad SET tid = '2026-01-02 03:04:05.123456' WHERE id = 20",
                            "UPDATE rad SET tid = '2026-01-02 03:04:05.5' WHERE id = 21",
                            "UPDATE rad SET tid = '0001-01-01 00:00:00.000999' WHERE id = 22",
                            "UPDATE rad SET dubbel = 1e300, enkel = 3.4e38, belopp = 12345678901.1234 WHERE id = 23",
                            "UPDATE rad SET dubbel = 5e-324, enkel = 1e-45, belopp = -0.0001 WHERE id = 24",
                            "UPDATE rad SET dubbel = '-0', heltal = -32768, lång = -2147483648 WHERE id = 25",
                            "UPDATE rad SET dubbel = 'Infinity' WHERE id = 30", "UPDATE rad SET enkel = 'NaN' WHERE id = 31"})
        d->execute(u(sql));
    Anslutning& a = anslutningFör(*d);
    ASSERT_FALSE(a.radSomText(u("nv_t")).isEmpty());
    const QVector<int> typer{dbLong, dbText, dbInteger, dbBoolean, dbSingle, dbDouble, dbCurrency, dbDate, dbLong};
    const QVector<int> textTyper{dbLong, dbMemo};
    const QString kol = u("id, text, heltal, flagga, enkel, dubbel, belopp, tid, lång");
    Resultat text, kolumner;
    a.fråga(a.förbered(u("SELECT nv_t.id, ") + a.radSomText(u("nv_t")) + u(" FROM (SELECT ") + kol +
                       u(" FROM rad) AS nv_t ORDER BY nv_t.id")),
            {}, text, -1, &textTyper);
    a.fråga(a.förbered(u("SELECT ") + kol + u(" FROM rad ORDER BY id")), {}, kolumner, -1, &typer);
    ASSERT_EQ(text.rader.size(), kolumner.rader.size());
    int delade = 0;
    for (size_t r = 0; r < text.rader.size(); ++r) {
        const int id = kolumner.rader.at(r).at(0).toInt();
        ASSERT_EQ(text.rader.at(r).at(0).toInt(), id);
        Rad ut(typer.size() + 1);
        const bool delad = a.delaRad(text.rader.at(r).at(1).toString(), typer, ut, 1);
        EXPECT_EQ(delad, id != 30 && id != 31) << id << ' ' << text.rader.at(r).at(1).toString().toStdString();
        if (!delad) continue;
        ++delade;
        for (int k = 0; k < typer.size(); ++k) {
            const QVariant& väntat = kolumner.rader.at(r).at(k);
            const QVariant& fått = ut.at(k + 1);
            EXPECT_EQ(fått.isNull(), väntat.isNull()) << id << ' ' << k;
            EXPECT_EQ(fått.typeId(), väntat.typeId()) << id << ' ' << k;
            EXPECT_EQ(fått, väntat) << id << ' ' << k << ' ' << väntat.toString().toStdString();
        }
    }
    EXPECT_EQ(delade, 148);
}

}  // namespace

namespace {

// A table of its own with a text key, so that edits found through rows read
// ahead are held and go many in one statement.
class HållnaRader : public Blockhämtning {
protected:
    void SetUp() override
    {
        Blockhämtning::SetUp();
        if (!d) return;
        TabellDef t;
        t.namn = u("Hrad");
        t.fält = {{u("ID"), dbLong, 4, true},     {u("Nummer"), dbText, 20},   {u("Text"), dbText, 255},
                  {u("Dubbel"), dbDouble, 8},     {u("Belopp"), dbCurrency, 8}, {u("Tid"), dbDate, 8},
                  {u("Lång"), dbLong, 4},         {u("Heltal"), dbInteger, 2}};
        t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, false, true}};
        skapaTabeller(*d, {t});
        rs = d->openRecordset(u("Hrad"), dbOpenTable);
        rs->setIndex(u("Nummer"));
    }
    void TearDown() override
    {
        if (rs) rs->close();
        rs.reset();
        Blockhämtning::TearDown();
    }
    // Rows of these numbers with nothing else set.
    void tomma(const QString& prefix, int antal)
    {
        d->samlaÄndringar(false);
        d->beginTrans();
        for (int i = 0; i < antal; ++i) {
            rs->addNew();
            rs->setValue(u("Nummer"), prefix + QString::number(i));
            rs->update();
        }
        d->commitTrans();
    }
    // The rows of these numbers, read ahead (so that no seek sends what is
    // held), then each found and edited by `sätt`.
    template <class F>
    void ändra(const QString& prefix, int från, int antal, F sätt)
    {
        QVector<QVariantList> nycklar;
        for (int i = från; i < från + antal; ++i) nycklar << QVariantList{prefix + QString::number(i)};
        rs->readAhead(nycklar);
        for (int i = från; i < från + antal; ++i) {
            rs->seek(u("="), {prefix + QString::number(i)});
            ASSERT_FALSE(rs->noMatch()) << i;
            rs->edit();
            sätt(i);
            rs->update();
        }
    }
    // Each key sought in `förhand`, which read them ahead, and in a recordset
    // of its own on the same index: both find a row or neither does, and
    // where both do, `jämför` is given that row (and the key, for messages).
    template <class F>
    void sökBåda(Recordset& förhand, const QString& tabell, const QString& index,
                 const QVector<QVariantList>& nycklar, F jämför)
    {
        auto egen = d->openRecordset(tabell, dbOpenTable);
        egen->setIndex(index);
        for (const QVariantList& n : nycklar) {
            const std::string nyckel = n.at(0).toString().toStdString();
            förhand.seek(u("="), n);
            egen->seek(u("="), n);
            ASSERT_EQ(förhand.noMatch(), egen->noMatch()) << nyckel;
            if (!egen->noMatch()) jämför(*egen, nyckel);
        }
    }
    std::unique_ptr<Recordset> rs;
};

// Values written by held changes of many rows, as new rows and as edits of
// rows already there, are stored exactly as the same values sent one row at
// a time (compared on the server as the columns' own text): every control
// character, blanks at either end, letters outside ASCII and the Basic
// Multilingual Plane, a text filling its column and one with blanks past
// it; doubles at the edges of their range and precision, NaN; amounts of many
// decimals; dates far back. A text of broken UTF-16 cannot go in the rows' text: the rows are then sent
// one by one and still stored as when sent alone.
TEST_F(HållnaRader, LagrasSomEnRadITaget)
{
    struct Fall {
        QVariant text, dubbel, belopp, tid, lång, heltal;
    };
    QString styrtecken;
    for (char16_t c = 1; c < 0x20; ++c) styrtecken += QChar(c);
    styrtecken += QChar(u'\x7f');
    const double två53 = 9007199254740992.0;
    const QVector<Fall> fall = {
        {styrtecken, 1e300, 0.123456789012345, QDateTime(QDate(1753, 1, 1), QTime(0, 0)), 2147483647, 32767},
        {u("  blankt före och efter  "), 1e-300, 1234567.8912, QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
         -2147483647 - 1, -32768},
        {u("\"\\/\\\"\\\\ \\u0000 \\ud83d"), -0.0, 0.1 + 0.2, QDateTime(QDate(100, 2, 28), QTime(23, 59, 59, 1)), 0, 0},
        {QString(255, QChar(u'å')), 2.2250738585072009e-308, -99999999999.9999,
         QDateTime(QDate(1900, 1, 1), QTime(12, 0, 0, 999)), -1, 1},
        {u("Ärtsoppa 𝄞😀 ÅÄÖ åäö é"), två53 + 2, 1e-10, QDateTime(QDate(2026, 2, 28), QTime(0, 0, 0, 5)), 1, -1},
        {u(""), 0.1 + 0.2, 0.0, QDate(1970, 1, 1), 100, 2},
        {QVariant(), 123456789.12345678, 45000.5, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QVariant(),
         QVariant()},
        {u("k0\":1,\"k1"), 1e21, 99999999999999.99, QVariant(), 7, 3},
        {u("blanka förbi bredden") + QString(250, QLatin1Char(' ')), 5e-324, -0.00005, QVariant(), 8, 4},
        {QString(120, QChar(u'ö')) + QString::fromUtf8("😀").repeated(60), 1.0 / 3, 0.00005, QVariant(), 9, 5},
        {u("inte ett tal"), std::numeric_limits<double>::quiet_NaN(), 1.0 / 3, QVariant(), 10, 6},
    };
    const QString sql = u("SELECT CAST(text AS text), CAST(dubbel AS text), CAST(belopp AS text), CAST(tid AS text), "
                          "CAST(lång AS text), CAST(heltal AS text), octet_length(text) FROM hrad WHERE nummer = '%1'");
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    auto skriv = [&](const QVector<Fall>& rader, bool hålla, bool ny, const QString& prefix) {
        if (!ny) tomma(prefix, int(rader.size()));
        d->samlaÄndringar(hålla);
        d->beginTrans();
        const auto sätt = [&](int i) {
            const Fall& f = rader.at(i);
            rs->setValue(u("Text"), f.text);
            rs->setValue(u("Dubbel"), f.dubbel);
            rs->setValue(u("Belopp"), f.belopp);
            rs->setValue(u("Tid"), f.tid);
            rs->setValue(u("Lång"), f.lång);
            rs->setValue(u("Heltal"), f.heltal);
        };
        if (ny) {
            for (int i = 0; i < rader.size(); ++i) {
                rs->addNew();
                rs->setValue(u("Nummer"), prefix + QString::number(i));
                sätt(i);
                rs->update();
            }
        } else {
            ändra(prefix, 0, int(rader.size()), sätt);
        }
        d->commitTrans();
    };
    auto jämförRader = [&](const QString& hållna, const QString& egna, int antal) {
        auto annan = m_pg->öppna();
        for (int i = 0; i < antal; ++i) {
            auto a = annan->openRecordset(sql.arg(hållna + QString::number(i)), dbOpenSnapshot);
            auto b = annan->openRecordset(sql.arg(egna + QString::number(i)), dbOpenSnapshot);
            ASSERT_FALSE(a->eof());
            ASSERT_FALSE(b->eof());
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(a->value(k).isNull(), b->value(k).isNull()) << i << ' ' << k;
                EXPECT_EQ(a->value(k).toString(), b->value(k).toString()) << i << ' ' << k;
            }
        }
    };
    for (bool ny : {true, false}) {
        SCOPED_TRACE(ny ? "nya rader" : "ändrade rader");
        const QString p = ny ? u("n") : u("e");
        const quint64 omsända = samling.antalOmsändningar();
        skriv(fall, true, ny, p + u("h"));
        EXPECT_EQ(samling.antalOmsändningar(), omsända);   // went as the rows' text
        skriv(fall, false, ny, p + u("o"));
        jämförRader(p + u("h"), p + u("o"), int(fall.size()));
    }
    // A lone surrogate among other rows.
    const QVector<Fall> trasig = {
        {u("hel"), 1.5, 2.5, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 1, 1},
        {QString(QChar(char16_t(0xd83d))) + u("x"), 1.5, 2.5, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 2, 2},
        {u("hel igen"), 1.5, 2.5, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 3, 3},
    };
    for (bool ny : {true, false}) {
        SCOPED_TRACE(ny ? "nya rader, trasig text" : "ändrade rader, trasig text");
        const QString p = ny ? u("tn") : u("te");
        skriv(trasig, true, ny, p + u("h"));
        skriv(trasig, false, ny, p + u("o"));
        jämförRader(p + u("h"), p + u("o"), int(trasig.size()));
    }
}

// Rows read ahead, whole or as a seek holds them, give every field as a
// seek of its own reads it (texts with the row text's own quotes and
// separators, NULLs, times to the microsecond, a key with no row), also when
// a row of the block does not go as text (a double that is not finite) and
// the block is read column by column.
TEST_F(HållnaRader, RaderLästaIFörvägGerVarjeFältSomEnEgenSökning)
{
    QString styrtecken;
    for (char16_t c = 1; c < 0x20; ++c) styrtecken += QChar(c);
    styrtecken += QChar(u'\x7f');
    const QVector<QVariantList> värden = {
        {styrtecken, -1e-300, -99999999999.9999, u("1899-12-30 00:00:00.007")},
        {QString(255, QLatin1Char('"')), 123456789.12345678, 0.0001, u("0001-01-01 23:59:59.999")},
        {u(" ") + QString(253, QChar(u'\\')) + u(" "), -2.2250738585072014e-308, -0.0, u("1753-01-01 00:00:00")},
        {u("a,b (c) \"d\" \\e"), 1.5, 2.25, u("2026-01-02 03:04:05.123456")},
        {u(""), -0.0, -0.0001, u("1999-12-31 23:59:59")},
        {u("NULL"), 1e300, 12345678901.1234, u("2000-02-29 00:00:00.5")},
        {u("Å ä 😀 ,)"), 5e-324, 0.0, u("0001-01-01 00:00:00")},
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {u(" "), 0.1, 1.0, u("2026-06-30 10:00:00.999999")},
        {u("()"), 2.0, 3.0, u("2026-06-30 10:00:00.001")},
        {u("sist"), 3.0, 4.0, u("2026-06-30 10:00:01")},
    };
    tomma(u("f"), int(värden.size()));
    for (int i = 0; i < värden.size(); ++i) {
        const QVariantList& v = värden.at(i);
        d->execute(u("UPDATE hrad SET text = ?, dubbel = ?, belopp = ?, lång = ?, heltal = ? WHERE nummer = ?"),
                   {v.at(0), v.at(1), v.at(2), v.at(0).isNull() ? QVariant() : QVariant(i * 1000), QVariant(),
                    u("f%1").arg(i)});
        if (!v.at(3).isNull())
            d->execute(u("UPDATE hrad SET tid = '%1' WHERE nummer = 'f%2'").arg(v.at(3).toString()).arg(i));
    }
    QVector<QVariantList> nycklar;
    for (int i = 0; i < värden.size(); ++i) nycklar << QVariantList{u("F%1").arg(i)};
    nycklar << QVariantList{u("saknas")};
    for (bool oändlig : {false, true}) {
        if (oändlig) d->execute(u("UPDATE hrad SET dubbel = 'Infinity' WHERE nummer = 'f%1'").arg(värden.size() - 1));
        for (bool delvis : {false, true}) {
            SCOPED_TRACE(std::string(delvis ? "som en sökning håller dem" : "hela") + (oändlig ? ", kolumnvis" : ""));
            auto förhand = d->openRecordset(u("Hrad"), dbOpenTable);
            förhand->setIndex(u("Nummer"));
            if (delvis) förhand->holdFields({förhand->fieldOrdinal(u("Text")), förhand->fieldOrdinal(u("Tid"))});
            förhand->readAhead(nycklar);
            sökBåda(*förhand, u("Hrad"), u("Nummer"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
                for (int f = 0; f < egen.fieldCount(); ++f) {
                    const QVariant a = förhand->value(f), b = egen.value(f);
                    EXPECT_EQ(a.isNull(), b.isNull()) << nyckel << ' ' << f;
                    EXPECT_EQ(a.typeId(), b.typeId()) << nyckel << ' ' << f;
                    if (a.typeId() == QMetaType::Double && std::isinf(b.toDouble())) continue;
                    EXPECT_EQ(a, b) << nyckel << ' ' << f;
                }
            });
        }
    }
}

// Keys read ahead as one list find what a seek of its own finds, key by
// key: separators, quotes, braces and brackets of the list's text, blanks
// at either end, the empty text, keys that differ only in case or in a
// trailing blank, duplicates within a block and across blocks, non-ASCII
// letters, and more keys than one block holds.
TEST_F(HållnaRader, NycklarLästaIFörvägSomEnListaFinnerDetEnEgenSökningFinner)
{
    const QStringList lagrade = {u("a,b"), u("\"q\""), u("{x}"), u("[1]"), u(" blank "), u("blank"), u("blank "),
                                 u(""), u("abc"), u("ÅÄÖ"), u("😀"), u("k0\":1,\"k1"), u("\\"), u("(y)"), u("null")};
    d->samlaÄndringar(false);
    d->beginTrans();
    for (int i = 0; i < lagrade.size(); ++i) {
        rs->addNew();
        rs->setValue(u("Nummer"), lagrade.at(i));
        rs->setValue(u("Lång"), i);
        rs->update();
    }
    d->commitTrans();
    QStringList sökta = lagrade;
    sökta << u("ABC") << u("aBc") << u("åäö") << u("BLANK") << u("blank  ") << u("saknas") << u("a,b") << u("NULL");
    for (int i = 0; i < 300; ++i) sökta << u("fyll%1").arg(i);
    sökta << lagrade;   // again in a later block
    QVector<QVariantList> nycklar;
    for (const QString& t : sökta) nycklar << QVariantList{t};
    auto förhand = d->openRecordset(u("Hrad"), dbOpenTable);
    förhand->setIndex(u("Nummer"));
    förhand->readAhead(nycklar);
    sökBåda(*förhand, u("Hrad"), u("Nummer"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
        EXPECT_EQ(förhand->value(u("ID")), egen.value(u("ID"))) << nyckel;
        EXPECT_EQ(förhand->value(u("Nummer")), egen.value(u("Nummer"))) << nyckel;
    });
}

// A Null key and an empty text are two keys: a seek of Null after the empty
// text was read ahead finds the row whose number is Null, as a seek of its
// own finds it; a held edit of the number to Null, or a held new row of a
// Null number, is not found by a seek of the empty text.
TEST_F(HållnaRader, NullOchTomTextÄrOlikaNycklarIFörväg)
{
    d->samlaÄndringar(false);
    d->beginTrans();
    rs->addNew();
    rs->setValue(u("Nummer"), u(""));
    rs->setValue(u("Lång"), 1);
    rs->update();
    rs->addNew();   // Nummer left Null
    rs->setValue(u("Lång"), 2);
    rs->update();
    d->commitTrans();
    const QVector<QVariantList> nycklar = {{u("")}, {QVariant()}, {u("")}};
    auto förhand = d->openRecordset(u("Hrad"), dbOpenTable);
    förhand->setIndex(u("Nummer"));
    förhand->readAhead({{u("")}});
    sökBåda(*förhand, u("Hrad"), u("Nummer"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
        EXPECT_EQ(förhand->value(u("Lång")), egen.value(u("Lång"))) << nyckel;
    });

    // Held: the empty text's number edited to Null, then a new row of Null
    // number: neither is found by the empty text any more.
    d->samlaÄndringar(true);
    d->beginTrans();
    förhand->readAhead({{u("")}});
    förhand->seek(u("="), {u("")});
    ASSERT_FALSE(förhand->noMatch());
    förhand->edit();
    förhand->setValue(u("Nummer"), QVariant());
    förhand->update();
    förhand->seek(u("="), {u("")});
    EXPECT_TRUE(förhand->noMatch()) << förhand->value(u("Lång")).toString().toStdString();
    förhand->readAhead({{u("")}});
    förhand->addNew();
    förhand->setValue(u("Lång"), 3);
    förhand->update();
    förhand->seek(u("="), {u("")});
    EXPECT_TRUE(förhand->noMatch()) << förhand->value(u("Lång")).toString().toStdString();
    d->commitTrans();
    auto egen = d->openRecordset(u("Hrad"), dbOpenTable);
    egen->setIndex(u("Nummer"));
    egen->seek(u("="), {u("")});
    EXPECT_TRUE(egen->noMatch());
}

// Keys of two fields read ahead, the one's text holding what could join
// the two (the unit separator): each key finds its own row, as a seek of
// its own finds it, never the row of another key of the same letters.
TEST_F(HållnaRader, NycklarAvTvåFältFinnerSinEgenRadÄvenMedSkiljetecknetITexten)
{
    TabellDef t;
    t.namn = u("Tva");
    t.fält = {{u("ID"), dbLong, 4, true}, {u("Nr"), dbText, 20}, {u("Lev"), dbText, 20}, {u("Lång"), dbLong, 4}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("NrLev"), {u("Nr"), u("Lev")}, false, false}};
    skapaTabeller(*d, {t});
    const QChar us(0x1f);
    const QVector<QStringList> rader = {{u("a") + us + u("b"), u("c")}, {u("a"), u("b") + us + u("c")},
                                        {u("x"), u("y")}};
    d->samlaÄndringar(false);
    auto skriv = d->openRecordset(u("Tva"), dbOpenTable);
    for (int i = 0; i < rader.size(); ++i) {
        skriv->addNew();
        skriv->setValue(u("Nr"), rader.at(i).at(0));
        skriv->setValue(u("Lev"), rader.at(i).at(1));
        skriv->setValue(u("Lång"), i);
        skriv->update();
    }
    QVector<QVariantList> nycklar;
    for (const QStringList& r : rader) nycklar << QVariantList{r.at(0), r.at(1)};
    nycklar << QVariantList{u("a"), u("b")};
    auto förhand = d->openRecordset(u("Tva"), dbOpenTable);
    förhand->setIndex(u("NrLev"));
    förhand->readAhead(nycklar);
    sökBåda(*förhand, u("Tva"), u("NrLev"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
        EXPECT_EQ(förhand->value(u("Lång")), egen.value(u("Lång"))) << nyckel;
    });
}

// New rows held by the recordset that read their keys ahead, each key of
// ASCII differing from one read ahead (with no row) only in case, capitals
// on either side: every key read ahead then finds what a seek of its own
// finds, the new row, not the "no row" read before it was written. (A new
// key of other letters makes every "no row" read ahead untrue: none here.)
TEST_F(HållnaRader, EnNyRadSesAvNycklarLästaIFörvägSomBaraSkiljerSigIStorlek)
{
    const QStringList lästa = {u("abc"), u("DEF"), u("xYz9"), u("Åsa"), u("q-1"), u("ingen"), u("ingen2")};
    const QStringList nya = {u("ABC"), u("def"), u("XyZ9"), u("Q-1"), u("INGEN2")};
    QVector<QVariantList> nycklar;
    for (const QString& t : lästa) nycklar << QVariantList{t};
    for (const QString& t : nya) nycklar << QVariantList{t};
    d->samlaÄndringar(true);
    d->beginTrans();
    // A row before, so that the new rows' IDs are already reserved.
    rs->addNew();
    rs->setValue(u("Nummer"), u("före"));
    rs->update();
    rs->readAhead(nycklar);
    for (int i = 0; i < nya.size(); ++i) {
        rs->addNew();
        rs->setValue(u("Nummer"), nya.at(i));
        rs->setValue(u("Lång"), i);
        rs->update();
    }
    sökBåda(*rs, u("Hrad"), u("Nummer"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
        EXPECT_EQ(rs->value(u("Nummer")), egen.value(u("Nummer"))) << nyckel;
        EXPECT_EQ(rs->value(u("Lång")), egen.value(u("Lång"))) << nyckel;
    });
    d->commitTrans();
}

// New rows held by a recordset that read their keys ahead holding only
// some fields, as a seek holds them: read again by their keys, each gives
// what a seek of its own gives, a value the server stores otherwise than
// it was set (a text holding half of a surrogate pair) as the server
// stores it, the others (amounts, a negative zero, a NaN, letters outside
// the Basic Multilingual Plane) as they were set, a field not set as Null.
TEST_F(HållnaRader, EnNyRadLästIFörvägGerDetServernLagrat)
{
    struct Fall {
        QVariant belopp, dubbel, text;
    };
    const std::vector<Fall> fall = {
        {1.23456, 2.5, u("vanlig")},
        {1.5, -0.0, u("noll")},
        {QVariant(), std::nan(""), u("nan")},
        {-99.99995, 1e300, QVariant()},
        {0.0001, QVariant(), u("Å 😀")},
        {2.0, 3.0, u("halv ") + QChar(0xd800) + u(" bit")},
    };
    QVector<QVariantList> nycklar;
    for (size_t i = 0; i < fall.size(); ++i) nycklar << QVariantList{u("n%1").arg(i)};
    auto förhand = d->openRecordset(u("Hrad"), dbOpenTable);
    förhand->setIndex(u("Nummer"));
    förhand->holdFields({förhand->fieldOrdinal(u("Belopp")), förhand->fieldOrdinal(u("Dubbel")),
                         förhand->fieldOrdinal(u("Text"))});
    d->samlaÄndringar(true);
    d->beginTrans();
    // A row before, so that the new rows' IDs are already reserved.
    förhand->addNew();
    förhand->setValue(u("Nummer"), u("före"));
    förhand->update();
    förhand->readAhead(nycklar);
    for (size_t i = 0; i < fall.size(); ++i) {
        förhand->addNew();
        förhand->setValue(u("Nummer"), u("n%1").arg(i));
        if (!fall[i].belopp.isNull()) förhand->setValue(u("Belopp"), fall[i].belopp);
        if (!fall[i].dubbel.isNull()) förhand->setValue(u("Dubbel"), fall[i].dubbel);
        if (!fall[i].text.isNull()) förhand->setValue(u("Text"), fall[i].text);
        förhand->update();
    }
    // Every key sought in the recordset that read them ahead first (a seek
    // of another recordset sends what is held), then in one of its own.
    const std::vector<const char*> fältnamn = {"Belopp", "Dubbel", "Text", "ID"};   // what the seek holds
    std::vector<QVariantList> lästa;
    for (const QVariantList& n : nycklar) {
        förhand->seek(u("="), n);
        ASSERT_FALSE(förhand->noMatch()) << n.at(0).toString().toStdString();
        QVariantList v;
        for (const char* f : fältnamn) v << förhand->value(QString::fromUtf8(f));
        lästa.push_back(v);
    }
    auto egen = d->openRecordset(u("Hrad"), dbOpenTable);
    egen->setIndex(u("Nummer"));
    for (int i = 0; i < nycklar.size(); ++i) {
        const std::string nyckel = nycklar.at(i).at(0).toString().toStdString();
        egen->seek(u("="), nycklar.at(i));
        ASSERT_FALSE(egen->noMatch()) << nyckel;
        for (size_t f = 0; f < fältnamn.size(); ++f) {
            const QVariant a = lästa.at(size_t(i)).at(qsizetype(f)), b = egen->value(QString::fromUtf8(fältnamn[f]));
            EXPECT_EQ(a.isNull(), b.isNull()) << nyckel << ' ' << fältnamn[f];
            if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) {
                const double x = a.toDouble(), y = b.toDouble();
                EXPECT_TRUE((std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y)))
                    << nyckel << ' ' << fältnamn[f] << ' ' << x << ' ' << y;
            } else {
                EXPECT_EQ(a, b) << nyckel << ' ' << fältnamn[f];
            }
        }
    }
    d->commitTrans();
}

// Edits held in batches of many different sizes within one transaction
// (more sizes than the layer keeps a statement for, so that some go as
// passing statements), each batch sent by a read of the table, are each
// sent as the statement of many rows they make, none sent again one by one,
// and every row ends as edited.
// A row read ahead under two keys the server takes for the same (they
// differ in case only, in ASCII and beyond it) is found by neither once it
// is deleted or its key is changed to another, whichever of the two keys the
// change was found by.
TEST_F(HållnaRader, EnRadLästIFörvägUnderTvåNycklarGlömsUnderBådaEfterEnÄndring)
{
    struct Fall {
        const char* rad;
        const char* nycklar[2];
        const char* ny;   // the key changed to; none: the row deleted
    };
    const Fall fall[] = {
        {"ab", {"ab", "AB"}, "x1"}, {"ab", {"AB", "ab"}, "x2"}, {"äb", {"äb", "ÄB"}, "x3"},
        {"äb", {"ÄB", "äb"}, "x4"}, {"ab", {"ab", "AB"}, nullptr}, {"ab", {"AB", "ab"}, nullptr},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.ny ? f.ny : "deleted");
        d->execute(u("DELETE FROM hrad"));
        tomma(u(f.rad), 1);   // the row "ab0" or "äb0"
        const QVector<QVariantList> nycklar = {{u(f.nycklar[0]) + u("0")}, {u(f.nycklar[1]) + u("0")}};
        d->samlaÄndringar(true);
        d->beginTrans();
        rs->readAhead(nycklar);
        rs->seek(u("="), nycklar.at(0));
        ASSERT_FALSE(rs->noMatch());
        if (f.ny) {
            rs->edit();
            rs->setValue(u("Nummer"), u(f.ny));
            rs->update();
        } else {
            rs->remove();
        }
        for (const QVariantList& n : nycklar) {
            rs->seek(u("="), n);
            EXPECT_TRUE(rs->noMatch()) << n.at(0).toString().toStdString();
        }
        sökBåda(*rs, u("Hrad"), u("Nummer"), nycklar, [](Recordset&, const std::string&) {});
        d->commitTrans();
    }
}

// A row whose key is changed to one read ahead with a row after it in the
// index's order (a higher ID, the same key but for case) comes first under
// that key: a seek of it finds the changed row, whether the change is held
// or written at once, and for keys of letters outside ASCII too.
TEST_F(HållnaRader, EnRadSomFårEnNyckelLästIFörvägMedEnSenareRadFinnsFörstUnderDen)
{
    struct Fall {
        bool hållen;
        const char* läst;   // the later row's key, read ahead
        const char* ny;     // the earlier row's key changed to
    };
    const Fall fall[] = {
        {true, "b", "b"},   {true, "b", "B"},   {false, "b", "b"},
        {false, "b", "B"},  {true, "äb", "ÄB"}, {false, "äb", "äb"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(std::string(f.hållen ? "held " : "at once ") + f.ny);
        d->execute(u("DELETE FROM hrad"));
        tomma(u("a"), 1);        // "a0", the earlier ID
        tomma(u(f.läst), 1);     // the later
        const QVector<QVariantList> nycklar = {{u(f.läst) + u("0")}};
        d->samlaÄndringar(f.hållen);
        d->beginTrans();
        rs->readAhead(nycklar);
        rs->seek(u("="), nycklar.at(0));   // the later row, read ahead
        ASSERT_FALSE(rs->noMatch());
        const qint64 senare = rs->value(u("ID")).toLongLong();
        rs->seek(u("="), {u("a0")});
        ASSERT_FALSE(rs->noMatch());
        const qint64 tidigare = rs->value(u("ID")).toLongLong();
        ASSERT_LT(tidigare, senare);
        rs->edit();
        rs->setValue(u("Nummer"), u(f.ny) + u("0"));
        rs->update();
        rs->seek(u("="), nycklar.at(0));
        ASSERT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(u("ID")).toLongLong(), tidigare);
        sökBåda(*rs, u("Hrad"), u("Nummer"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
            EXPECT_EQ(egen.value(u("ID")).toLongLong(), tidigare) << nyckel;
        });
        d->commitTrans();
    }
}

// A new record whose reserved ID comes before that of a row another
// connection added meanwhile, read ahead under a key the server takes for
// the new record's, is found first under that key.
TEST_F(HållnaRader, EnNyRadFöreEnRadLästIFörvägAvSammaNyckelFinnsFörstUnderDen)
{
    for (const char* läst : {"C0", "c0"}) {
        SCOPED_TRACE(läst);
        d->execute(u("DELETE FROM hrad"));
        d->samlaÄndringar(true);
        d->beginTrans();
        rs->addNew();   // reserves the IDs that follow
        rs->setValue(u("Nummer"), u("före"));
        rs->update();
        m_pg->öppna()->execute(u("INSERT INTO hrad (nummer) VALUES ('c0')"));
        const QVector<QVariantList> nycklar = {{u(läst)}};
        rs->readAhead(nycklar);
        rs->addNew();
        rs->setValue(u("Nummer"), u("c0"));
        rs->update();
        const qint64 ny = rs->lastModified().toLongLong();
        rs->seek(u("="), nycklar.at(0));
        ASSERT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(u("ID")).toLongLong(), ny);
        sökBåda(*rs, u("Hrad"), u("Nummer"), nycklar, [&](Recordset& egen, const std::string& nyckel) {
            EXPECT_EQ(egen.value(u("ID")).toLongLong(), ny) << nyckel;
        });
        d->commitTrans();
    }
}

TEST_F(HållnaRader, ÄndringarAvMångaStorlekarSkickasSomEnSats)
{
    tomma(u("s"), 230);
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    const quint64 omsända = samling.antalOmsändningar();
    auto läsare = d->openRecordset(u("Hrad"), dbOpenTable);
    läsare->setIndex(u("Nummer"));
    d->samlaÄndringar(true);
    d->beginTrans();
    int nr = 0;
    for (int storlek = 2; storlek <= 21; ++storlek) {
        ändra(u("s"), nr, storlek, [&](int i) {
            rs->setValue(u("Text"), u("ändrad %1").arg(i));
            rs->setValue(u("Lång"), i * 1000);
        });
        nr += storlek;
        läsare->seek(u("="), {u("s%1").arg(nr - 1)});   // sends what is held first
        ASSERT_FALSE(läsare->noMatch());
        EXPECT_EQ(läsare->value(u("Text")).toString(), u("ändrad %1").arg(nr - 1));
    }
    d->commitTrans();
    EXPECT_EQ(samling.antalOmsändningar(), omsända);
    EXPECT_TRUE(d->ångradeEnheter().isEmpty());
    auto annan = m_pg->öppna();
    auto r = annan->openRecordset(u("SELECT count(*) FROM hrad WHERE text = 'ändrad ' || substr(nummer, 2) "
                                    "AND lång = CAST(substr(nummer, 2) AS integer) * 1000"),
                                  dbOpenSnapshot);
    ASSERT_FALSE(r->eof());
    EXPECT_EQ(r->value(0).toInt(), nr);
}

}  // namespace
namespace {

// Held rows, new and edited, of a table whose columns are named as the keys
// and the aliases of the rows' text (k0, K1, nv_v) or need quotes (blanks,
// Swedish letters): each value lands in its own column, in one statement.
TEST_F(Blockhämtning, KolumnerSomHeterSomRadernasNycklarFårSinaVärden)
{
    TabellDef t;
    t.namn = u("Konstig Tabell");
    t.fält = {{u("ID"), dbLong, 4, true}, {u("Nummer"), dbText, 20}, {u("k0"), dbText, 20}, {u("K1"), dbLong, 4},
              {u("Pris ex moms"), dbCurrency, 8}, {u("Åäö Ü"), dbDouble, 8}, {u("nv_v"), dbText, 10}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, false, true}};
    skapaTabeller(*d, {t});
    auto rs = d->openRecordset(u("Konstig Tabell"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    const quint64 omsända = samling.antalOmsändningar();
    d->samlaÄndringar(true);
    d->beginTrans();
    for (int i = 0; i < 5; ++i) {
        rs->addNew();
        rs->setValue(u("Nummer"), u("a%1").arg(i));
        rs->setValue(u("k0"), u("x%1").arg(i));
        rs->setValue(u("K1"), i);
        rs->setValue(u("Pris ex moms"), i * 1.5);
        rs->setValue(u("Åäö Ü"), i * 0.1);
        rs->setValue(u("nv_v"), u("v%1").arg(i));
        rs->update();
    }
    d->commitTrans();
    d->beginTrans();
    QVector<QVariantList> nycklar;
    for (int i = 0; i < 5; ++i) nycklar << QVariantList{u("a%1").arg(i)};
    rs->readAhead(nycklar);
    for (int i = 0; i < 5; ++i) {
        rs->seek(u("="), {u("a%1").arg(i)});
        ASSERT_FALSE(rs->noMatch());
        rs->edit();
        rs->setValue(u("k0"), u("y%1").arg(i));
        rs->setValue(u("K1"), i + 10);
        rs->setValue(u("Åäö Ü"), i * 0.2);
        rs->setValue(u("nv_v"), u("w%1").arg(i));
        rs->update();
    }
    d->commitTrans();
    EXPECT_EQ(samling.antalOmsändningar(), omsända);
    auto annan = m_pg->öppna();
    auto r = annan->openRecordset(u("Konstig Tabell"), dbOpenTable);
    int n = 0;
    for (; !r->eof(); r->moveNext(), ++n) {
        const int i = r->value(u("K1")).toInt() - 10;
        EXPECT_EQ(r->value(u("Nummer")).toString(), u("a%1").arg(i));
        EXPECT_EQ(r->value(u("k0")).toString(), u("y%1").arg(i));
        EXPECT_EQ(r->value(u("nv_v")).toString(), u("w%1").arg(i));
        EXPECT_EQ(r->value(u("Pris ex moms")).toDouble(), i * 1.5);
        EXPECT_EQ(r->value(u("Åäö Ü")).toDouble(), i * 0.2);
    }
    EXPECT_EQ(n, 5);
}
}  // namespace

namespace {

// A company database of another encoding than UTF-8 (SQL_ASCII, which keeps
// the bytes it is given, and LATIN1), and one of UTF-8 beside them: texts with letters outside ASCII are
// written by held changes of many rows as when sent alone, and rows read
// ahead by such keys are the rows a seek of its own finds.
class AnnanKodning : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        KRÄV_PG();
        m_pg.emplace(u("nelvind_kod"), u("ENCODING '%1' TEMPLATE template0 LC_COLLATE 'C' LC_CTYPE 'C'").arg(u(GetParam())));
        d = m_pg->öppna();
        TabellDef t;
        t.namn = u("Hrad");
        t.fält = {{u("ID"), dbLong, 4, true}, {u("Nummer"), dbText, 20}, {u("Text"), dbText, 255}, {u("Lång"), dbLong, 4}};
        t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, false, true}};
        skapaTabeller(*d, {t});
    }
    void TearDown() override
    {
        if (d) d->close();
        d.reset();
        m_pg.reset();
    }
    std::optional<PgTestdatabas> m_pg;
    std::unique_ptr<Databas> d;
};

TEST_P(AnnanKodning, TexterUtanförAsciiSkrivsOchLäsesIFörvägSomEnskilt)
{
    // Rows as JSON wherever the server reads them (a server of PostgreSQL 13
    // or later assumed).
    EXPECT_EQ(anslutningFör(*d).raderSomEtt(), std::string(GetParam()) != "SQL_ASCII");
    const QStringList texter = {u("Å ä ö"), u("Ärtsoppa é"), u("vanlig"), u("ÅÄÖ åäö ü ß"), u("x")};
    auto skriv = [&](bool hålla, const QString& prefix) {
        auto rs = d->openRecordset(u("Hrad"), dbOpenTable);
        rs->setIndex(u("Nummer"));
        d->samlaÄndringar(hålla);
        d->beginTrans();
        for (int i = 0; i < texter.size(); ++i) {
            rs->addNew();
            rs->setValue(u("Nummer"), prefix + texter.at(i).left(3) + QString::number(i));
            rs->setValue(u("Text"), texter.at(i));
            rs->setValue(u("Lång"), i);
            rs->update();
        }
        d->commitTrans();
        // The same rows edited, found by keys read ahead.
        QVector<QVariantList> nycklar;
        for (int i = 0; i < texter.size(); ++i) nycklar << QVariantList{prefix + texter.at(i).left(3) + QString::number(i)};
        d->beginTrans();
        rs->readAhead(nycklar);
        for (int i = 0; i < texter.size(); ++i) {
            rs->seek(u("="), nycklar.at(i));
            ASSERT_FALSE(rs->noMatch()) << i;
            EXPECT_EQ(rs->value(u("Text")).toString(), texter.at(i)) << i;
            rs->edit();
            rs->setValue(u("Text"), texter.at(i) + u(" ändrad"));
            rs->update();
        }
        d->commitTrans();
        rs->close();
    };
    ASSERT_NO_THROW(skriv(true, u("h")));
    ASSERT_NO_THROW(skriv(false, u("o")));
    auto annan = m_pg->öppna();
    for (int i = 0; i < texter.size(); ++i) {
        const QString nr = texter.at(i).left(3) + QString::number(i);
        auto a = annan->openRecordset(u("SELECT text, lång FROM hrad WHERE nummer = 'h%1'").arg(nr), dbOpenSnapshot);
        auto b = annan->openRecordset(u("SELECT text, lång FROM hrad WHERE nummer = 'o%1'").arg(nr), dbOpenSnapshot);
        ASSERT_FALSE(a->eof()) << i;
        ASSERT_FALSE(b->eof()) << i;
        EXPECT_EQ(b->value(0).toString(), texter.at(i) + u(" ändrad")) << i;
        EXPECT_EQ(a->value(0).toString(), b->value(0).toString()) << i;
        EXPECT_EQ(a->value(1).toInt(), b->value(1).toInt()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Kodningar, AnnanKodning, testing::Values("SQL_ASCII", "LATIN1", "UTF8"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
