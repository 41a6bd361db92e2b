// The database work of an EIO import, written directly on SQLite's C API with
// prepared statements and nothing in between: per price line a keyed lookup
// of the product (for the first line of a product) and of the supplier's
// price row, then an UPDATE of the columns an import writes or an INSERT, and
// a commit every N supplier-price rows. It measures how fast SQLite itself
// does what an import asks of it on the company schema, so that the import's
// figures have a floor to be read against.
//
// Usage: nelvind-sqlite-floor COMPANY_FILE EIO_FILE [ROWS_PER_COMMIT]
// (default 25; 0 = one transaction). COMPANY_FILE is written: pass a copy.

#include "import/EIORSKRad.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

struct Sats {
    sqlite3_stmt* s = nullptr;
    ~Sats() { sqlite3_finalize(s); }
};

[[noreturn]] void fel(sqlite3* db, const char* var)
{
    std::fprintf(stderr, "%s: %s\n", var, sqlite3_errmsg(db));
    std::exit(1);
}

void förbered(sqlite3* db, const char* sql, Sats& s)
{
    if (sqlite3_prepare_v2(db, sql, -1, &s.s, nullptr) != SQLITE_OK) fel(db, sql);
}

void kör(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fel(db, sql);
}

void text(sqlite3_stmt* s, int i, const QByteArray& t) { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); }

// Steps a statement that returns at most one row: the first column as an ID,
// or -1 when there is no row.
sqlite3_int64 sökId(sqlite3* db, sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    sqlite3_int64 id = -1;
    if (rc == SQLITE_ROW)
        id = sqlite3_column_int64(s, 0);
    else if (rc != SQLITE_DONE)
        fel(db, "lookup");
    sqlite3_reset(s);
    return id;
}

void steg(sqlite3* db, sqlite3_stmt* s)
{
    if (sqlite3_step(s) != SQLITE_DONE) fel(db, "write");
    sqlite3_reset(s);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: nelvind-sqlite-floor COMPANY_FILE EIO_FILE [ROWS_PER_COMMIT]\n");
        return 2;
    }
    const int perCommit = argc > 3 ? std::atoi(argv[3]) : 25;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fel(db, argv[1]);
    // The settings the program's own connections use.
    kör(db, "PRAGMA journal_mode=WAL");
    kör(db, "PRAGMA synchronous=NORMAL");
    kör(db, "PRAGMA cache_size=-65536");
    {
        Sats sökP, ändraP, nyP, sökL, ändraL, nyL;
        // A lookup reads the whole row, as a recordset's seek does.
        förbered(db, "SELECT * FROM Produkt WHERE Nummer = ?", sökP);
        förbered(db, "UPDATE Produkt SET Benämning=?, Leverantör=?, Levartikelnr=?, Prisändrdat=?, Inpris=?,"
                     " Förändringsdatum=? WHERE ID=?", ändraP);
        förbered(db, "INSERT INTO Produkt (Nummer, Benämning, Leverantör, Levartikelnr, Prisändrdat, Inpris,"
                     " Förändringsdatum, Antal1, Inköpsfaktor, Lagerklass) VALUES (?,?,?,?,?,?,?,1,1,9)", nyP);
        förbered(db, "SELECT * FROM Levprislista WHERE Produktnr = ? AND Leverantör = ?", sökL);
        förbered(db, "UPDATE Levprislista SET Rabatt=?, Datum=?, RabattKod=?, Inpris=?, InprisFöreRabatt=?"
                     " WHERE ID=?", ändraL);
        förbered(db, "INSERT INTO Levprislista (Produktnr, Leverantör, Levartikelnr, Rabatt, Datum, RabattKod, Inpris,"
                     " InprisFöreRabatt) VALUES (?,?,?,?,?,?,?,?)", nyL);

        QFile fil(QString::fromLocal8Bit(argv[2]));
        if (!fil.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot open\n", argv[2]);
            return 1;
        }
        const QByteArray datum = "2026-12-01 00:00:00";
        QElapsedTimer tid;
        tid.start();
        kör(db, "BEGIN IMMEDIATE");
        Radläsare läsare(fil);
        QByteArray rad, prodNr, namn;
        bool första = false;
        long long rader = 0, skrivna = 0;
        while (läsare.nästa(rad)) {
            ++rader;
            const int typ = RadTyp(rad);
            if (typ == 1) {
                const EIOProduktRad p = TolkaEIOProdukt(rad);
                prodNr = p.produktnr.toUtf8();
                namn = p.benämning.toUtf8();
                första = true;
                continue;
            }
            if (typ != 2 || prodNr.isEmpty()) continue;
            const PrisRad p = TolkaPrisRad(rad, false);
            const QByteArray lev = p.levKod.toUtf8();
            if (första) {
                text(sökP.s, 1, prodNr);
                const sqlite3_int64 id = sökId(db, sökP.s);
                sqlite3_stmt* s = id >= 0 ? ändraP.s : nyP.s;
                int i = 1;
                if (id < 0) text(s, i++, prodNr);
                text(s, i++, namn);
                text(s, i++, lev);
                text(s, i++, prodNr);
                text(s, i++, datum);
                sqlite3_bind_double(s, i++, p.listpris);
                text(s, i++, datum);
                if (id >= 0) sqlite3_bind_int64(s, i++, id);
                steg(db, s);
                första = false;
            }
            text(sökL.s, 1, prodNr);
            text(sökL.s, 2, lev);
            const sqlite3_int64 id = sökId(db, sökL.s);
            if (id >= 0) {
                sqlite3_bind_double(ändraL.s, 1, 10);
                text(ändraL.s, 2, datum);
                text(ändraL.s, 3, p.rabattKod.toUtf8());
                sqlite3_bind_double(ändraL.s, 4, p.listpris * 0.9);
                sqlite3_bind_double(ändraL.s, 5, p.listpris);
                sqlite3_bind_int64(ändraL.s, 6, id);
                steg(db, ändraL.s);
            } else {
                text(nyL.s, 1, prodNr);
                text(nyL.s, 2, lev);
                text(nyL.s, 3, prodNr);
                sqlite3_bind_double(nyL.s, 4, 10);
                text(nyL.s, 5, datum);
                text(nyL.s, 6, p.rabattKod.toUtf8());
                sqlite3_bind_double(nyL.s, 7, p.listpris * 0.9);
                sqlite3_bind_double(nyL.s, 8, p.listpris);
                steg(db, nyL.s);
            }
            ++skrivna;
            if (perCommit > 0 && skrivna % perCommit == 0) {
                kör(db, "COMMIT");
                kör(db, "BEGIN IMMEDIATE");
            }
        }
        kör(db, "COMMIT");
        const double s = double(tid.nsecsElapsed()) / 1e9;
        std::printf("lines=%lld rows=%lld seconds=%.3f lines_per_s=%.0f rows_per_commit=%d\n", rader, skrivna, s,
                    double(rader) / s, perCommit);
    }
    sqlite3_close(db);
    return 0;
}
