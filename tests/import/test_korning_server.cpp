// The same EIO run against a PostgreSQL company (NELVIND_PG_ODBC; skipped
// when unset unless CI=true) writes the same Produkt and Levprislista rows
// as against the SQLite company.
#include "test_korning_fixtur.h"

#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"

#include <optional>

namespace {

// The rows of the two tables the run writes, in key order, each value in one
// form whatever the engine returned it as.
QStringList rader(db::Databas& d)
{
    QStringList ut;
    const auto läs = [&](const QString& sql) {
        auto rs = d.openRecordset(sql, db::dbOpenSnapshot);
        while (!rs->eof()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                if (v.isNull())
                    f << QStringLiteral("NULL");
                else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                    f << v.toDate().toString(Qt::ISODate);
                else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
                    f << QString::number(v.toDouble(), 'f', 4);
                else
                    f << v.toString();
            }
            ut << f.join(u'|');
            rs->moveNext();
        }
    };
    läs(QStringLiteral("SELECT Nummer, Benämning, Leverantör, Levartikelnr, Inpris, Prisändrdat, Utpris1, Grupp "
                       "FROM Produkt ORDER BY Nummer"));
    läs(QStringLiteral("SELECT Produktnr, Leverantör, Levartikelnr, Rabatt, Datum, RabattKod, Inpris, "
                       "InprisFöreRabatt FROM Levprislista ORDER BY Produktnr, Leverantör"));
    return ut;
}

QString vä(const QString& s, int n)
{
    return s.leftJustified(n, u' ', true);
}

// The server company lives in the fixture, so that it is dropped after
// TearDown has closed FöretagsDb, also when the test stops at an assertion.
class ServerKörning : public Körfixtur {
protected:
    std::optional<PgTestdatabas> pg;
};

TEST_F(ServerKörning, SammaRaderSomISQLite)
{
    KRÄV_PG();
    QStringList fil;
    for (int n = 1; n <= 60; ++n) {
        fil << u'1' + vä(QStringLiteral("0%1").arg(7000 + n), 8) + vä(QStringLiteral("Produkt %1 åäö").arg(n), 25) +
                   QStringLiteral("20261201");
        fil << u'2' + QStringLiteral("EL") + QString::number(1000 + n * 37).rightJustified(8) + QStringLiteral(" A");
        if (n % 2) fil << u'2' + QStringLiteral("VV") + QString::number(990 + n).rightJustified(8) + QStringLiteral(" 10");
        if (n % 3 == 0) fil << u'2' + QStringLiteral("VV") + QString::number(5).rightJustified(8) + QStringLiteral(" 20");
    }
    skrivPrisfil(QStringLiteral("EIO.TXT"), fil);

    // The SQLite company.
    {
        Meddelandelogg logg;
        kör(QStringLiteral("(EIO)"));
        EXPECT_TRUE(logg.visade.isEmpty());
        ASSERT_TRUE(resultat.fullständig);
    }
    const QStringList sqlite = rader(*FöretagsDb);
    ASSERT_EQ(sqlite.size(), 60 + 100);  // 60 products; 60 EL rows and 40 VV rows
    FöretagsDb.reset();

    // The same company on the server.
    pg.emplace(QStringLiteral("h8korning"));
    {
        auto d = pg->öppna();
        db::skapaTabeller(*d, KobraxSchema());
        FyllExempelföretag(*d);
    }
    SkrivKXSQLSvr(data.fil(QStringLiteral("KXSQLSvr.ini")),
                  {{QStringLiteral("SQL;PGKORNING"), QStringLiteral("Servern"), pg->anslutning()}});
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), "", "SQL;PGKORNING"}});
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
        EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
        EXPECT_TRUE(resultat.fullständig);
        EXPECT_TRUE(SQLServerLäge);
    }
    ASSERT_TRUE(FöretagsDb);
    const QStringList server = rader(*FöretagsDb);
    FöretagsDb.reset();
    SQLServerLäge = false;
    pg.reset();
    EXPECT_EQ(server.size(), sqlite.size());
    EXPECT_EQ(server, sqlite);
}

}  // namespace
