#include "foundation/mSQLServer.h"

#include "foundation/Dbatkomst.h"
#include "foundation/Foretagsdb.h"
#include "foundation/Globala.h"
#include "foundation/Vanta.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/db/Databas.h"

#include <optional>

namespace {

const QString kListfil = QStringLiteral("KXSQLSvr.ini");

constexpr int kOmförsök = 3;
constexpr double kVäntanMs = 1000;

}  // namespace

void FyllSQLServerLista(Listruta& lista)
{
    if (!GörAktuell(DataKatalog) || !FilFinns(kListfil)) return;
    try {
        Postfil fil(kListfil, SQLServerPost::Längd);
        const int antal = fil.antal();
        for (int nr = 1; nr <= antal; ++nr) {
            fil.läs(nr, AktSQLServerPost);
            lista.addItem(AktSQLServerPost.fält(SQLServerPost::Namn) + u'\t' +
                          AktSQLServerPost.fält(SQLServerPost::Nyckel));
        }
    } catch (const Filfel&) {
        // the rows that could not be read are missing
    }
}

bool LäsSQLServerIni(const QString& namn)
{
    if (!GörAktuell(DataKatalog)) return false;
    const QString nyckel = namn.left(50);
    try {
        Postfil fil(kListfil, SQLServerPost::Längd);
        const int antal = fil.antal();
        for (int nr = 1; nr <= antal; ++nr) {
            fil.läs(nr, AktSQLServerPost);
            if (AktSQLServerPost.fält(SQLServerPost::Nyckel).compare(nyckel, Qt::CaseInsensitive) == 0) {
                SQLServerAnslutning = AktSQLServerPost.fält(SQLServerPost::Anslutning);
                return true;
            }
        }
    } catch (const Filfel&) {
        // an unreadable list finds nothing
    }
    return false;
}

bool ÖppnaSQLServerDB(int32_t* felNummer, QString* felText)
{
    // The business system writes the connect strings as its own database
    // engine takes them, some with the engine's "ODBC;" prefix.
    QString anslutning = SQLServerAnslutning;
    if (anslutning.startsWith(QStringLiteral("ODBC;"), Qt::CaseInsensitive)) anslutning = anslutning.mid(5);

    // The test-open goes through the recordset layer, which must already see
    // a server database.
    SQLServerLäge = true;
    // The earlier database is released first: a failed connect must not
    // leave it in place for the test-open to succeed on.
    FöretagsDb.reset();

    // One attempt: connect when there is no connection yet (a server that is
    // starting refuses the connection itself), then test-open the settings
    // table, which proves that the company database can be read.
    std::optional<db::Fel> fel;
    auto försök = [&] {
        fel.reset();
        try {
            if (!FöretagsDb) FöretagsDb = db::öppnaODBC(anslutning);
            std::unique_ptr<db::Recordset> prov =
                ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
        } catch (const db::Fel& f) {
            fel = f;
        }
    };

    försök();
    for (int n = 0; fel && fel->nummer() > 0 && n < kOmförsök; ++n) {
        Vänta(kVäntanMs);
        försök();
    }

    if (felNummer) *felNummer = fel ? fel->nummer() : 0;
    if (felText) *felText = fel ? fel->text() : QString();
    return !fel;
}
