/*
 * Builds fixed-length records in a Postbuffert, appends them in row order to one byte array and
 * writes that as the whole file. Every text goes through sätt, and skrivFil runs only when all
 * rows are in memory, so a value that is too long throws before the file is touched. SkrivKXDefLog
 * also encodes its fields with KodaText, while the other two writers lay plain fields on a blank
 * record. SkrivExempelSystemfiler feeds the sample company to the writers.
 */
#include "kobrax/lib/Systemfiler.h"

#include "foundation/Foretagsdb.h"
#include "foundation/MLosen.h"
#include "foundation/mSQLServer.h"
#include "kobrax/lib/Exempelforetag.h"
#include "platform/Teckentabell.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

[[noreturn]] void fel(const QString& text) { throw std::runtime_error(text.toStdString()); }

// The value must fit its field whole: the business system's files are read
// back field by field, and a cut key or connect string names something else.
void sätt(Postbuffert& b, PostFält f, const QString& värde, const QString& fil)
{
    // Measured on the converted text, since that is what the field holds; a value that fills the
    // field exactly passes.
    if (TillAnsi(värde).size() > f.bredd) {
        fel(QStringLiteral("%1: \"%2\" är längre än fältets %3 tecken").arg(fil, värde).arg(f.bredd));
    }
    b.sättFält(f, värde);
}

void skrivFil(const QString& fil, const QByteArray& innehåll)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves the earlier file whole.
    QSaveFile f(fil);
    if (!f.open(QIODevice::WriteOnly) || f.write(innehåll) != innehåll.size() || !f.commit()) {
        fel(QStringLiteral("%1 kan inte skrivas: %2").arg(fil, f.errorString()));
    }
}

}  // namespace

void SkrivKXDefLog(const QString& fil, const QVector<DbLösenRad>& rader)
{
    QByteArray ut;
    Postbuffert b(DbLösenPost::Längd);
    for (const DbLösenRad& r : rader) {
        // The plain text is padded to the field's width first and the whole
        // field scrambled, as the program decodes it.
        Postbuffert klar(DbLösenPost::Längd);
        sätt(klar, DbLösenPost::DbFil, r.dbFil, fil);
        sätt(klar, DbLösenPost::Lösen, r.lösen, fil);
        b.sättFält(DbLösenPost::DbFil, KodaText(klar.råFält(DbLösenPost::DbFil)));
        b.sättFält(DbLösenPost::Lösen, KodaText(klar.råFält(DbLösenPost::Lösen)));
        ut.append(b.bytes());
    }
    skrivFil(fil, ut);
}

void SkrivKXSQLSvr(const QString& fil, const QVector<SQLServerRad>& rader)
{
    QByteArray ut;
    for (const SQLServerRad& r : rader) {
        Postbuffert b(SQLServerPost::Längd);
        // Blanks must go in before the fields, as filling afterwards would wipe them; bytes that
        // no field covers stay blank.
        b.bytes().fill(' ');
        sätt(b, SQLServerPost::Nyckel, r.nyckel, fil);
        sätt(b, SQLServerPost::Namn, r.namn, fil);
        sätt(b, SQLServerPost::Anslutning, r.anslutning, fil);
        ut.append(b.bytes());
    }
    skrivFil(fil, ut);
}

void SkrivKOBRAXFTG(const QString& fil, const QVector<FöretagsCacheRad>& rader)
{
    QByteArray ut;
    for (const FöretagsCacheRad& r : rader) {
        Postbuffert b(FöretagsCachePost::Längd);
        b.bytes().fill(' ');
        sätt(b, FöretagsCachePost::DbFil, r.dbFil.toUpper(), fil);
        sätt(b, FöretagsCachePost::Företagsnamn, r.företagsnamn, fil);
        ut.append(b.bytes());
    }
    skrivFil(fil, ut);
}

void SkrivExempelSystemfiler(const QString& datamapp, const QString& sqlAnslutning)
{
    const QDir mapp(datamapp);
    // Upper-cased here because SkrivKXDefLog stores the name as given, whereas SkrivKOBRAXFTG does
    // it itself.
    SkrivKXDefLog(mapp.filePath(QStringLiteral("KXDefLog.bin")),
                  {{Exempelföretag::DbFil.toUpper(), Exempelföretag::Lösen}});
    if (!sqlAnslutning.isEmpty()) {
        SkrivKXSQLSvr(mapp.filePath(QStringLiteral("KXSQLSvr.ini")),
                      {{Exempelföretag::SQLNyckel, Exempelföretag::SQLNamn, sqlAnslutning}});
    }
    SkrivKOBRAXFTG(mapp.filePath(QStringLiteral("KOBRAX.FTG")),
                   {{Exempelföretag::DbFil, Exempelföretag::Företagsnamn}});
}
