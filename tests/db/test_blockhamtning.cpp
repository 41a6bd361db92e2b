// Rows of a query whose caller gives the column types, fetched a block at a
// time on the server (NELVIND_PG_ODBC): every value the same as the driver
// gives it one value at a time, across blocks, with NULLs, texts outside the
// Basic Multilingual Plane, a text longer than a block's buffer, and a limit
// on the rows.
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "testutil.h"

#include <gtest/gtest.h>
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
                  {u("Belopp"), dbCurrency, 8},    {u("Tid"), dbDate, 8},     {u("Lång"), dbLong, 4}};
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
    void jämför(const QString& sql, int max)
    {
        Anslutning& a = anslutningFör(*d);
        const int sats = a.förbered(sql);
        const QVector<int> typer{dbLong, dbText, dbInteger, dbBoolean, dbSingle, dbDouble, dbCurrency, dbDate, dbLong};
        Resultat typat, fritt;
        a.fråga(sats, {}, typat, max, &typer);
        a.fråga(sats, {}, fritt, max);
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

TEST_F(Blockhämtning, EnTextLängreÄnBlocketsPlatsLäsesÄndåHel)
{
    const QString lång = QString(200, QChar(u'x')) + u("😀").repeated(30);   // 260 UTF-16 units
    d->execute(u("UPDATE rad SET text = '") + lång + u("' WHERE id = 100"));
    jämför(u("SELECT id, text, heltal, flagga, enkel, dubbel, belopp, tid, lång FROM rad ORDER BY id"), -1);
    Resultat r;
    const QVector<int> typer{dbText};
    Anslutning& a = anslutningFör(*d);
    a.fråga(a.förbered(u("SELECT text FROM rad WHERE id = 100")), {}, r, -1, &typer);
    ASSERT_EQ(r.rader.size(), 1u);
    EXPECT_EQ(r.rader.front().at(0).toString(), lång);
}

}  // namespace
