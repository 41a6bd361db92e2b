#include "platform/db/SqliteMotor.h"
#include "platform/db/Platsvarde.h"
#include "platform/db/Turordning.h"

#include "platform/db/Vikning.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>
#include <sqlite3.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <limits>
#include <vector>

namespace db {
namespace {

// With a statement still open, sqlite3_close would refuse with SQLITE_BUSY and leave the
// connection open. sqlite3_close_v2 puts the close off until the last statement is finalised.
struct DbStängare {
    void operator()(sqlite3* d) const { sqlite3_close_v2(d); }
};
using DbHandtag = std::unique_ptr<sqlite3, DbStängare>;

struct SatsStängare {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using SatsHandtag = std::unique_ptr<sqlite3_stmt, SatsStängare>;

// Resets a statement when a use of it ends, also by an exception. Its
// bindings stay until the next use binds every parameter anew: the texts
// they point to live in the connection's own buffers or the caller's list,
// and a reset statement reads none of them.
struct Återställ {
    sqlite3_stmt* s;
    ~Återställ() { sqlite3_reset(s); }
};

QString motorText(sqlite3* d) { return QString::fromUtf8(sqlite3_errmsg(d)); }

// Turns a SQLite result code into a Fel with one of the layer's numbers; a code without a case
// becomes felOgiltigOperation. The message is copied from the connection at once, so the caller's
// handles may be closed while the exception travels. With no connection, as when an open got no
// memory, the text comes from the code alone. At most 200 characters of the SQL are added.
[[noreturn]] void kasta(sqlite3* d, int rc, const QString& sql = QString())
{
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067 = 8 *
    // 256 + 19, and 2067 & 0xff gives 19, SQLITE_CONSTRAINT. The full rc is still needed below to
    // tell a duplicate key from other constraints.
    const int bas = rc & 0xff;
    QString text = d ? motorText(d) : QString::fromUtf8(sqlite3_errstr(rc));
    if (!sql.isEmpty())
        text += QStringLiteral(" (") + sql.left(200) + QLatin1Char(')');
    int nr = felOgiltigOperation;
    switch (bas) {
    case SQLITE_CONSTRAINT:
        nr = (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) ? felDubblettNyckel
                                                                                     : felOgiltigOperation;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        nr = felOkäntFormat;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        nr = felLåst;
        break;
    case SQLITE_READONLY:
        nr = felEjUppdaterbar;
        break;
    case SQLITE_CANTOPEN:
        nr = felFilSaknas;
        break;
    // SQLite has one code for a bad statement and for a missing table or column, so only the
    // message text can tell them apart. What matches neither counts as a syntax error.
    case SQLITE_ERROR:
        if (text.contains(QLatin1String("no such table")))
            nr = felTabellSaknas;
        else if (text.contains(QLatin1String("no such column")))
            nr = felObjektSaknas;
        else
            nr = felSyntax;
        break;
    default:
        break;
    }
    throw Fel(nr, text);
}

// A date as stored: "yyyy-MM-dd HH:mm:ss" into b, written out by hand for
// the common years since QDateTime::toString goes by the locale machinery
// on every call; false for an invalid date or another year.
bool isoDatumTecken(const QDateTime& t, char* b)
{
    if (!t.isValid())
        return false;
    int år = 0, månad = 0, dag = 0;
    t.date().getDate(&år, &månad, &dag);
    if (år < 1 || år > 9999)
        return false;
    const int sekunder = t.time().msecsSinceStartOfDay() / 1000;
    const auto två = [b](int plats, int v) {
        b[plats] = char('0' + v / 10);
        b[plats + 1] = char('0' + v % 10);
    };
    två(0, år / 100);
    två(2, år % 100);
    b[4] = '-';
    två(5, månad);
    b[7] = '-';
    två(8, dag);
    b[10] = ' ';
    två(11, sekunder / 3600);
    b[13] = ':';
    två(14, sekunder / 60 % 60);
    b[16] = ':';
    två(17, sekunder % 60);
    return true;
}

// The stored form as text (empty when invalid).
QString isoDatum(const QDateTime& t)
{
    char b[19];
    if (isoDatumTecken(t, b))
        return QString::fromLatin1(b, 19);
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The stored form as UTF-8 into `ut`.
void isoDatumUtf8(const QDateTime& t, QByteArray& ut)
{
    ut.resize(19);
    if (!isoDatumTecken(t, ut.data()))
        ut = isoDatum(t).toUtf8();
}

// A text as UTF-8 into `ut` (the file's own encoding, so SQLite need not
// convert it); false for a text that is no valid UTF-16, which SQLite is
// left to convert as it always has.
bool tillUtf8(const QString& t, QByteArray& ut)
{
    const qsizetype n = t.size();
    const char16_t* k = reinterpret_cast<const char16_t*>(t.utf16());
    // At most three bytes for each UTF-16 unit (a pair of them makes four).
    if (ut.size() < 3 * n)
        ut.resize(3 * n);
    char* d = ut.data();
    qsizetype j = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = k[i];
        if (c < 0x80) {
            d[j++] = char(c);
        } else if (c < 0x800) {
            d[j++] = char(0xC0 | (c >> 6));
            d[j++] = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate pair is one character; a surrogate alone is no
            // valid UTF-16.
            if (c >= 0xDC00 || i + 1 >= n || k[i + 1] < 0xDC00 || k[i + 1] > 0xDFFF)
                return false;
            const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (char32_t(k[++i]) - 0xDC00);
            d[j++] = char(0xF0 | (u >> 18));
            d[j++] = char(0x80 | ((u >> 12) & 0x3F));
            d[j++] = char(0x80 | ((u >> 6) & 0x3F));
            d[j++] = char(0x80 | (u & 0x3F));
        } else {
            d[j++] = char(0xE0 | (c >> 12));
            d[j++] = char(0x80 | ((c >> 6) & 0x3F));
            d[j++] = char(0x80 | (c & 0x3F));
        }
    }
    ut.resize(j);
    return true;
}

// Binds parameter i to a value that is not Null; a text or a date is
// written into `text`, which stays alive until the statement is bound again.
void bindVärde(sqlite3* d, sqlite3_stmt* s, int i, const QVariant& v, QByteArray& text)
{
    int rc = SQLITE_OK;
    // The common types read in place, the others converted.
    switch (typAv(v)) {
    case QMetaType::Bool:
        rc = sqlite3_bind_int(s, i, *static_cast<const bool*>(v.constData()) ? 1 : 0);
        break;
    case QMetaType::Int:
        rc = sqlite3_bind_int64(s, i, *static_cast<const int*>(v.constData()));
        break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(s, i, *static_cast<const qlonglong*>(v.constData()));
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(s, i, *static_cast<const double*>(v.constData()));
        break;
    case QMetaType::Float:
        rc = sqlite3_bind_double(s, i, double(*static_cast<const float*>(v.constData())));
        break;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(s, i, v.toLongLong());
        break;
    case QMetaType::QString: {
        const QString* t = static_cast<const QString*>(v.constData());
        if (tillUtf8(*t, text))
            rc = sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_STATIC);
        else   // the text stays alive in the caller's list until the next use binds anew
            rc = sqlite3_bind_text16(s, i, t->utf16(), int(t->size() * 2), SQLITE_STATIC);
        break;
    }
    case QMetaType::QDate:
        isoDatumUtf8(QDateTime(v.toDate(), QTime(0, 0)), text);
        rc = sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_STATIC);
        break;
    case QMetaType::QDateTime:
        isoDatumUtf8(*static_cast<const QDateTime*>(v.constData()), text);
        rc = sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_STATIC);
        break;
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(v.constData());
        rc = sqlite3_bind_blob(s, i, b->constData(), int(b->size()), SQLITE_STATIC);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        rc = sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        kasta(d, rc);
}

// A text as UTF-8 into the first bytes of `ut`, which only grows (the bound
// length is given apart): false for a text with other characters than
// ASCII, which tillUtf8 writes.
bool asciiTill(const QString& t, QByteArray& ut)
{
    const qsizetype n = t.size();
    if (ut.size() < n)
        ut.resize(n);
    const char16_t* k = reinterpret_cast<const char16_t*>(t.constData());
    char* d = ut.data();
    qsizetype i = 0;
    // Four characters at a time.
    for (; i + 4 <= n; i += 4) {
        std::uint64_t fyra;
        std::memcpy(&fyra, k + i, sizeof fyra);
        if (fyra & 0xFF80FF80FF80FF80ull)
            return false;
        d[i] = char(k[i]);
        d[i + 1] = char(k[i + 1]);
        d[i + 2] = char(k[i + 2]);
        d[i + 3] = char(k[i + 3]);
    }
    for (; i < n; ++i) {
        if (k[i] >= 0x80)
            return false;
        d[i] = char(k[i]);
    }
    return true;
}

// Binds parameter i, Null or not.
void bind(sqlite3* d, sqlite3_stmt* s, int i, const QVariant& v, QByteArray& text)
{
    if (!ärNull(v)) {
        bindVärde(d, s, i, v, text);
    } else if (const int rc = sqlite3_bind_null(s, i); rc != SQLITE_OK) {
        kasta(d, rc);
    }
}

// Reads a column by the type its value is stored with, not by the declared type of the column.
// Integers therefore come out as 64-bit values, and NULL as an invalid QVariant.
QVariant kolumn(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        // The text is fetched before its length, since the fetch may convert the value to UTF-16
        // and the length must be that of the converted text. It is given in bytes, two for each
        // char16_t. QString takes a copy, as SQLite's pointer dies at the next step.
        const void* t = sqlite3_column_text16(s, i);
        const int n = sqlite3_column_bytes16(s, i) / 2;
        return QVariant(QString::fromUtf16(static_cast<const char16_t*>(t), n));
    }
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(s, i);
        return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(s, i)));
    }
    default:
        return QVariant();
    }
}

// A column as the layer hands it out for a DAO type, without a detour.
QVariant typadKolumn(sqlite3_stmt* s, int i, int typ)
{
    // The storage type is asked for before any value is fetched, because a fetch may convert the
    // value and leave the type undefined. SQLite lets a row hold another type than its column
    // declares; such a value leaves the switch and goes through kolumn and frånMotor at the end.
    const int lagrad = sqlite3_column_type(s, i);
    if (lagrad == SQLITE_NULL)
        return QVariant();
    switch (typ) {
    case dbText:
    case dbMemo:
        if (lagrad == SQLITE_TEXT) {
            // The file's own encoding (UTF-8): no conversion inside SQLite.
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(s, i)));
        }
        break;
    case dbDate:
        // Handed out as stored; the recordset makes it a date when the
        // field is read (most fields of a sought record never are).
        if (lagrad == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(s, i)));
        }
        break;
    case dbLong:
    case dbInteger:
    case dbByte:
        if (lagrad == SQLITE_INTEGER)
            return QVariant(int(sqlite3_column_int64(s, i)));
        break;
    // Any number but 0 is true, so both 1 and -1 read as true.
    case dbBoolean:
        if (lagrad == SQLITE_INTEGER)
            return QVariant(sqlite3_column_int64(s, i) != 0);
        break;
    case dbDouble:
    case dbCurrency:
        if (lagrad == SQLITE_INTEGER || lagrad == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(s, i));
        break;
    case dbSingle:
        if (lagrad == SQLITE_INTEGER || lagrad == SQLITE_FLOAT)
            return QVariant(float(sqlite3_column_double(s, i)));
        break;
    default:
        break;
    }
    return frånMotor(kolumn(s, i), typ);
}

// UTF-8 text into `q`, which no other text shares, in the buffer it has:
// false (q then holds anything) for bytes that are no valid UTF-8 of at most
// three bytes a character (or that start with a byte order mark), which the
// library then decodes as it always has.
bool utf8In(const unsigned char* t, int n, QString& q)
{
    // A byte order mark at the start is left to the library, which drops it.
    if (n >= 3 && t[0] == 0xEF && t[1] == 0xBB && t[2] == 0xBF)
        return false;
    if (q.size() != n)
        q.resize(n);   // never more characters than bytes
    char16_t* d = reinterpret_cast<char16_t*>(q.data());
    int ut = 0;
    int k = 0;
    // Eight ASCII bytes at a time, the usual text.
    for (; k + 8 <= n; k += 8, ut += 8) {
        std::uint64_t åtta;
        std::memcpy(&åtta, t + k, sizeof åtta);
        if (åtta & 0x8080808080808080u)
            break;
        for (int i = 0; i < 8; ++i)
            d[ut + i] = char16_t(t[k + i]);
    }
    while (k < n) {
        const unsigned c = t[k];
        if (c < 0x80) {
            d[ut++] = char16_t(c);
            ++k;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (k + 1 >= n || (t[k + 1] & 0xC0) != 0x80)
                return false;
            d[ut++] = char16_t(((c & 0x1F) << 6) | (t[k + 1] & 0x3F));
            k += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (k + 2 >= n || (t[k + 1] & 0xC0) != 0x80 || (t[k + 2] & 0xC0) != 0x80)
                return false;
            const unsigned x = ((c & 0x0F) << 12) | ((t[k + 1] & 0x3F) << 6) | (t[k + 2] & 0x3F);
            if (x < 0x800 || (x >= 0xD800 && x <= 0xDFFF))
                return false;   // written too long, or half of a pair
            d[ut++] = char16_t(x);
            k += 3;
        } else {
            return false;
        }
    }
    if (ut != n)
        q.resize(ut);
    return true;
}

// The same into `v`: a text column read into a value that already holds a
// text of its own that no other text shares keeps that text's buffer (a
// seek after seek into the same rows then allocates nothing for it).
void typadKolumnIn(sqlite3_stmt* s, int i, int typ, QVariant& v)
{
    // The column read through its value, which asks for the statement and
    // the column once instead of at every call (the connection has no
    // mutex: the value may be read so).
    sqlite3_value* w = sqlite3_column_value(s, i);
    const int lagrad = sqlite3_value_type(w);
    // A number or Yes/No value read over one of its own type is written
    // into it in place.
    const int har = v.data_ptr().is_shared || v.data_ptr().is_null ? 0 : typAv(v);
    void* plats = const_cast<void*>(v.constData());
    switch (typ) {
    case dbLong:
    case dbInteger:
    case dbByte:
        if (lagrad == SQLITE_INTEGER) {
            const int tal = int(sqlite3_value_int64(w));
            if (har == QMetaType::Int)
                *static_cast<int*>(plats) = tal;
            else
                v.setValue(tal);
            return;
        }
        break;
    case dbBoolean:
        if (lagrad == SQLITE_INTEGER) {
            const bool ja = sqlite3_value_int64(w) != 0;
            if (har == QMetaType::Bool)
                *static_cast<bool*>(plats) = ja;
            else
                v.setValue(ja);
            return;
        }
        break;
    case dbDouble:
    case dbCurrency:
        if (lagrad == SQLITE_INTEGER || lagrad == SQLITE_FLOAT) {
            const double tal = sqlite3_value_double(w);
            if (har == QMetaType::Double)
                *static_cast<double*>(plats) = tal;
            else
                v.setValue(tal);
            return;
        }
        break;
    case dbSingle:
        if (lagrad == SQLITE_INTEGER || lagrad == SQLITE_FLOAT) {
            const float tal = float(sqlite3_value_double(w));
            if (har == QMetaType::Float)
                *static_cast<float*>(plats) = tal;
            else
                v.setValue(tal);
            return;
        }
        break;
    case dbText:
    case dbMemo:
    case dbDate:
        break;
    default:
        v = typadKolumn(s, i, typ);
        return;
    }
    if (lagrad == SQLITE_NULL) {
        if (v.isValid()) v = QVariant();
        return;
    }
    // A text of a text or date field (a number field's text is converted).
    const bool text = typ == dbText || typ == dbMemo || typ == dbDate;
    const unsigned char* t = text && lagrad == SQLITE_TEXT ? sqlite3_value_text(w) : nullptr;
    if (t) {
        const int n = sqlite3_value_bytes(w);
        QString* q = har == QMetaType::QString ? static_cast<QString*>(plats) : nullptr;
        if (q && q->isDetached()) {
            if (utf8In(t, n, *q))
                return;
        } else {
            // A text of its own, decoded here as into one held before.
            QString ny = n == 0 ? QStringLiteral("") : QString(n, Qt::Uninitialized);
            if (n == 0 || utf8In(t, n, ny)) {
                if (q)
                    *q = std::move(ny);
                else
                    v = QVariant(std::move(ny));
                return;
            }
        }
    }
    v = typadKolumn(s, i, typ);
}

// vik(x): the layer's case fold, registered on our own connections only (for
// comparisons that cannot be written as index probes; never in a schema).
// The wait for a lock another connection holds: as long as VidLåstDatabas
// says, otherwise at most 5 seconds. A connection with turns (Turordning)
// marks itself waiting and tries every millisecond, since the holder lets it
// go first at its next transaction; without them, every 20 ms.
int väntaPåLås(void* tur, int försök)
{
    auto* t = static_cast<Turordning*>(tur);
    if (t) t->väntar();
    const int paus = t && t->finns() ? 1 : 20;   // milliseconds between two tries
    if (VidLåstDatabas) {
        if (!VidLåstDatabas(försök)) return 0;
    } else if (försök * paus >= 5000) {
        return 0;
    }
    sqlite3_sleep(paus);
    return 1;
}

// vik(x): the layer's case fold, registered on our own connections only (for
// comparisons that cannot be written as index probes; never in a schema).
void vikFunktion(sqlite3_context* c, int, sqlite3_value** v)
{
    // NULL in gives NULL out, so a comparison of two folded values stays unknown when either is
    // NULL, as with SQL's own operators.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const void* t = sqlite3_value_text16(v[0]);
    const int n = sqlite3_value_bytes16(v[0]) / 2;
    const QString r = vikText(QString::fromUtf16(static_cast<const char16_t*>(t), n));
    // The folded text is a local that is gone on return, so SQLite must take its own copy.
    sqlite3_result_text16(c, r.utf16(), int(r.size() * 2), SQLITE_TRANSIENT);
}

class SqliteAnslutning final : public Anslutning {
public:
    SqliteAnslutning(DbHandtag d, bool skrivskyddad, std::unique_ptr<Turordning> tur)
        : m_tur(std::move(tur)), m_db(std::move(d)), m_skrivskyddad(skrivskyddad)
    {
    }

    // Returns the handle of a text, preparing it the first time. A temporary handle is good only
    // until its slot in the ring comes round again, after 32 further new temporary texts, so it
    // should be used soon and not stored.
    int förbered(const QString& sql, bool tillfällig = false) override
    {
        auto it = m_index.constFind(sql);
        if (it != m_index.constEnd())
            return *it;
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept for long, so that
        // it does not tie up the small fast memory meant for short-lived ones.
        const int rc = sqlite3_prepare_v3(m_db.get(), u.constData(), int(u.size()),
                                          tillfällig ? 0 : SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s);
            kasta(m_db.get(), rc, sql);
        }
        // A text of nothing but blanks or comments prepares without error and yields no statement.
        if (!s)
            throw Fel(felSyntax, QStringLiteral("Tom SQL-sats."));
        if (tillfällig) {
            // A ring of the last texts: the oldest is finalised.
            const int plats = m_nästaTillfälliga;
            m_nästaTillfälliga = (m_nästaTillfälliga + 1) % antalTillfälliga;
            // Slot 0 becomes handle -1 and slot 31 handle -32, so the sign tells the two stores
            // apart. The same formula turns a handle back into a slot: -1 - (-32) = 31.
            const int h = -1 - plats;
            // The old text must leave the index before the slot is filled again, or a later lookup
            // of it would return the handle of a different statement.
            if (m_tillfälliga[plats])
                m_index.remove(m_tillfälligText[plats]);
            // The cached columns go too: kolumner reads them again only when the count differs, so
            // a new statement with as many columns would otherwise show the names of the old one.
            m_tillfälligaKolumner[plats] = Kolumner();
            m_tillfälliga[plats].reset(s);
            m_tillfälligText[plats] = sql;
            m_index.insert(sql, h);
            return h;
        }
        // The three lists grow together, since one handle is the index into all of them.
        m_satser.emplace_back(s);
        m_texter << sql;
        m_kolumner.emplace_back();
        const int h = int(m_satser.size()) - 1;
        m_index.insert(sql, h);
        return h;
    }

    sqlite3_stmt* sats(int h) const
    {
        return h >= 0 ? m_satser.at(size_t(h)).get() : m_tillfälliga[-1 - h].get();
    }

    // Column names and types of a statement, read once per statement.
    struct Kolumner {
        QStringList namn;
        QVector<int> typer;
    };
    // The reference points into a vector that grows in förbered, so it must not be held across a
    // call that prepares a new text.
    const Kolumner& kolumner(int h)
    {
        Kolumner& k = h >= 0 ? m_kolumner[h] : m_tillfälligaKolumner[-1 - h];
        sqlite3_stmt* s = sats(h);
        const int n = sqlite3_column_count(s);
        // An empty cache differs in size from a statement that returns columns, which triggers the
        // first read. The same test catches a changed column count, as when SELECT * is prepared
        // anew by SQLite after a schema change.
        if (k.namn.size() != n) {
            k.namn.clear();
            k.typer.clear();
            for (int i = 0; i < n; ++i) {
                k.namn << QString::fromUtf8(sqlite3_column_name(s, i));
                // Only a plain table column has a declared type. For an expression such as
                // count(*) SQLite returns null, and the type is kept as 0.
                const char* dekl = sqlite3_column_decltype(s, i);
                k.typer << (dekl ? typFrånDeklaration(QString::fromUtf8(dekl), nullptr) : 0);
            }
        }
        return k;
    }
    const QString& text(int h) const { return h >= 0 ? m_texter.at(h) : m_tillfälligText[-1 - h]; }

    // The transaction statements are prepared once (an import commits often).
    // A connection waiting for the lock goes first: this one begins (and
    // takes the lock) once its mark is gone.
    void börja() override
    {
        if (m_tur) m_tur->släppFram();
        körSats(m_skrivskyddad ? "BEGIN" : "BEGIN IMMEDIATE", m_börja);
    }
    void bekräfta() override { körSats("COMMIT", m_bekräfta); }
    void ångra() override { körSats("ROLLBACK", m_ångra); }

    // The statement, checked to take `antal` parameters, with a text buffer
    // for each.
    sqlite3_stmt* bindbar(int h, int antal)
    {
        sqlite3_stmt* s = sats(h);
        const int n = sqlite3_bind_parameter_count(s);
        if (n != antal)
            throw Fel(felSyntax, QStringLiteral("Satsen väntar %1 parametrar, fick %2 (%3)")
                                     .arg(n)
                                     .arg(antal)
                                     .arg(text(h).left(200)));
        if (int(m_bindtext.size()) < n)
            m_bindtext.resize(size_t(n));
        return s;
    }

    // What a statement prepared for good holds bound at a parameter, where
    // it is a number, a text or Null bound from its field: a binding stays
    // over the statement's reset, so the same value row after row (a new
    // record's defaults) is not bound again. Such a text is bound from the
    // parameter's own buffer, which holds it until another value is bound.
    struct Bundet {
        enum Slag : char { Okänt, Heltal, Flyttal, Text, Null };
        Slag slag = Okänt;
        std::uint64_t bitar = 0;   // a number's bits, a text's length
        QByteArray text, ny;       // the text bound, and the next one's characters
    };

    // What statement h holds bound at its first n parameters (null for a
    // statement of the ring, which is bound anew at every use).
    Bundet* bundnaAv(int h, int n)
    {
        if (h < 0)
            return nullptr;
        if (m_bundna.size() <= size_t(h))
            m_bundna.resize(size_t(h) + 1);
        std::vector<Bundet>& b = m_bundna[size_t(h)];
        if (b.size() < size_t(n))
            b.resize(size_t(n));
        return b.data();
    }

    // A lookup's key is mostly the one the statement holds already (the same
    // product sought line after line): a value is bound only where it
    // differs from what its parameter holds.
    sqlite3_stmt* bunden(int h, const QVariantList& p)
    {
        const int n = int(p.size());
        sqlite3_stmt* s = bindbar(h, n);
        Bundet* bundna = bundnaAv(h, n);
        for (int i = 0; i < n; ++i) {
            if (bundna)
                bindHållet(s, i, p.at(i), bundna[i]);
            else
                bind(m_db.get(), s, i + 1, p.at(i), m_bindtext[size_t(i)]);
        }
        return s;
    }

    // Parameter k + 1 bound to v as bind binds it, unless `bundet` says it
    // holds that value.
    void bindHållet(sqlite3_stmt* s, int k, const QVariant& v, Bundet& bundet)
    {
        if (ärNull(v)) {
            bindNull(s, k, &bundet);
            return;
        }
        int rc = SQLITE_OK;
        switch (typAv(v)) {
        case QMetaType::Bool: {
            const int tal = som<bool>(v) ? 1 : 0;
            rc = bindTal(&bundet, Bundet::Heltal, std::uint64_t(tal), [&] { return sqlite3_bind_int(s, k + 1, tal); });
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong: {
            const qlonglong tal = typAv(v) == QMetaType::Int ? qlonglong(som<int>(v)) : som<qlonglong>(v);
            rc = bindTal(&bundet, Bundet::Heltal, std::uint64_t(tal),
                         [&] { return sqlite3_bind_int64(s, k + 1, tal); });
            break;
        }
        case QMetaType::Double: {
            const double tal = som<double>(v);
            std::uint64_t bitar = 0;
            std::memcpy(&bitar, &tal, sizeof bitar);
            rc = bindTal(&bundet, Bundet::Flyttal, bitar, [&] { return sqlite3_bind_double(s, k + 1, tal); });
            break;
        }
        case QMetaType::QString:
            if (bindText(s, k, som<QString>(v), bundet, rc))
                break;
            [[fallthrough]];   // no valid UTF-16: bound as it is
        default:
            bundet.slag = Bundet::Okänt;
            bindVärde(m_db.get(), s, k + 1, v, m_bindtext[size_t(k)]);
            return;
        }
        if (rc != SQLITE_OK)
            kasta(m_db.get(), rc);
    }

    // The same, each value bound from its field in place: what tillMotor
    // would make of it, without making it (a Yes/No value as 1 or 0, a date
    // as its stored characters).
    sqlite3_stmt* bunden(int h, const Fältparametrar& p)
    {
        const int n = int(p.fält.size()) + (p.sist ? 1 : 0);
        sqlite3_stmt* s = bindbar(h, n);
        if (int(m_bindvärden.size()) < n)
            m_bindvärden.resize(size_t(n));
        if (m_bundnaDatum.size() < size_t(n))
            m_bundnaDatum.resize(size_t(n));
        Bundet* bundna = bundnaAv(h, n);
        sqlite3* d = m_db.get();
        const QVariant* värden = p.värden.constData();
        const int* typer = p.typer.constData();
        for (int k = 0; k < int(p.fält.size()); ++k) {
            const int i = p.fält[size_t(k)];
            const QVariant& v = värden[i];
            const int typ = typer[i];
            QByteArray& text = m_bindtext[size_t(k)];
            Bundet* bundet = bundna ? &bundna[k] : nullptr;
            if (bindEgenTyp(s, k, v, typ, text, bundet))
                continue;
            // Null, or a value that is not of its field's own type (or a
            // date without characters of its own).
            if (ärNull(v)) {
                bindNull(s, k, bundet);
                continue;
            }
            if (bundet)
                bundet->slag = Bundet::Okänt;
            if (typ == dbBoolean || typ == dbDate) {
                // Kept until the next use binds anew: a text may be bound in place.
                m_bindvärden[size_t(k)] = tillMotor(v, typ);
                bind(d, s, k + 1, m_bindvärden[size_t(k)], text);
            } else {
                bindVärde(d, s, k + 1, v, text);
            }
        }
        if (p.sist) {
            if (bundna)
                bundna[n - 1].slag = Bundet::Okänt;
            bind(d, s, n, *p.sist, m_bindtext[size_t(n - 1)]);
        }
        return s;
    }

    // Binds Null at parameter k + 1 unless `bundet` says it holds it.
    void bindNull(sqlite3_stmt* s, int k, Bundet* bundet)
    {
        if (bundet && bundet->slag == Bundet::Null)
            return;
        if (bundet)
            bundet->slag = Bundet::Okänt;
        if (const int rc = sqlite3_bind_null(s, k + 1); rc != SQLITE_OK)
            kasta(m_db.get(), rc);
        if (bundet)
            bundet->slag = Bundet::Null;
    }

    // Binds a number at parameter k + 1 unless `bundet` says it holds it.
    template <typename Bind>
    int bindTal(Bundet* bundet, Bundet::Slag slag, std::uint64_t bitar, Bind bind)
    {
        if (bundet && bundet->slag == slag && bundet->bitar == bitar)
            return SQLITE_OK;
        if (bundet)
            bundet->slag = Bundet::Okänt;
        const int rc = bind();
        if (rc == SQLITE_OK && bundet) {
            bundet->slag = slag;
            bundet->bitar = bitar;
        }
        return rc;
    }

    // Binds a text at parameter k + 1 from the parameter's own buffer unless
    // it holds the same characters; false for a text that is no valid UTF-16.
    bool bindText(sqlite3_stmt* s, int k, const QString& t, Bundet& b, int& rc)
    {
        qsizetype längd = t.size();
        if (!asciiTill(t, b.ny)) {
            if (!tillUtf8(t, b.ny))
                return false;
            längd = b.ny.size();
        }
        if (b.slag == Bundet::Text && b.bitar == std::uint64_t(längd) &&
            std::memcmp(b.text.constData(), b.ny.constData(), size_t(längd)) == 0) {
            rc = SQLITE_OK;
            return true;
        }
        b.slag = Bundet::Okänt;
        std::swap(b.text, b.ny);
        rc = sqlite3_bind_text(s, k + 1, b.text.constData(), int(längd), SQLITE_STATIC);
        if (rc == SQLITE_OK) {
            b.slag = Bundet::Text;
            b.bitar = std::uint64_t(längd);
        }
        return true;
    }

    // Parameter k + 1 bound straight from a value of its field's own type (a
    // number, a Yes/No value, a text, a date of a date field) as tillMotor
    // and bindVärde would bind it; false for any other value, Null included.
    bool bindEgenTyp(sqlite3_stmt* s, int k, const QVariant& v, int typ, QByteArray& text, Bundet* bundet)
    {
        const QVariant::Private& dp = v.data_ptr();
        if (dp.is_null || dp.is_shared)
            return false;
        const bool omvandlas = typ == dbBoolean || typ == dbDate;
        int rc = SQLITE_OK;
        // (A type without its number yet is none of the fields' own.)
        const QtPrivate::QMetaTypeInterface* vtyp = dp.typeInterface();
        switch (vtyp ? vtyp->typeId.loadRelaxed() : 0) {
        case QMetaType::Bool: {
            if (typ == dbDate)
                return false;
            const int tal = dp.get<bool>() ? 1 : 0;
            rc = bindTal(bundet, Bundet::Heltal, std::uint64_t(tal), [&] { return sqlite3_bind_int(s, k + 1, tal); });
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong: {
            if (omvandlas)
                return false;
            const qlonglong tal =
                vtyp->typeId.loadRelaxed() == QMetaType::Int ? qlonglong(dp.get<int>()) : dp.get<qlonglong>();
            rc = bindTal(bundet, Bundet::Heltal, std::uint64_t(tal),
                         [&] { return sqlite3_bind_int64(s, k + 1, tal); });
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            if (omvandlas)
                return false;
            const double tal =
                vtyp->typeId.loadRelaxed() == QMetaType::Double ? dp.get<double>() : double(dp.get<float>());
            std::uint64_t bitar = 0;
            std::memcpy(&bitar, &tal, sizeof bitar);
            rc = bindTal(bundet, Bundet::Flyttal, bitar, [&] { return sqlite3_bind_double(s, k + 1, tal); });
            break;
        }
        case QMetaType::QString: {
            if (omvandlas)
                return false;
            const QString& t = dp.get<QString>();
            if (bundet) {
                if (bindText(s, k, t, *bundet, rc))
                    break;
                bundet->slag = Bundet::Okänt;   // no valid UTF-16: bound as it is, below
            } else if (asciiTill(t, text)) {
                rc = sqlite3_bind_text(s, k + 1, text.constData(), int(t.size()), SQLITE_STATIC);
                break;
            } else if (tillUtf8(t, text)) {
                rc = sqlite3_bind_text(s, k + 1, text.constData(), int(text.size()), SQLITE_STATIC);
                break;
            }
            // No valid UTF-16: the text stays alive in the caller's buffer
            // until the next use binds anew.
            rc = sqlite3_bind_text16(s, k + 1, t.utf16(), int(t.size() * 2), SQLITE_STATIC);
            break;
        }
        case QMetaType::QDateTime: {
            if (typ != dbDate)
                return false;
            if (bundet)
                bundet->slag = Bundet::Okänt;
            // The characters of the date bound last at this place are kept:
            // the same date (the very same value) is bound row after row.
            const QDateTime& t = dp.get<QDateTime>();
            BundetDatum& b = m_bundnaDatum[size_t(k)];
            if (!b.giltigt || std::memcmp(static_cast<const void*>(&b.datum), static_cast<const void*>(&t),
                                          sizeof(QDateTime)) != 0) {
                b.giltigt = isoDatumTecken(t, b.tecken);
                b.datum = t;
                if (!b.giltigt)
                    return false;
            }
            rc = sqlite3_bind_text(s, k + 1, b.tecken, 19, SQLITE_STATIC);
            break;
        }
        default:
            return false;
        }
        if (rc != SQLITE_OK)
            kasta(m_db.get(), rc);
        return true;
    }

    void fråga(int h, const QVariantList& p, Resultat& ut, int max = -1, const QVector<int>* typer = nullptr) override
    {
        sqlite3_stmt* s = bunden(h, p);
        Återställ å{s};
        const int n = sqlite3_column_count(s);
        const Kolumner& k = kolumner(h);
        if (!ut.namn.isSharedWith(k.namn))
            ut.namn = k.namn;
        if (!ut.typer.isSharedWith(k.typer))
            ut.typer = k.typer;
        // The rows `ut` already has are filled again (a lookup of one row
        // after another allocates nothing), the rest dropped at the end.
        size_t antal = 0;
        for (;;) {
            if (max > 0 && int(antal) >= max)
                break;
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                klar();
                ut.rader.clear();
                kasta(m_db.get(), rc, text(h));
            }
            if (antal == ut.rader.size())
                ut.rader.emplace_back(n);
            Rad& r = ut.rader[antal++];
            if (r.size() != n)
                r.resize(n);
            QVariant* v = r.data();
            if (typer && typer->size() == n) {
                for (int i = 0; i < n; ++i)
                    typadKolumnIn(s, i, typer->at(i), v[i]);
            } else {
                for (int i = 0; i < n; ++i)
                    v[i] = kolumn(s, i);
            }
        }
        klar();
        ut.rader.resize(antal);
        m_steg += quint64(sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1));
    }

    quint64 motorsteg() const override { return m_steg; }

    int kör(int h, const QVariantList& p) override { return steg(h, bunden(h, p)); }
    int körFält(int h, const Fältparametrar& p) override { return steg(h, bunden(h, p)); }

    // Runs a bound statement to its end: the rows it changed.
    int steg(int h, sqlite3_stmt* s)
    {
        Återställ å{s};
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        klar();
        if (rc != SQLITE_DONE)
            kasta(m_db.get(), rc, text(h));
        return sqlite3_changes(m_db.get());
    }

    qint64 infoga(int h, const QVariantList& p) override
    {
        kör(h, p);
        return sqlite3_last_insert_rowid(m_db.get());
    }
    qint64 infogaFält(int h, const Fältparametrar& p) override
    {
        körFält(h, p);
        return sqlite3_last_insert_rowid(m_db.get());
    }

    void körSats(const char* sql, SatsHandtag& h)
    {
        if (!h) {
            sqlite3_stmt* s = nullptr;
            const int rc = sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(s);
                kasta(m_db.get(), rc, QString::fromUtf8(sql));
            }
            h.reset(s);
        }
        sqlite3_stmt* s = h.get();
        const int rc = sqlite3_step(s);
        klar();
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            kasta(m_db.get(), rc, QString::fromUtf8(sql));
    }

    void direkt(const QString& sql) override
    {
        char* fel = nullptr;
        const int rc = sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, &fel);
        klar();
        sqlite3_free(fel);
        if (rc != SQLITE_OK)
            kasta(m_db.get(), rc, sql);
    }

    // An INSERT needs no ending to report its new id here, as infoga asks the connection for it.
    QString infogaSlut(const QString&) const override { return QString(); }
    bool ärServer() const override { return false; }
    bool skrivskyddad() const override { return m_skrivskyddad; }

    // The underscore is a wildcard in LIKE and is therefore escaped, so that only names that
    // really begin with "sqlite_", SQLite's own tables, are left out.
    QStringList fysiskaTabeller() override
    {
        Resultat r;
        fråga(förbered(QStringLiteral(
                  "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                  "ORDER BY name")),
              {}, r);
        QStringList ut;
        for (const Rad& rad : r.rader)
            ut << rad.at(0).toString();
        return ut;
    }

    QVector<FältDef> fysiskaFält(const QString& tabell) override
    {
        Resultat r;
        fråga(förbered(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid")), {tabell}, r);
        QVector<FältDef> ut;
        for (const Rad& rad : r.rader) {
            FältDef f;
            f.namn = rad.at(0).toString();
            f.typ = typFrånDeklaration(rad.at(1).toString(), &f.storlek);
            // pk is the column's place in the primary key counted from 1, and 0 for a column
            // outside the key.
            f.autoNummer = rad.at(2).toInt() == 1 && f.typ == dbLong;
            ut << f;
        }
        return ut;
    }

    QVector<QStringList> kolumnstandarder() override
    {
        Resultat r;
        fråga(förbered(QStringLiteral(
                  "SELECT m.name, p.name, p.dflt_value FROM sqlite_master m, pragma_table_info(m.name) p "
                  "WHERE m.type = 'table' AND p.dflt_value IS NOT NULL")),
              {}, r);
        QVector<QStringList> ut;
        for (const Rad& rad : r.rader) ut << QStringList{rad.at(0).toString(), rad.at(1).toString(), rad.at(2).toString()};
        return ut;
    }

    QString fysisktNamn(const QString& namn) const override { return namn; }
    // Text columns are declared COLLATE NOCASE: a comparison of the column
    // folds ASCII by itself and stays an index probe.
    QString textUttryck(const QString& citerad) const override { return citerad; }
    QString textParameter() const override { return QStringLiteral("?"); }
    // Unlike =, IS holds for two NULLs in SQLite, so a comparison with a NULL parameter finds the
    // rows where the column is NULL.
    QString ärSamma() const override { return QStringLiteral(" IS "); }

    QVariant tillMotor(const QVariant& v, int typ) const override
    {
        if (v.isNull())
            return QVariant();
        switch (typ) {
        case dbBoolean:
            return QVariant(v.toBool() ? 1 : 0);
        case dbDate:
            return QVariant(isoDatum(frånMotor(v, dbDate).toDateTime()));
        default:
            return v;
        }
    }
    // A Yes/No value goes as 1/0 and a date as its text; every other value
    // as it is.
    bool tillMotorOförändrat(int typ) const override { return typ != dbBoolean && typ != dbDate; }

    bool lagrasSomText(const QString& lagrad, const QVariant& värde, int typ) const override
    {
        // A date as its stored characters, without making a text of it.
        if (typ == dbDate && typAv(värde) == QMetaType::QDateTime) {
            const JämförtDatum& j = jämfört(som<QDateTime>(värde));
            if (!j.giltigt)
                return Anslutning::lagrasSomText(lagrad, värde, typ);
            return lagrad.size() == 19 && std::memcmp(lagrad.constData(), j.tecken, sizeof j.tecken) == 0;
        }
        return Anslutning::lagrasSomText(lagrad, värde, typ);
    }

    // The characters of the last few dates compared: an import compares the
    // same few dates (a line's own, the time of the change) row after row.
    // A date is known again by its very bits (the same value, or a copy of
    // it): one that equals another by other bits only gets its characters
    // anew.
    struct JämförtDatum {
        QDateTime datum;
        char16_t tecken[19] = {};   // as a text holds them
        bool giltigt = false;
        bool fylld = false;
    };
    const JämförtDatum& jämfört(const QDateTime& t) const
    {
        for (const JämförtDatum& j : m_jämförda)
            if (j.fylld && std::memcmp(static_cast<const void*>(&j.datum), static_cast<const void*>(&t),
                                       sizeof(QDateTime)) == 0)
                return j;
        JämförtDatum& j = m_jämförda[m_nästaJämförda];
        m_nästaJämförda = (m_nästaJämförda + 1) % antalJämförda;
        char b[19];
        j.giltigt = isoDatumTecken(t, b);
        std::copy(b, b + 19, j.tecken);
        j.datum = t;
        j.fylld = true;
        return j;
    }

    void stäng() override
    {
        m_index.clear();
        m_satser.clear();
        m_bundna.clear();
        m_börja.reset();
        m_bekräfta.reset();
        m_ångra.reset();
        for (auto& t : m_tillfälliga)
            t.reset();
        m_db.reset();
    }

    // Lent, not given: the connection still belongs to this object, and the pointer is null after
    // stäng.
    sqlite3* handtag() const { return m_db.get(); }

private:
    // Declared before the handle: its busy handler points here until the
    // handle is closed.
    std::unique_ptr<Turordning> m_tur;
    DbHandtag m_db;   // closed after every statement is finalised
    quint64 m_steg = 0;   // virtual-machine steps of the queries (motorsteg)
    std::vector<QByteArray> m_bindtext;   // the bound texts as UTF-8, by parameter
    std::vector<QVariant> m_bindvärden;   // values converted to be bound, by parameter
    // The date a change bound last at each parameter and its characters,
    // bound in place from here.
    struct BundetDatum {
        QDateTime datum;
        char tecken[19] = {};
        bool giltigt = false;
    };
    std::vector<BundetDatum> m_bundnaDatum;
    std::vector<std::vector<Bundet>> m_bundna;   // by statement prepared for good
    static constexpr int antalJämförda = 4;
    mutable JämförtDatum m_jämförda[antalJämförda];
    mutable int m_nästaJämförda = 0;
    static constexpr int antalTillfälliga = 32;
    std::vector<SatsHandtag> m_satser;   // finalised before the connection closes
    SatsHandtag m_börja, m_bekräfta, m_ångra;
    SatsHandtag m_tillfälliga[antalTillfälliga];
    QString m_tillfälligText[antalTillfälliga];
    std::vector<Kolumner> m_kolumner;
    Kolumner m_tillfälligaKolumner[antalTillfälliga];
    int m_nästaTillfälliga = 0;
    QStringList m_texter;
    QHash<QString, int> m_index;
    bool m_skrivskyddad;
    // A statement that waited for the lock has ended: its mark goes.
    void klar()
    {
        if (m_tur) m_tur->klar();
    }
};

// Opens a file without any settings but the extended codes. SQLITE_OPEN_NOMUTEX leaves out the
// connection's own lock, so two threads must not use it at the same time.
DbHandtag öppnaHandtag(const QString& fil, int flaggor)
{
    sqlite3* d = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(fil).constData(), &d, flaggor | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when the open fails, and it must be closed as
    // well. Taking ownership before the test sees to that, and kasta can still read the message.
    DbHandtag h(d);
    if (rc != SQLITE_OK)
        kasta(h.get(), rc, fil);
    // kasta depends on this: without extended codes a duplicate key would arrive as plain
    // SQLITE_CONSTRAINT and not become felDubblettNyckel.
    sqlite3_extended_result_codes(h.get(), 1);
    return h;
}

void körDirekt(sqlite3* d, const char* sql)
{
    const int rc = sqlite3_exec(d, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        kasta(d, rc, QString::fromUtf8(sql));
}

}  // namespace

std::unique_ptr<Anslutning> sqliteAnslutning(const QString& fil, bool skrivskyddad, bool skapa)
{
    const QFileInfo info(fil);
    if (!skapa) {
        if (!info.exists() || !info.isFile())
            throw Fel(felFilSaknas, QStringLiteral("Filen '%1' hittades inte.").arg(fil));
        // An empty file would pass for an empty database: it is not one.
        if (info.size() == 0)
            throw Fel(felOkäntFormat, QStringLiteral("Filen '%1' är ingen databas (tom fil).").arg(fil));
    } else if (info.exists()) {
        throw Fel(felOgiltigOperation, QStringLiteral("Filen '%1' finns redan.").arg(fil));
    }
    int flaggor = skrivskyddad ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (skapa)
        flaggor |= SQLITE_OPEN_CREATE;
    // The library's memory statistics (a lock and counters on every
    // allocation) are not used: off, before the library first starts.
    static const bool utanStatistik = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)utanStatistik;
    DbHandtag d = öppnaHandtag(fil, flaggor);
    // Turns with the other writers of the file (a connection that only
    // reads never waits for a writer in WAL).
    std::unique_ptr<Turordning> tur;
    if (!skrivskyddad) tur = std::make_unique<Turordning>(fil);
    sqlite3_busy_handler(d.get(), väntaPåLås, tur.get());
    // Reading the schema tells a database from any other file.
    körDirekt(d.get(), "SELECT count(*) FROM sqlite_master");
    if (!skrivskyddad) {
        körDirekt(d.get(), "PRAGMA journal_mode=WAL");
        körDirekt(d.get(), "PRAGMA synchronous=NORMAL");
        // The log is folded back into the file after 10,000 pages instead of
        // 1,000: an import's many small commits fold it a tenth as often. A
        // commit is as durable as before.
        körDirekt(d.get(), "PRAGMA wal_autocheckpoint=10000");
    }
    // A page cache that holds a company's product table and its indexes
    // (64 MB; the default of 2 MB makes an import read most pages again),
    // and sorting in memory. Neither touches what is written or when.
    körDirekt(d.get(), "PRAGMA cache_size=-65536");
    körDirekt(d.get(), "PRAGMA temp_store=MEMORY");
    sqlite3_create_function_v2(d.get(), "nv_vik", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, vikFunktion,
                               nullptr, nullptr, nullptr);
    return std::make_unique<SqliteAnslutning>(std::move(d), skrivskyddad, std::move(tur));
}

std::unique_ptr<Databas> öppnaSQLite(const QString& fil, bool skrivskyddad, bool exklusiv)
{
    // `exklusiv` is accepted and not used: the business system keeps the same
    // file open while this program works in it, so the file is never locked
    // for us alone (WAL lets both read and write).
    (void)exklusiv;
    return skapaDatabas(sqliteAnslutning(fil, skrivskyddad, false));
}

std::unique_ptr<Databas> skapaSQLite(const QString& fil)
{
    return skapaDatabas(sqliteAnslutning(fil, false, true));
}

namespace {

// Returns the single word "ok" for a sound database, otherwise the reported problems, one on each
// line. It throws when the damage stops the check itself, so callers must handle both outcomes.
QString integritet(sqlite3* d)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(d, "PRAGMA integrity_check", -1, &s, nullptr);
    SatsHandtag h(s);
    if (rc != SQLITE_OK)
        kasta(d, rc);
    QStringList rader;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        rader << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    if (rc != SQLITE_DONE)
        kasta(d, rc);
    return rader.join(QLatin1Char('\n'));
}

// Copies what can be read of every table of `från` into the empty database
// `till` (attached as "ny"), row by row where a whole-table copy fails.
void räddaTabeller(sqlite3* d)
{
    struct Objekt {
        QString typ, namn, sql;
    };
    // The definitions are read into memory first, so that no statement is open on the schema while
    // the new tables are made. If the schema itself cannot be read, this throws and nothing is
    // rescued.
    std::vector<Objekt> objekt;
    {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(
            d, "SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'",
            -1, &s, nullptr);
        SatsHandtag h(s);
        if (rc != SQLITE_OK)
            kasta(d, rc);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            objekt.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)))});
        }
        if (rc != SQLITE_DONE)
            kasta(d, rc);
    }
    // Reports failure as false instead of throwing, so that one table or row that fails does not
    // stop the rest.
    auto kör = [&](const QString& sql) {
        return sqlite3_exec(d, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // Quotes a name for SQL and doubles quotes inside it: a"b becomes "a""b".
    auto cit = [](QString n) { return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    // No transaction around the rescue: a statement that meets a damaged page
    // is undone by itself and the next one goes on. The new file needs no
    // journal until it takes the old one's place.
    kör(QStringLiteral("PRAGMA ny.journal_mode=OFF"));
    kör(QStringLiteral("PRAGMA ny.synchronous=OFF"));
    for (const Objekt& o : objekt) {
        if (o.typ != QLatin1String("table"))
            continue;
        // The table's own statement, made in the new file.
        QString skapa = o.sql;
        // Everything from the first parenthesis is kept and only the head is written anew: CREATE
        // TABLE Lager (Id INTEGER) becomes CREATE TABLE ny."Lager"(Id INTEGER).
        const int p = skapa.indexOf(QLatin1Char('('));
        if (p < 0 || !kör(QStringLiteral("CREATE TABLE ny.") + cit(o.namn) + skapa.mid(p)))
            continue;
        const QString alla = QStringLiteral("INSERT INTO ny.%1 SELECT * FROM main.%1").arg(cit(o.namn));
        if (kör(alla))
            continue;
        // Row by row in rowid order, skipping a row that cannot be read.
        qint64 senast = std::numeric_limits<qint64>::min();
        // fel counts both rowids that could not be looked up and rows that could not be copied. At
        // 1000 the table is given up, with the rows copied so far kept, so a badly damaged table
        // cannot hold the loop for ever.
        for (int fel = 0; fel < 1000;) {
            sqlite3_stmt* s = nullptr;
            const QString nästa = QStringLiteral("SELECT rowid FROM main.%1 WHERE rowid > ? ORDER BY rowid LIMIT 1").arg(cit(o.namn));
            if (sqlite3_prepare_v2(d, nästa.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
                sqlite3_finalize(s);
                break;
            }
            SatsHandtag h(s);
            sqlite3_bind_int64(s, 1, senast);
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE)
                break;
            // The lookup itself failed, so there is no rowid to go on from. Moving the start one
            // step makes the next lookup a different one.
            if (rc != SQLITE_ROW) {
                ++fel;
                ++senast;
                continue;
            }
            senast = sqlite3_column_int64(s, 0);
            // Finalises the lookup before the copy, so that no read is left open on the source
            // table. senast already holds the rowid.
            h.reset();
            if (!kör(QStringLiteral("INSERT INTO ny.%1 SELECT * FROM main.%1 WHERE rowid = %2").arg(cit(o.namn)).arg(senast)))
                ++fel;
        }
    }
    // The second pass waits until all tables are filled: an index is then built over finished
    // data, and a trigger cannot fire on the copied rows.
    for (const Objekt& o : objekt) {
        if (o.typ == QLatin1String("table"))
            continue;
        // Indexes and the like: "CREATE INDEX name ON ..." becomes "... ny.name ON ...".
        QString sql = o.sql;
        // The quoted form is looked for first, because the prefix must stand before the quote mark
        // and not inside it: "ix" becomes ny."ix".
        const int på = sql.indexOf(cit(o.namn));
        if (på >= 0)
            sql.insert(på, QStringLiteral("ny."));
        else {
            const int p2 = sql.indexOf(o.namn);
            if (p2 >= 0)
                sql.insert(p2, QStringLiteral("ny."));
        }
        kör(sql);   // an index the rescued rows break is left out
    }
}

}  // namespace

void repareraSQLite(const QString& fil)
{
    const QFileInfo info(fil);
    if (!info.exists())
        throw Fel(felFilSaknas, QStringLiteral("Filen '%1' hittades inte.").arg(fil));
    {
        QFile f(fil);
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16))
            throw Fel(felOkäntFormat, QStringLiteral("Filen '%1' är ingen databas och kan inte repareras.").arg(fil));
    }
    QString resultat;
    {
        DbHandtag d = öppnaHandtag(fil, SQLITE_OPEN_READWRITE);
        sqlite3_busy_handler(d.get(), väntaPåLås, nullptr);
        try {
            resultat = integritet(d.get());
        } catch (const Fel&) {
            resultat = QStringLiteral("oläslig");
        }
        if (resultat == QLatin1String("ok"))
            return;
    }
    // Damaged: what can be read goes into a fresh file beside it, which then
    // takes the old one's place in one rename. The damaged file is kept as
    // "<file>.skadad".
    const QString ny = fil + QStringLiteral(".ny-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    {
        DbHandtag d = öppnaHandtag(fil, SQLITE_OPEN_READWRITE);
        const QString vakuum = QStringLiteral("VACUUM INTO '%1'").arg(QString(ny).replace(QLatin1Char('\''), QStringLiteral("''")));
        bool klar = sqlite3_exec(d.get(), vakuum.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (klar) {
            DbHandtag kontroll = öppnaHandtag(ny, SQLITE_OPEN_READWRITE);
            klar = integritet(kontroll.get()) == QLatin1String("ok");
        }
        if (!klar) {
            QFile::remove(ny);
            {
                DbHandtag skapa = öppnaHandtag(ny, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            }
            const QString bifoga = QStringLiteral("ATTACH DATABASE '%1' AS ny").arg(QString(ny).replace(QLatin1Char('\''), QStringLiteral("''")));
            körDirekt(d.get(), bifoga.toUtf8().constData());
            räddaTabeller(d.get());
            körDirekt(d.get(), "DETACH DATABASE ny");
        }
    }
    {
        DbHandtag kontroll = öppnaHandtag(ny, SQLITE_OPEN_READWRITE);
        körDirekt(kontroll.get(), "PRAGMA journal_mode=WAL");
        if (integritet(kontroll.get()) != QLatin1String("ok")) {
            kontroll.reset();
            QFile::remove(ny);
            throw Fel(felOkäntFormat, QStringLiteral("Databasen '%1' kunde inte repareras.").arg(fil));
        }
    }
    const QString skadad = fil + QStringLiteral(".skadad");
    QFile::remove(skadad);
    QFile::copy(fil, skadad);
    QFile::remove(fil + QStringLiteral("-wal"));
    QFile::remove(fil + QStringLiteral("-shm"));
    if (::rename(QFile::encodeName(ny).constData(), QFile::encodeName(fil).constData()) != 0) {
        QFile::remove(ny);
        throw Fel(felLåst, QStringLiteral("Den reparerade databasen kunde inte ersätta '%1'.").arg(fil));
    }
}

}  // namespace db
