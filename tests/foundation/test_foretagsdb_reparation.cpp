// The company list and a company file whose settings table is damaged: the
// file opens (SQLite reads only its schema then), and the damage is met when
// the company name is read. The list offers the repair for it as for a file
// that does not open at all.
#include "foundation/Foretagsdb.h"
#include "foundation/Globala.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/db/Databas.h"
#include "foretagsfixtur.h"
#include "testutil.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SkadatFöretag : public Företagsmapp {
protected:
    // Overwrites the head of the settings table's root page: the schema stays
    // readable, the table's rows do not.
    void skadaInställningarna(const QString& fil) const
    {
        sqlite3* d = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(mapp.fil(fil)).constData(), &d, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // Everything into the main file first, so that the damage is what is read.
        ASSERT_EQ(sqlite3_exec(d, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(d,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                           "WHERE name = 'Syinställningar'",
                           -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        const qint64 sida = sqlite3_column_int64(s, 0);
        const qint64 storlek = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
        sqlite3_close(d);
        ASSERT_FALSE(QFile::exists(mapp.fil(fil) + QStringLiteral("-wal")));
        QFile f(mapp.fil(fil));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((sida - 1) * storlek));
        f.write(QByteArray(8, '\xff'));
    }
};

TEST_F(SkadatFöretag, SkadaSomMötsNärNamnetLäsesErbjuderReparation)
{
    const struct {
        int16_t svar;
        QStringList listad;
    } fall[] = {
        {svarNej, {QStringLiteral("Norrby AB\tFTG001.MDB")}},
        // The damaged table's rows are lost; the repaired company is listed
        // with the empty name it now has.
        {svarJa, {QStringLiteral("Norrby AB\tFTG001.MDB"), QStringLiteral("\tFTG002.MDB")}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.svar);
        QFile::remove(mapp.fil(QStringLiteral("KOBRAX.FTG")));
        QFile::remove(mapp.fil(QStringLiteral("FTG001.mdb")));
        QFile::remove(mapp.fil(QStringLiteral("FTG002.mdb")));
        skapaFöretag(QStringLiteral("FTG001.mdb"), QStringLiteral("Norrby AB"));
        skapaFöretag(QStringLiteral("FTG002.mdb"), QStringLiteral("Skadat AB"));
        skadaInställningarna(QStringLiteral("FTG002.mdb"));

        Meddelandelogg logg({f.svar});
        Listruta lista;
        FyllFöretagsLista(lista);
        EXPECT_EQ(rader(lista), f.listad);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].stil, mbJaNej | mbFråga);
        EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral(" FTG002.MDB."))) << logg.visade[0].text.toStdString();

        // Listed from the cache from now on only when it was listed now.
        Meddelandelogg igen({svarNej});
        Listruta sedan;
        FyllFöretagsLista(sedan);
        EXPECT_EQ(rader(sedan), f.listad);
        EXPECT_EQ(igen.visade.size(), f.svar == svarJa ? 0 : 1);
    }
}

}  // namespace
