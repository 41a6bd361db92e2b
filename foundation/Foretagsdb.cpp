#include "foundation/Foretagsdb.h"

#include "foundation/Globala.h"
#include "foundation/MLosen.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "foundation/mSQLServer.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"
#include "platform/db/Databas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <optional>

namespace {

const QString kCacheFil = QStringLiteral("KOBRAX.FTG");
const QString kLösenFil = QStringLiteral("KXDefLog.bin");
const QString kCRLF = QStringLiteral("\r\n");

// The local file of a company database name: a bare name in the current
// folder (the data folder, made current by HämtaDbLösenord), found without
// regard to case; a name with a folder part through the drive table.
QString företagsfil(const QString& namn)
{
    if (namn.contains(u'/') || namn.contains(u'\\') || namn.contains(u':')) return LokalSökväg(namn);
    return FilISökväg(namn);
}

// An Access company file on the SQLite engine. The password that the
// business system keeps for the file is looked up (which also makes the data
// folder current) and handed over as the engine's connect string would carry
// it; SQLite files have no password, so it goes no further.
std::unique_ptr<db::Databas> öppnaAccessfil(const QString& namn, bool skrivskyddad)
{
    const QString lösen = HämtaDbLösenord(namn);
    const QString anslutning = QStringLiteral("MS Access;PWD=") + lösen;
    Q_UNUSED(anslutning);
    const QString fil = företagsfil(namn);
    if (fil.isEmpty()) throw db::Fel(db::felFilSaknas, QStringLiteral("Filen %1 hittades inte.").arg(namn));
    return db::öppnaSQLite(fil, skrivskyddad, false);
}

void visaÖppningsfel(const QString& namn, int32_t nummer, const QString& text)
{
    const QString t3300 = ResText(3300);
    Meddelanderuta(t3300 + u' ' + namn + u'.' + kCRLF + kCRLF + QString::number(nummer) + kCRLF + text,
                   mbOK | mbUtrop, t3300);
}

QString programrubrik()
{
    const QString r = QGuiApplication::applicationDisplayName();
    return r.isEmpty() ? QCoreApplication::applicationName() : r;
}

// The company name of the cache record whose file name is `nyckel`.
std::optional<QString> namnICache(Postfil* cache, const QString& nyckel)
{
    if (!cache) return std::nullopt;
    try {
        const int antal = cache->antal();
        for (int nr = 1; nr <= antal; ++nr) {
            cache->läs(nr, AktFöretagsCachePost);
            if (TrimBlanka(AktFöretagsCachePost.fält(FöretagsCachePost::DbFil)).toUpper() == nyckel) {
                return TrimBlanka(AktFöretagsCachePost.fält(FöretagsCachePost::Företagsnamn));
            }
        }
    } catch (const Filfel&) {
        // an unreadable cache only costs the lookup
    }
    return std::nullopt;
}

// Lists an opened company database by the company name of its settings table
// and caches that name. A database without the table is left out. SQLite
// finds a damaged page only when it reads it, not when it opens the file:
// damage met here is thrown on, as the open error it would have been, so that
// the list offers the repair instead of leaving the company out unexplained.
void läsFörRad(db::Databas& databas, const QString& fil, Listruta& lista, Postfil* cache)
{
    QString namn;
    try {
        std::unique_ptr<db::Recordset> rs = databas.openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset,
                                                                  db::dbReadOnly);
        try {
            if (!rs->eof()) namn = VärdeTillStr(rs->value(QStringLiteral("Företagsnamn")));
        } catch (const db::Fel& fel) {
            // no record or no such field: listed with an empty name
            if (fel.nummer() == db::felOkäntFormat) throw;
        }
    } catch (const db::Fel& fel) {
        if (fel.nummer() == db::felOkäntFormat) throw;
        return;
    }
    namn = TrimBlanka(namn);
    lista.addItem(namn + u'\t' + fil);
    if (!cache) return;
    try {
        AktFöretagsCachePost.sättFält(FöretagsCachePost::DbFil, fil);
        AktFöretagsCachePost.sättFält(FöretagsCachePost::Företagsnamn, namn);
        cache->skriv(cache->antal() + 1, AktFöretagsCachePost);
    } catch (const Filfel&) {
        // not cached: the database is read again next time
    }
}

// The open of a company file for the list failed: tell the user, and for a
// file the engine does not recognise offer the repair.
void hanteraÖppningsfel(const db::Fel& fel, const QString& fil, const QString& t3300, Listruta& lista, Postfil* cache)
{
    SättMuspekare(PekareStandard);
    switch (fel.nummer()) {
    case 3000:
        Meddelanderuta(t3300 + QStringLiteral(". ") + fil + HämtaModulText(15), mbOK | mbUtrop, t3300);
        return;
    case db::felOkäntFormat: {
        const int16_t svar = Meddelanderuta(t3300 + u' ' + fil + u'.' + HämtaModulTextMedVar(16, fil),
                                            mbJaNej | mbFråga, t3300);
        if (svar != svarJa) return;
        SättMuspekare(PekareTimglas);
        try {
            db::repareraSQLite(företagsfil(fil));
        } catch (const db::Fel&) {
            SättMuspekare(PekareStandard);
            Meddelanderuta(HämtaModulText(18), mbOK | mbUtrop, programrubrik());
            return;
        }
        try {
            std::unique_ptr<db::Databas> databas = öppnaAccessfil(fil, true);
            läsFörRad(*databas, fil, lista, cache);
        } catch (const db::Fel&) {
            // still not readable: left out
        }
        return;
    }
    default:
        Meddelanderuta(t3300 + u' ' + fil + u'.' + kCRLF + fel.text(), mbOK | mbUtrop, t3300);
        return;
    }
}

}  // namespace

bool ÖppnaFöretagsDb(const QString& namn)
{
    SQLServerLäge = false;

    if (namn.toUpper().startsWith(QStringLiteral("SQL;"))) {
        // A server company is opened on its server or not at all: the name
        // is no file name, and looking for a file of that name could only
        // find the wrong database. The message gives the server's own error.
        int32_t nummer = db::felFilSaknas;
        QString text = QStringLiteral("%1 finns inte i KXSQLSvr.ini.").arg(namn);
        if (LäsSQLServerIni(namn) && ÖppnaSQLServerDB(&nummer, &text)) {
            SQLServerLäge = true;
            return true;
        }
        FöretagsDb.reset();
        SQLServerLäge = false;
        SättMuspekare(PekareStandard);
        visaÖppningsfel(namn, nummer, text);
        return false;
    }

    // The earlier database is released whatever the outcome.
    FöretagsDb.reset();
    try {
        FöretagsDb = öppnaAccessfil(namn, false);
    } catch (const db::Fel& fel) {
        FöretagsDb.reset();
        SättMuspekare(PekareStandard);
        visaÖppningsfel(namn, fel.nummer(), fel.text());
        return false;
    }
    return true;
}

void FyllFöretagsLista(Listruta& lista)
{
    SättMuspekare(PekareTimglas);
    const QString t3300 = ResText(3300);
    lista.setTabStops({208});

    if (!GörAktuell(DataKatalog)) return;
    std::optional<Postfil> cache;
    try {
        cache.emplace(kCacheFil, FöretagsCachePost::Längd);
    } catch (const Filfel&) {
        // no cache: every database is read for its name
    }
    Postfil* cacheFil = cache ? &*cache : nullptr;

    const QStringList filer = QDir(QDir::currentPath())
                                  .entryList({QStringLiteral("FTG*.mdb")}, QDir::Files | QDir::Hidden,
                                             QDir::Name | QDir::IgnoreCase);
    for (const QString& post : filer) {
        const QString fil = post.toUpper();
        if (const std::optional<QString> namn = namnICache(cacheFil, TrimBlanka(fil.left(20)))) {
            lista.addItem(*namn + u'\t' + fil);
            continue;
        }
        try {
            std::unique_ptr<db::Databas> databas = öppnaAccessfil(fil, true);
            läsFörRad(*databas, fil, lista, cacheFil);
        } catch (const db::Fel& fel) {
            hanteraÖppningsfel(fel, fil, t3300, lista, cacheFil);
        }
    }
}

QString HämtaDbLösenord(const QString& namn)
{
    GörAktuell(DataKatalog);
    if (!FilFinns(kLösenFil)) return QString();
    const QString nyckel = TrimBlanka(namn.left(20)).toUpper();
    try {
        Postfil fil(kLösenFil, DbLösenPost::Längd);
        const int antal = fil.antal();
        for (int nr = 1; nr <= antal; ++nr) {
            fil.läs(nr, AktDbLösenPost);
            // Each field is unscrambled whole, as it is stored: the position of
            // a character in the field is part of the rule.
            if (TrimBlanka(AvkodaText(AktDbLösenPost.råFält(DbLösenPost::DbFil))).toUpper() == nyckel) {
                return TrimBlanka(AvkodaText(AktDbLösenPost.råFält(DbLösenPost::Lösen)));
            }
        }
    } catch (const Filfel&) {
        // an unreadable password file counts as a missing one
    }
    return QString();
}

bool FilFinns(const QString& sökväg)
{
    const QString lokal = företagsfil(sökväg);
    if (lokal.isEmpty() || !QFileInfo(lokal).isFile()) return false;
    QFile f(lokal);
    return f.open(QIODevice::ReadOnly);
}

bool ÄrSQLSökväg(const QString& namn) { return namn.left(4) == QStringLiteral("SQL;"); }
