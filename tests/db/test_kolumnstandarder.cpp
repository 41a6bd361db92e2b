// The columns' defaults as the server engine reads them from the catalogue:
// the same rows as information_schema.columns gives, for the user connected
// (NELVIND_PG_ODBC) and the tables the search path finds by their name,
// whatever the kind of relation, its owner and the user's privileges on its
// columns.
#include "platform/db/Anslutning.h"
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "platform/db/Samling.h"
#include "testutil.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A role of the test's own, with its privileges and what it owns gone again
// before the database is.
class Roll {
public:
    Roll(const PgTestdatabas& pg, const QString& namn) : m_pg(pg), m_namn(namn)
    {
        auto admin = db::öppnaODBC(pgAnslutning());
        admin->execute(u("DROP ROLE IF EXISTS ") + m_namn);
        admin->execute(u("CREATE ROLE ") + m_namn + u(" LOGIN"));
    }
    ~Roll()
    {
        try {
            m_pg.öppna()->execute(u("DROP OWNED BY ") + m_namn);
            db::öppnaODBC(pgAnslutning())->execute(u("DROP ROLE IF EXISTS ") + m_namn);
        } catch (...) {
            // a role left behind goes with the server
        }
    }
    std::unique_ptr<Databas> öppna() const
    {
        QString s = m_pg.anslutning();
        s.replace(QRegularExpression(u("Uid=[^;]*"), QRegularExpression::CaseInsensitiveOption), u("Uid=") + m_namn);
        return db::öppnaODBC(s);
    }

private:
    const PgTestdatabas& m_pg;
    QString m_namn;
};

QStringList sorterade(QVector<QStringList> rader)
{
    QStringList ut;
    for (const QStringList& r : rader) ut << r.join(QChar(0x1f));
    std::sort(ut.begin(), ut.end());
    return ut;
}

TEST(Kolumnstandarder, SammaRaderSomInformationsschematGer)
{
    KRÄV_PG();
    PgTestdatabas pg(u("nelvind_ks"));
    Roll roll(pg, pg.namn() + u("_r"));
    const QString r = pg.namn() + u("_r");
    auto admin = pg.öppna();
    for (const QString& sql : {
             u("CREATE TABLE egen (id integer DEFAULT 1, t varchar(10) DEFAULT 'a''b', "
               "g integer GENERATED ALWAYS AS (id * 2) STORED, i integer GENERATED ALWAYS AS IDENTITY, n integer)"),
             u("CREATE TABLE dold (a integer DEFAULT 5, b text DEFAULT 'x', c date DEFAULT now())"),
             u("GRANT SELECT (b), UPDATE (c) ON dold TO ") + r,
             u("GRANT SELECT ON egen TO ") + r,
             u("CREATE SCHEMA annat"),
             u("CREATE TABLE annat.egen (id integer DEFAULT 7)"),
             u("GRANT USAGE ON SCHEMA annat TO ") + r,
             u("GRANT SELECT ON annat.egen TO ") + r,
             u("CREATE VIEW vy AS SELECT id, t FROM egen"),
             u("ALTER VIEW vy ALTER COLUMN t SET DEFAULT 'vy'"),
             u("CREATE TABLE delad (a integer DEFAULT 3, b integer) PARTITION BY RANGE (b)"),
             u("CREATE TABLE del1 PARTITION OF delad FOR VALUES FROM (0) TO (10)"),
             u("ALTER TABLE del1 ALTER COLUMN a SET DEFAULT 4"),
             u("CREATE MATERIALIZED VIEW mv AS SELECT * FROM egen"),
             u("CREATE TABLE borta (a integer DEFAULT 1, b integer DEFAULT 2)"),
             u("ALTER TABLE borta DROP COLUMN a"),
             u("CREATE SEQUENCE sekv"),
             u("CREATE TABLE serie (id serial, s bigint DEFAULT nextval('sekv'), \"Stor\" text DEFAULT 'Å')"),
             u("CREATE TABLE ägd (a integer DEFAULT 8)"),
             u("ALTER TABLE ägd OWNER TO ") + r,
             u("CREATE INDEX ägd_a ON ägd (a)"),
             u("CREATE FOREIGN DATA WRAPPER nelvind_ks_fdw"),
             u("CREATE SERVER nelvind_ks_srv FOREIGN DATA WRAPPER nelvind_ks_fdw"),
             u("CREATE FOREIGN TABLE främmande (a integer DEFAULT 11) SERVER nelvind_ks_srv"),
         })
        admin->execute(sql);
    // Another session's temporary table is not seen; the session's own is.
    admin->execute(u("CREATE TEMP TABLE annans (a integer DEFAULT 9)"));
    auto användare = roll.öppna();
    användare->execute(u("CREATE TEMP TABLE egentillfällig (a integer DEFAULT 10)"));
    for (Databas* d : {admin.get(), användare.get()}) {
        const bool admin_ = d == admin.get();
        QVector<QStringList> schemat;
        // Of the tables the search path finds by their name.
        auto rs = d->openRecordset(u("SELECT table_name, column_name, column_default FROM information_schema.columns "
                                     "WHERE column_default IS NOT NULL AND pg_table_is_visible("
                                     "format('%I.%I', table_schema, table_name)::regclass)"),
                                   dbOpenSnapshot);
        for (; !rs->eof(); rs->moveNext())
            schemat << QStringList{rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString()};
        rs.reset();
        const QStringList väntat = sorterade(schemat), fått = sorterade(anslutningFör(*d).kolumnstandarder());
        EXPECT_EQ(fått, väntat) << (admin_ ? "admin" : "user");
        // The fixture shows each condition: rows the user sees and rows not.
        const auto har = [&](const char* t, const char* k) {
            return std::any_of(fått.begin(), fått.end(),
                               [&](const QString& s) { return s.startsWith(u(t) + QChar(0x1f) + u(k) + QChar(0x1f)); });
        };
        EXPECT_TRUE(har("egen", "t"));
        EXPECT_FALSE(har("egen", "g"));
        EXPECT_FALSE(har("egen", "i"));
        EXPECT_TRUE(har("vy", "t") == admin_);
        EXPECT_TRUE(har("dold", "b") && har("dold", "c"));
        EXPECT_EQ(har("dold", "a"), admin_);
        EXPECT_TRUE(har("ägd", "a"));
        EXPECT_EQ(har("serie", "Stor"), admin_);
        EXPECT_EQ(har("annans", "a"), admin_);
        EXPECT_EQ(har("egentillfällig", "a"), !admin_);
        EXPECT_EQ(har("delad", "a") && har("del1", "a"), admin_);
        EXPECT_FALSE(har("mv", "id"));
        EXPECT_EQ(har("främmande", "a"), admin_);
        EXPECT_TRUE(!har("borta", "a") && har("borta", "b") == admin_);
        EXPECT_EQ(std::count_if(fått.begin(), fått.end(), [](const QString& s) { return s.startsWith(u("egen\x1fid\x1f")); }),
                  1);
        EXPECT_FALSE(fått.contains(u("egen\x1fid\x1f" "7")));   // annat.egen is not found by its name
    }
    användare->close();
}

// A table of the same name in another schema, made after the company's own
// with other defaults, lends the company's table none of them: a held new
// record that sets a field to the other table's default stores that value,
// and one that leaves a field as it came stores the column's own default,
// also with the other schema on the search path behind the company's.
TEST(Kolumnstandarder, EnTabellAvSammaNamnIEttAnnatSchemaLånarInteUtSinaStandarder)
{
    KRÄV_PG();
    PgTestdatabas pg(u("nelvind_ks2"));
    {
        TabellDef t;
        t.namn = u("Vara");
        t.fält = {{u("ID"), dbLong, 4, true},
                  {u("Nummer"), dbText, 20},
                  {u("Namn"), dbText, 20, false, u("egen")},
                  {u("Pris"), dbDouble, 8, false, 1.5}};
        t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, true, false}};
        auto admin = pg.öppna();
        skapaTabeller(*admin, {t});
        for (const QString& sql : {
                 u("CREATE SCHEMA arkiv"),
                 u("CREATE TABLE arkiv.vara (id integer, nummer varchar(20), namn varchar(20) DEFAULT 'arkiv', "
                   "pris double precision DEFAULT 2.5)"),
                 u("ALTER DATABASE ") + pg.namn() + u(" SET search_path = \"$user\", public, arkiv"),
             })
            admin->execute(sql);
        admin->close();
    }
    auto d = pg.öppna();
    d->samlaÄndringar(true);
    auto rs = d->openRecordset(u("Vara"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    d->beginTrans();
    rs->addNew();
    EXPECT_EQ(rs->value(u("Namn")).toString(), u("egen"));
    EXPECT_EQ(rs->value(u("Pris")).toDouble(), 1.5);
    rs->setValue(u("Nummer"), u("A"));
    rs->setValue(u("Namn"), u("arkiv"));
    rs->setValue(u("Pris"), 2.5);
    rs->update();
    rs->addNew();
    rs->setValue(u("Nummer"), u("B"));
    rs->update();
    d->commitTrans();
    auto r = pg.öppna()->openRecordset(u("SELECT nummer, namn, pris FROM public.vara ORDER BY nummer"), dbOpenSnapshot);
    QStringList rader;
    for (; !r->eof(); r->moveNext())
        rader << r->value(0).toString() + u'|' + r->value(1).toString() + u'=' + QString::number(r->value(2).toDouble());
    EXPECT_EQ(rader, (QStringList{u("A|arkiv=2.5"), u("B|egen=1.5")}));
    d->close();
}

}  // namespace
