// The same definition-editor session against the sample company as an SQLite
// file and on a PostgreSQL server (NELVIND_PG_ODBC; skipped when unset unless
// CI=true): the grid, the fixed supplier list with its names, and the records
// written are the same.

#include "redigerarfixtur.h"

#include "definitions/Leverantorsrutnat.h"
#include "definitions/Maskregister.h"
#include "definitions/PrisStyr.h"
#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"

#include <QCheckBox>
#include <QLineEdit>
#include <optional>

namespace {

class ServerRedigering : public Redigerarfixtur {
protected:
    void TearDown() override
    {
        Redigerarfixtur::TearDown();
        SQLServerLäge = false;
        pg.reset();
    }

    struct Utfall {
        QStringList rutnät, fastLista;
        QByteArray nelvind, prislev;
    };

    // New definition into `företag`, supplier 2001; then "(EIO)" gets a line
    // NY -> 1003 as the main supplier, and the line ZZ is deleted.
    Utfall session(const QString& företag)
    {
        skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), "", företag}});
        standardLevlista();
        // Both sessions start from the buffers as the program's start leaves
        // them: a field a writer does not set carries what was read last.
        for (Postbuffert* b : {&AktNelvindPost, &AktLevListPost}) {
            b->bytes().fill('\0');
            b->sättRadSlut();
        }
        meddelanden.clear();
        Utfall u;
        {
            DefinitionNr = 0;
            BranschDefinition = false;
            PrisStyr f;
            f.Form_Load();
            f.show();
            for (int i = 0; i < f.FTG_Lista->listCount(); ++i)
                if (f.FTG_Lista->list(i).endsWith(u'\t' + företag)) f.FTG_Lista->setListIndex(i);
            for (int r = 0; r < f.Lev_Lista->antalRader(); ++r)
                u.rutnät << f.Lev_Lista->model()->index(r, 0).data().toString() + u'|' +
                                f.Lev_Lista->model()->index(r, 1).data().toString();
            f.Namn->setText(QStringLiteral("Till servern"));
            f.FilNamn->setText(filer(QStringLiteral("pris.txt")));
            f.Mask_Lista->setListIndex(0);
            EXPECT_TRUE(f.Lev_Lista->sökNummer(QStringLiteral("2001")));
            f.Spara->click();
            EXPECT_TRUE(DialogOK);
        }
        {
            DefinitionNr = 1;
            BranschDefinition = true;
            PrisStyr f;
            f.Form_Load();
            f.show();
            f.F[1]->setText(QStringLiteral("NY"));
            f.F[2]->setText(QStringLiteral("1003"));
            f.HuvudLev->setChecked(true);
            f.SparaLev_Click();
            for (int i = 0; i < f.LevFastLista->listCount(); ++i)
                if (f.LevFastLista->list(i).startsWith(QStringLiteral("ZZ"))) f.LevFastLista->setListIndex(i);
            svar = {6};
            f.TabortLev_Click();
            for (int i = 0; i < f.LevFastLista->listCount(); ++i) u.fastLista << f.LevFastLista->list(i);
            f.FilNamn->setText(filer(QStringLiteral("EIO2.TXT")));
            f.Spara->click();
            EXPECT_TRUE(DialogOK);
        }
        u.nelvind = data.läs(NelvindPost::Fil);
        u.prislev = data.läs(LevListPost::Fil);
        // The company's name is the one difference the records may have.
        u.nelvind.replace(TillAnsi(företag.leftJustified(12, u' ')), QByteArray(12, '#'));
        for (QString& rad : u.fastLista) rad.replace(företag, QStringLiteral("#"));
        return u;
    }
    std::optional<PgTestdatabas> pg;
};

TEST_F(ServerRedigering, SammaPosterSomISQLite)
{
    KRÄV_PG();
    GörAktuell(DataKatalog);
    Maskdata m;
    m.namn = QStringLiteral("Servermask");
    m.filstruktur = u'T';
    SparaMask(0, m, {});

    const Utfall sqlite = session(QStringLiteral("FTG001.MDB"));
    ASSERT_EQ(meddelanden.size(), 1);   // the delete question
    EXPECT_EQ(meddelanden[0].text, FormSträngVar1(PrisStyr(), 50, QStringLiteral("ZZ")));
    ASSERT_EQ(sqlite.rutnät.size(), 5);
    ASSERT_EQ(sqlite.fastLista.size(), 3);
    EXPECT_TRUE(sqlite.fastLista.contains(QStringLiteral("NY\t-->\t1003\tH\tBYGGMAT")));

    pg.emplace(QStringLiteral("h11redig"));
    {
        auto d = pg->öppna();
        db::skapaTabeller(*d, KobraxSchema());
        FyllExempelföretag(*d);
    }
    SkrivKXSQLSvr(data.fil(QStringLiteral("KXSQLSvr.ini")),
                  {{QStringLiteral("SQL;PGREDIG"), QStringLiteral("Servern"), pg->anslutning()}});
    const Utfall server = session(QStringLiteral("SQL;PGREDIG"));
    ASSERT_EQ(meddelanden.size(), 1) << meddelanden.last().text.toStdString();
    EXPECT_TRUE(SQLServerLäge);
    EXPECT_EQ(server.rutnät, sqlite.rutnät);
    EXPECT_EQ(server.fastLista, sqlite.fastLista);
    EXPECT_EQ(server.prislev, sqlite.prislev);
    EXPECT_EQ(server.nelvind, sqlite.nelvind);
    EXPECT_FALSE(FöretagsDb);
}

}  // namespace
