// Company databases on the server route: KXSQLSvr.ini, the SQL Server list
// rows, and opening a "SQL;" company on a real PostgreSQL server through ODBC
// (NELVIND_PG_ODBC; skipped when unset unless CI=true), with the retries of
// the test-open counted by the server itself.
#include "foundation/Foretagsdb.h"
#include "foundation/Globala.h"
#include "foundation/mSQLServer.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/db/Databas.h"
#include "foretagsfixtur.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

static void PrintTo(const QString& s, std::ostream* ut) { *ut << '"' << s.toStdString() << '"'; }

namespace {

// A company database of its own on the server, made from the company schema
// with the sample content, dropped again at the end.
class PgFöretag {
public:
    explicit PgFöretag(const QString& tillägg) : m_db(QStringLiteral("h5b") + tillägg)
    {
        std::unique_ptr<db::Databas> d = m_db.öppna();
        db::skapaTabeller(*d, KobraxSchema());
        FyllExempelföretag(*d);
    }
    QString anslutning() const { return m_db.anslutning(); }
    std::unique_ptr<db::Databas> öppna() const { return m_db.öppna(); }

private:
    PgTestdatabas m_db;
};

class ServerFöretag : public Företagsmapp {
protected:
    // Files of the data folder named like a server key: a careless open of
    // the key as a file name would have created one.
    QStringList nyckelfiler() const
    {
        return QDir(mapp.sökväg()).entryList({QStringLiteral("SQL;*")}, QDir::Files | QDir::Hidden);
    }
};

// ---------------------------------------------------------------------------
// KXSQLSvr.ini without a server

TEST_F(ServerFöretag, ListRowsInRecordOrderAsTheyStand)
{
    SkrivKXSQLSvr(mapp.fil(QStringLiteral("KXSQLSvr.ini")),
                  {{QStringLiteral("SQL;B"), QStringLiteral("Bolaget B"), QStringLiteral("DSN=b")},
                   {QStringLiteral("SQL;A"), QStringLiteral("Bolaget A"), QStringLiteral("DSN=a")},
                   {QString(), QStringLiteral("Utan nyckel"), QString()},
                   {QStringLiteral("SQL;A"), QStringLiteral("Bolaget A igen"), QStringLiteral("DSN=a2")}});
    EXPECT_EQ(mapp.läs(QStringLiteral("KXSQLSvr.ini")).size(), 4 * SQLServerPost::Längd);
    Listruta lista;
    FyllSQLServerLista(lista);
    QStringList r;
    for (int i = 0; i < lista.listCount(); ++i) r << lista.list(i);
    EXPECT_EQ(r, (QStringList{QStringLiteral("Bolaget B\tSQL;B"), QStringLiteral("Bolaget A\tSQL;A"),
                              QStringLiteral("Utan nyckel\t"), QStringLiteral("Bolaget A igen\tSQL;A")}));
    EXPECT_TRUE(lista.tabStops().isEmpty());   // the company list sets the stop
}

TEST_F(ServerFöretag, MissingListAddsNothingAndIsNotCreated)
{
    Listruta lista;
    FyllSQLServerLista(lista);
    EXPECT_EQ(lista.listCount(), 0);
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("KXSQLSvr.ini"))));
}

TEST_F(ServerFöretag, KeyLookupIgnoresCaseOnFiftyCharacters)
{
    const QString lång = QStringLiteral("SQL;") + QString(46, u'Å');   // 50 characters
    SkrivKXSQLSvr(mapp.fil(QStringLiteral("KXSQLSvr.ini")),
                  {{QStringLiteral("SQL;Företag"), QStringLiteral("F"), QStringLiteral("ODBC;DSN=f")},
                   {lång, QStringLiteral("L"), QStringLiteral("DSN=l")}});
    SQLServerAnslutning = QStringLiteral("förra");
    EXPECT_FALSE(LäsSQLServerIni(QStringLiteral("SQL;Saknas")));
    EXPECT_EQ(SQLServerAnslutning, QStringLiteral("förra"));
    EXPECT_TRUE(LäsSQLServerIni(QStringLiteral("sql;FÖRETAG")));
    EXPECT_EQ(SQLServerAnslutning, QStringLiteral("ODBC;DSN=f"));
    EXPECT_TRUE(LäsSQLServerIni(lång.toLower() + QStringLiteral("XYZ")));
    EXPECT_EQ(SQLServerAnslutning, QStringLiteral("DSN=l"));
}

TEST_F(ServerFöretag, UnknownKeyFailsWithoutLookingForAFile)
{
    // Even a company file that happens to carry the key's name is not opened:
    // the key names a server company.
    db::skapaSQLite(mapp.fil(QStringLiteral("SQL;FTG404")));
    SkrivKXSQLSvr(mapp.fil(QStringLiteral("KXSQLSvr.ini")), {});
    Meddelandelogg logg;
    EXPECT_FALSE(ÖppnaFöretagsDb(QStringLiteral("SQL;FTG404")));
    EXPECT_FALSE(FöretagsDb);
    EXPECT_FALSE(SQLServerLäge);
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(logg.visade[0].stil, mbOK | mbUtrop);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral(" SQL;FTG404.\r\n\r\n"))) << logg.visade[0].text.toStdString();
}

TEST(Systemfiler, ValuesThatDoNotFitAreRefused)
{
    Arbetsmapp mapp;
    EXPECT_THROW(SkrivKXSQLSvr(mapp.fil(QStringLiteral("KXSQLSvr.ini")),
                               {{QStringLiteral("SQL;X"), QStringLiteral("X"), QString(101, u'a')}}),
                 std::runtime_error);
    EXPECT_THROW(SkrivKXDefLog(mapp.fil(QStringLiteral("KXDefLog.bin")),
                               {{QStringLiteral("FTG001.MDB"), QStringLiteral("elvatecknen")}}),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("KXSQLSvr.ini"))));
}

// ---------------------------------------------------------------------------
// On a real server

TEST_F(ServerFöretag, LowerCaseKeyOpensThePostgreSQLCompany)
{
    KRÄV_PG();
    PgFöretag pg(QStringLiteral("a"));
    ASSERT_LE(pg.anslutning().size() + 5, SQLServerPost::Anslutning.bredd);
    SkrivExempelSystemfiler(mapp.sökväg(), QStringLiteral("ODBC;") + pg.anslutning());

    Listruta lista;
    FyllSQLServerLista(lista);
    ASSERT_EQ(lista.listCount(), 1);
    EXPECT_EQ(lista.list(0), Exempelföretag::SQLNamn + u'\t' + Exempelföretag::SQLNyckel);

    Meddelandelogg logg;
    ASSERT_TRUE(ÖppnaFöretagsDb(Exempelföretag::SQLNyckel.toLower()));
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_TRUE(SQLServerLäge);
    ASSERT_TRUE(FöretagsDb);
    EXPECT_TRUE(FöretagsDb->ärServer());
    std::unique_ptr<db::Recordset> rs =
        FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(QStringLiteral("Företagsnamn")).toString(), Exempelföretag::Företagsnamn);
    EXPECT_TRUE(nyckelfiler().isEmpty());
}

TEST_F(ServerFöretag, RefusedConnectionGivesTheServersErrorAndCreatesNothing)
{
    KRÄV_PG();
    // A port that nothing listens on: the connection is refused at every attempt.
    QString stängd = pgAnslutningTill(QStringLiteral("postgres"));
    stängd.replace(QRegularExpression(QStringLiteral("Port=\\d+"), QRegularExpression::CaseInsensitiveOption),
                   QStringLiteral("Port=1"));
    SkrivKXSQLSvr(mapp.fil(QStringLiteral("KXSQLSvr.ini")),
                  {{QStringLiteral("SQL;STÄNGD"), QStringLiteral("Stängd"), stängd}});
    // The company open before must not be what the test-open then finds.
    db::skapaSQLite(mapp.fil(QStringLiteral("FTG001.mdb")));
    ASSERT_TRUE(ÖppnaFöretagsDb(QStringLiteral("FTG001.mdb")));

    Meddelandelogg logg;
    EXPECT_FALSE(ÖppnaFöretagsDb(QStringLiteral("SQL;STÄNGD")));
    EXPECT_FALSE(FöretagsDb);
    EXPECT_FALSE(SQLServerLäge);
    ASSERT_EQ(logg.visade.size(), 1);
    const QString text = logg.visade[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral(" SQL;STÄNGD.\r\n\r\n%1\r\n").arg(db::felOdbcAnslutning))) << text.toStdString();
    // The driver's own words follow the number (not a file error of the key).
    EXPECT_GT(text.section(QStringLiteral("\r\n"), 3).trimmed().size(), 0) << text.toStdString();
    EXPECT_TRUE(nyckelfiler().isEmpty());
}

// The server refuses the first `vägran` test-opens of the settings table and
// counts every one: Syinställningar becomes a view whose rows can only be read
// once a sequence has passed `vägran`.
class VägrandeServer {
public:
    VägrandeServer(const PgFöretag& pg, int vägran) : m_db(pg.öppna())
    {
        std::unique_ptr<db::Recordset> rs = m_db->openRecordset(
            QStringLiteral("SELECT table_name FROM information_schema.tables WHERE lower(table_name) = ?"),
            db::dbOpenSnapshot, 0, {QStringLiteral("syinställningar")});
        if (rs->eof()) throw std::runtime_error("no settings table on the server");
        const QString tabell = rs->value(0).toString();
        rs.reset();
        m_db->execute(QStringLiteral("ALTER TABLE \"%1\" RENAME TO syinst_data").arg(tabell));
        m_db->execute(QStringLiteral("CREATE SEQUENCE provoppningar"));
        m_db->execute(QStringLiteral(
                          "CREATE FUNCTION slapp_in() RETURNS boolean LANGUAGE plpgsql VOLATILE AS $$ "
                          "BEGIN IF nextval('provoppningar') <= %1 THEN "
                          "RAISE EXCEPTION 'the settings are not available yet'; END IF; RETURN true; END $$")
                          .arg(vägran));
        m_db->execute(QStringLiteral("CREATE VIEW \"%1\" AS SELECT * FROM syinst_data WHERE slapp_in()").arg(tabell));
    }
    // The test-opens the server has seen (each reads the one settings row once).
    int försök() const
    {
        std::unique_ptr<db::Recordset> rs = m_db->openRecordset(
            QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM provoppningar"),
            db::dbOpenSnapshot);
        return rs->value(0).toInt();
    }

private:
    std::unique_ptr<db::Databas> m_db;
};

TEST_F(ServerFöretag, TestOpenIsRetriedThreeTimes)
{
    KRÄV_PG();
    const struct {
        int vägran;
        bool öppnas;
        int försök;
    } fall[] = {
        {3, true, 4},    // three refusals cost three waits and the fourth test-open succeeds
        {4, false, 4},   // a fourth refusal is final: at most four test-opens
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.vägran);
        PgFöretag pg(QStringLiteral("v%1").arg(f.vägran));
        VägrandeServer server(pg, f.vägran);
        SkrivKXSQLSvr(mapp.fil(QStringLiteral("KXSQLSvr.ini")),
                      {{QStringLiteral("SQL;VÄGRAR"), QStringLiteral("Vägrar"), pg.anslutning()}});
        Meddelandelogg logg;
        EXPECT_EQ(ÖppnaFöretagsDb(QStringLiteral("SQL;VÄGRAR")), f.öppnas);
        EXPECT_EQ(server.försök(), f.försök);
        EXPECT_EQ(SQLServerLäge, f.öppnas);
        EXPECT_EQ(bool(FöretagsDb), f.öppnas);
        EXPECT_EQ(logg.visade.size(), f.öppnas ? 0 : 1);
        if (!f.öppnas && !logg.visade.isEmpty()) {
            // The message carries the server's own error text.
            EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("not available yet"))) << logg.visade[0].text.toStdString();
        }
        FöretagsDb.reset();
    }
}

}  // namespace
