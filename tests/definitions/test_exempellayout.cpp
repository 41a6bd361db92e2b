// The business system's stand-in lays out a program and a data folder: the
// configuration records the start reads, the definitions the main window
// lists, the language database made from the one text source; and it keeps
// an existing layout unless told to replace it.
#include "testutil.h"

#include "definitions/NelvindPost.h"
#include "kobrax/lib/Layout.h"
#include "kobrax/lib/Texter.h"
#include "platform/Postfil.h"
#include "platform/db/Databas.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty array, so a missing file shows up as a failed size
// or content check in the calling test.
QByteArray läs(const QString& fil)
{
    QFile f(fil);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A 72-byte configuration record: key (20), value (50), CR LF.
QByteArray iniRad(const QByteArray& nyckel, const QByteArray& värde)
{
    // Lengths count bytes, not letters, so a value with Swedish letters must already be encoded.
    // "Foretag" (7) gets 13 blanks and "FTG001.MDB" (10) gets 40, which with CR LF makes 72. The
    // padding does not cut: a key over 20 or a value over 50 bytes would make the record too long.
    return nyckel + QByteArray(20 - nyckel.size(), ' ') + värde + QByteArray(50 - värde.size(), ' ') + "\r\n";
}

}  // namespace

TEST(Exempellayout, ProgramAndDataFolderHoldWhatTheStartAndTheMainWindowRead)
{
    QTemporaryDir rot;
    const QString program = rot.filePath(QStringLiteral("program"));
    const QString data = rot.filePath(QStringLiteral("data"));
    QString fel;
    ASSERT_TRUE(LäggUtExempel(program, data, &fel)) << fel.toStdString();

    const QByteArray dataSökväg = (QDir(data).absolutePath() + QLatin1Char('/')).toLocal8Bit();
    const QByteArray klient = läs(program + QStringLiteral("/KXKlient.ini"));
    ASSERT_EQ(klient.size(), 2 * 72);
    EXPECT_EQ(klient.mid(72 + 20, 50).trimmed(), dataSökväg);
    EXPECT_EQ(klient.mid(72 + 70, 2), QByteArray("\r\n"));

    const QByteArray system = läs(data + QStringLiteral("/KOBRAX.INI"));
    ASSERT_EQ(system.size(), 11 * 72);
    EXPECT_EQ(system.mid(1 * 72, 72), iniRad("Foretag", "FTG001.MDB"));
    EXPECT_EQ(system.mid(8 * 72, 72), iniRad("Tahoma", ""));
    EXPECT_EQ(system.mid(10 * 72, 72), iniRad("Inloggning", "0"));

    const QString förra = QDir::currentPath();
    QDir::setCurrent(data);
    QStringList namn, typer, företag;
    LäsAllaNelvindPoster([&](int, const Postbuffert& p) {
        namn << p.fält(NelvindPost::DefNamn);
        typer << p.fält(NelvindPost::DefTyp);
        företag << FöretagsDbNamn(p);
        const QString prisfil = p.fält(NelvindPost::PrisFil);
        EXPECT_TRUE(prisfil.startsWith(QString::fromLocal8Bit(dataSökväg) + QStringLiteral("Filer/")))
            << prisfil.toStdString();
        EXPECT_GT(QFileInfo(prisfil).size(), 0) << prisfil.toStdString();
        EXPECT_EQ(p.bytes().right(2), QByteArray("\r\n"));
        EXPECT_EQ(p.bytes().mid(501, 31), QByteArray(31, ' '));
    });
    // The mask files: every record ends in CR LF (the tool has no start that
    // would give the buffers their line end).
    for (const auto& [fil, längd] : {std::pair{"PRISMASK.TXT", 614}, std::pair{"PRISMPOS.TXT", 31}}) {
        const QByteArray innehåll = läs(data + QLatin1Char('/') + QLatin1String(fil));
        ASSERT_GT(innehåll.size(), 0) << fil;
        ASSERT_EQ(innehåll.size() % längd, 0) << fil;
        for (int i = längd - 2; i < innehåll.size(); i += längd) EXPECT_EQ(innehåll.mid(i, 2), "\r\n") << fil << " at " << i;
    }
    QDir::setCurrent(förra);
    ASSERT_EQ(namn.size(), 7);
    EXPECT_EQ(namn.mid(0, 3), (QStringList{"(EIO)", "(RSK)", "(FINFO)"}));
    EXPECT_EQ(typer, (QStringList{"E", "R", "F", "", "", "", ""}));
    for (int i = 3; i < 7; ++i) EXPECT_FALSE(namn[i].isEmpty());
    // The last user definition imports into the company on the server.
    EXPECT_EQ(företag, (QStringList{6, QStringLiteral("FTG001.MDB")} << QStringLiteral("SQL;FTG001")));

    // The server company's connection is what the tool is given.
    QString orsak;
    const QString anslutning = QStringLiteral("Driver={PostgreSQL Unicode};Server=db;Port=6543;Database=x;Uid=u;");
    ASSERT_TRUE(SkrivExempelServeranslutning(data, anslutning, &orsak)) << orsak.toStdString();
    const QByteArray ini = läs(data + QStringLiteral("/KXSQLSvr.ini"));
    ASSERT_EQ(ini.size(), 400);
    EXPECT_EQ(ini.left(50).trimmed(), QByteArray("SQL;FTG001"));
    EXPECT_EQ(ini.mid(100, 100).trimmed(), anslutning.toLatin1());
    EXPECT_FALSE(SkrivExempelServeranslutning(data, QString(101, u'x'), &orsak));
    EXPECT_FALSE(orsak.isEmpty());
    EXPECT_EQ(läs(data + QStringLiteral("/KXSQLSvr.ini")), ini);

    // The language database holds every row of the source.
    std::unique_ptr<db::Databas> språk = db::öppnaSQLite(program + QStringLiteral("/KXLang.sys"), true);
    std::unique_ptr<db::Recordset> rs = språk->openRecordset(QStringLiteral("Lang"), db::dbOpenTable, db::dbReadOnly);
    rs->setIndex(QStringLiteral("LangKey"));
    const QVector<Språkrad> rader = Språktexter();
    ASSERT_FALSE(rader.isEmpty());
    for (const Språkrad& r : rader) {
        rs->seek(QStringLiteral("="), {r.nyckel});
        ASSERT_FALSE(rs->noMatch()) << r.nyckel.toStdString();
        EXPECT_EQ(rs->value(QStringLiteral("SE")).toString(), r.se);
        EXPECT_EQ(rs->value(QStringLiteral("EN")).toString(), r.en);
    }
    rs.reset();
    språk.reset();
    // It is read in a program folder its users may not write: a rollback
    // journal's file (header bytes 18 and 19 are 1), not a write-ahead log's,
    // which no reader can open without writing its index beside it.
    {
        QFile f(program + QStringLiteral("/KXLang.sys"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(20).mid(18), QByteArray("\x01\x01", 2));
    }
}

TEST(Exempellayout, AnExistingLayoutIsKeptUnlessReplacingIsAsked)
{
    QTemporaryDir rot;
    const QString program = rot.filePath(QStringLiteral("program"));
    const QString data = rot.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    QFile egen(data + QStringLiteral("/nelvind.txt"));  // any letter case counts
    ASSERT_TRUE(egen.open(QIODevice::WriteOnly));
    egen.write("min egen");
    egen.close();

    QString fel;
    EXPECT_FALSE(LäggUtExempel(program, data, &fel));
    EXPECT_TRUE(fel.contains(QStringLiteral("nelvind.txt"), Qt::CaseInsensitive)) << fel.toStdString();
    EXPECT_EQ(läs(data + QStringLiteral("/nelvind.txt")), QByteArray("min egen"));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/KXKlient.ini")));

    QFile::remove(data + QStringLiteral("/nelvind.txt"));
    ASSERT_TRUE(LäggUtExempel(program, data, &fel)) << fel.toStdString();
    EXPECT_FALSE(LäggUtExempel(program, data, &fel));
    EXPECT_TRUE(LäggUtExempel(program, data, &fel, /*skrivÖver=*/true)) << fel.toStdString();
    EXPECT_EQ(läs(data + QStringLiteral("/NELVIND.TXT")).size(), 7 * NelvindPost::Längd);
}

TEST(Exempellayout, APathThatDoesNotFitItsFieldIsRefused)
{
    QTemporaryDir rot;
    // The folder name alone is 60 bytes, over the 50 of the value field, so the path is too long
    // wherever the temporary folder lies.
    const QString data = rot.filePath(QString(60, u'd'));
    QString fel;
    EXPECT_FALSE(LäggUtExempel(rot.filePath(QStringLiteral("program")), data, &fel));
    EXPECT_FALSE(fel.isEmpty());
}

TEST(Spraktexter, SourceLinesAreReadAsKeySwedishEnglish)
{
    // Five lines give three rows: the comment and the blank line are skipped. The first row ends
    // in CR LF and its English text must come out without the CR. The last has a key and two empty
    // texts, which is allowed as long as both tabs are there.
    const QVector<Språkrad> rader = TolkaSpråktexter(
        "# kommentar\n\nRES_1\tJa\tYes\r\nSP_FRM_PrisMain_\xC3\x96ppna\t\xC3\x96ppna\tOpen\nTOM\t\t\n");
    ASSERT_EQ(rader.size(), 3);
    EXPECT_EQ(rader[0].nyckel, QStringLiteral("RES_1"));
    EXPECT_EQ(rader[0].en, QStringLiteral("Yes"));
    EXPECT_EQ(rader[1].nyckel, QStringLiteral("SP_FRM_PrisMain_Öppna"));
    EXPECT_EQ(rader[1].se, QStringLiteral("Öppna"));
    EXPECT_TRUE(rader[2].se.isEmpty());

    const QVector<QByteArray> felaktiga = {
        "RES_1\tJa\n",                       // two fields
        "RES_1\tJa\tYes\tMer\n",             // four fields
        "\tJa\tYes\n",                       // no key
        " RES_1\tJa\tYes\n",                 // blank around the key
        "RES_1\tJa\tYes\nRES_1\tNej\tNo\n",  // the key twice
    };
    // Each input breaks one rule, and one bad line is enough to make the whole parse throw.
    for (const QByteArray& tsv : felaktiga) EXPECT_THROW(TolkaSpråktexter(tsv), std::runtime_error) << tsv.constData();

    // The built-in source itself is well formed and holds the main window's texts.
    QStringList nycklar;
    for (const Språkrad& r : Språktexter()) nycklar << r.nyckel;
    for (const char* n : {"SP_FRM_PrisMain", "SP_FRM_PrisMain_String001", "SP_FRM_PrisMain_String029", "RES_3001"}) {
        EXPECT_TRUE(nycklar.contains(QString::fromUtf8(n))) << n;
    }
}

TEST(Exempellayout, AConnectionKXSQLSvrCannotHoldStopsTheLayoutBeforeAnyFileIsWritten)
{
    const bool fannsFörut = qEnvironmentVariableIsSet("KOBRAX_SQL_ODBC");
    const QByteArray förut = qgetenv("KOBRAX_SQL_ODBC");
    const QString lösen = QStringLiteral("Hemligt1");
    const QString bas = QStringLiteral("Driver={PostgreSQL Unicode};Server=db;Database=x;Uid=u;Pwd=") + lösen + u';';
    QString orsak;
    EXPECT_TRUE(ServeranslutningRyms(bas + QString(100 - bas.size(), u'x'), &orsak));
    const QString förLång = bas + QString(101 - bas.size(), u'x');
    EXPECT_FALSE(ServeranslutningRyms(förLång, &orsak));
    EXPECT_TRUE(orsak.contains(QStringLiteral("101"))) << orsak.toStdString();
    EXPECT_FALSE(orsak.contains(lösen)) << orsak.toStdString();

    qputenv("KOBRAX_SQL_ODBC", förLång.toUtf8());
    QTemporaryDir rot;
    const QString program = rot.filePath(QStringLiteral("program"));
    const QString data = rot.filePath(QStringLiteral("data"));
    orsak.clear();
    const bool lagd = LäggUtExempel(program, data, &orsak);
    if (fannsFörut) qputenv("KOBRAX_SQL_ODBC", förut);
    else qunsetenv("KOBRAX_SQL_ODBC");
    EXPECT_FALSE(lagd);
    EXPECT_TRUE(orsak.contains(QStringLiteral("KOBRAX_SQL_ODBC"))) << orsak.toStdString();
    EXPECT_FALSE(orsak.contains(lösen)) << orsak.toStdString();
    // Nothing half laid out that a later run would take for a sample.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/KXKlient.ini")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/KOBRAX.INI")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/FTG001.mdb")));
}
