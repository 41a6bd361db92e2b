// A whole program run against a server company ends cleanly: the benchmark
// driver (the program started offscreen, a definition run through the main
// window) imports the sample EIO file into a PostgreSQL company, prints its
// result line and exits 0. The company database is closed while the
// application object and Qt's SQL connections still exist.
#include "testutil.h"

#include "definitions/NelvindPost.h"
#include "kobrax/lib/Layout.h"
#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Systemfiler.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

int antal(db::Databas& d)
{
    auto rs = d.openRecordset(QStringLiteral("SELECT COUNT(*) FROM Levprislista"), db::dbOpenSnapshot);
    return rs->value(0).toInt();
}

TEST(Programslut, ServerkörningSlutarMedNoll)
{
    KRÄV_PG();
    QTemporaryDir program, data;
    int före = 0;
    QString fel;
    ASSERT_TRUE(LäggUtExempel(program.path(), data.path(), &fel)) << fel.toStdString();
    PgTestdatabas pg(QStringLiteral("h15slut"));
    {
        auto d = pg.öppna();
        db::skapaTabeller(*d, KobraxSchema());
        FyllExempelföretag(*d);
        före = antal(*d);
        d->close();
    }
    SkrivKXSQLSvr(data.filePath(QStringLiteral("KXSQLSvr.ini")),
                  {{QStringLiteral("SQL;PGSLUT"), QStringLiteral("Servern"), pg.anslutning()}});
    // The sample's (EIO) definition, pointed at the server company.
    QFile nelvind(data.filePath(NelvindPost::Fil));
    ASSERT_TRUE(nelvind.open(QIODevice::ReadWrite));
    Postbuffert post(NelvindPost::Längd);
    post.bytes() = nelvind.read(NelvindPost::Längd);
    ASSERT_EQ(post.fält(NelvindPost::DefNamn).trimmed(), QStringLiteral("(EIO)"));
    SättFöretagsDbNamn(post, QStringLiteral("SQL;PGSLUT"));
    nelvind.seek(0);
    nelvind.write(post.bytes());
    nelvind.close();

    QProcess körning;
    körning.setProcessChannelMode(QProcess::SeparateChannels);
    körning.start(QStringLiteral(NELVIND_BENCH), {program.path(), QStringLiteral("(EIO)")});
    ASSERT_TRUE(körning.waitForFinished(120000));
    const QString ut = QString::fromUtf8(körning.readAllStandardOutput());
    const QString fe = QString::fromUtf8(körning.readAllStandardError());
    EXPECT_EQ(körning.exitStatus(), QProcess::NormalExit) << fe.toStdString();
    EXPECT_EQ(körning.exitCode(), 0) << fe.toStdString();
    EXPECT_TRUE(ut.contains(QStringLiteral("lines="))) << ut.toStdString();
    // The rows are there on the server.
    auto d = pg.öppna();
    EXPECT_GT(antal(*d), före);
    d->close();
}

}  // namespace
