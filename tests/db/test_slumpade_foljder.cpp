// Random sequences of recordset operations (seeks, moves, new records and
// edits, removals, the fields held, keys read ahead, changes by another
// recordset and by a statement), seeds fixed, on both engines, written at once, in transactions
// and held for the commit: what the recordset shows of a record equals what
// a query reads of it once its changes are committed.
#include "platform/db/Databas.h"
#include "testutil.h"

#include <QDateTime>
#include <QTextStream>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace db;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// Fields are addressed by position elsewhere in the test, so their order matters: 0 is ID, which
// is used to identify a record and is not set, 1 is Nummer, the key of the seeks, and 4 is Lång.
TabellDef provtabell()
{
    TabellDef t;
    t.namn = u("Prov");
    t.fält = {{u("ID"), dbLong, 4, true},       {u("Nummer"), dbText, 10},   {u("Byte"), dbByte, 1},
              {u("Heltal"), dbInteger, 2},      {u("Lång"), dbLong, 4},      {u("Belopp"), dbCurrency, 8},
              {u("Enkel"), dbSingle, 4},        {u("Dubbel"), dbDouble, 8},  {u("Tid"), dbDate, 8},
              {u("JaNej"), dbBoolean, 1},       {u("Text"), dbText, 8},      {u("Memo"), dbMemo, 0},
              {u("Std"), dbText, 6, false, QVariant(u("X"))},
              {u("StdTal"), dbDouble, 8, false, QVariant(1.5)}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, true, false}};
    return t;
}

// A xorshift generator: the same start gives the same sequence on every platform, so a failing
// seed can be run again. The state must not be zero, since shifts and exclusive-or of zero give
// zero for good.
struct Slump {
    std::uint64_t x;
    std::uint64_t operator()()
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    }
    // Gives 0 to n - 1, so n must be at least 1.
    int upp(int n) { return int((*this)() % std::uint64_t(n)); }
};

// Turns a value into a text that can be compared across types, since a recordset and a query may
// give the same value as different variants. Every number gets the prefix n:, so the integer 1 and
// the double 1.0 both become n:1.
QString visa(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return u("null");
    // In Qt 6 a variant holding a null QString is not itself null, so it passes the line above. It
    // gets a text of its own and thus counts as different from Null.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return u("s:nulltext");
    const int t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong ||
        t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Short || t == QMetaType::UChar ||
        t == QMetaType::SChar || t == QMetaType::UShort) {
        char b[64];
        // A negative zero is zero: SQLite stores it so.
        std::snprintf(b, sizeof b, "%.17g", v.toDouble() == 0 ? 0.0 : v.toDouble());
        return u("n:") + QString::fromLatin1(b);
    }
    // True is written as -1 and false as 0 under the number prefix, so a Boolean equals a field
    // that gives those numbers.
    if (t == QMetaType::Bool) return v.toBool() ? u("n:-1") : u("n:0");
    if (t == QMetaType::QDateTime) return u("d:") + v.toDateTime().toString(u("yyyy-MM-dd HH:mm:ss.zzz"));
    // A date without a time is written as midnight, which makes it equal to a QDateTime of the
    // same day at 00:00.
    if (t == QMetaType::QDate) return u("d:") + v.toDate().toString(u("yyyy-MM-dd")) + u(" 00:00:00.000");
    QString s = v.toString();
    // Long texts are cut to five characters and a hash to keep the trace readable. A difference
    // further in still changes the hash, and both sides are hashed in the same process.
    if (s.size() > 40) s = s.left(5) + u("...") + QString::number(qHash(s));
    s.replace(QChar(0), u("\\0"));
    // The brackets and the length make trailing blanks visible: "ab  " becomes s:[ab  ]4. For a
    // shortened text the length is that of the shortened form.
    return u("s:[") + s + u("]") + QString::number(s.size());
}

// One draw in ten gives Null and one in ten a value chosen without regard to the field's type. The
// rest come from a list for that type, made mostly of limits, halves and texts to convert. The
// number of draws depends only on the generator, not on the database.
QVariant slumpvärde(Slump& r, int typ)
{
    const int x = r.upp(10);
    if (x == 0) return QVariant();
    if (x == 1) {   // anything, any type
        switch (r.upp(12)) {
        case 0: return QVariant(u(""));
        case 1: return QVariant(u("12"));
        case 2: return QVariant(u("1,5"));
        case 3: return QVariant(2);
        case 4: return QVariant(-1);
        case 5: return QVariant(0.5);
        case 6: return QVariant(true);
        case 7: return QVariant(1e300);
        case 8: return QVariant(u("ab  "));
        case 9: return QVariant(QDateTime(QDate(2020, 2, 29), QTime(13, 14, 15, 678)));
        case 10: return QVariant(u("2021-06-07 08:09:10"));
        default: return QVariant(QString());
        }
    }
    switch (typ) {
    case dbByte: {
        // 0 and 255 are the limits of a byte, -1 and 256 lie just outside. The halves tell the
        // ways of rounding apart: 2.5 becomes 2 when rounded to even but 3 when rounded up.
        const QVariant v[] = {0, 255, 256, -1, 17, 1.5, 2.5, 254.5, u("200")};
        return v[r.upp(9)];
    }
    case dbInteger: {
        const QVariant v[] = {32767, -32768, 32768, -32769, 0, 12.5, -0.5, 13.5, u("-7")};
        return v[r.upp(9)];
    }
    case dbLong: {
        // The cast must come before the addition, as INT_MAX + 1 would overflow in int.
        const QVariant v[] = {INT_MAX, INT_MIN, qlonglong(INT_MAX) + 1, 0, 2.5, -2.5, 1e10, u("42")};
        return v[r.upp(8)];
    }
    case dbCurrency: {
        // Values such as 0.00005 and 0.00015 lie halfway between two steps of the fourth decimal.
        // The two large ones are the limits of a 64-bit count of ten-thousandths, but as doubles,
        // 0.125 apart at that size, both land on a fraction of .625, just outside the limits.
        const QVariant v[] = {1.123456789,   0.00005,           -0.00005,          0.00015,
                              922337203685477.5807, -922337203685477.5808, 12.3456, 0.1 + 0.2,
                              99999999999.99995,  1e16,               u("3,14159"), 2.00005, -1.99995,
                              1234.56785,        QVariant(12.5f)};
        return v[r.upp(15)];
    }
    case dbSingle: {
        // 3.5e38 is too large for a float and 1e-46 so small that it becomes zero. 16777217 is
        // 2^24 + 1, the first whole number a float cannot hold, and 1e-40 is held only as a
        // subnormal.
        const QVariant v[] = {0.1,  1.0 / 3, 3.4028235e38, 3.5e38, 1e-46, 16777217.0, 123456.789,
                              2.5f, -0.0,    1e-40,        u("0,1"), 3.14159265358979};
        return v[r.upp(12)];
    }
    case dbDouble: {
        const QVariant v[] = {0.1 + 0.2, 1e300, -0.0, 5e-324, 1.7976931348623157e308, 2.5f, 123456789.123456789,
                              u("1,25")};
        return v[r.upp(8)];
    }
    case dbDate: {
        // The dates lie around the day zero of 1899-12-30, at the ends of the calendar and, at
        // 02:30 on 2024-03-31 and 2023-10-29, in the hour that is skipped or repeated where
        // European summer time applies. As a day count, 45000.5 is noon on 2023-03-15.
        const QVariant v[] = {QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15, 999)),
                              QDateTime(QDate(1850, 1, 1), QTime(0, 0)),
                              QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
                              QDateTime(QDate(1899, 12, 29), QTime(23, 59, 59, 1)),
                              QDateTime(QDate(1, 1, 1), QTime(12, 0)),
                              QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
                              QDate(2022, 5, 6),
                              u("2021-06-07 08:09:10.123456"),
                              u("1800-01-01"),
                              QVariant(45000.5),
                              QVariant(-1.25),
                              QDateTime(QDate(2023, 10, 29), QTime(2, 30, 0))};
        return v[r.upp(12)];
    }
    case dbBoolean: {
        // The last value has only bit 40 set, so cutting it to 32 bits would turn a true value
        // into false.
        const QVariant v[] = {true, false, 2, -1, 0, 0.5, 1.5, u("Ja"), u("true"), u("0"), qlonglong(1) << 40};
        return v[r.upp(11)];
    }
    case dbText:
    default: {
        // The lengths lie around the eight characters of the field Text: "abcdefgh" fits and
        // "abcdefghi" is one too long. Each emoji takes two UTF-16 units, so four fill eight
        // units, and the Swedish letters take sixteen bytes in UTF-8. Memo and Std draw from this
        // list too.
        const QVariant v[] = {u("abcdefgh"), u("abcdefghi"), u("åäöåäöåä"), u("ab  "), u("        "),
                              u("  ab"),     u("ab\t"),     u("abc"),     u("ABC"),  u("x\u00a0"),
                              u("😀😀😀😀"),  u("😀😀😀😀x"),  QString()};
        return v[r.upp(13)];
    }
    }
}

// The test compares these as numbers: from 1 up the steps run in transactions, and 2 also holds
// the changes.
enum Läge { Genast = 0, ITransaktion = 1, Hållet = 2 };

class SlumpadeFöljder : public testing::TestWithParam<std::tuple<Motor, Läge, int>> {};

// Each step draws its choices, may end a transaction, does one operation and notes in visat what
// the recordset then shows. The notes are compared with a fresh query after each step, or after
// each commit when transactions are used. Errors from the database are only traced; what fails the
// test is a difference between shown and stored.
TEST_P(SlumpadeFöljder, DetPostmängdenVisarÄrDetSomLagrats)
{
    const int varv = 800;
    const std::uint64_t frö = std::uint64_t(std::get<2>(GetParam()));
    const int läge = std::get<1>(GetParam());
    Arbetsmapp mapp;
    // The folder and the test database are declared before d, and d before the recordsets, so
    // destruction runs the other way and the connection goes before what it is connected to.
    std::optional<PgTestdatabas> pg;
    std::unique_ptr<Databas> d;
    if (std::get<0>(GetParam()) == Motor::SQLite) {
        d = skapaSQLite(mapp.fil(u("FTG001.mdb")));
    } else {
        KRÄV_PG();
        pg.emplace(u("nelvind_sf"));
        d = pg->öppna();
    }
    const TabellDef def = provtabell();
    skapaTabeller(*d, {def});
    QString spår;   // every step, for the message of a mismatch
    QTextStream t(&spår);
    // The seeds 1, 2 and 3 give three different starts, none of them zero, as the generator
    // requires.
    Slump r{0x9E3779B97F4A7C15ull ^ (frö * 0x100000001B3ull)};
    auto rs = d->openRecordset(u("Prov"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    const int nf = rs->fieldCount();
    // With only six keys the steps keep coming back to the same records, and new records often ask
    // for a key already in use.
    const char* nummer[] = {"A", "B", "C", "D", "E", "F"};
    // What the recordset showed, by ID: field -> (shown, step).
    std::map<qint64, std::map<int, std::pair<QString, int>>> visat;
    int fel = 0;
    auto felText = [&](const std::exception& e) {
        const auto* f = dynamic_cast<const Fel*>(&e);
        return u(" FEL ") + QString::number(f ? f->nummer() : -1);
    };
    // The fields last given to holdFields, kept so that an observation can be limited to them.
    QVector<int> hållna;
    bool placerad = true;   // false from a rollback to the next seek or move
    auto iTrans = [&] { return d->iTransaktion(); };
    // Reads what the recordset shows of its current record.
    auto observera = [&](int n, bool baraHållna) {
        // During an edit the recordset shows values not yet stored, and while placerad is false
        // its record may have been changed or removed elsewhere. Neither can be held against a
        // query.
        if (rs->editMode() != 0 || !placerad) return;
        try {
            if (rs->eof() || rs->bof()) return;
        } catch (...) {
            return;
        }
        QVariant id;
        try {
            id = rs->value(0);
        } catch (const std::exception& e) {
            t << " obsid" << felText(e);
            return;
        }
        if (id.isNull() || !id.isValid()) return;
        // The entry is made before any field is read, so the comparison checks that the record
        // exists even if every read fails.
        auto& m = visat[id.toLongLong()];
        t << " obs" << id.toLongLong() << "{";
        for (int f = 1; f < nf; ++f) {
            if (baraHållna && f != 1 && !hållna.contains(f)) continue;
            try {
                const QString s = visa(rs->value(f));
                // A later observation replaces the earlier one of the same field, so the latest is
                // compared. If the read throws, the earlier one stays.
                m[f] = {s, n};
                t << f << "=" << s << ";";
            } catch (const std::exception& e) {
                t << f << felText(e) << ";";
            }
        }
        t << "}";
    };
    auto jämför = [&](const QString& när) {
        // Undone units take back changes that the observations may have shown, so there is nothing
        // valid left to compare, and the recordset must be placed anew before it is observed.
        if (!d->ångradeEnheter().isEmpty()) {
            t << " (units undone: " << visat.size() << " observations dropped)";
            visat.clear();
            placerad = false;
            return;
        }
        for (auto& [id, m] : visat) {
            // A new snapshot for each ID reads the stored record without going through rs. SELECT
            // * gives the columns in table order, so the field numbers are the same on both sides.
            auto s = d->openRecordset(u("SELECT * FROM Prov WHERE ID = ?"), dbOpenSnapshot, 0, {id});
            if (s->eof()) {
                t << "\nMISMATCH " << när << " id " << id << " gone\n";
                ++fel;
                continue;
            }
            for (auto& [f, p] : m) {
                const QString lagrat = visa(s->value(f));
                if (lagrat != p.first) {
                    t << "\nMISMATCH " << när << " id " << id << " field " << def.fält[f].namn << " shown "
                      << p.first << " at step " << p.second << " stored " << lagrat << "\n";
                    ++fel;
                }
            }
        }
        // Each observation is compared once; later steps may change the record rightly.
        visat.clear();
    };
    if (läge == 2) d->samlaÄndringar(true);
    for (int n = 0; n < varv; ++n) {
        // Draw everything up front so the sequence does not hang on outcomes.
        const int op = r.upp(24);
        const int k = r.upp(6);
        const int k2 = r.upp(6);
        const bool baraHållna = r.upp(2);
        // Decides how an edit ends: 0 to 7 update, 8 cancels, 9 seeks another key with the edit
        // still open.
        const int slut = r.upp(10);
        const int antal = 1 + r.upp(5);
        std::vector<std::pair<int, QVariant>> sätt;
        for (int j = 0; j < antal; ++j) {
            const int f = 1 + r.upp(nf - 1);
            // The key field takes one of the six keys, so that seeks can find the record later.
            // The same field may be drawn twice in one step.
            QVariant v = (f == 1) ? QVariant(u(nummer[r.upp(6)])) : slumpvärde(r, def.fält[f].typ);
            sätt.emplace_back(f, v);
        }
        QVector<int> h;
        // Each field after the key is held with a chance of one in three, so the list may be
        // empty.
        for (int i = 2; i < nf; ++i)
            if (r.upp(3) == 0) h << i;
        QVector<QVariantList> förväg;
        for (int i = 0; i < 4; ++i) förväg.push_back({u(nummer[r.upp(6)])});
        const int tx = r.upp(12);
        t << n << " ";
        if (läge >= 1) {
            try {
                // True at the first step, and later if a failure left no transaction open.
                if (!iTrans()) {
                    d->beginTrans();
                    // Two draws in twelve commit and one rolls back, so a transaction spans about
                    // four steps on average.
                    t << "begin ";
                } else if (tx < 2) {
                    d->commitTrans();
                    t << "commit";
                    // The comparison stands between the commit and the next begin, so the query
                    // reads what was committed.
                    jämför(u("commit before step ") + QString::number(n));
                    t << " ";
                    d->beginTrans();
                } else if (tx == 2) {
                    d->rollback();
                    (void)d->ångradeEnheter();
                    // What was observed since the last commit may rest on changes that are now
                    // gone.
                    visat.clear();
                    placerad = false;
                    t << "rollback ";
                    d->beginTrans();
                }
                if (läge == 2) d->nyEnhet(n);
            } catch (const std::exception& e) {
                t << "tx" << felText(e) << " ";
            }
        }
        try {
            if (op < 3) {
                rs->seek(u("="), {u(nummer[k])});
                placerad = true;
                t << "seek " << nummer[k] << " " << rs->noMatch();
                if (!rs->noMatch()) observera(n, baraHållna);
            } else if (op == 3) {
                hållna = h;
                rs->holdFields(h);
                t << "hold " << h.size();
            } else if (op == 4) {
                rs->readAhead(förväg);
                // Nothing is observed here; values read ahead come into use, if at all, when a
                // later step seeks one of the keys.
                t << "readAhead";
            } else if (op == 5) {
                switch (k) {
                case 0: rs->moveFirst(); t << "moveFirst"; break;
                case 1: rs->moveLast(); t << "moveLast"; break;
                case 2: rs->moveNext(); t << "moveNext"; break;
                case 3: rs->movePrevious(); t << "movePrevious"; break;
                // Taken for both 4 and 5. A move that throws skips the lines after the switch, so
                // placerad keeps its value.
                default: rs->setBookmark(rs->lastModified()); t << "lastModified"; break;
                }
                placerad = true;
                observera(n, baraHållna);
            } else if (op == 7 && k == 2) {
                // A statement changes a record.
                const int m = d->execute(u("UPDATE Prov SET Lång = ?, Text = ? WHERE Nummer = ?"),
                                         {QVariant(n), QVariant(u("x") + QString::number(n % 100)), u(nummer[k2])});
                t << "execute " << nummer[k2] << " " << m;
                // The statement tells only how many records it changed, not which IDs, so all
                // observations are dropped.
                visat.clear();
                placerad = false;
            } else if (op == 7 && k == 3) {
                // A second table recordset of the table changes a record.
                auto rs2 = d->openRecordset(u("Prov"), dbOpenTable);
                rs2->setIndex(u("Nummer"));
                rs2->seek(u("="), {u(nummer[k2])});
                t << "rs2 " << nummer[k2] << " " << rs2->noMatch();
                if (!rs2->noMatch()) {
                    // What rs showed of this record is about to be outdated by rs2. The ID is read
                    // before the edit starts.
                    visat.erase(rs2->value(0).toLongLong());
                    placerad = false;
                    rs2->edit();
                    rs2->setValue(4, QVariant(n));
                    try {
                        rs2->update();
                        t << " ok";
                    } catch (const std::exception& e) {
                        t << " update" << felText(e);
                        rs2->cancelUpdate();
                    }
                }
            } else if (op == 7 && k < 2) {
                // Another recordset of the table changes a record.
                auto dy = d->openRecordset(u("Prov"), dbOpenDynaset);
                dy->findFirst(u("[Nummer] = ?"), {u(nummer[k2])});
                t << "other " << nummer[k2] << " " << dy->noMatch();
                if (!dy->noMatch()) {
                    visat.erase(dy->value(0).toLongLong());
                    placerad = false;   // the current record may be that one, as it was read
                    dy->edit();
                    for (auto& [f, v] : sätt) {
                        // The key is left alone, so this path changes only the other fields of the
                        // record.
                        if (f == 1) continue;
                        t << " set" << f << "=" << visa(v);
                        // Each value is tried by itself, so a refused one does not keep the others
                        // from being set.
                        try {
                            dy->setValue(f, v);
                        } catch (const std::exception& e) {
                            t << felText(e);
                        }
                    }
                    try {
                        dy->update();
                        t << " ok";
                    } catch (const std::exception& e) {
                        t << " update" << felText(e);
                        dy->cancelUpdate();
                    }
                }
            } else if (op == 6) {
                rs->seek(u("="), {u(nummer[k])});
                t << "seek " << nummer[k] << " " << rs->noMatch();
                if (!rs->noMatch()) {
                    // The ID must be read before the removal, since there is no current record
                    // afterwards.
                    visat.erase(rs->value(0).toLongLong());
                    rs->remove();
                    placerad = false;   // no current record
                    t << " remove";
                }
            } else {
                // Stays -1 for a new record, which has no earlier observations to drop.
                qint64 ändrad = -1;
                if (op < 14) {
                    rs->addNew();
                    t << "addNew";
                } else {
                    rs->seek(u("="), {u(nummer[k])});
                    t << "seek " << nummer[k] << " " << rs->noMatch();
                    if (rs->noMatch()) {
                        t << "\n";
                        // Skips the comparison at the end of the step, which loses nothing:
                        // without transactions visat is empty here, and with them the notes wait
                        // for the commit.
                        continue;
                    }
                    ändrad = rs->value(0).toLongLong();
                    placerad = true;
                    rs->edit();
                    t << " edit";
                }
                for (auto& [f, v] : sätt) {
                    t << " set" << f << "=" << visa(v);
                    try {
                        rs->setValue(f, v);
                        // The value read back during the edit goes to the trace only; it is not
                        // compared.
                        t << "->" << visa(rs->value(f));
                    } catch (const std::exception& e) {
                        t << felText(e);
                    }
                }
                if (slut < 8) {
                    try {
                        rs->update();
                        // Observations from before the edit are dropped only once the update has
                        // succeeded. After a failed, cancelled or abandoned edit they stay, and a
                        // change that was stored anyway would show as a mismatch.
                        visat.erase(ändrad);
                        t << " update";
                        // For 6 and 7 the recordset is left where update puts it, and that record
                        // is observed instead.
                        if (slut < 6) {
                            rs->setBookmark(rs->lastModified());
                            placerad = true;
                            t << " ->lastModified";
                        }
                        observera(n, baraHållna);
                    } catch (const std::exception& e) {
                        t << " update" << felText(e);
                        rs->cancelUpdate();
                    }
                } else if (slut == 8) {
                    rs->cancelUpdate();
                    t << " cancel";
                } else {
                    // Moves away without update or cancelUpdate, so the values set above must not
                    // reach the table.
                    rs->seek(u("="), {u(nummer[k2])});
                    placerad = true;
                    t << " moved " << nummer[k2] << " " << rs->noMatch();
                    if (!rs->noMatch()) observera(n, baraHållna);
                }
            }
        } catch (const std::exception& e) {
            t << " op" << felText(e);
            try {
                // An edit left open by the failure would carry over into the next step and block
                // its observations. With no edit open this call may itself fail, which is ignored.
                rs->cancelUpdate();
            } catch (...) {
            }
        }
        // Outside transactions every change is stored at once, so each step can be checked by
        // itself.
        if (läge == 0) jämför(u("step ") + QString::number(n));
        t << "\n";
    }
    if (iTrans()) {
        try {
            d->commitTrans();
        } catch (const std::exception& e) {
            t << "commit" << felText(e);
        }
        // Runs even if the last commit failed, after which the observations must still match what
        // is stored or have been reported as undone.
        jämför(u("end"));
    }
    t.flush();
    // The message holds the last 6000 characters of the trace, while fel counts the mismatches of
    // the whole run.
    EXPECT_EQ(fel, 0) << spår.right(6000).toStdString();
}

// Two engines, three ways of writing and three seeds make 18 runs.
INSTANTIATE_TEST_SUITE_P(
    Motorer, SlumpadeFöljder,
    testing::Combine(testing::Values(Motor::SQLite, Motor::PostgreSQL),
                     testing::Values(Läge::Genast, Läge::ITransaktion, Läge::Hållet), testing::Values(1, 2, 3)),
    [](const testing::TestParamInfo<std::tuple<Motor, Läge, int>>& i) {
        const Läge l = std::get<1>(i.param);
        // Joins the engine, the way of writing and the seed into a name unique to each run, ending
        // for example in HeldSeed3.
        return NamnPåMotor(std::get<0>(i.param)) +
               (l == Läge::Genast ? "AtOnce" : l == Läge::ITransaktion ? "InTransactions" : "Held") + "Seed" +
               std::to_string(std::get<2>(i.param));
    });
}  // namespace
