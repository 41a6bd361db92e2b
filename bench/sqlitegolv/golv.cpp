// The database work of an import, written directly on SQLite's C API with
// prepared statements and nothing in between, so that the program's figures
// have a floor to be read against. It does what the program does and writes
// what the program writes:
//
//   eio   the generated EIO.TXT: per price line of a supplier of the fixed
//         supplier list (the supplier's number from the list), for the first
//         line of a product and for the main supplier's line a keyed lookup of
//         the product and its insert (with the defaults of a new product) or an
//         update of the columns whose values change; then the lookup of the
//         supplier's price row and its insert or the update of what changes;
//         a commit every N supplier price rows.
//   tmask the generated BENCH_T.TXT of "Bench T-mask" (ten mapped columns,
//         the product number as key): per record the keyed lookup of the
//         product and its insert (defaults, weighted purchase price, price
//         date) or the update of what changes; a commit every N records.
//   finfo the generated FINFO.TXT: per record of a supplier of the fixed
//         supplier list (searched when the code changes) whose group key lies
//         in the definition's range, the keyed lookup of the product and its
//         insert (defaults) or the update of what changes, the lookup of the
//         supplier's price row and its insert or update, and, under each of
//         the definition's two headings, the lookup of the alternative number
//         and its insert or update, left out where the same product's earlier
//         record already wrote that number; a commit every N records.
//
// A lookup reads the key, the ID and the columns compared, not the whole row.
// The engine settings: WAL, synchronous NORMAL, wal_autocheckpoint 10000 and
// SQLite's memory statistics off.
//
// Usage: nelvind-sqlite-floor eio|tmask|finfo DATA_FOLDER COMPANY_FILE [PER_COMMIT]
// DATA_FOLDER is the generated data folder (its fixed supplier list and price
// files); COMPANY_FILE is written: pass a copy of its FTG001.mdb. PER_COMMIT
// defaults to 25 (0 = one transaction). The last line is
//   lines=N rows=N seconds=S lines_per_s=R rows_per_commit=N

#include "definitions/LevListPost.h"
#include "definitions/NelvindPost.h"
#include "foundation/Avrundning.h"
#include "foundation/Dbatkomst.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "import/EIORSKRad.h"
#include "import/FINFORad.h"
#include "import/Korstyrning.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/ProduktStandard.h"
#include "platform/Postfil.h"
#include "platform/Teckentabell.h"
#include "platform/db/Databas.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

[[noreturn]] void fel(sqlite3* db, const char* var)
{
    std::fprintf(stderr, "%s: %s\n", var, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

// A value as the engine stores it.
struct Värde {
    enum Slag { Null, Heltal, Tal, Text } slag = Null;
    sqlite3_int64 i = 0;
    double d = 0;
    QByteArray t;
    static Värde text(QByteArray s) { Värde v; v.slag = Text; v.t = std::move(s); return v; }
    static Värde tal(double x) { Värde v; v.slag = Tal; v.d = x; return v; }
    static Värde heltal(sqlite3_int64 x) { Värde v; v.slag = Heltal; v.i = x; return v; }
};

struct Sats {
    sqlite3_stmt* s = nullptr;
    // The value bound at each parameter: SQLite keeps bindings across a
    // reset, so a value the same as the last run's is not bound again (as
    // the program's own statements do). A text's bytes stay here while bound.
    std::vector<std::optional<Värde>> bundna;
    Sats() = default;
    Sats(const Sats&) = delete;
    Sats& operator=(const Sats&) = delete;
    ~Sats() { sqlite3_finalize(s); }
};

void förbered(sqlite3* db, const QByteArray& sql, Sats& s)
{
    if (sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &s.s, nullptr) != SQLITE_OK)
        fel(db, sql.constData());
}

void kör(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fel(db, sql);
}

// A date column's stored form, as the program writes it.
QByteArray lagratDatum(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(); }

Värde frånQt(const QVariant& v, int typ)
{
    if (v.isNull()) return {};
    switch (typ) {
    case db::dbBoolean: return Värde::heltal(v.toBool() ? 1 : 0);
    case db::dbByte: case db::dbInteger: case db::dbLong: return Värde::heltal(v.toLongLong());
    case db::dbCurrency: case db::dbSingle: case db::dbDouble: return Värde::tal(v.toDouble());
    case db::dbDate:
        return Värde::text(lagratDatum(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime()));
    default: return Värde::text(v.toString().toUtf8());
    }
}

bool likadant(const Värde& a, const Värde& b)
{
    if (a.slag != b.slag) return false;
    switch (a.slag) {
    case Värde::Null: return true;
    case Värde::Heltal: return a.i == b.i;
    case Värde::Tal: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case Värde::Text: return a.t == b.t;
    }
    return false;
}

void binda(Sats& sats, int i, const Värde& v)
{
    if (sats.bundna.size() < size_t(i)) sats.bundna.resize(size_t(i));
    std::optional<Värde>& b = sats.bundna[size_t(i - 1)];
    if (b && likadant(*b, v)) return;
    b = v;
    sqlite3_stmt* s = sats.s;
    switch (b->slag) {
    case Värde::Null: sqlite3_bind_null(s, i); break;
    case Värde::Heltal: sqlite3_bind_int64(s, i, b->i); break;
    case Värde::Tal: sqlite3_bind_double(s, i, b->d); break;
    case Värde::Text: sqlite3_bind_text(s, i, b->t.constData(), int(b->t.size()), SQLITE_STATIC); break;
    }
}

// The column of a looked-up row holds the same stored value: a Null is
// never the same (the program writes a field set to Null).
bool samma(sqlite3_stmt* s, int kol, const Värde& v)
{
    const int typ = sqlite3_column_type(s, kol);
    switch (v.slag) {
    case Värde::Null: return false;
    case Värde::Heltal: return typ == SQLITE_INTEGER && sqlite3_column_int64(s, kol) == v.i;
    case Värde::Tal: {
        if (typ != SQLITE_FLOAT && typ != SQLITE_INTEGER) return false;
        const double x = sqlite3_column_double(s, kol);
        return std::memcmp(&x, &v.d, sizeof x) == 0;
    }
    case Värde::Text:
        return typ == SQLITE_TEXT && sqlite3_column_bytes(s, kol) == v.t.size() &&
               std::memcmp(sqlite3_column_text(s, kol), v.t.constData(), size_t(v.t.size())) == 0;
    }
    return false;
}

// One table's writes: the lookup by its key (the ID and the compared
// columns), the insert of a new row (the columns set plus fixed extras) and
// an update per set of changed columns, each prepared once.
class Tabell {
public:
    Tabell(sqlite3* db, const char* tabell, std::vector<QByteArray> nycklar, std::vector<QByteArray> kolumner)
        : m_db(db), m_tabell(tabell), m_nycklar(std::move(nycklar)), m_kol(std::move(kolumner))
    {
        QByteArray sql = "SELECT ID";
        for (const QByteArray& k : m_kol) sql += ", \"" + k + '"';
        sql += " FROM \"" + m_tabell + "\" WHERE ";
        for (size_t i = 0; i < m_nycklar.size(); ++i) sql += (i ? " AND \"" : "\"") + m_nycklar[i] + "\" = ?";
        förbered(db, sql, m_sök);
    }
    // A number column of the row just looked up.
    double läst(int kol) const { return sqlite3_column_double(m_sök.s, kol + 1); }
    int kolumn(const char* namn) const
    {
        for (size_t i = 0; i < m_kol.size(); ++i)
            if (m_kol[i] == namn) return int(i);
        std::fprintf(stderr, "no column %s\n", namn);
        std::exit(1);
    }
    // Looks the row up by its key values; true when it exists (its columns
    // are then in the lookup statement until the write).
    bool sök(const std::vector<const Värde*>& nyckel)
    {
        sqlite3_reset(m_sök.s);
        for (size_t i = 0; i < nyckel.size(); ++i) binda(m_sök, int(i + 1), *nyckel[i]);
        const int rc = sqlite3_step(m_sök.s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fel(m_db, "lookup");
        return rc == SQLITE_ROW;
    }
    // After a lookup that found the row: writes the columns whose value
    // differs. After one that did not: inserts the values and the extras.
    void skriv(bool finns, const std::vector<Värde>& v, const std::vector<std::pair<QByteArray, Värde>>& extra = {})
    {
        if (finns) {
            uint64_t mask = 0;
            for (size_t i = 0; i < m_kol.size(); ++i)
                if (v[i].slag != Värde::Null && !samma(m_sök.s, int(i + 1), v[i])) mask |= uint64_t(1) << i;
            const sqlite3_int64 id = sqlite3_column_int64(m_sök.s, 0);
            sqlite3_reset(m_sök.s);
            if (!mask) return;
            auto& s = m_ändra[mask];
            if (!s) {
                s = std::make_unique<Sats>();
                QByteArray sql = "UPDATE \"" + m_tabell + "\" SET ";
                bool först = true;
                for (size_t i = 0; i < m_kol.size(); ++i)
                    if (mask & (uint64_t(1) << i)) {
                        sql += (först ? "\"" : ", \"") + m_kol[i] + "\" = ?";
                        först = false;
                    }
                förbered(m_db, sql + " WHERE ID = ?", *s);
            }
            int p = 1;
            for (size_t i = 0; i < m_kol.size(); ++i)
                if (mask & (uint64_t(1) << i)) binda(*s, p++, v[i]);
            binda(*s, p, Värde::heltal(id));
            steg(s->s);
            return;
        }
        sqlite3_reset(m_sök.s);
        uint64_t mask = 0;
        for (size_t i = 0; i < m_kol.size(); ++i)
            if (v[i].slag != Värde::Null) mask |= uint64_t(1) << i;
        auto& s = m_ny[mask];
        if (!s) {
            s = std::make_unique<Sats>();
            QByteArray sql = "INSERT INTO \"" + m_tabell + "\" (", värden;
            bool först = true;
            const auto lägg = [&](const QByteArray& k) {
                sql += (först ? "\"" : ", \"") + k + '"';
                värden += först ? "?" : ",?";
                först = false;
            };
            for (size_t i = 0; i < m_kol.size(); ++i)
                if (mask & (uint64_t(1) << i)) lägg(m_kol[i]);
            for (const auto& e : extra) lägg(e.first);
            förbered(m_db, sql + ") VALUES (" + värden + ')', *s);
        }
        int p = 1;
        for (size_t i = 0; i < m_kol.size(); ++i)
            if (mask & (uint64_t(1) << i)) binda(*s, p++, v[i]);
        for (const auto& e : extra) binda(*s, p++, e.second);
        steg(s->s);
    }

private:
    void steg(sqlite3_stmt* s)
    {
        if (sqlite3_step(s) != SQLITE_DONE) fel(m_db, "write");
        sqlite3_reset(s);
    }
    sqlite3* m_db;
    QByteArray m_tabell;
    std::vector<QByteArray> m_nycklar, m_kol;
    Sats m_sök;
    std::map<uint64_t, std::unique_ptr<Sats>> m_ändra, m_ny;
};

// The defaults of a new product, as the program's run reads them once: the
// columns a fresh record holds after they are set, less the ones the import
// itself writes.
std::vector<std::pair<QByteArray, Värde>> produktstandard(const std::vector<QByteArray>& skrivna)
{
    std::vector<std::pair<QByteArray, Värde>> ut;
    Postmängd syinst = ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    Postmängd syinst2 = ÖppnaRs(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
    Postmängd produkt = ÖppnaRs(QStringLiteral("Produkt"), db::dbOpenTable);
    const Produktstandard standard(*syinst, *syinst2);
    produkt->addNew();
    standard.sätt(*produkt);
    for (int i = 0; i < produkt->fieldCount(); ++i) {
        const QVariant v = produkt->value(i);
        const db::FältDef f = produkt->fieldDef(i);
        const QByteArray namn = f.namn.toUtf8();
        if (v.isNull() || std::find(skrivna.begin(), skrivna.end(), namn) != skrivna.end()) continue;
        ut.emplace_back(namn, frånQt(v, f.typ));
    }
    produkt->cancelUpdate();
    return ut;
}

// The time of the change as the program stamps it, formatted once a second.
class Ändringstid {
public:
    const Värde& nu()
    {
        const std::time_t t = std::time(nullptr);
        if (t != m_sek) {
            m_sek = t;
            m_v = Värde::text(lagratDatum(QDateTime::currentDateTime()));
        }
        return m_v;
    }

private:
    std::time_t m_sek = 0;
    Värde m_v;
};

struct Utfall {
    long long rader = 0, skrivna = 0;
};

class Commits {
public:
    Commits(sqlite3* db, int per) : m_db(db), m_per(per) { kör(m_db, "BEGIN IMMEDIATE"); }
    void rad()
    {
        if (m_per > 0 && ++m_antal % m_per == 0) {
            kör(m_db, "COMMIT");
            kör(m_db, "BEGIN IMMEDIATE");
        }
    }
    void slut() { kör(m_db, "COMMIT"); }

private:
    sqlite3* m_db;
    int m_per;
    long long m_antal = 0;
};

// A price file of the data folder's Filer, open for reading.
std::unique_ptr<QFile> prisfil(const QString& data, const char* namn)
{
    auto f = std::make_unique<QFile>(data + QStringLiteral("/Filer/") + QString::fromLatin1(namn));
    if (!f->open(QIODevice::ReadOnly)) fel(nullptr, namn);
    return f;
}

// ---- EIO ----

struct Listlev {
    QString kod, nummer;
    bool huvud = false;
};

std::vector<Listlev> fastLista(const QString& data, const QString& definition)
{
    std::vector<Listlev> ut;
    QFile f(data + u'/' + LevListPost::Fil);
    if (!f.open(QIODevice::ReadOnly)) return ut;
    Radläsare läsare(f);
    QByteArray rad;
    while (läsare.nästa(rad)) {
        const auto fält = [&](const PostFält& p) { return FrånAnsi(rad.mid(p.offset, p.bredd)).trimmed(); };
        if (rad.size() < LevListPost::HuvudLevKod.offset + 1 || fält(LevListPost::DefNamn) != definition) continue;
        ut.push_back(Listlev{fält(LevListPost::LevKod), fält(LevListPost::LevNr),
                             fält(LevListPost::HuvudLevKod) == QLatin1String("H")});
    }
    return ut;
}

Utfall eio(sqlite3* db, const QString& data, int perCommit)
{
    const std::vector<Listlev> lista = fastLista(data, QStringLiteral("(EIO)"));
    if (lista.empty()) fel(nullptr, "no fixed supplier list for (EIO)");
    PrisClsRoundInprisOUtpris avrundning;
    avrundning.Init();
    const int inprisDec = avrundning.InprisDec();
    Postmängd rabattbrev = ÖppnaTabell(QStringLiteral("LevrabattBrev"), QStringLiteral("Leverantör"), db::dbReadOnly, true);
    QHash<QString, double> rabatter;

    std::vector<QByteArray> pk = {"Nummer", "Benämning", "Leverantör", "Levartikelnr", "Prisändrdat", "Inpris"};
    for (int i = 1; i <= 9; ++i) pk.push_back("Utpris" + QByteArray::number(i));
    pk.push_back("Förändringsdatum");
    const std::vector<QByteArray> lästa = {"InprisProc", "Pålägg1", "Pålägg2", "Pålägg3", "Pålägg4", "Pålägg5",
                                          "Pålägg6", "Pålägg7", "Pålägg8", "Pålägg9"};
    const auto standard = produktstandard(pk);
    // The purchase discount and the markups of a new product: its defaults.
    double nyProc = 0;
    float nyPålägg[9] = {};
    for (const auto& [namn, v] : standard) {
        if (namn == "InprisProc") nyProc = v.d;
        for (int i = 0; i < 9; ++i)
            if (namn == lästa[size_t(i + 1)]) nyPålägg[i] = float(v.d);
    }
    std::vector<QByteArray> pkol = pk;
    pkol.insert(pkol.end(), lästa.begin(), lästa.end());
    Tabell produkt(db, "Produkt", {"Nummer"}, pkol);
    const int kProc = produkt.kolumn("InprisProc"), kPålägg1 = produkt.kolumn("Pålägg1");
    Tabell levpris(db, "Levprislista", {"Produktnr", "Leverantör"},
                   {"Produktnr", "Leverantör", "Levartikelnr", "Rabatt", "Datum", "RabattKod", "Inpris", "InprisFöreRabatt"});
    const std::vector<std::pair<QByteArray, Värde>> inga;

    Ändringstid tid;
    Utfall u;
    const auto fil = prisfil(data, "EIO.TXT");
    Commits commits(db, perCommit);
    Radläsare läsare(*fil);
    QByteArray rad;
    Värde prodNr, namn, datum;
    bool harProdukt = false, skriven = false;
    std::vector<Värde> pv(pkol.size()), lv(8);
    while (läsare.nästa(rad)) {
        ++u.rader;
        const int typ = RadTyp(rad);
        if (typ == 1) {
            const EIOProduktRad p = TolkaEIOProdukt(rad);
            prodNr = Värde::text(p.produktnr.toUtf8());
            namn = Värde::text(p.benämning.toUtf8());
            QString text = p.datumtext;
            const QDate d = TolkaDatumSomDatum(text);
            datum = d.isValid() ? Värde::text(lagratDatum(QDateTime(d, QTime(0, 0)))) : Värde();
            harProdukt = true;
            skriven = false;
            continue;
        }
        if (typ != 2) continue;
        const PrisRad p = TolkaPrisRad(rad, false);
        const Listlev* lev = nullptr;
        for (const Listlev& l : lista)
            if (l.kod == p.levKod) { lev = &l; break; }
        if (!lev || !harProdukt || prodNr.t.isEmpty()) continue;
        const Värde levNr = Värde::text(lev->nummer.toUtf8());

        if (!skriven || lev->huvud) {
            const bool finns = produkt.sök({&prodNr});
            for (Värde& v : pv) v = {};
            pv[0] = prodNr;
            pv[1] = namn;
            if (lev->huvud) {
                pv[2] = levNr;
                pv[3] = prodNr;
                pv[4] = datum;
                pv[5] = Värde::tal(Round(p.listpris, inprisDec));
                // The sales prices of the levels with a markup, from the
                // purchase price after the product's purchase discount.
                const double proc = finns ? produkt.läst(kProc) : nyProc;
                const double netto = p.listpris - p.listpris * proc / 100;
                for (int i = 0; i < 9; ++i) {
                    const float pålägg = finns ? float(produkt.läst(kPålägg1 + i)) : nyPålägg[i];
                    if (pålägg != 0) pv[size_t(6 + i)] = Värde::tal(avrundning.Avrunda(24 + i, double(pålägg) * netto / 100 + netto));
                }
            }
            pv[15] = tid.nu();
            produkt.skriv(finns, pv, standard);
            skriven = true;
        }

        const QString nyckel = lev->nummer + QChar(0x1f) + p.rabattKod;
        auto r = rabatter.constFind(nyckel);
        if (r == rabatter.constEnd()) r = rabatter.insert(nyckel, SökRabattbrev(rabattbrev, lev->nummer, p.rabattKod).value_or(0.0));
        const double d = *r;
        const bool finns = levpris.sök({&prodNr, &levNr});
        lv[0] = prodNr;
        lv[1] = levNr;
        lv[2] = prodNr;
        lv[3] = Värde::tal(Round(d * 100, 2));
        lv[4] = datum;
        lv[5] = Värde::text(p.rabattKod.toUtf8());
        lv[6] = Värde::tal(Round(p.listpris - p.listpris * d, inprisDec));
        lv[7] = Värde::tal(p.listpris);
        if (finns) lv[0] = lv[1] = lv[2] = Värde();   // the key and the article number of a new row only
        levpris.skriv(finns, lv, inga);
        ++u.skrivna;
        commits.rad();
    }
    commits.slut();
    return u;
}

// ---- the T mask ----

Utfall tmask(sqlite3* db, const QString& data, int perCommit)
{
    PrisClsRoundInprisOUtpris avrundning;
    avrundning.Init();
    // The ten mapped columns in the file's order, then what the run adds.
    const std::vector<QByteArray> kol = {"Nummer", "Benämning", "Leverantör", "Levartikelnr", "Grupp",
                                         "Försäljenhet", "Inpris", "Utpris1", "Utpris2", "Fritext1",
                                         "Vägtinpris", "Prisändrdat", "Förändringsdatum"};
    const auto standard = produktstandard(kol);
    Tabell produkt(db, "Produkt", {"Nummer"}, kol);
    const Värde idag = Värde::text(lagratDatum(QDateTime(QDate::currentDate(), QTime(0, 0))));
    kör(db, "DELETE FROM Prodaltprodnr WHERE Alternativnr = ''");

    Ändringstid tid;
    Utfall u;
    const auto fil = prisfil(data, "BENCH_T.TXT");
    Commits commits(db, perCommit);
    Radläsare läsare(*fil);
    QByteArray rad;
    std::vector<Värde> v(kol.size());
    while (läsare.nästa(rad)) {
        ++u.rader;
        const QList<QByteArray> f = rad.split('\t');
        if (f.size() < 10 || f[0].isEmpty()) continue;
        v[0] = Värde::text(f[0]);
        for (int i : {1, 2, 3, 4, 5, 9}) v[size_t(i)] = Värde::text(FrånAnsi(f[i]).toUtf8());
        v[6] = Värde::tal(avrundning.Avrunda(21, f[6].toDouble()));
        v[7] = Värde::tal(avrundning.Avrunda(24, f[7].toDouble()));
        v[8] = Värde::tal(avrundning.Avrunda(25, f[8].toDouble()));
        const bool finns = produkt.sök({&v[0]});
        v[10] = finns ? Värde() : v[6];
        v[11] = idag;
        v[12] = tid.nu();
        produkt.skriv(finns, v, standard);
        ++u.skrivna;
        commits.rad();
    }
    commits.slut();
    return u;
}


// ---- FINFO ----

// The FINFO definition's group range and alternative-number headings, read
// from its record as the run reads them.
struct FINFODefinition {
    QByteArray från, till;
    int micronic = 0, ean = 0;
};

FINFODefinition finfoDefinition(const QString& data)
{
    QFile f(data + u'/' + NelvindPost::Fil);
    if (!f.open(QIODevice::ReadOnly)) fel(nullptr, "NELVIND.TXT");
    const QByteArray alla = f.readAll();
    for (qsizetype i = 0; i + NelvindPost::Längd <= alla.size(); i += NelvindPost::Längd) {
        Postbuffert post(NelvindPost::Längd);
        post.bytes() = alla.mid(i, NelvindPost::Längd);
        if (post.fält(NelvindPost::DefNamn) != QLatin1String("(FINFO)")) continue;
        return {TillAnsi(VersalerSomAnsi(post.fält(NelvindPost::FrånGrupp))),
                TillAnsi(VersalerSomAnsi(post.fält(NelvindPost::TillGrupp))),
                int(uint8_t(TalFrånText(post.fält(NelvindPost::MicronicRubrik)))),
                int(uint8_t(TalFrånText(post.fält(NelvindPost::EANRubrik))))};
    }
    fel(nullptr, "no (FINFO) definition");
}

Utfall finfo(sqlite3* db, const QString& data, int perCommit)
{
    const std::vector<Listlev> lista = fastLista(data, QStringLiteral("(FINFO)"));
    if (lista.empty()) fel(nullptr, "no fixed supplier list for (FINFO)");
    const FINFODefinition def = finfoDefinition(data);
    PrisClsRoundInprisOUtpris avrundning;
    avrundning.Init();
    const int inprisDec = avrundning.InprisDec();
    Postmängd rabattbrev = ÖppnaTabell(QStringLiteral("LevrabattBrev"), QStringLiteral("Leverantör"), db::dbReadOnly, true);
    QHash<QString, double> rabatter;

    // The written columns, the three of a quantity other than 1, and the two
    // read for the sales price of an existing product.
    const std::vector<QByteArray> pkol = {"Nummer", "Benämning", "InköpsEnhet", "Försäljenhet", "Statistikenhet",
                                          "Grupp", "Antal1", "Rubrik0", "Rubrik1", "Leverantör", "Levartikelnr",
                                          "Prisändrdat", "Inpris", "Utpris1", "Förändringsdatum", "InprisProc",
                                          "Pålägg1"};
    enum { Nummer, Benämning, InköpsEnhet, Försäljenhet, Statistikenhet, Grupp, Antal1, Rubrik0, Rubrik1, Leverantör,
           Levartikelnr, Prisändrdat, Inpris, Utpris1, Ändrad, InprisProc, Pålägg1 };
    std::vector<QByteArray> alltid(pkol.begin(), pkol.begin() + Antal1);
    alltid.insert(alltid.end(), pkol.begin() + Leverantör, pkol.begin() + InprisProc);
    std::vector<QByteArray> medAntal(pkol.begin(), pkol.begin() + InprisProc);
    // The defaults of a new product less what its record writes.
    const auto standard = produktstandard(alltid), standardMedAntal = produktstandard(medAntal);
    Tabell produkt(db, "Produkt", {"Nummer"}, pkol);
    Tabell levpris(db, "Levprislista", {"Produktnr", "Leverantör"},
                   {"Produktnr", "Leverantör", "Levartikelnr", "Datum", "Inpris", "InprisFöreRabatt", "Utpris1"});
    Tabell altnr(db, "Prodaltprodnr", {"Produktnr", "Nummer"}, {"Nummer", "Produktnr", "Alternativnr"});
    const std::vector<std::pair<QByteArray, Värde>> inga;

    Ändringstid tid;
    Utfall u;
    const auto fil = prisfil(data, "FINFO.TXT");
    Commits commits(db, perCommit);
    Radläsare läsare(*fil);
    QByteArray rad;
    QString sistaKod, datumtext;
    bool förstaKod = true;
    Värde levNr, datum;
    // The alternative numbers last written, for one product.
    QByteArray altProdukt;
    std::map<int, QByteArray> altSkrivna;
    std::vector<Värde> pv(pkol.size()), lv(7), av(3);
    while (läsare.nästa(rad)) {
        ++u.rader;
        const FINFORad r = TolkaFINFO(rad);
        if (!IGruppintervall(r.gruppnyckel, def.från, def.till)) continue;
        if (förstaKod || r.levKod != sistaKod) {
            levNr = Värde::text({});
            for (const Listlev& l : lista)
                if (l.kod == r.levKod) { levNr = Värde::text(l.nummer.toUtf8()); break; }
            sistaKod = r.levKod;
            förstaKod = false;
        }
        if (levNr.t.isEmpty() || r.produktnr.isEmpty()) continue;
        if (datumtext.isNull() || r.datumtext != datumtext) {
            datumtext = r.datumtext;
            QString text = datumtext;
            const QDate d = TolkaDatumSomDatum(text);
            datum = d.isValid() ? Värde::text(lagratDatum(QDateTime(d, QTime(0, 0)))) : Värde();
        }
        const Värde nr = Värde::text(r.produktnr.toUtf8());

        const bool finns = produkt.sök({&nr});
        for (Värde& v : pv) v = {};
        pv[Nummer] = nr;
        pv[Benämning] = Värde::text(r.benämning.toUtf8());
        pv[InköpsEnhet] = pv[Försäljenhet] = pv[Statistikenhet] = Värde::text(r.enhet.toUtf8());
        pv[Grupp] = Värde::text(r.grupp.toUtf8());
        const bool antal = r.antal != 1.0f;
        if (antal) {
            pv[Antal1] = Värde::tal(double(r.antal));
            pv[Rubrik0] = pv[Rubrik1] = Värde::text(r.rubrik.toUtf8());
        }
        pv[Leverantör] = levNr;
        pv[Levartikelnr] = Värde::text(r.levArtikelnr.toUtf8());
        pv[Prisändrdat] = datum;
        pv[Inpris] = Värde::tal(Round(r.listpris, inprisDec));
        double utpris = r.utpris;
        if (r.utpris == 0 && finns) {
            const double netto = r.listpris - r.listpris * produkt.läst(InprisProc) / 100;
            utpris = produkt.läst(Pålägg1) / 100 * netto + netto;
        }
        pv[Utpris1] = Värde::tal(avrundning.Avrunda(24, utpris));
        pv[Ändrad] = tid.nu();
        produkt.skriv(finns, pv, antal ? standardMedAntal : standard);

        auto d = rabatter.constFind(levNr.t);
        if (d == rabatter.constEnd())
            d = rabatter.insert(levNr.t, SökRabattbrev(rabattbrev, QString::fromUtf8(levNr.t), QStringLiteral("")).value_or(0.0));
        const bool lfinns = levpris.sök({&nr, &levNr});
        lv[0] = lfinns ? Värde() : nr;
        lv[1] = lfinns ? Värde() : levNr;
        lv[2] = lfinns ? Värde() : nr;
        lv[3] = datum;
        lv[4] = Värde::tal(Round(r.listpris - r.listpris * *d, inprisDec));
        lv[5] = Värde::tal(Round(r.listpris, inprisDec));
        lv[6] = Värde::tal(avrundning.Avrunda(24, r.utpris));
        levpris.skriv(lfinns, lv, inga);

        if (nr.t != altProdukt) {
            altProdukt = nr.t;
            altSkrivna.clear();
        }
        for (const auto& [rubrik, nummer] : {std::pair{def.micronic, &r.micronic}, std::pair{def.ean, &r.ean}}) {
            if (rubrik == 0) continue;
            const QByteArray alt = nummer->toUtf8();
            if (auto it = altSkrivna.find(rubrik); it != altSkrivna.end() && it->second == alt) continue;
            Värde rub;
            rub.slag = Värde::Heltal;
            rub.i = rubrik;
            const bool afinns = altnr.sök({&nr, &rub});
            av[0] = afinns ? Värde() : rub;
            av[1] = afinns ? Värde() : nr;
            av[2] = Värde::text(alt);
            altnr.skriv(afinns, av, inga);
            altSkrivna[rubrik] = alt;
        }
        ++u.skrivna;
        commits.rad();
    }
    commits.slut();
    return u;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before anything starts the library.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: nelvind-sqlite-floor eio|tmask|finfo DATA_FOLDER COMPANY_FILE [PER_COMMIT]\n");
        return 2;
    }
    const QByteArray läge = argv[1];
    const QString data = QString::fromLocal8Bit(argv[2]);
    const QString ftg = QString::fromLocal8Bit(argv[3]);
    const int perCommit = argc > 4 ? std::atoi(argv[4]) : 25;
    if (läge != "eio" && läge != "tmask" && läge != "finfo") {
        std::fprintf(stderr, "the first argument is eio, tmask or finfo\n");
        return 2;
    }
    // The program's own layer reads the company's settings once: the
    // defaults of a new product, the rounding, the discount letters.
    try {
        FöretagsDb = db::öppnaSQLite(ftg);
    } catch (const db::Fel& e) {
        std::fprintf(stderr, "%s: %s\n", argv[3], qPrintable(e.text()));
        return 1;
    }
    sqlite3* db = nullptr;
    // Without the connection's mutex, as the program opens its own: one thread
    // uses it.
    if (sqlite3_open_v2(argv[3], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        fel(db, argv[3]);
    kör(db, "PRAGMA journal_mode=WAL");
    kör(db, "PRAGMA synchronous=NORMAL");
    kör(db, "PRAGMA wal_autocheckpoint=10000");
    kör(db, "PRAGMA cache_size=-65536");
    kör(db, "PRAGMA temp_store=MEMORY");
    Utfall u;
    double s = 0;
    {
        QElapsedTimer tid;
        tid.start();
        u = läge == "eio" ? eio(db, data, perCommit) : läge == "tmask" ? tmask(db, data, perCommit) : finfo(db, data, perCommit);
        s = double(tid.nsecsElapsed()) / 1e9;
    }
    std::printf("lines=%lld rows=%lld seconds=%.3f lines_per_s=%.0f rows_per_commit=%d\n", u.rader, u.skrivna, s,
                double(u.rader) / s, perCommit);
    sqlite3_close(db);
    FöretagsDb.reset();
    return 0;
}
