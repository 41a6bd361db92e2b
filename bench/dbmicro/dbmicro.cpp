// Operations per second of the database layer's SQLite path, the way the
// importers drive it: table-type recordsets on the company schema's Produkt
// (about 150 columns) and Levprislista, a transaction committed every 25
// rows. Usage: nelvind-dbmicro [rows] (default 200000).

#include "kobrax/lib/Schema.h"
#include "platform/db/Databas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace db;

namespace {

// The commit cost is part of each measured figure, so rates taken with different values here can't
// be compared. At 25, the default 200000 rows make 8000 full transactions.
constexpr int perTransaktion = 25;

// Pads to eight digits, so 42 becomes "P00000042". The padding makes text order equal number
// order, which the key-order pass of phase 5 relies on.
QString produktnr(int i) { return QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')); }

void rapport(const char* namn, int antal, qint64 ns)
{
    // `ns` must be above zero, since the rate divides by the seconds derived from it.
    const double s = double(ns) / 1e9;
    std::printf("%-52s %9d rows %8.3f s %10.0f rows/s\n", namn, antal, s, antal / s);
    // Shows a phase's line as soon as it ends, even when the output goes to a pipe or file.
    std::fflush(stdout);
}

// Runs `steg(i)` for i in [0, antal) in transactions of perTransaktion rows.
template <typename F>
qint64 iTransaktioner(Databas& d, int antal, F steg)
{
    // The clock runs from before the first begin until after the last commit, so the figure covers
    // the transactions as well as the steps.
    QElapsedTimer t;
    t.start();
    d.beginTrans();
    for (int i = 0; i < antal; ++i) {
        steg(i);
        // A new transaction opens right after each commit, so one is open whenever `steg` runs.
        // With 60 rows the commits come after rows 25 and 50, and the one below the loop takes the
        // last 10. When the count divides evenly, that last transaction is empty.
        if ((i + 1) % perTransaktion == 0) {
            d.commitTrans();
            d.beginTrans();
        }
    }
    d.commitTrans();
    return t.nsecsElapsed();
}

}  // namespace

// The phases share one connection and one file, and their order matters: phase 1 fills Produkt for
// phases 2 and 5, and phase 3 fills Levprislista for phases 4 and 5. Phase 6 adds its own keys
// beside those rows.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that isn't a number gives 0 from atoi and is raised to 1, which keeps the `% antal`
    // below from dividing by zero.
    const int antal = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    // Declared before the database, so the folder is removed only after the connection variable is
    // gone.
    QTemporaryDir mapp;
    const QString fil = mapp.filePath(QStringLiteral("bench.db"));
    {
        // The creating connection lives only in this block; the phases work through the one opened
        // after it.
        auto d = skapaSQLite(fil);
        QVector<TabellDef> tabeller;
        for (const TabellDef& t : KobraxSchema())
            if (t.namn == QLatin1String("Produkt") || t.namn == QLatin1String("Levprislista"))
                tabeller << t;
        skapaTabeller(*d, tabeller);
    }
    auto d = öppnaSQLite(fil);
    // Read once, so that fetching the time isn't part of the timed loops.
    const QDateTime nu = QDateTime::currentDateTime();

    // 1. addNew 10 columns + update (fills Produkt).
    {
        // The recordset is opened and its index chosen before the clock starts; building the
        // strings in the step is timed.
        auto rs = d->openRecordset(QStringLiteral("Produkt"), dbOpenTable);
        rs->setIndex(QStringLiteral("Nummer"));
        const qint64 ns = iTransaktioner(*d, antal, [&](int i) {
            rs->addNew();
            rs->setValue(QStringLiteral("Nummer"), produktnr(i));
            rs->setValue(QStringLiteral("Söknamn"), QStringLiteral("SÖK%1").arg(i));
            rs->setValue(QStringLiteral("Leverantör"), QStringLiteral("ELEV"));
            rs->setValue(QStringLiteral("Levartikelnr"), QString::number(i));
            rs->setValue(QStringLiteral("Grupp"), QStringLiteral("G1"));
            rs->setValue(QStringLiteral("Benämning"), QStringLiteral("Kabel nummer %1").arg(i));
            rs->setValue(QStringLiteral("Inpris"), 10.5 + i % 100);
            rs->setValue(QStringLiteral("Antal1"), 1);
            rs->setValue(QStringLiteral("Lagerklass"), 9);
            rs->setValue(QStringLiteral("Prisändrdat"), nu);
            rs->update();
        });
        rapport("Produkt addNew 10 columns + update", antal, ns);
    }
    // 2. seek Produkt by Nummer (a hit, random order) + edit 5 columns + update.
    {
        auto rs = d->openRecordset(QStringLiteral("Produkt"), dbOpenTable);
        rs->setIndex(QStringLiteral("Nummer"));
        // Phase 1 has stored the numbers 0 to antal - 1, so a miss means the figure covers less
        // work than its label says, and the count is printed.
        int missar = 0;
        const qint64 ns = iTransaktioner(*d, antal, [&](int i) {
            // Jumps through the keys instead of walking them. With 200000 rows, steps 25 and 26
            // look up 197975 and 5894; 7919 shares no factor with 200000, so each product comes up
            // exactly once.
            rs->seek(QStringLiteral("="), {produktnr((i * 7919) % antal)});
            if (rs->noMatch()) {
                ++missar;
                // Leaves only this step: the row still counts towards the transaction and the
                // reported total.
                return;
            }
            rs->edit();
            rs->setValue(QStringLiteral("Inpris"), 20.25 + i % 50);
            rs->setValue(QStringLiteral("Utpris1"), 30.5);
            rs->setValue(QStringLiteral("Benämning"), QStringLiteral("Ändrad %1").arg(i));
            rs->setValue(QStringLiteral("Prisändrdat"), nu);
            rs->setValue(QStringLiteral("Grupp"), QStringLiteral("G2"));
            rs->update();
        });
        rapport("Produkt seek Nummer (random) + edit 5 + update", antal, ns);
        if (missar)
            std::printf("  (%d misses!)\n", missar);
    }
    // 3. Levprislista: seek (Produktnr, Leverantör) missing -> addNew + update.
    {
        auto rs = d->openRecordset(QStringLiteral("Levprislista"), dbOpenTable);
        rs->setIndex(QStringLiteral("Produktnr"));
        const qint64 ns = iTransaktioner(*d, antal, [&](int i) {
            // The table starts empty and the product numbers differ, so the seek misses and the
            // step takes the addNew branch.
            rs->seek(QStringLiteral("="), {produktnr(i), QStringLiteral("ELEV")});
            if (rs->noMatch())
                rs->addNew();
            else
                rs->edit();
            // Both key fields are set because a row from addNew has to carry them for the seeks of
            // phases 4 and 5.
            rs->setValue(QStringLiteral("Produktnr"), produktnr(i));
            rs->setValue(QStringLiteral("Leverantör"), QStringLiteral("ELEV"));
            rs->setValue(QStringLiteral("Inpris"), 9.75);
            rs->setValue(QStringLiteral("Datum"), nu);
            rs->update();
        });
        rapport("Levprislista seek 2 fields (miss) + addNew + update", antal, ns);
    }
    // 4. Levprislista: seek (Produktnr, Leverantör) hit + edit + update.
    {
        auto rs = d->openRecordset(QStringLiteral("Levprislista"), dbOpenTable);
        rs->setIndex(QStringLiteral("Produktnr"));
        const qint64 ns = iTransaktioner(*d, antal, [&](int i) {
            // The rows were stored with "ELEV"; the lower-case spelling makes the hit depend on a
            // lookup that ignores case.
            rs->seek(QStringLiteral("="), {produktnr((i * 7919) % antal), QStringLiteral("elev")});
            if (rs->noMatch())
                return;
            rs->edit();
            rs->setValue(QStringLiteral("Inpris"), 8.5 + i % 10);
            rs->setValue(QStringLiteral("Rabatt"), 12.0);
            rs->update();
        });
        rapport("Levprislista seek 2 fields (hit, random) + edit", antal, ns);
    }
    // 5. The EIO line shape: seek Produkt + read + edit + update, seek
    // Levprislista + edit + update; in random order, then in key order (a
    // price file sorted by product number).
    for (const bool iOrdning : {false, true}) {
        // Both recordsets belong to the same connection, so the two updates of a line fall in the
        // same transaction.
        auto p = d->openRecordset(QStringLiteral("Produkt"), dbOpenTable);
        p->setIndex(QStringLiteral("Nummer"));
        auto l = d->openRecordset(QStringLiteral("Levprislista"), dbOpenTable);
        l->setIndex(QStringLiteral("Produktnr"));
        const qint64 ns = iTransaktioner(*d, antal, [&](int i) {
            const QString nr = produktnr(iOrdning ? i : (i * 104729) % antal);
            p->seek(QStringLiteral("="), {nr});
            if (p->noMatch())
                return;
            // Read before the edit, because both tables are priced from the old value: 20.25
            // becomes 21.25 in each, and Utpris1 becomes 20.25 * 1.25 = 25.3125.
            const double inpris = p->value(QStringLiteral("Inpris")).toDouble();
            p->edit();
            p->setValue(QStringLiteral("Inpris"), inpris + 1);
            p->setValue(QStringLiteral("Utpris1"), inpris * 1.25);
            p->setValue(QStringLiteral("Prisändrdat"), nu);
            p->update();
            l->seek(QStringLiteral("="), {nr, QStringLiteral("ELEV")});
            if (l->noMatch())
                return;
            l->edit();
            l->setValue(QStringLiteral("Inpris"), inpris + 1);
            l->setValue(QStringLiteral("Datum"), nu);
            l->update();
        });
        rapport(iOrdning ? "EIO line, key order: Produkt + Levprislista" : "EIO line, random order: Produkt + Levprislista",
                antal, ns);
    }
    // 6. Keys with many case-bearing non-ASCII letters: 2,000 new products
    // keyed like "ÅÄÖÅÄÖÅ-00001" (more spellings than a seek lists one by
    // one) looked up and added among the rows above, beside the same with
    // ASCII keys, the floor of the same run.
    for (const bool svenska : {false, true}) {
        auto rs = d->openRecordset(QStringLiteral("Produkt"), dbOpenTable);
        rs->setIndex(QStringLiteral("Nummer"));
        // Seven letters with two cases each allow 2^7 = 128 spellings. The stems differ, so the
        // second pass doesn't find the first one's keys.
        const QString stam = svenska ? QStringLiteral("ÅÄÖÅÄÖÅ") : QStringLiteral("AAOAAOA");
        const int n = std::min(antal, 2000);
        const qint64 ns = iTransaktioner(*d, n, [&](int i) {
            const QString nr = stam + QStringLiteral("-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            rs->seek(QStringLiteral("="), {nr});
            if (!rs->noMatch())
                return;
            rs->addNew();
            rs->setValue(QStringLiteral("Nummer"), nr);
            rs->update();
        });
        // Reports `n`, which is at most 2000, not `antal`; otherwise the rate would be too high.
        rapport(svenska ? "Produkt seek (miss) + addNew, 7 Swedish letters" : "Produkt seek (miss) + addNew, ASCII (floor)",
                n, ns);
    }
    // The recordsets ended with their blocks, so none is open here, and the file is closed before
    // its folder is removed.
    d->close();
    return 0;
}
