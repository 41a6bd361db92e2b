// Changes held and sent together on the server (NELVIND_PG_ODBC): what a
// reader sees, what a rollback leaves, how far the held changes grow, and
// what a refused change takes with it.
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "platform/db/Samling.h"
#include "testutil.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TabellDef varaTabell()
{
    TabellDef t;
    t.namn = u("Vara");
    t.fält = {{u("ID"), dbLong, 4, true}, {u("Nummer"), dbText, 20}, {u("Pris"), dbDouble, 8},
              {u("Namn"), dbText, 20}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, true, false}};
    return t;
}

class Samlade : public testing::Test {
protected:
    void SetUp() override
    {
        KRÄV_PG();
        m_pg.emplace(u("nelvind_s16"));
        d = m_pg->öppna();
        skapaTabeller(*d, {varaTabell()});
        d->execute(u("ALTER TABLE vara ADD CONSTRAINT nv_prov CHECK (pris >= 0)"));
        rs = d->openRecordset(u("Vara"), dbOpenTable);
        rs->setIndex(u("Nummer"));
        d->samlaÄndringar(true);
    }
    void TearDown() override
    {
        rs.reset();
        if (d) d->close();
        d.reset();
        m_pg.reset();
    }
    void ny(const QString& nr, double pris)
    {
        rs->addNew();
        rs->setValue(u("Nummer"), nr);
        rs->setValue(u("Pris"), pris);
        rs->update();
    }
    // An edit of the row's price (and name, where given).
    void ändra(const QString& nr, double pris, const QString& namn = QString())
    {
        rs->seek(u("="), {nr});
        ASSERT_FALSE(rs->noMatch()) << nr.toStdString();
        rs->edit();
        if (!namn.isNull()) rs->setValue(u("Namn"), namn);
        rs->setValue(u("Pris"), pris);
        rs->update();
    }
    // The rows as another connection sees them once committed: "nr=pris",
    // or "nr|namn=pris".
    QStringList rader(bool medNamn = false)
    {
        auto annan = m_pg->öppna();
        auto r = annan->openRecordset(u("SELECT Nummer, Namn, Pris FROM Vara ORDER BY Nummer"), dbOpenSnapshot);
        QStringList ut;
        for (; !r->eof(); r->moveNext())
            ut << r->value(0).toString() + (medNamn ? u'|' + r->value(1).toString() : QString()) + u'=' +
                      QString::number(r->value(2).toDouble());
        return ut;
    }
    int hållna() { return dynamic_cast<Samling&>(anslutningFör(*d)).antalHållna(); }
    // X=5 and Y=6 committed (the IDs that follow reserved).
    // Another connection deletes X; unit 2 adds Z, unit 3 edits Y; commit.
    void xRaderasNyZÄndraY()
    {
        m_pg->öppna()->execute(u("DELETE FROM vara WHERE nummer = 'X'"));
        d->nyEnhet(2);
        ny(u("Z"), 1);
        d->ändringRäknas();
        d->nyEnhet(3);
        ändra(u("Y"), 8);
        d->ändringRäknas();
        d->commitTrans();
    }
    void sparaXOchY()
    {
        d->beginTrans();
        ny(u("X"), 5);
        ny(u("Y"), 6);
        d->commitTrans();
    }

    std::optional<PgTestdatabas> m_pg;
    std::unique_ptr<Databas> d;
    std::unique_ptr<Recordset> rs;
};

TEST_F(Samlade, EnLäsningSerDetSomHållsOchEnRollbackKastarDet)
{
    d->beginTrans();
    ny(u("A"), 1);
    ny(u("B"), 2);
    auto annan = d->openRecordset(u("Vara"), dbOpenTable);
    annan->setIndex(u("Nummer"));
    annan->seek(u("="), {u("B")});   // sends what is held first
    ASSERT_FALSE(annan->noMatch());
    EXPECT_EQ(annan->value(u("Pris")).toDouble(), 2.0);
    ny(u("C"), 3);
    d->rollback();
    d->beginTrans();
    ny(u("D"), 4);
    d->commitTrans();
    EXPECT_EQ(rader(), (QStringList{u("D=4")}));
}

TEST_F(Samlade, HållnaÄndringarSkickasInnanDeBlirFörMånga)
{
    d->beginTrans();
    int störst = 0;
    for (int i = 0; i < 4500; ++i) {
        ny(QString::number(100000 + i), i);
        störst = std::max(störst, hållna());
    }
    d->commitTrans();
    EXPECT_GT(störst, 100);
    EXPECT_LT(störst, 2500);
    EXPECT_EQ(rader().size(), 4500);
}

// Three units: the second adds A, then a row the server refuses, then
// changes A; the third changes A again. The refused row and the rest of its
// unit go, what the unit did before it stays; the third unit, whose change
// comes after, is written; the units before and after are whole.
TEST_F(Samlade, EnVägradÄndringTarMedSigRestenAvSinEnhet)
{
    d->beginTrans();
    ny(u("X"), 5);
    d->commitTrans();
    d->beginTrans();
    d->nyEnhet(1);
    ny(u("F"), 1);
    d->ändringRäknas();
    d->nyEnhet(2);
    ny(u("A"), 2);
    d->ändringRäknas();
    ny(u("V"), -1);
    d->ändringRäknas();
    ändra(u("X"), 6);
    d->ändringRäknas();
    d->nyEnhet(3);
    ny(u("E"), 3);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(rader(), (QStringList{u("A=2"), u("E=3"), u("F=1"), u("X=5")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front().first, 2);
    EXPECT_EQ(ångrade.front().second, 2);   // the refused row and the change after it
    EXPECT_TRUE(d->ångradeEnheter().isEmpty());
}

// A unit that changes a row an undone unit added (found in the rows read
// ahead, as the held row) finds no row: it is undone as well, and the row
// does not come back.
TEST_F(Samlade, EnÄndringAvEnÅngradRadÅngrasOcksåDen)
{
    d->beginTrans();
    rs->readAhead({{u("A")}, {u("B")}});
    d->nyEnhet(1);
    ny(u("A"), -5);   // refused when sent
    d->ändringRäknas();
    d->nyEnhet(2);
    ändra(u("A"), 7);   // the held row, as if it were there
    d->ändringRäknas();
    d->nyEnhet(3);
    ny(u("B"), 1);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(rader(), (QStringList{u("B=1")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 2);
    EXPECT_EQ(ångrade.at(0), (std::pair<qint64, int>{1, 1}));
    EXPECT_EQ(ångrade.at(1), (std::pair<qint64, int>{2, 1}));
}

// Rows read ahead in part (the order's and the held fields) answer later
// seeks with what earlier changes wrote, without sending them: a row added
// where its key had none, and a row edited. A field not held is read from
// the server, after what is held has been sent.
TEST_F(Samlade, RaderLästaIFörvägIDelSerVadTidigareÄndringarSkrev)
{
    d->beginTrans();
    ny(u("X"), 5);
    d->commitTrans();
    rs->holdFields({rs->fieldOrdinal(u("Pris"))});
    // Taken once: reaching the connection from outside counts as a change
    // that makes the rows read ahead untrue.
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    d->beginTrans();
    rs->readAhead({{u("X")}, {u("N")}});
    ny(u("N"), 3);
    ändra(u("X"), 7, u("Ny"));
    ASSERT_EQ(samling.antalHållna(), 2);
    rs->seek(u("="), {u("N")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(u("Nummer")).toString(), u("N"));
    EXPECT_EQ(rs->value(u("Pris")).toDouble(), 3.0);
    rs->seek(u("="), {u("X")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(u("Pris")).toDouble(), 7.0);
    EXPECT_EQ(samling.antalHållna(), 2);   // both seeks answered from the rows read ahead
    EXPECT_EQ(rs->value(u("Namn")).toString(), u("Ny"));
    EXPECT_EQ(samling.antalHållna(), 0);
    d->commitTrans();
    EXPECT_EQ(rader(true), (QStringList{u("N|=3"), u("X|Ny=7")}));
}

// Held edits of rows read ahead whole, each setting every field, some to
// what the row holds: a seek then answers from the rows read ahead with what
// each edit wrote (nothing is sent before the commit), an edit of the key
// takes the row from under its old key, and the rows stored are the edits'.
// Edits one after the other write other columns of the same number.
TEST_F(Samlade, HållnaÄndringarAvRaderLästaIFörvägSerDetDeSkrev)
{
    d->beginTrans();
    for (const char* nr : {"X", "Y"}) {
        rs->addNew();
        rs->setValue(u("Nummer"), u(nr));
        rs->setValue(u("Namn"), u(nr).toLower());
        rs->setValue(u("Pris"), *nr == 'X' ? 5.0 : 6.0);
        rs->update();
    }
    d->commitTrans();
    struct Fall {
        const char* nr;    // the row edited
        const char* till;  // its key set to
        const char* namn;
        double pris;
    };
    // Starting from X|x=5 and Y|y=6; "" is the name as the row holds it.
    const Fall fall[] = {
        {"X", "X", "", 7},       // the price alone written
        {"X", "X", "a", 7},      // the name alone: another column, one as well
        {"Y", "Y", "b", 6.5},    // two columns
        {"Y", "Y", "b", 6.5},    // nothing written
        {"Y", "y", "c", 6.5},    // two others; a key the server may take for the old one
        {"X", "W", "a", 7},      // the key alone
    };
    const Samling& samling = dynamic_cast<Samling&>(anslutningFör(*d));
    d->beginTrans();
    rs->readAhead({{u("X")}, {u("Y")}, {u("W")}, {u("y")}});
    QHash<QString, QString> namn{{u("X"), QString()}, {u("Y"), QString()}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(std::string(f.nr) + "->" + f.till + " " + f.namn);
        const QString nr = u(f.nr), till = u(f.till);
        rs->seek(u("="), {nr});
        ASSERT_FALSE(rs->noMatch());
        ASSERT_EQ(rs->value(u("Nummer")).toString(), nr);
        const QString fann = rs->value(u("Namn")).toString();
        const QString nyttNamn = *f.namn ? u(f.namn) : fann;
        rs->edit();
        rs->setValue(u("Nummer"), till);
        rs->setValue(u("Namn"), nyttNamn);
        rs->setValue(u("Pris"), f.pris);
        rs->update();
        if (till != nr) {
            rs->seek(u("="), {nr});
            if (!rs->noMatch()) {
                EXPECT_NE(rs->value(u("Nummer")).toString(), nr);
            }
            rs->seek(u("="), {till});
        } else {
            const int hållna = samling.antalHållna();
            rs->seek(u("="), {nr});
            EXPECT_EQ(samling.antalHållna(), hållna);   // answered from the rows read ahead
        }
        ASSERT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(u("Nummer")).toString(), till);
        EXPECT_EQ(rs->value(u("Namn")).toString(), nyttNamn);
        EXPECT_EQ(rs->value(u("Pris")).toDouble(), f.pris);
    }
    d->commitTrans();
    EXPECT_EQ(rader(true), (QStringList{u("W|a=7"), u("y|c=6.5")}));
}

// At the commit the held changes of several tables or forms go as one
// statement. An edit of a row another connection deleted in the meantime
// makes no error there, only a count short of the rows held: the edit's unit
// is undone, and the other unit's new row is written.
TEST_F(Samlade, EnÄndringSomInteHittarSinRadVidCommitÅngrasEnsam)
{
    d->beginTrans();
    ny(u("X"), 5);
    ny(u("Y"), 6);
    d->commitTrans();
    d->beginTrans();
    rs->readAhead({{u("X")}, {u("Y")}, {u("Z")}});   // no seek sends what is held
    d->nyEnhet(1);
    ändra(u("X"), 7);
    d->ändringRäknas();
    xRaderasNyZÄndraY();
    EXPECT_EQ(rader(), (QStringList{u("Y=8"), u("Z=1")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{1, 1}));
}

// A transaction in which nothing went to the server before its commit sends
// its held changes as one statement of their own, outside a transaction of
// the driver's. An edit of a row another connection deleted meanwhile makes
// that statement fail whole: nothing of it stays (not the new row of the
// edit's own unit either), and sent again one by one, the edit's unit is
// undone and the other units are written.
TEST_F(Samlade, EnCommitUtanAnnatGårSomEnSatsOchFallerHel)
{
    sparaXOchY();
    Samling& s = dynamic_cast<Samling&>(anslutningFör(*d));
    const quint64 före = s.antalUtanTransaktion();
    rs->readAhead({{u("X")}, {u("Y")}, {u("W")}, {u("Z")}, {u("V")}});   // before the transaction
    d->beginTrans();
    d->nyEnhet(1);
    ändra(u("X"), 7);
    d->ändringRäknas();
    ny(u("W"), 4);
    d->ändringRäknas();
    xRaderasNyZÄndraY();
    EXPECT_EQ(s.antalUtanTransaktion(), före + 1);
    EXPECT_EQ(rader(), (QStringList{u("Y=8"), u("Z=1")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{1, 2}));

    // The same form again, every edit finding its row: written as it stands.
    rs->readAhead({{u("Y")}, {u("V")}});   // sending again made the rows read ahead stale
    d->beginTrans();
    d->nyEnhet(4);
    ändra(u("Y"), 9);
    d->ändringRäknas();
    ny(u("V"), 2);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(s.antalUtanTransaktion(), före + 2);
    EXPECT_EQ(rader(), (QStringList{u("V=2"), u("Y=9"), u("Z=1")}));
    EXPECT_TRUE(d->ångradeEnheter().isEmpty());
}

// Rows read ahead inside a transaction before anything is held are read
// outside it: what follows still goes as one statement of its own. Where the
// server keeps one snapshot for a whole transaction (REPEATABLE READ), what a
// read sees outside differs from what it sees inside: there it begins the
// transaction, and its commit goes as an ordinary one.
TEST_F(Samlade, RaderLästaIFörvägFöreEnÄndringLäsesUtanförTransaktionenDärDetSerDetsamma)
{
    d->beginTrans();
    ny(u("X"), 5);
    d->commitTrans();
    // An edit of the row read ahead: how many commits went alone.
    auto ensamma = [](Databas& db, double pris) {
        auto r = db.openRecordset(u("Vara"), dbOpenTable);
        r->setIndex(u("Nummer"));
        db.samlaÄndringar(true);
        const Samling& s = dynamic_cast<Samling&>(anslutningFör(db));
        db.beginTrans();
        r->readAhead({{u("X")}});
        const quint64 före = s.antalUtanTransaktion();
        r->seek(u("="), {u("X")});
        EXPECT_FALSE(r->noMatch());
        r->edit();
        r->setValue(u("Pris"), pris);
        r->update();
        db.commitTrans();
        return s.antalUtanTransaktion() - före;
    };
    EXPECT_EQ(ensamma(*d, 6), 1u);
    EXPECT_EQ(rader(), (QStringList{u("X=6")}));
    d->execute(u("ALTER DATABASE ") + m_pg->namn() + u(" SET default_transaction_isolation = 'repeatable read'"));
    auto ögonblick = m_pg->öppna();
    EXPECT_EQ(ensamma(*ögonblick, 7), 0u);
    EXPECT_EQ(rader(), (QStringList{u("X=7")}));
}

// The same when the server refuses a new row of such a statement, and a
// rollback of a transaction that never reached the server: the refused row's
// unit alone is missing, and nothing of the rolled back one is written.
TEST_F(Samlade, EnVägradRadIEnSatsUtanTransaktionKostarBaraSinEnhet)
{
    d->beginTrans();
    ny(u("X"), 5);   // IDs reserved: what follows needs nothing from the server
    d->commitTrans();
    Samling& s = dynamic_cast<Samling&>(anslutningFör(*d));
    const quint64 före = s.antalUtanTransaktion();
    d->beginTrans();
    ny(u("R"), 1);
    d->rollback();
    d->beginTrans();
    d->nyEnhet(1);
    ny(u("A"), 2);
    d->ändringRäknas();
    d->nyEnhet(2);
    ny(u("V"), -1);
    d->ändringRäknas();
    d->nyEnhet(3);
    ny(u("B"), 3);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(s.antalUtanTransaktion(), före + 1);
    EXPECT_EQ(rader(), (QStringList{u("A=2"), u("B=3"), u("X=5")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{2, 1}));
}

// A statement sent alone outside a transaction is kept by the server as soon
// as it ran: a count short of what it holds must fail it there, not after.
// A trigger of the company's leaves out one new row of such a statement
// (no error, a short count): the rows stay as the server wrote them, written
// once, and no unit is reported undone, as when the changes go inside a
// transaction.
TEST_F(Samlade, EnSatsUtanTransaktionSomSkriverFärreRaderSkickasInteOmÖverSigSjälv)
{
    d->execute(u("CREATE FUNCTION nv_tyst() RETURNS trigger AS $$ BEGIN "
                 "IF NEW.pris = 99 THEN RETURN NULL; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    d->execute(u("CREATE TRIGGER nv_tyst BEFORE INSERT ON vara FOR EACH ROW EXECUTE FUNCTION nv_tyst()"));
    sparaXOchY();
    Samling& s = dynamic_cast<Samling&>(anslutningFör(*d));
    const quint64 före = s.antalUtanTransaktion();
    rs->readAhead({{u("X")}, {u("Y")}, {u("A")}, {u("B")}});   // before the transaction
    d->beginTrans();
    d->nyEnhet(1);
    ny(u("A"), 99);   // left out by the trigger
    d->ändringRäknas();
    d->nyEnhet(2);
    ändra(u("X"), 7);
    d->ändringRäknas();
    d->nyEnhet(3);
    ny(u("B"), 3);
    d->ändringRäknas();
    ändra(u("Y"), 8);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(s.antalUtanTransaktion(), före + 1);
    EXPECT_EQ(rader(), (QStringList{u("B=3"), u("X=7"), u("Y=8")}));
    EXPECT_TRUE(d->ångradeEnheter().isEmpty());
}

// Two units edit the same row read ahead; the first one's change is refused
// when the second one's edit is made. The second edit sets the price the
// first had set too: it is written all the same, as when each change is sent
// at once (the edit is compared with the row as it stands, not with the
// refused change's values).
TEST_F(Samlade, EnÄndringEfterEnVägradÄndringAvSammaRadSkriverAlltDenSätter)
{
    d->beginTrans();
    ny(u("X"), 5);
    d->commitTrans();
    d->execute(u("ALTER TABLE vara ADD CONSTRAINT nv_namn CHECK (namn <> 'Vägrad')"));
    d->beginTrans();
    rs->readAhead({{u("X")}});
    d->nyEnhet(1);
    ändra(u("X"), 9, u("Vägrad"));
    d->ändringRäknas();
    d->nyEnhet(2);
    ändra(u("X"), 9, u("Godkänd"));
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(rader(true), (QStringList{u("X|Godkänd=9")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{1, 1}));
}

// A statement run as written after its unit was undone (the held change
// refused when the statement sent what was held) is not made: the unit is
// missing whole, and the next unit is written.
TEST_F(Samlade, EnSatsEfterAttDessEnhetÅngradesGörsInte)
{
    d->beginTrans();
    d->nyEnhet(1);
    ny(u("V"), -1);
    d->ändringRäknas();
    EXPECT_ANY_THROW(d->execute(u("INSERT INTO vara (nummer, pris) VALUES ('ALT', 1)")));
    d->nyEnhet(2);
    ny(u("B"), 2);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(rader(), (QStringList{u("B=2")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{1, 1}));
}

// A unit adds a row, goes to it and edits it (the edit is held merged into
// the INSERT); the engine refuses the edit. The row stays as added, as when
// each change is sent alone; only the edit's counted row is lost.
TEST_F(Samlade, EnVägradÄndringAvEnNyRadLämnarRadenSomDenLadesTill)
{
    d->beginTrans();
    d->nyEnhet(1);
    ny(u("A"), 2);
    d->ändringRäknas();
    rs->setBookmark(rs->lastModified());
    rs->edit();
    rs->setValue(u("Pris"), -1.0);
    rs->update();
    d->ändringRäknas();
    d->nyEnhet(2);
    ny(u("B"), 3);
    d->ändringRäknas();
    d->commitTrans();
    EXPECT_EQ(rader(), (QStringList{u("A=2"), u("B=3")}));
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    ASSERT_EQ(ångrade.size(), 1);
    EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{1, 1}));
}

// Many statements run as written in one transaction, then a held row the
// engine refuses: sending them all again, while a further statement is on
// its way, reuses the places of passing statements, that statement's among
// them. It still runs as itself, with its own values.
TEST_F(Samlade, EnSatsKörsSomSigSjälvEfterAttAllaSkickatsOm)
{
    d->beginTrans();
    for (int i = 0; i < 40; ++i) {
        d->nyEnhet(i + 1);
        d->execute(QStringLiteral("INSERT INTO vara (nummer, pris) VALUES ('E%1', %1)").arg(i, 2, 10, QLatin1Char('0')));
    }
    d->nyEnhet(50);
    ny(u("V"), -1);
    d->nyEnhet(51);
    d->execute(u("INSERT INTO vara (nummer, pris) VALUES (?, ?)"), {u("SIST"), 7});
    d->commitTrans();
    const QStringList r = rader();
    EXPECT_EQ(r.size(), 41);
    EXPECT_TRUE(r.contains(u("SIST=7")));
    EXPECT_FALSE(r.contains(u("V=-1")));
}

// Transactions of every size from 1 to 120 rows: the statements kept for
// sending them stay few, and every row is written.
TEST_F(Samlade, SatsernaFörHållnaÄndringarStannarVidNågraStorlekar)
{
    int nr = 0;
    for (int n = 1; n <= 120; ++n) {
        d->beginTrans();
        for (int i = 0; i < n; ++i, ++nr) ny(QString::number(100000 + nr), nr);
        d->commitTrans();
    }
    EXPECT_LE(dynamic_cast<Samling&>(anslutningFör(*d)).antalFörberedda(), 20);
    EXPECT_EQ(rader().size(), nr);
}

}  // namespace


namespace {

// IDs reserved for held INSERTs come from the table's own sequence, in
// blocks that grow: each new, none that another writer gets meanwhile; a
// table whose ID has no sequence gives none (its INSERTs are then made at
// once).
TEST_F(Samlade, IdnReserverasUrTabellensSekvens)
{
    Samling& s = dynamic_cast<Samling&>(anslutningFör(*d));
    const auto vara = byggTabellInfo(s, varaTabell());
    QSet<qint64> alla;
    for (int i = 0; i < 1100; ++i) {
        if (i == 70) d->execute(u("INSERT INTO vara (nummer, pris) VALUES ('annan', 1)"));
        const std::optional<qint64> id = s.nyttId(*vara);
        ASSERT_TRUE(id.has_value()) << i;
        EXPECT_GT(*id, 0);
        alla.insert(*id);
    }
    EXPECT_EQ(alla.size(), 1100);
    auto r = d->openRecordset(u("SELECT ID FROM Vara WHERE Nummer = 'annan'"), dbOpenSnapshot);
    ASSERT_FALSE(r->eof());
    EXPECT_FALSE(alla.contains(r->value(0).toLongLong()));
    d->execute(u("CREATE TABLE utan (id integer PRIMARY KEY, namn varchar(10))"));
    TabellDef utan;
    utan.namn = u("Utan");
    utan.fält = {{u("ID"), dbLong, 4}, {u("Namn"), dbText, 10}};
    utan.index = {{u("PrimaryKey"), {u("ID")}, true, true}};
    const auto utanInfo = byggTabellInfo(s, utan);
    EXPECT_FALSE(s.nyttId(*utanInfo).has_value());
    // The two tables in turn: the one without a sequence gives none, the
    // other goes on with IDs of its own, none given twice.
    for (int i = 0; i < 1500; ++i) {
        EXPECT_FALSE(s.nyttId(*utanInfo).has_value()) << i;
        const std::optional<qint64> id = s.nyttId(*vara);
        ASSERT_TRUE(id.has_value()) << i;
        alla.insert(*id);
    }
    EXPECT_EQ(alla.size(), 2600);
}

// IDs of many digits (a sequence far along, or counting down through
// negative values): blocks of them, the largest longer as text than the
// driver's long text of a column, are reserved whole and in the sequence's
// order.
TEST_F(Samlade, IdnMedMångaSiffrorReserverasHelaIBlock)
{
    struct Fall {
        const char* sekvens;
        qint64 först, steg;
    };
    for (const Fall& f : {Fall{"ALTER SEQUENCE %1 RESTART WITH 2000000000", 2000000000, 1},
                          Fall{"ALTER SEQUENCE %1 MINVALUE -2147483648 INCREMENT BY -1 RESTART WITH -1000000000",
                               -1000000000, -1}}) {
        SCOPED_TRACE(f.sekvens);
        auto r = d->openRecordset(u("SELECT pg_get_serial_sequence('vara', 'id')"), dbOpenSnapshot);
        ASSERT_FALSE(r->eof());
        d->execute(u(f.sekvens).arg(r->value(0).toString()));
        // A new connection, so that no IDs are held from before.
        rs.reset();
        d->close();
        d = m_pg->öppna();
        Samling& s = dynamic_cast<Samling&>(anslutningFör(*d));
        const auto vara = byggTabellInfo(s, varaTabell());
        for (int i = 0; i < 2100; ++i) {
            const std::optional<qint64> id = s.nyttId(*vara);
            ASSERT_TRUE(id.has_value()) << i;
            ASSERT_EQ(*id, f.först + i * f.steg) << i;
        }
    }
}

// A record of every field type, added and then edited with its changes held,
// reaches the server with the values of the same record written at once:
// Yes/No, Single and date fields included, whose values go to the engine in
// another form than the field holds, and Null beside them.
TEST_F(Samlade, HållnaÄndringarAvVarjeFälttypLagrasSomÄndringarGjordaGenast)
{
    TabellDef t;
    t.namn = u("Alla");
    t.fält = {{u("ID"), dbLong, 4, true},   {u("Nummer"), dbText, 20}, {u("JaNej"), dbBoolean, 1},
              {u("Enkel"), dbSingle, 4},    {u("Dubbel"), dbDouble, 8}, {u("Belopp"), dbCurrency, 8},
              {u("Tid"), dbDate, 8},        {u("Lång"), dbLong, 4},    {u("Kort"), dbInteger, 2},
              {u("Byte"), dbByte, 1},       {u("Memo"), dbMemo, 0},    {u("Guid"), dbGUID, 16}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, true, false}};
    skapaTabeller(*d, {t});
    const QDateTime tid(QDate(2024, 2, 29), QTime(23, 59, 58));
    const QVariantList först{true, 0.1, 0.1, 12.3456, tid, 70000, -3, 200, u("Åäö \U0001F600"),
                             u("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")};
    const QVariantList sedan{false, 16777217.0, 1e300, -0.5, tid.addDays(-1), QVariant(), 7, QVariant(), u(""),
                             QVariant()};
    auto sätt = [&](Recordset& r, const QVariantList& värden) {
        for (int i = 0; i < värden.size(); ++i)
            r.setValue(i + 2, värden.at(i));
    };
    auto nummer = [](bool hålla, int i) { return (hålla ? u("H") : u("G")) + QString::number(i); };
    for (bool hålla : {true, false}) {
        d->samlaÄndringar(hålla);
        auto r = d->openRecordset(u("Alla"), dbOpenTable);
        r->setIndex(u("Nummer"));
        d->beginTrans();
        for (int i = 0; i < 3; ++i) {
            r->addNew();
            r->setValue(u("Nummer"), nummer(hålla, i));
            sätt(*r, först);
            r->update();
        }
        // The second is edited, the third edited and added to again.
        r->seek(u("="), {nummer(hålla, 1)});
        ASSERT_FALSE(r->noMatch());
        r->edit();
        sätt(*r, sedan);
        r->update();
        r->seek(u("="), {nummer(hålla, 2)});
        ASSERT_FALSE(r->noMatch());
        r->edit();
        r->setValue(u("JaNej"), false);
        r->setValue(u("Enkel"), 2.5);
        r->setValue(u("Tid"), QVariant());
        r->update();
        d->commitTrans();
    }
    auto annan = m_pg->öppna();
    auto r = annan->openRecordset(
        u("SELECT Nummer, JaNej, Enkel, Dubbel, Belopp, Tid, Lång, Kort, Byte, Memo, Guid FROM Alla ORDER BY Nummer"),
        dbOpenSnapshot);
    QList<QVariantList> rader;
    for (; !r->eof(); r->moveNext()) {
        QVariantList rad;
        for (int i = 0; i < r->fieldCount(); ++i)
            rad << r->value(i);
        rader << rad;
    }
    ASSERT_EQ(rader.size(), 6);
    for (int i = 0; i < 3; ++i) {
        const QVariantList& genast = rader.at(i);
        const QVariantList& hållen = rader.at(i + 3);
        ASSERT_EQ(genast.at(0).toString(), QStringLiteral("G%1").arg(i));
        ASSERT_EQ(hållen.at(0).toString(), QStringLiteral("H%1").arg(i));
        for (int k = 1; k < genast.size(); ++k) {
            SCOPED_TRACE(t.fält.at(k + 1).namn.toStdString() + " of record " + std::to_string(i));
            EXPECT_EQ(hållen.at(k).typeId(), genast.at(k).typeId());
            EXPECT_EQ(hållen.at(k), genast.at(k)) << hållen.at(k).toString().toStdString() << " / "
                                                  << genast.at(k).toString().toStdString();
        }
    }
    // And as each was set (the Single as the nearest float).
    EXPECT_EQ(rader.at(3).at(1), QVariant(true));
    EXPECT_EQ(rader.at(3).at(2).toDouble(), double(0.1f));
    EXPECT_EQ(rader.at(4).at(2).toDouble(), double(16777216.0f));
    EXPECT_EQ(rader.at(3).at(5), QVariant(tid));
    EXPECT_TRUE(rader.at(5).at(5).isNull());
}

}  // namespace
