// Company databases on the Access route (SQLite files of the data folder):
// the scrambling of the business system's secret fields, the password file,
// opening a company, and the company list with its name cache KOBRAX.FTG.
#include "foundation/Foretagsdb.h"
#include "foundation/Globala.h"
#include "foundation/MLosen.h"
#include "foundation/mSQLServer.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Systemfiler.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/Teckentabell.h"
#include "platform/db/Databas.h"
#include "foretagsfixtur.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure output for texts and lists of texts.
static void PrintTo(const QString& s, std::ostream* ut) { *ut << '"' << s.toStdString() << '"'; }

namespace {

// ---------------------------------------------------------------------------
// Scrambling

struct KodFall {
    const char* namn;
    QString klar;
    QString lagrad;
};

// Pinned vectors: they fix the rule as it lies in files on disk, so that a
// change of the rule cannot pass unnoticed (the files outlive the program).
const KodFall kodFall[] = {
    {"shift 7 then 10", QStringLiteral("AB"), QStringLiteral("HL")},
    {"wraps at the end of ASCII", QStringLiteral("~"), QStringLiteral("'")},
    {"Swedish letter stays Latin-1", QStringLiteral("å"), QStringLiteral("ì")},
    {"blank stays blank, position counts", QStringLiteral("A A"), QStringLiteral("H N")},
    {"empty", QString(), QString()},
};

TEST(AvkodaText, PinnedVectorsBothWays)
{
    for (const KodFall& f : kodFall) {
        EXPECT_EQ(KodaText(f.klar), f.lagrad) << f.namn;
        EXPECT_EQ(AvkodaText(f.lagrad), f.klar) << f.namn;
    }
}

TEST(AvkodaText, RoundTripKeepsLengthAndNeverMakesBlanks)
{
    // Every character the files can hold, at positions far beyond one turn of
    // either range (the shift grows by 3 per position).
    QString alla;
    for (int b = 1; b < 256; ++b) alla += FrånAnsi(QByteArray(1, char(b)));
    const QString texter[] = {alla, alla + alla, QStringLiteral("FTG001.MDB          "), QStringLiteral("Lösenord  ")};
    for (const QString& t : texter) {
        const QString lagrad = KodaText(t);
        ASSERT_EQ(lagrad.size(), t.size());
        EXPECT_EQ(AvkodaText(lagrad), t);
        for (qsizetype i = 0; i < t.size(); ++i) {
            EXPECT_EQ(lagrad[i] == u' ', t[i] == u' ') << "position " << i;
        }
        // Every stored character is still one byte of the Windows set.
        EXPECT_EQ(FrånAnsi(TillAnsi(lagrad)), lagrad);
    }
}

// ---------------------------------------------------------------------------
// Fixtures

// A data folder of its own, made current, with no company open before or after.
class Datamapp : public Företagsmapp {
protected:
    // The records of KOBRAX.FTG as (file, name, reserve) triples.
    QVector<QStringList> cache() const
    {
        const QByteArray b = mapp.läs(QStringLiteral("KOBRAX.FTG"));
        QVector<QStringList> ut;
        for (qsizetype p = 0; p + FöretagsCachePost::Längd <= b.size(); p += FöretagsCachePost::Längd) {
            Postbuffert buf(FöretagsCachePost::Längd);
            buf.bytes() = b.mid(p, FöretagsCachePost::Längd);
            ut.push_back({buf.fält(FöretagsCachePost::DbFil), buf.fält(FöretagsCachePost::Företagsnamn),
                          buf.fält(FöretagsCachePost::Reserv)});
        }
        return ut;
    }
};

// ---------------------------------------------------------------------------
// Small predicates

TEST(ÄrSQLSökväg, ExactPrefixOnly)
{
    const struct {
        const char* namn;
        bool väntat;
    } fall[] = {{"SQL;FTG001", true}, {"SQL;", true}, {"sql;FTG001", false}, {"SQL", false},
                {"", false},          {" SQL;X", false}, {"FTG001.MDB", false}};
    for (const auto& f : fall) EXPECT_EQ(ÄrSQLSökväg(QString::fromUtf8(f.namn)), f.väntat) << f.namn;
}

using FilFinnsTest = Datamapp;

TEST_F(FilFinnsTest, FilesOnlyFoundWithoutRegardToCase)
{
    mapp.skriv(QStringLiteral("kxdeflog.bin"), "x");
    QDir(mapp.sökväg()).mkdir(QStringLiteral("Mapp"));
    EXPECT_TRUE(FilFinns(QStringLiteral("KXDefLog.bin")));
    EXPECT_TRUE(FilFinns(mapp.fil(QStringLiteral("KXDEFLOG.BIN"))));
    EXPECT_FALSE(FilFinns(QStringLiteral("Saknas.bin")));
    EXPECT_FALSE(FilFinns(QStringLiteral("Mapp")));
    EXPECT_FALSE(FilFinns(QString()));
}

// ---------------------------------------------------------------------------
// Password file

using LösenordTest = Datamapp;

TEST_F(LösenordTest, RawRecordOnDiskIsRead)
{
    // Written by hand from the pinned vectors: "A" scrambles to "H", the
    // password "AB" to "HL"; 30 bytes, no line end.
    mapp.skriv(QStringLiteral("KXDefLog.bin"), QByteArray("H") + QByteArray(19, ' ') + "HL" + QByteArray(8, ' '));
    QDir::setCurrent(QDir::rootPath());   // the lookup makes the data folder current itself
    EXPECT_EQ(HämtaDbLösenord(QStringLiteral("a")), QStringLiteral("AB"));
    EXPECT_EQ(QDir::current(), QDir(mapp.sökväg()));
}

TEST_F(LösenordTest, LookupCases)
{
    SkrivKXDefLog(mapp.fil(QStringLiteral("KXDefLog.bin")),
                  {{QStringLiteral("FTG001.MDB"), QStringLiteral("först")},
                   {QStringLiteral("FTG002.MDB"), QStringLiteral("två")},
                   {QStringLiteral("ftg001.mdb"), QStringLiteral("sedan")},
                   {QStringLiteral("FTG_ETT_LANGT_NAMN_1"), QStringLiteral("lång")}});
    EXPECT_EQ(mapp.läs(QStringLiteral("KXDefLog.bin")).size(), 4 * DbLösenPost::Längd);
    const struct {
        const char* namn;
        const char* väntat;
    } fall[] = {
        {"FTG001.MDB", "först"},                    // the first of two entries wins
        {"ftg002.mdb", "två"},                      // names compare without regard to case
        {"FTG_ETT_LANGT_NAMN_1234.MDB", "lång"},    // only the first 20 characters count
        {"FTG003.MDB", ""},                         // no entry
    };
    for (const auto& f : fall) EXPECT_EQ(HämtaDbLösenord(QString::fromUtf8(f.namn)), QString::fromUtf8(f.väntat)) << f.namn;
}

TEST_F(LösenordTest, MissingFileGivesEmptyAndIsNotCreated)
{
    EXPECT_EQ(HämtaDbLösenord(QStringLiteral("FTG001.MDB")), QString());
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("KXDefLog.bin"))));
}

// ---------------------------------------------------------------------------
// Opening an Access company

using ÖppnaAccessTest = Datamapp;

TEST_F(ÖppnaAccessTest, OpensByUpperCaseNameFromTheDataFolder)
{
    skapaFöretag(QStringLiteral("Ftg001.mdb"), QStringLiteral("Norrby AB"));
    QDir::setCurrent(QDir::rootPath());
    Meddelandelogg logg;
    SQLServerLäge = true;   // left from an earlier server company
    ASSERT_TRUE(ÖppnaFöretagsDb(QStringLiteral("FTG001.MDB")));
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_FALSE(SQLServerLäge);
    ASSERT_TRUE(FöretagsDb);
    EXPECT_FALSE(FöretagsDb->ärServer());
    // Opened for writing.
    EXPECT_EQ(FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar SET Företagsnamn = ?"), {QStringLiteral("Ny")}), 1);
}

TEST_F(ÖppnaAccessTest, MissingFileShowsTheEngineErrorAndLeavesNothingOpen)
{
    skapaFöretag(QStringLiteral("FTG001.mdb"), QStringLiteral("Norrby AB"));
    ASSERT_TRUE(ÖppnaFöretagsDb(QStringLiteral("FTG001.mdb")));
    Meddelandelogg logg;
    EXPECT_FALSE(ÖppnaFöretagsDb(QStringLiteral("FTG999.MDB")));
    EXPECT_FALSE(FöretagsDb);
    EXPECT_FALSE(SQLServerLäge);
    ASSERT_EQ(logg.visade.size(), 1);
    const seam::Meddelande& m = logg.visade[0];
    EXPECT_EQ(m.stil, mbOK | mbUtrop);
    EXPECT_TRUE(m.text.contains(QStringLiteral(" FTG999.MDB.\r\n\r\n%1\r\n").arg(db::felFilSaknas))) << m.text.toStdString();
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("FTG999.MDB"))));
    EXPECT_EQ(QDir(mapp.sökväg()).entryList({QStringLiteral("FTG999*")}, QDir::Files).size(), 0);
}

TEST_F(ÖppnaAccessTest, SampleCompanyOpensAndIsListedFromItsSystemFiles)
{
    SkapaExempelföretag(mapp.fil(Exempelföretag::DbFil));
    SkrivExempelSystemfiler(mapp.sökväg(), QString());
    EXPECT_EQ(HämtaDbLösenord(Exempelföretag::DbFil), Exempelföretag::Lösen);
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("KXSQLSvr.ini"))));
    Meddelandelogg logg;
    ASSERT_TRUE(ÖppnaFöretagsDb(Exempelföretag::DbFil.toUpper()));
    std::unique_ptr<db::Recordset> rs =
        FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(QStringLiteral("Företagsnamn")).toString(), Exempelföretag::Företagsnamn);

    Listruta lista;
    FyllFöretagsLista(lista);
    EXPECT_EQ(rader(lista), QStringList{Exempelföretag::Företagsnamn + u'\t' + Exempelföretag::DbFil.toUpper()});
    EXPECT_TRUE(logg.visade.isEmpty());
}

// ---------------------------------------------------------------------------
// The company list and its cache

using FöretagsListaTest = Datamapp;

TEST_F(FöretagsListaTest, EmptyFolderCreatesAnEmptyCache)
{
    Listruta lista;
    lista.addItem(QStringLiteral("kvar\tFÖRE"));
    FyllFöretagsLista(lista);
    EXPECT_EQ(rader(lista), QStringList{QStringLiteral("kvar\tFÖRE")});   // appends, never clears
    EXPECT_EQ(lista.tabStops(), QVector<int>{208});
    ASSERT_TRUE(QFile::exists(mapp.fil(QStringLiteral("KOBRAX.FTG"))));
    EXPECT_EQ(QFileInfo(mapp.fil(QStringLiteral("KOBRAX.FTG"))).size(), 0);
}

TEST_F(FöretagsListaTest, ListsFromTheDatabaseOnceThenFromTheCache)
{
    skapaFöretag(QStringLiteral("ftg001.mdb"), QStringLiteral("  Norrby AB "));
    skapaFöretag(QStringLiteral("FTG002.MDB"), QVariant());          // Null name
    skapaFöretag(QStringLiteral("FTG003.MDB"), QVariant(), false);   // no settings row
    mapp.skriv(QStringLiteral("ANNAT.mdb"), "not listed: wrong name");
    QDir::setCurrent(QDir::rootPath());

    Meddelandelogg logg;
    Listruta först;
    FyllFöretagsLista(först);
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_EQ(rader(först), (QStringList{QStringLiteral("Norrby AB\tFTG001.MDB"), QStringLiteral("\tFTG002.MDB"),
                                         QStringLiteral("\tFTG003.MDB")}));
    const QVector<QStringList> c = cache();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].mid(0, 2), (QStringList{QStringLiteral("FTG001.MDB"), QStringLiteral("Norrby AB")}));
    EXPECT_EQ(c[1].mid(0, 2), (QStringList{QStringLiteral("FTG002.MDB"), QString()}));

    // A cached company is listed without being opened: its file may since
    // have become unreadable, and its new name is not seen.
    mapp.skriv(QStringLiteral("ftg001.mdb"), QByteArray(4096, 'x'));
    Listruta sedan;
    FyllFöretagsLista(sedan);
    EXPECT_EQ(rader(sedan), rader(först));
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_EQ(cache().size(), 3);
}

TEST_F(FöretagsListaTest, LongNamesShareTheCacheRecordOfTheirFirst20Characters)
{
    skapaFöretag(QStringLiteral("FTG_LANGT_FORETAGSNAMN_1.mdb"), QStringLiteral("Första"));
    skapaFöretag(QStringLiteral("FTG_LANGT_FORETAGSNAMN_2.mdb"), QStringLiteral("Andra"));
    Listruta lista;
    FyllFöretagsLista(lista);
    EXPECT_EQ(rader(lista), (QStringList{QStringLiteral("Första\tFTG_LANGT_FORETAGSNAMN_1.MDB"),
                                         QStringLiteral("Första\tFTG_LANGT_FORETAGSNAMN_2.MDB")}));
    ASSERT_EQ(cache().size(), 1);
    EXPECT_EQ(cache()[0][0], QStringLiteral("FTG_LANGT_FORETAGSNA"));
}

TEST_F(FöretagsListaTest, AppendedRecordCarriesTheReserveOfTheRecordReadLast)
{
    Postbuffert b(FöretagsCachePost::Längd);
    b.bytes().fill(' ');
    b.sättFält(FöretagsCachePost::DbFil, QStringLiteral("FTG900.MDB"));
    b.sättFält(FöretagsCachePost::Företagsnamn, QStringLiteral("Gammalt"));
    b.sättFält(FöretagsCachePost::Reserv, QStringLiteral("RESERV"));
    mapp.skriv(QStringLiteral("KOBRAX.FTG"), b.bytes());
    skapaFöretag(QStringLiteral("FTG001.mdb"), QStringLiteral("Norrby AB"));
    Listruta lista;
    FyllFöretagsLista(lista);
    const QVector<QStringList> c = cache();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[1], (QStringList{QStringLiteral("FTG001.MDB"), QStringLiteral("Norrby AB"), QStringLiteral("RESERV")}));
}

TEST_F(FöretagsListaTest, ANonDatabaseOffersTheRepair)
{
    skapaFöretag(QStringLiteral("FTG001.mdb"), QStringLiteral("Norrby AB"));
    mapp.skriv(QStringLiteral("FTG002.mdb"), QByteArray("Detta är ingen databas.\n").repeated(200));
    // No: left out without a further word. Yes: the engine cannot repair a
    // file that never was a database, which is said, and it is left out.
    const struct {
        int16_t svar;
        int meddelanden;
    } fall[] = {{svarNej, 1}, {svarJa, 2}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.svar);
        Meddelandelogg logg({f.svar});
        Listruta lista;
        FyllFöretagsLista(lista);
        EXPECT_EQ(rader(lista), QStringList{QStringLiteral("Norrby AB\tFTG001.MDB")});
        ASSERT_EQ(logg.visade.size(), f.meddelanden);
        EXPECT_EQ(logg.visade[0].stil, mbJaNej | mbFråga);
        EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral(" FTG002.MDB."))) << logg.visade[0].text.toStdString();
        if (f.meddelanden > 1) {
            EXPECT_EQ(logg.visade[1].stil, mbOK | mbUtrop);
        }
        EXPECT_EQ(cache().size(), 1);
        EXPECT_EQ(mapp.läs(QStringLiteral("FTG002.mdb")).left(5), QByteArray("Detta"));
    }
}

}  // namespace
