#include "platform/db/OdbcMotor.h"

#include "platform/db/Platsvarde.h"
#include "platform/db/Radtext.h"
#include "platform/db/Taltext.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace db {
namespace {

// Joins both messages unless one already holds the other: "A" and "B" give "A (B)", while an empty
// database text leaves the driver text alone.
QString feltext(const QSqlError& e)
{
    QString t = e.databaseText();
    if (!e.driverText().isEmpty() && !t.contains(e.driverText()))
        t = t.isEmpty() ? e.driverText() : t + QStringLiteral(" (") + e.driverText() + QLatin1Char(')');
    return t;
}

// Looks for the code in the message as well as in the native code, so it is found wherever the
// driver puts it. A duplicate key gets its own number, which lets callers tell it from other
// failures. At most 200 characters of the statement are appended.
[[noreturn]] void kasta(const QSqlError& e, const QString& sql = QString())
{
    QString t = feltext(e);
    const QString kod = e.nativeErrorCode();
    const QString alla = t + QLatin1Char(' ') + kod;
    int nr = felOdbcAnrop;
    if (alla.contains(QLatin1String("23505")) || alla.contains(QLatin1String("duplicate key")) ||
        alla.contains(QLatin1String("2627")) || alla.contains(QLatin1String("2601")))
        nr = felDubblettNyckel;
    if (!sql.isEmpty())
        t += QStringLiteral(" [") + sql.left(200) + QLatin1Char(']');
    throw Fel(nr, t);
}

// The choice rests on the Qt type the driver reports. Text of length 255 becomes dbText with size
// 255, while length 0 or 8000 becomes dbMemo with size 0. storlek may be null when the size is not
// wanted.
int daoTyp(const QSqlField& f, int* storlek)
{
    const int id = f.metaType().id();
    int s = 0, typ;
    switch (id) {
    case QMetaType::Bool:
        typ = dbBoolean, s = 1;
        break;
    case QMetaType::Short:
    case QMetaType::UShort:
        typ = dbInteger, s = 2;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        typ = dbLong, s = 4;
        break;
    case QMetaType::Float:
        typ = dbSingle, s = 4;
        break;
    case QMetaType::Double:
        // Precision separates the two: 19 gives dbCurrency, while 15, 17 or an unreported
        // precision gives dbDouble.
        typ = f.precision() > 0 && f.precision() != 15 && f.precision() != 17 ? dbCurrency : dbDouble, s = 8;
        break;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        typ = dbDate, s = 8;
        break;
    case QMetaType::QByteArray:
        typ = dbLongBinary;
        break;
    default:
        typ = f.length() > 0 && f.length() < 8000 ? dbText : dbMemo;
        s = typ == dbText ? f.length() : 0;
        break;
    }
    if (storlek)
        *storlek = s;
    return typ;
}

// Applied to each parameter at binding, whether or not it went through tillMotor first. Nulls pass
// unchanged, and a date becomes midnight of that day.
QVariant tillDrivrutin(const QVariant& v)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::Float:
        return QVariant(double(v.toFloat()));
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QVariant(v.toInt());
    default:
        return v;
    }
}

// A value of column i of the row the query stands on. The driver hands a
// real (float4) over as the server's text of it, and the server writes its
// infinities as "Infinity" and "-Infinity", which a reading of the text as a
// number (QString::toDouble) takes for no number, 0: of a number column
// (`tal`), those two are given as the numbers they are.
QVariant värdeAv(const QSqlQuery& q, int i, bool tal)
{
    QVariant v = q.value(i);
    if (tal && v.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t == QLatin1String("Infinity"))
            return QVariant(std::numeric_limits<double>::infinity());
        if (t == QLatin1String("-Infinity"))
            return QVariant(-std::numeric_limits<double>::infinity());
    }
    return v;
}
bool ärTalkolumn(int typ) { return typ == dbSingle || typ == dbDouble || typ == dbCurrency; }

// Keeps connection names unique in the process, since addDatabase replaces an existing connection
// of the same name.
QAtomicInt löpnummer;

// Whether the four UTF-16 units in w (as loaded from memory) all go into a
// JSON text as they are: printable ASCII but the quote and the backslash.
// Each test keeps within its unit's 16 bits (no carry or borrow reaches the
// next), so the answer is exact for every unit.
[[gnu::always_inline]] inline bool fyraSomDeÄr(std::uint64_t w)
{
    constexpr std::uint64_t bit7 = 0x0080008000800080ull, bit15 = 0x8000800080008000ull;
    constexpr std::uint64_t ett = 0x0001000100010001ull;
    if (w & 0xff80ff80ff80ff80ull) return false;   // one of them is 0x80 or more
    // Each below 0x80 now: plus 0x60 reaches 0x80 from 0x20 on, plus one
    // only from 0x7f; a unit other than zero plus 0x7fff reaches 0x8000.
    const std::uint64_t citat = w ^ (ett * 0x22), bakstreck = w ^ (ett * 0x5c);
    return ((w + ett * 0x60) & bit7) == bit7 && ((w + ett) & bit7) == 0 &&
           ((citat + ett * 0x7fff) & bit15) == bit15 && ((bakstreck + ett * 0x7fff) & bit15) == bit15;
}

// The year, month and day of the Julian day jd in the years 1-9999 of the
// Gregorian calendar, as QDate tells them (counted in eras of 400 years from
// 1 March of year 0, the leap day last); false outside those years.
inline bool gregorianskt(qint64 jd, int& år, int& månad, int& dag)
{
    if (jd < 1721426 || jd > 5373484) return false;   // 0001-01-01 .. 9999-12-31
    const unsigned z = unsigned(jd - 1721120);        // days since 0000-03-01
    const unsigned era = z / 146097, iEran = z - era * 146097;
    const unsigned årIEran = (iEran - iEran / 1460 + iEran / 36524 - iEran / 146096) / 365;
    const unsigned iÅret = iEran - (365 * årIEran + årIEran / 4 - årIEran / 100);   // from 1 March
    const unsigned m = (5 * iÅret + 2) / 153;                                          // March is 0
    dag = int(iÅret - (153 * m + 2) / 5 + 1);
    månad = int(m < 10 ? m + 3 : m - 9);
    år = int(årIEran + era * 400 + (månad <= 2));
    return true;
}

// NULL as the driver binding of Qt's sends it: a value of no type, or a
// text, bytes or a date that is null itself.
[[gnu::always_inline]] inline bool nullFörDrivrutin(const QVariant& v)
{
    if (v.data_ptr().is_null) return true;
    switch (typAv(v)) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return false;   // a value of its own, never Null but by the flag
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    default:
        return v.isNull();
    }
}

// The rows of an executed query fetched a block at a time into buffers bound
// by column, for a caller that gives the columns' types: the driver hands
// over each value without a call per value, as the same value QODBC would
// have made of it. Only for columns whose type of the driver's is one of
// those below; a text longer than its buffer makes the whole query be read
// again the ordinary way. Where the session's texts come in UTF-8 (`utf8`),
// a text is fetched as the bytes the server sent and made UTF-16 here, in
// one pass of Qt's; the driver's own conversion to UTF-16 gives the same
// text at several times the cost.
class Blockhämtning {
public:
    enum class Utfall { Klar, Inte, Omläs };

    Blockhämtning(SQLHSTMT h, bool utf8) : m_h(h), m_utf8(utf8) {}
    Blockhämtning(const Blockhämtning&) = delete;
    Blockhämtning& operator=(const Blockhämtning&) = delete;

    // Once, of a statement QODBC executed and reads otherwise: unbound after.
    static Utfall hämta(SQLHSTMT h, bool utf8, const QVector<int>& typer, int max, std::vector<Rad>& rader)
    {
        Blockhämtning b(h, utf8);
        const Utfall u = b.körd(typer, max, rader);
        b.släpp();
        return u;
    }

    SQLHSTMT handtag() const { return m_h; }

    // The rows of the statement just executed. Its columns are described
    // and bound the first time and stay bound for its next executions
    // while their number and the types asked for stay the same (a prepared
    // statement's result columns do not change); after anything but Klar
    // they are unbound.
    Utfall körd(const QVector<int>& typer, int max, std::vector<Rad>& rader)
    {
        SQLSMALLINT antal = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(m_h, &antal)) || antal != typer.size()) {
            släpp();
            return Utfall::Inte;
        }
        Utfall u = Utfall::Klar;
        if (!m_bundet || m_typer != typer) {
            släpp();
            u = bunden(typer, antal);
        }
        if (u == Utfall::Klar) u = läst(max, rader);
        if (u != Utfall::Klar) släpp();
        return u;
    }

    // The columns unbound: the statement is read the ordinary way again.
    void släpp()
    {
        m_kol.clear();
        m_typer.clear();
        if (!m_bundet) return;
        m_bundet = false;
        SQLFreeStmt(m_h, SQL_UNBIND);
        SQLSetStmtAttr(m_h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
        SQLSetStmtAttr(m_h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }

private:
    // Rows per fetch: as many as fit the buffers' bytes, at most the most.
    static constexpr SQLULEN högstPerBlock = 64;
    static constexpr SQLLEN blockBytes = 64 * 1024;
    static constexpr SQLLEN textLängd = 256;   // UTF-16 units a text holds
    static constexpr SQLLEN memoLängd = 4096;  // and a long text

    enum class Slag { Text, Heltal, Tal, Tid };
    struct Kolumn {
        Slag slag;
        SQLSMALLINT cTyp = 0;
        // Written by the driver before it is read: not cleared first.
        std::unique_ptr<char[]> data;
        std::vector<SQLLEN> längd;
        SQLLEN bredd = 0;
    };

    static bool slagFör(SQLSMALLINT sqlTyp, int dao, Slag& ut)
    {
        switch (dao) {
        case dbText:
            if (sqlTyp != SQL_VARCHAR && sqlTyp != SQL_WVARCHAR && sqlTyp != SQL_CHAR && sqlTyp != SQL_WCHAR)
                return false;
            ut = Slag::Text;
            return true;
        case dbMemo:
            if (sqlTyp != SQL_VARCHAR && sqlTyp != SQL_WVARCHAR && sqlTyp != SQL_CHAR && sqlTyp != SQL_WCHAR &&
                sqlTyp != SQL_LONGVARCHAR && sqlTyp != SQL_WLONGVARCHAR)
                return false;
            ut = Slag::Text;
            return true;
        case dbBoolean:
        case dbByte:
        case dbInteger:
        case dbLong:
            if (sqlTyp != SQL_SMALLINT && sqlTyp != SQL_INTEGER && sqlTyp != SQL_BIGINT && sqlTyp != SQL_TINYINT)
                return false;
            ut = Slag::Heltal;
            return true;
        case dbSingle:
        case dbDouble:
        case dbCurrency:
            if (sqlTyp != SQL_DOUBLE && sqlTyp != SQL_FLOAT && sqlTyp != SQL_REAL && sqlTyp != SQL_NUMERIC &&
                sqlTyp != SQL_DECIMAL)
                return false;
            ut = Slag::Tal;
            return true;
        case dbDate:
            if (sqlTyp != SQL_TYPE_TIMESTAMP && sqlTyp != SQL_TIMESTAMP) return false;
            ut = Slag::Tid;
            return true;
        default:
            return false;
        }
    }

    // The columns described and bound.
    Utfall bunden(const QVector<int>& typer, SQLSMALLINT antal)
    {
        std::vector<Kolumn> kol(static_cast<size_t>(antal));
        for (SQLSMALLINT i = 0; i < antal; ++i) {
            SQLSMALLINT sqlTyp = 0, decimaler = 0, nullbar = 0, namnlängd = 0;
            SQLULEN storlek = 0;
            SQLCHAR namn[8];
            if (!SQL_SUCCEEDED(SQLDescribeCol(m_h, SQLUSMALLINT(i + 1), namn, sizeof namn, &namnlängd, &sqlTyp,
                                              &storlek, &decimaler, &nullbar)))
                return Utfall::Inte;
            if (!slagFör(sqlTyp, typer.at(i), kol[size_t(i)].slag)) return Utfall::Inte;
        }
        SQLLEN radBytes = 0;
        for (SQLSMALLINT i = 0; i < antal; ++i) {
            Kolumn& k = kol[size_t(i)];
            switch (k.slag) {
            case Slag::Text: {
                // As bytes, room for every text the UTF-16 buffer holds: a
                // unit of UTF-16 is at most three bytes of UTF-8.
                const SQLLEN enheter = typer.at(i) == dbMemo ? memoLängd : textLängd;
                k.cTyp = m_utf8 ? SQL_C_BINARY : SQL_C_WCHAR;
                k.bredd = m_utf8 ? enheter * 3 : (enheter + 1) * SQLLEN(sizeof(SQLWCHAR));
                break;
            }
            case Slag::Heltal:
                k.cTyp = SQL_C_SBIGINT;
                k.bredd = sizeof(SQLBIGINT);
                break;
            case Slag::Tal:
                k.cTyp = SQL_C_DOUBLE;
                k.bredd = sizeof(SQLDOUBLE);
                break;
            case Slag::Tid:
            default:
                k.cTyp = SQL_C_TYPE_TIMESTAMP;
                k.bredd = sizeof(SQL_TIMESTAMP_STRUCT);
                break;
            }
            radBytes += k.bredd;
        }
        const SQLULEN radPerBlock = std::clamp<SQLULEN>(SQLULEN(blockBytes / std::max<SQLLEN>(radBytes, 1)), 1, högstPerBlock);
        m_hämtade = 0;
        m_bundet = true;
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(m_h, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(m_h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(radPerBlock), 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(m_h, SQL_ATTR_ROWS_FETCHED_PTR, &m_hämtade, 0)))
            return Utfall::Omläs;
        for (SQLSMALLINT i = 0; i < antal; ++i) {
            Kolumn& k = kol[size_t(i)];
            k.data = std::make_unique_for_overwrite<char[]>(size_t(k.bredd) * radPerBlock);
            k.längd.assign(radPerBlock, 0);
            if (!SQL_SUCCEEDED(SQLBindCol(m_h, SQLUSMALLINT(i + 1), k.cTyp, k.data.get(), k.bredd, k.längd.data())))
                return Utfall::Omläs;
        }
        m_kol = std::move(kol);
        m_typer = typer;
        return Utfall::Klar;
    }

    // The rows fetched a block at a time into the bound columns.
    Utfall läst(int max, std::vector<Rad>& rader)
    {
        const std::vector<Kolumn>& kol = m_kol;
        const QVector<int>& typer = m_typer;
        const SQLSMALLINT antal = SQLSMALLINT(kol.size());
        for (;;) {
            const SQLRETURN r = SQLFetch(m_h);
            if (r == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(r)) return Utfall::Omläs;
            for (SQLULEN rad = 0; rad < m_hämtade; ++rad) {
                if (max > 0 && int(rader.size()) >= max) return Utfall::Klar;
                Rad ut(antal);
                for (SQLSMALLINT i = 0; i < antal; ++i) {
                    const Kolumn& k = kol[size_t(i)];
                    const SQLLEN n = k.längd[rad];
                    if (n == SQL_NULL_DATA) continue;
                    const char* p = k.data.get() + size_t(k.bredd) * rad;
                    QVariant v;
                    switch (k.slag) {
                    case Slag::Text: {
                        // Cut short: a text's bytes fill the buffer without an
                        // end, UTF-16 leaves room for its terminating zero.
                        if (n < 0 || (m_utf8 ? n > k.bredd : n >= k.bredd)) return Utfall::Omläs;
                        if (!m_utf8)
                            v = QString(reinterpret_cast<const QChar*>(p), qsizetype(n / SQLLEN(sizeof(SQLWCHAR))));
                        else if (n == 0)
                            v = QString(QLatin1String(""));   // the empty text, not Qt's null text
                        else
                            v = QString::fromUtf8(p, qsizetype(n));
                        break;
                    }
                    case Slag::Heltal: {
                        SQLBIGINT x;
                        std::memcpy(&x, p, sizeof x);
                        v = x >= INT_MIN && x <= INT_MAX ? QVariant(int(x)) : QVariant(qlonglong(x));
                        break;
                    }
                    case Slag::Tal: {
                        SQLDOUBLE x;
                        std::memcpy(&x, p, sizeof x);
                        v = QVariant(double(x));
                        break;
                    }
                    case Slag::Tid: {
                        SQL_TIMESTAMP_STRUCT t;
                        std::memcpy(&t, p, sizeof t);
                        v = QVariant(QDateTime(QDate(t.year, t.month, t.day),
                                               QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
                        break;
                    }
                    }
                    somFältet(ut[i], std::move(v), typer.at(i));
                }
                rader.push_back(std::move(ut));
            }
        }
        return Utfall::Klar;
    }

    SQLHSTMT m_h;
    bool m_utf8;   // texts fetched as their UTF-8
    bool m_bundet = false;
    std::vector<Kolumn> m_kol;
    QVector<int> m_typer;    // the types the columns were bound for
    SQLULEN m_hämtade = 0;   // rows the last fetch gave (the driver writes it)
};

// The values of a statement whose every parameter the statement itself
// casts to its type, bound straight from the values (texts from their own
// UTF-16) and executed, without the driver's copy of each value into a list
// of its own. A value of a type not below leaves the statement to QODBC.
class Direktbindning {
public:
    // The statement's text tells each parameter's cast.
    Direktbindning(SQLHSTMT h, const QString& sql) : m_h(h)
    {
        for (qsizetype i = sql.indexOf(QLatin1String("?::")); i >= 0; i = sql.indexOf(QLatin1String("?::"), i + 3))
        {
            m_flyttal.push_back(sql.mid(i + 3, 16).startsWith(QLatin1String("double precision")));
            m_json.push_back(sql.mid(i + 3, 5) == QLatin1String("json)"));
        }
    }
    Direktbindning(const Direktbindning&) = delete;
    Direktbindning& operator=(const Direktbindning&) = delete;

    // False when a value cannot be bound here (nothing was sent). A value
    // of the type its place had the last time is written into that place's
    // buffer, which stays bound.
    bool bind(const QVariantList& p)
    {
        for (qsizetype i = 0; i < p.size(); ++i) {
            const int t = typAv(p.at(i));
            if (t != QMetaType::UnknownType && t != QMetaType::Int && t != QMetaType::LongLong &&
                t != QMetaType::Double && t != QMetaType::QString && t != QMetaType::QDateTime &&
                t != QMetaType::QByteArray)
                return false;
        }
        if (m_värden.size() != size_t(p.size())) {
            glöm();
            m_värden.resize(size_t(p.size()));
        }
        for (qsizetype i = 0; i < p.size(); ++i) {
            Värde& v = m_värden[size_t(i)];
            const QVariant& x = p.at(i);
            const bool tom = nullFörDrivrutin(x);
            const int typ = typAv(x);
            const SQLUSMALLINT nr = SQLUSMALLINT(i + 1);
            SQLRETURN r = SQL_SUCCESS;
            // Numbers go as text that the server reads as the same number as
            // the driver's own text of them (its formatting, value by value,
            // is the larger part of its work here): an integer as it is, a
            // double as the driver writes it ("%.17g"), or, cast to a
            // double on the server, the shortest text that reads back as
            // the same double. A double that is not finite goes as the value.
            int slag = typ;
            if (!tom && typ == QMetaType::Double && !std::isfinite(x.toDouble())) slag = -typ;
            if (typ == QMetaType::QDateTime) slag = -typ;
            // Rows as JSON come as its ASCII text (somJson): bound as characters.
            if (typ == QMetaType::QByteArray && size_t(i) < m_json.size() && m_json[size_t(i)]) slag = -typ;
            bool bind = v.bunden != slag;
            v.ind = tom ? SQL_NULL_DATA : 0;
            switch (slag) {
            case QMetaType::Int:
            case QMetaType::LongLong: {
                const auto [slut, fel] = std::to_chars(v.siffror, v.siffror + sizeof v.siffror, x.toLongLong());
                (void)fel;
                if (!tom) v.ind = SQLLEN(slut - v.siffror);
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_CHAR,
                                         typ == QMetaType::Int ? SQL_INTEGER : SQL_BIGINT, 0, 0, v.siffror,
                                         SQLLEN(sizeof v.siffror), &v.ind);
                break;
            }
            case QMetaType::Double: {
                const bool kortast = size_t(i) < m_flyttal.size() && m_flyttal[size_t(i)];
                char* const slut = kortast ? std::to_chars(v.siffror, v.siffror + sizeof v.siffror, x.toDouble()).ptr
                                           : sjuttonSiffror(v.siffror, v.siffror + sizeof v.siffror, x.toDouble());
                if (!tom) v.ind = SQLLEN(slut - v.siffror);
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DOUBLE, 0, 0, v.siffror,
                                         SQLLEN(sizeof v.siffror), &v.ind);
                break;
            }
            case -QMetaType::Double:
                v.tal = x.toDouble();
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &v.tal, 0, &v.ind);
                break;
            case -QMetaType::QDateTime: {
                const QDateTime d = x.toDateTime();
                v.tid = {};
                v.tid.year = SQLSMALLINT(d.date().year());
                v.tid.month = SQLUSMALLINT(d.date().month());
                v.tid.day = SQLUSMALLINT(d.date().day());
                v.tid.hour = SQLUSMALLINT(d.time().hour());
                v.tid.minute = SQLUSMALLINT(d.time().minute());
                v.tid.second = SQLUSMALLINT(d.time().second());
                v.tid.fraction = SQLUINTEGER(d.time().msec()) * 1000000u;
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                                         &v.tid, 0, &v.ind);
                break;
            }
            case QMetaType::QString: {
                const QString t = x.toString();
                const qsizetype n = t.size();
                // Long texts are bound as such, short ones as short: a
                // place changes kind only when its text does.
                const bool lång = n * qsizetype(sizeof(SQLWCHAR)) > 254;
                if (v.lång != lång) bind = true;
                if (qsizetype(v.text.size()) < n + 1) {
                    v.text.resize(size_t(std::max<qsizetype>(n + 1, 64)));
                    bind = true;
                }
                std::memcpy(v.text.data(), t.utf16(), size_t(n) * sizeof(SQLWCHAR));
                if (!tom) v.ind = SQLLEN(n) * SQLLEN(sizeof(SQLWCHAR));
                v.lång = lång;
                const SQLLEN kapacitet = SQLLEN(v.text.size()) * SQLLEN(sizeof(SQLWCHAR));
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_WCHAR, lång ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                                         SQLULEN(kapacitet), 0, v.text.data(), kapacitet, &v.ind);
                break;
            }
            case -QMetaType::QByteArray: {
                // Rows as JSON are bound where their text is, which the place
                // holds on to while bound, instead of copied into a buffer.
                v.json = *static_cast<const QByteArray*>(x.constData());
                if (!tom) v.ind = SQLLEN(v.json.size());
                r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR,
                                     SQLULEN(std::max<qsizetype>(v.json.size(), 1)), 0,
                                     const_cast<char*>(v.json.constData()), SQLLEN(v.json.size()), &v.ind);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray& b = *static_cast<const QByteArray*>(x.constData());
                if (qsizetype(v.byte.size()) < std::max<qsizetype>(b.size(), 1)) {
                    v.byte.resize(size_t(std::max<qsizetype>(b.size(), 64)));
                    bind = true;
                }
                if (!b.isEmpty()) std::memcpy(v.byte.data(), b.constData(), size_t(b.size()));
                if (!tom) v.ind = SQLLEN(b.size());
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                         SQLULEN(v.byte.size()), 0, v.byte.data(), SQLLEN(v.byte.size()), &v.ind);
                break;
            }
            default:   // a NULL of no type
                if (bind)
                    r = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY, 1, 0, &v.heltal, 0,
                                         &v.ind);
                break;
            }
            if (!SQL_SUCCEEDED(r)) {
                glöm();
                throw Fel(felOdbcAnrop, fel(SQL_HANDLE_STMT, m_h));
            }
            v.bunden = slag;
        }
        return true;
    }

    // The places unbound (QODBC binds the statement its own way).
    void glöm()
    {
        SQLFreeStmt(m_h, SQL_RESET_PARAMS);
        for (Värde& v : m_värden) v.bunden = -1;
    }

    // Executes the statement; throws the driver's error.
    void kör(const QString& text)
    {
        const SQLRETURN r = SQLExecute(m_h);
        if (SQL_SUCCEEDED(r) || r == SQL_NO_DATA) return;
        const QString t = fel(SQL_HANDLE_STMT, m_h);
        SQLFreeStmt(m_h, SQL_CLOSE);
        int nr = felOdbcAnrop;
        if (t.contains(QLatin1String("23505")) || t.contains(QLatin1String("duplicate key"))) nr = felDubblettNyckel;
        throw Fel(nr, t + QStringLiteral(" [") + text.left(200) + QLatin1Char(']'));
    }

    static QString fel(SQLSMALLINT slag, SQLHANDLE h)
    {
        QString ut;
        for (SQLSMALLINT i = 1; i < 10; ++i) {
            SQLWCHAR tillstånd[6] = {}, text[1024] = {};
            SQLINTEGER egen = 0;
            SQLSMALLINT längd = 0;
            if (!SQL_SUCCEEDED(SQLGetDiagRecW(slag, h, i, tillstånd, &egen, text, 1024, &längd))) break;
            if (!ut.isEmpty()) ut += QLatin1Char(' ');
            ut += QString::fromUtf16(reinterpret_cast<const char16_t*>(text), std::min<int>(längd, 1023)) +
                  QStringLiteral(" (") + QString::fromUtf16(reinterpret_cast<const char16_t*>(tillstånd), 5) +
                  QLatin1Char(')');
        }
        return ut;
    }

private:
    struct Värde {
        int bunden = -1;   // the type bound in this place (negated: bound otherwise than its kind's way, see bind)
        char siffror[40] = {};   // a number as text
        bool lång = false;
        SQLLEN ind = 0;
        SQLINTEGER heltal = 0;
        SQLDOUBLE tal = 0;
        SQL_TIMESTAMP_STRUCT tid{};
        std::vector<char16_t> text;
        std::vector<char> byte;
        QByteArray json;   // the rows as JSON bound, kept while bound
    };
    SQLHSTMT m_h;
    // Each place keeps its address while bound: not resized once bound.
    std::vector<Värde> m_värden;
    std::vector<bool> m_flyttal;   // by place: cast to a double
    std::vector<bool> m_json;      // by place: cast to JSON
};

SQLHSTMT satsHandtag(const QSqlQuery& q)
{
    const QVariant v = q.result() ? q.result()->handle() : QVariant();
    // QODBC hands out its statement handle as a void pointer.
    if (!v.isValid() || (v.typeId() != QMetaType::VoidStar && qstrcmp(v.typeName(), "SQLHANDLE") != 0))
        return nullptr;
    return *static_cast<void* const*>(v.constData());
}

// The PostgreSQL driver's level of rollback on errors is the suffix of its
// Protocol setting: "-2" undoes the failed statement alone (under a savepoint
// the driver sets itself), "-1" the whole transaction, "-0" nothing and leaves
// the transaction unusable. A failed change inside a transaction must leave
// the transaction going, so a connect string to that driver gets "7.4-2",
// whatever it or the data source said; the layer then sets no savepoints of
// its own. Other drivers keep their connect string, and the layer its
// savepoints.
struct Rollbacknivå {
    QString anslutning;
    bool satsvis = false;
};

Rollbacknivå medRollbacknivå(const QString& anslutning)
{
    bool postgres = false;
    QStringList behållna;
    for (const QString& del : anslutning.split(QLatin1Char(';'))) {
        const int lika = del.indexOf(QLatin1Char('='));
        const QString nyckel = del.left(lika).trimmed();
        if (lika > 0 && nyckel.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0) {
            const QString värde = del.mid(lika + 1);
            postgres = värde.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ||
                       värde.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
        }
        if (lika > 0 && nyckel.compare(QLatin1String("Protocol"), Qt::CaseInsensitive) == 0) continue;
        behållna << del;
    }
    if (!postgres) return {anslutning, false};
    QString text = behållna.join(QLatin1Char(';'));
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return {text + QStringLiteral(";Protocol=7.4-2;"), true};
}

// What a PostgreSQL server tells of itself at connect.
struct Serverfakta {
    bool jsonTexter = false;                 // JSON's escapes read as letters
    std::optional<bool> läserSenaste;        // READ COMMITTED (unknown: asked when needed)
    int version = 0;                         // server_version_num
    bool utf8 = false;                       // the session's texts come in UTF-8
};

class OdbcAnslutning final : public Anslutning {
public:
    // What the PostgreSQL server told at connect (Serverfakta) where it was
    // asked.
    OdbcAnslutning(QString namn, bool satsvis, const Serverfakta& fakta)
        : m_namn(std::move(namn)), m_satsvis(satsvis), m_jsonTexter(satsvis && fakta.jsonTexter),
          m_läserSenaste(satsvis ? fakta.läserSenaste : std::nullopt), m_version(fakta.version),
          m_utf8(satsvis && fakta.utf8)
    {
    }
    ~OdbcAnslutning() override { stäng(); }

    // The false keeps the lookup from opening the connection. Use the result briefly: a copy still
    // alive when stäng removes the connection would keep it in use.
    QSqlDatabase databas() const { return QSqlDatabase::database(m_namn, false); }

    int förbered(const QString& sql, bool tillfällig = false) override
    {
        auto it = m_index.constFind(sql);
        if (it != m_index.constEnd())
            return *it;
        auto q = std::make_unique<QSqlQuery>(databas());
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            kasta(q->lastError(), sql);
        if (tillfällig) {
            const int plats = m_nästa;
            m_nästa = (m_nästa + 1) % antalTillfälliga;
            if (m_tillfälliga[plats])
                m_index.remove(m_tillfälligText[plats]);
            m_tillfälliga[plats] = std::move(q);
            m_tillfälligText[plats] = sql;
            m_index.insert(sql, -1 - plats);
            return -1 - plats;
        }
        m_satser.push_back(std::move(q));
        m_texter << sql;
        m_typade.push_back(varjeParameterTypad(sql));
        m_frågor.push_back(sql.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive));
        m_ejBlock.push_back(false);
        m_json.push_back(jsonDelar(sql));
        m_index.insert(sql, int(m_satser.size()) - 1);
        return int(m_satser.size()) - 1;
    }

    // Of a statement whose parameters are rows as JSON (jsonRader): for
    // each parameter, by column, whether it is read as a double.
    static std::vector<std::vector<bool>> jsonDelar(const QString& sql)
    {
        std::vector<std::vector<bool>> ut;
        const QLatin1String början("json_to_recordset(?::json) AS ");
        for (qsizetype i = sql.indexOf(början); i >= 0; i = sql.indexOf(början, i + 1)) {
            const qsizetype från = sql.indexOf(QLatin1Char('('), i + början.size());
            const qsizetype till = sql.indexOf(QLatin1Char(')'), från);
            std::vector<bool> kol;
            for (const QString& k : sql.mid(från + 1, till - från - 1).split(QLatin1Char(',')))
                kol.push_back(k.endsWith(QLatin1String(" double precision")));
            ut.push_back(std::move(kol));
        }
        if (!ut.empty() && qsizetype(ut.size()) != sql.count(QLatin1Char('?'))) ut.clear();
        return ut;
    }

    // Whether the statement casts each of its parameters (the forms of many
    // rows): it may then be bound here.
    static bool varjeParameterTypad(const QString& sql)
    {
        const qsizetype frågor = sql.count(QLatin1Char('?'));
        return frågor > 0 && sql.count(QLatin1String("?::")) == frågor;
    }

    // The statement executed with its values bound here; nullopt when it is
    // not such a statement or a value is not of a type bound here. A query
    // (`läsning`, a SELECT) whose values are all texts is bound here too,
    // each text as the driver's binding of Qt's binds it.
    Direktbindning* direktKörd(int h, const QVariantList& p, bool läsning = false)
    {
        if (h < 0) return nullptr;
        // A query whose columns the block fetch does not take is read the
        // ordinary way.
        if (läsning && m_frågor.at(size_t(h)) && m_ejBlock.at(size_t(h))) return nullptr;
        if (!m_typade.at(size_t(h))) {
            if (!läsning || !m_frågor.at(size_t(h)) || p.isEmpty()) return nullptr;
            for (const QVariant& x : p)
                if (x.typeId() != QMetaType::QString || x.isNull()) return nullptr;
        }
        QSqlQuery& q = *m_satser.at(size_t(h));
        SQLHSTMT hs = satsHandtag(q);
        if (!hs) return nullptr;
        const QVariantList v = förDrivrutin(m_json.at(size_t(h)), p, m_texter.at(h), true);
        if (m_bindningar.size() < m_satser.size()) m_bindningar.resize(m_satser.size());
        auto& b = m_bindningar[size_t(h)];
        if (!b) b = std::make_unique<Direktbindning>(hs, m_texter.at(h));
        if (!b->bind(v)) {
            b->glöm();
            return nullptr;
        }
        b->kör(m_texter.at(h));
        return b.get();
    }

    // The parameters as bound: of a statement whose parameters are rows as
    // JSON (`json`, jsonDelar of its text), each the rows of one part as one
    // JSON text (its ASCII bytes for the layer's own binding, `tecken`, a
    // text for the driver's); of any other each value as the driver takes it.
    static QVariantList förDrivrutin(const std::vector<std::vector<bool>>& json, const QVariantList& p,
                                     const QString& text, bool tecken)
    {
        QVariantList v;
        v.reserve(p.size());
        if (json.empty()) {
            for (const QVariant& x : p) v << tillDrivrutin(x);
            return v;
        }
        if (p.size() != qsizetype(json.size()))
            throw Fel(felOdbcAnrop, QStringLiteral("Fel antal rader till satsen. [") + text.left(200) + QLatin1Char(']'));
        for (qsizetype i = 0; i < p.size(); ++i) {
            QByteArray j = somJson(p.at(i).toList(), json.at(size_t(i)));
            v << (tecken ? QVariant(std::move(j)) : QVariant(QString::fromLatin1(j)));
        }
        return v;
    }

    // The values, row by row, as a JSON array of objects {"k0": ..., ...},
    // in ASCII (every other character escaped, as the JSON reading on the
    // server takes it back), so that the driver passes the text on without
    // converting it: numbers as the text the server reads as the same number
    // (an integer as it is, a double read as a double as its shortest text,
    // any other as "%.17g", the driver's own; a double not finite, read as a
    // double, by its name); a date as "YYYY-MM-DD HH:MM:SS.mmm"; bytes as
    // bytea's hex text; texts escaped. A value this cannot carry as its own
    // (a double not finite read as another type, a date outside the years
    // 1-9999, a text with a NUL or broken UTF-16) fails the statement, and
    // the changes are then sent one by one. A value that is a list stands
    // for its values in its place (a held row's values, not copied).
    static QByteArray somJson(const QVariantList& värden, const std::vector<bool>& flyttal)
    {
        const size_t k = flyttal.size();
        qsizetype antal = 0;
        for (const QVariant& e : värden) antal += typAv(e) == QMetaType::QVariantList ? som<QVariantList>(e).size() : 1;
        if (k == 0 || size_t(antal) % k != 0)
            throw Fel(felOdbcAnrop, QStringLiteral("Raderna passar inte satsens kolumner."));
        const auto inte = [] { throw Fel(felOdbcAnrop, QStringLiteral("Ett värde kan inte skickas som text.")); };
        static const char hex[] = "0123456789abcdef";
        // The keys with what goes before them: {"k0": for a row's first,
        // ,"k1": and so on, each copied whole from a place of 16 bytes.
        struct Nyckel {
            char text[16];
            size_t längd;
            bool flyttal;   // the column is read as a double
        };
        std::vector<Nyckel> nycklar(k);
        for (size_t i = 0; i < k; ++i) {
            const std::string n = i == 0 ? std::string("{\"k0\":") : ",\"k" + std::to_string(i) + "\":";
            if (n.size() > sizeof nycklar[i].text)
                throw Fel(felOdbcAnrop, QStringLiteral("Raderna har för många kolumner."));
            std::memcpy(nycklar[i].text, n.data(), n.size());
            nycklar[i].längd = n.size();
            nycklar[i].flyttal = flyttal[i];
        }
        // Written straight into the text: `plats` makes room for n more
        // bytes after the `skrivna` so far (a value other than a text or
        // bytes takes at most 40, a text six for each of its characters).
        QByteArray ut;
        qsizetype skrivna = 0;
        ut.resize(antal * 24 + 64);
        char* början = ut.data();   // the text's own bytes, taken again when it grows
        const auto plats = [&ut, &skrivna, &början](qsizetype n) {
            if (ut.size() - skrivna < n) {
                ut.resize(std::max(ut.size() * 2, skrivna + n));
                början = ut.data();
            }
            return början + skrivna;
        };
        *plats(1) = '[';
        skrivna = 1;
        qsizetype i = 0;  // the values written
        size_t nästa = 0;  // the column of the next value
        for (const QVariant& e : värden) {
            // e's own values when it is a list, e alone otherwise
            const bool lista = typAv(e) == QMetaType::QVariantList;
            const QVariant* const del = lista ? som<QVariantList>(e).constData() : &e;
            const qsizetype delar = lista ? som<QVariantList>(e).size() : 1;
            for (qsizetype j = 0; j < delar; ++j) {
                const QVariant& x = del[j];
                const size_t kol = nästa;
                nästa = nästa + 1 == k ? 0 : nästa + 1;
                ++i;
                const int typ = nullFörDrivrutin(x) ? QMetaType::UnknownType : typAv(x);
                const Nyckel& nyckel = nycklar[kol];
                qsizetype behov = 2 + 16 + 48;
                if (typ == QMetaType::QString) behov += 6 * som<QString>(x).size();
                if (typ == QMetaType::QByteArray) behov += 2 * som<QByteArray>(x).size();
                char* p = plats(behov);
                if (kol == 0 && i > 1) {
                    *p++ = '}';
                    *p++ = ',';
                }
                std::memcpy(p, nyckel.text, sizeof nyckel.text);
                p += nyckel.längd;
                const auto text = [&p](const char* t, size_t n) {
                    std::memcpy(p, t, n);
                    p += n;
                };
                switch (typ) {
                    case QMetaType::UnknownType:
                        text("null", 4);
                        break;
                    case QMetaType::Bool:
                        *p++ = som<bool>(x) ? '1' : '0';
                        break;
                    case QMetaType::Int:
                        p = std::to_chars(p, p + 40, som<int>(x)).ptr;
                        break;
                    case QMetaType::Char:
                    case QMetaType::SChar:
                    case QMetaType::UChar:
                    case QMetaType::Short:
                    case QMetaType::UShort:
                    case QMetaType::UInt:
                    case QMetaType::LongLong:
                        p = std::to_chars(p, p + 40, x.toLongLong()).ptr;
                        break;
                    case QMetaType::Float:
                    case QMetaType::Double: {
                        const double d = typ == QMetaType::Float ? double(som<float>(x)) : som<double>(x);
                        if (!std::isfinite(d)) {
                            // As a double reads it; another type cannot be sure to.
                            if (!nyckel.flyttal) inte();
                            if (std::isnan(d))
                                text("\"NaN\"", 5);
                            else if (d > 0)
                                text("\"Infinity\"", 10);
                            else
                                text("\"-Infinity\"", 11);
                            break;
                        }
                        // A whole number of fewer than 16 digits reads back the same
                        // from its digits (both texts below write it so, but slower);
                        // read as a double, so does a number of at most four
                        // decimals that is the double nearest to them (its shortest
                        // text has those digits). A negative zero goes the long way.
                        if (!(d == 0 && std::signbit(d)) && std::fabs(d) < 9007199254740992.0) {
                            // Below 2^53 a whole number is its own truncation, and
                            // below 2^52 a number less its truncation is exact: the
                            // library's trunc and llround without their calls.
                            const long long heltal = static_cast<long long>(d);
                            if (d == double(heltal)) {
                                p = std::to_chars(p, p + 40, heltal).ptr;
                                break;
                            }
                            if (nyckel.flyttal && std::fabs(d) < 1e11) {
                                const double y = d * 10000;
                                const long long t = static_cast<long long>(y);
                                const double rest = y - double(t);
                                const long long m = t + (rest >= 0.5) - (rest <= -0.5);
                                if (double(m) / 10000.0 == d) {
                                    const long long hel = (m < 0 ? -m : m) / 10000;
                                    int del = int((m < 0 ? -m : m) % 10000), siffrorKvar = 4;
                                    while (del % 10 == 0) del /= 10, --siffrorKvar;
                                    if (m < 0) *p++ = '-';
                                    p = std::to_chars(p, p + 40, hel).ptr;
                                    *p++ = '.';
                                    for (int j = siffrorKvar - 1; j >= 0; --j, del /= 10) p[j] = char('0' + del % 10);
                                    p += siffrorKvar;
                                    break;
                                }
                            }
                        }
                        p = nyckel.flyttal ? std::to_chars(p, p + 40, d).ptr : sjuttonSiffror(p, p + 40, d);
                        break;
                    }
                    case QMetaType::QDate:
                    case QMetaType::QDateTime: {
                        const QDateTime t =
                            typ == QMetaType::QDate ? QDateTime(som<QDate>(x), QTime(0, 0)) : som<QDateTime>(x);
                        if (!t.isValid()) inte();
                        int år = 0, månad = 0, dag = 0;
                        if (!gregorianskt(t.date().toJulianDay(), år, månad, dag)) inte();
                        const int ms = t.time().msecsSinceStartOfDay();
                        // Two digits (0-99) at a time.
                        const auto två = [&p](int n) {
                            std::memcpy(p, tvåSiffror + 2 * n, 2);
                            p += 2;
                        };
                        const int sek = ms / 1000, tusendelar = ms % 1000;
                        *p++ = '"';
                        två(år / 100);
                        två(år % 100);
                        *p++ = '-';
                        två(månad);
                        *p++ = '-';
                        två(dag);
                        *p++ = ' ';
                        två(sek / 3600);
                        *p++ = ':';
                        två(sek / 60 % 60);
                        *p++ = ':';
                        två(sek % 60);
                        *p++ = '.';
                        *p++ = char('0' + tusendelar / 100);
                        två(tusendelar % 100);
                        *p++ = '"';
                        break;
                    }
                    case QMetaType::QByteArray: {
                        const QByteArray& b = som<QByteArray>(x);
                        text("\"\\\\x", 4);
                        for (const char c : b) {
                            *p++ = hex[uchar(c) >> 4];
                            *p++ = hex[uchar(c) & 15];
                        }
                        *p++ = '"';
                        break;
                    }
                    case QMetaType::QString: {
                        const QString& t = som<QString>(x);
                        *p++ = '"';
                        const char16_t* tecken = reinterpret_cast<const char16_t*>(t.constData());
                        const auto fly = [&p](char16_t c) {
                            const char e[6] = {
                                '\\', 'u', hex[c >> 12], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15]};
                            std::memcpy(p, e, 6);
                            p += 6;
                        };
                        for (qsizetype j = 0, n = t.size(); j < n;) {
                            // A run of characters that go as they are, four at a time.
                            for (std::uint64_t w; j + 4 <= n; j += 4, p += 4) {
                                std::memcpy(&w, tecken + j, sizeof w);
                                if (!fyraSomDeÄr(w)) break;
                                for (int b = 0; b < 4; ++b) p[b] = char(tecken[j + b]);
                            }
                            if (j == n) break;
                            const char16_t c = tecken[j++];
                            if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
                                *p++ = char(c);
                            } else if (c == u'"' || c == u'\\') {
                                *p++ = '\\';
                                *p++ = char(c);
                            } else if (c >= 0xd800 && c < 0xe000) {
                                // Half of a pair: both halves, or the text is broken.
                                if (c >= 0xdc00 || j == n || tecken[j] < 0xdc00 || tecken[j] >= 0xe000) inte();
                                fly(c);
                                fly(tecken[j++]);
                            } else {
                                if (c == 0) inte();
                                fly(c);
                            }
                        }
                        *p++ = '"';
                        break;
                    }
                    default:
                        inte();
                }
                skrivna = p - början;
            }
        }
        char* p = plats(2);
        if (antal > 0) *p++ = '}';
        *p++ = ']';
        ut.resize(p - början);
        return ut;
    }

    // The block fetch of a statement executed here, kept with its columns
    // bound between executions (QODBC's own execution unbinds them).
    Blockhämtning& hämtning(int h, SQLHSTMT hs)
    {
        if (m_hämtningar.size() < m_satser.size()) m_hämtningar.resize(m_satser.size());
        auto& b = m_hämtningar[size_t(h)];
        if (!b || b->handtag() != hs) b = std::make_unique<Blockhämtning>(hs, m_utf8);
        return *b;
    }

    QSqlQuery& körd(int h, const QVariantList& p)
    {
        QSqlQuery& q = h >= 0 ? *m_satser.at(size_t(h)) : *m_tillfälliga[-1 - h];
        const QString& text = h >= 0 ? m_texter.at(h) : m_tillfälligText[-1 - h];
        if (h >= 0 && size_t(h) < m_bindningar.size() && m_bindningar[size_t(h)]) m_bindningar[size_t(h)]->glöm();
        if (h >= 0 && size_t(h) < m_hämtningar.size() && m_hämtningar[size_t(h)]) m_hämtningar[size_t(h)]->släpp();
        // A passing statement of rows as JSON is bound here by the driver
        // too: its parts are read from its text.
        const QVariantList v = förDrivrutin(h >= 0 ? m_json.at(size_t(h)) : jsonDelar(text), p, text, false);
        for (int i = 0; i < v.size(); ++i)
            q.bindValue(i, v.at(i));
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            q.finish();
            kasta(e, text);
        }
        return q;
    }

    void fråga(int h, const QVariantList& p, Resultat& ut, int max = -1, const QVector<int>* typer = nullptr) override
    {
        ut.namn.clear();
        ut.typer.clear();
        ut.rader.clear();
        m_tider.töm();
        // The block fetch tried once: a second try on the same rows would
        // come to the same.
        bool blockPrövat = false;
        if (typer) {
            if (direktKörd(h, p, true)) {
                SQLHSTMT hs = satsHandtag(*m_satser.at(size_t(h)));
                const Blockhämtning::Utfall u = hämtning(h, hs).körd(*typer, max, ut.rader);
                SQLFreeStmt(hs, SQL_CLOSE);
                if (u == Blockhämtning::Utfall::Klar) return;
                ut.rader.clear();
                blockPrövat = true;
                // Columns the block fetch does not take: the statement is
                // not run this way again.
                if (u == Blockhämtning::Utfall::Inte) m_ejBlock[size_t(h)] = true;
                // Not read again when such a statement may have changed
                // rows; a SELECT is read again the ordinary way.
                if (m_typade.at(size_t(h)) && !m_frågor.at(size_t(h)))
                    throw Fel(felOdbcAnrop, QStringLiteral("Raderna kunde inte hämtas. [") +
                                                m_texter.at(h).left(200) + QLatin1Char(']'));
            }
        }
        QSqlQuery& q = körd(h, p);
        // A caller that gives the types knows the columns: their names and
        // the driver's description of them are not asked for, and the rows
        // come a block at a time where the columns allow it.
        if (typer && !blockPrövat) {
            if (SQLHSTMT hs = satsHandtag(q)) {
                const Blockhämtning::Utfall u = Blockhämtning::hämta(hs, m_utf8, *typer, max, ut.rader);
                if (u == Blockhämtning::Utfall::Klar) {
                    q.finish();
                    return;
                }
                if (u == Blockhämtning::Utfall::Omläs) {
                    ut.rader.clear();
                    q.finish();
                    körd(h, p);
                }
            }
        }
        int n;
        if (typer) {
            n = int(typer->size());
        } else {
            const QSqlRecord rec = q.record();
            n = rec.count();
            for (int i = 0; i < n; ++i) {
                ut.namn << rec.fieldName(i);
                ut.typer << daoTyp(rec.field(i), nullptr);
            }
        }
        std::vector<bool> tal(size_t(n), false);
        for (int i = 0; i < n; ++i)
            tal[size_t(i)] = ärTalkolumn(typer ? typer->at(i) : ut.typer.at(i));
        while (q.next()) {
            if (max > 0 && int(ut.rader.size()) >= max)
                break;
            Rad r(n);
            for (int i = 0; i < n; ++i) {
                QVariant x = värdeAv(q, i, tal[size_t(i)]);
                r[i] = typer ? frånMotor(x, typer->at(i)) : std::move(x);
            }
            ut.rader.push_back(std::move(r));
        }
        q.finish();
    }

    int kör(int h, const QVariantList& p) override
    {
        if (direktKörd(h, p)) {
            SQLHSTMT hs = satsHandtag(*m_satser.at(size_t(h)));
            SQLLEN n = 0;
            if (!SQL_SUCCEEDED(SQLRowCount(hs, &n))) n = -1;
            SQLFreeStmt(hs, SQL_CLOSE);
            return int(n);
        }
        QSqlQuery& q = körd(h, p);
        const int n = q.numRowsAffected();
        q.finish();
        return n;
    }

    // Expects a statement ending in the clause from infogaSlut, whose first column is the new ID;
    // gives 0 when no row is returned.
    qint64 infoga(int h, const QVariantList& p) override
    {
        QSqlQuery& q = körd(h, p);
        qint64 id = 0;
        if (q.next())
            id = q.value(0).toLongLong();
        q.finish();
        return id;
    }

    void direkt(const QString& sql) override
    {
        QSqlQuery q(databas());
        if (!q.exec(sql))
            kasta(q.lastError(), sql);
    }

    QString infogaSlut(const QString& citeradId) const override { return QStringLiteral(" RETURNING ") + citeradId; }
    QString infogaSlutRad(const QString& kolumner) const override { return QStringLiteral(" RETURNING ") + kolumner; }

    qint64 infogaRad(int h, const QVariantList& p, Rad& rad, int idKolumn, const QVector<int>* typer) override
    {
        QSqlQuery& q = körd(h, p);
        qint64 id = 0;
        rad.clear();
        if (q.next()) {
            const QSqlRecord rec = typer ? QSqlRecord() : q.record();
            const int n = typer ? int(typer->size()) : rec.count();
            Rad r(n);
            for (int i = 0; i < n; ++i)
                r[i] = typer ? frånMotor(värdeAv(q, i, ärTalkolumn(typer->at(i))), typer->at(i))
                             : värdeAv(q, i, ärTalkolumn(daoTyp(rec.field(i), nullptr)));
            if (idKolumn >= 0 && idKolumn < n)
                id = q.value(idKolumn).toLongLong();
            rad = std::move(r);
        }
        q.finish();
        return id;
    }

    void börja() override
    {
        if (!databas().transaction())
            kasta(databas().lastError());
    }
    void bekräfta() override
    {
        if (!databas().commit())
            kasta(databas().lastError());
    }
    void ångra() override
    {
        if (!databas().rollback())
            kasta(databas().lastError());
    }

    bool ärServer() const override { return true; }
    bool ångrarSatsvis() const override { return m_satsvis; }

    // The forms of many rows at once are PostgreSQL's (the driver with the
    // statement level of rollback); other servers send their changes one by
    // one.
    bool samlarÄndringar() const override { return m_satsvis; }

    // PostgreSQL's READ COMMITTED, the level a session has unless its
    // server or database was set otherwise: asked once (at connect, as a
    // rule).
    bool läserSenaste() override
    {
        if (!m_satsvis) return false;
        if (!m_läserSenaste) {
            m_läserSenaste = false;
            try {
                Resultat r;
                fråga(förbered(QStringLiteral("SELECT current_setting('transaction_isolation')")), {}, r);
                m_läserSenaste = r.rader.size() == 1 &&
                                 r.rader.front().value(0).toString() == QLatin1String("read committed");
            } catch (const std::exception&) {
            }
        }
        return *m_läserSenaste;
    }

    QVector<qint64> reserveraId(const QString& citeradTabell, const QString& idKolumn, int antal) override
    {
        // The sequence is looked up once, not for each value (OFFSET 0 keeps
        // the subquery from being folded into the outer one). The values
        // come as one text, "{101,102,...}", which the driver hands over at
        // the cost of one value; a column without a sequence gives NULLs.
        Resultat r;
        fråga(förbered(QStringLiteral("SELECT array_agg(nextval(nv_q.s))::text FROM (SELECT "
                                      "pg_get_serial_sequence(?, ?)::regclass AS s OFFSET 0) AS nv_q, "
                                      "generate_series(1, ?)")),
              {citeradTabell, idKolumn, antal}, r);
        if (r.rader.size() != 1 || r.rader.front().isEmpty()) return {};
        const QString t = r.rader.front().at(0).toString();
        if (t.size() < 2 || t.front() != QLatin1Char('{') || t.back() != QLatin1Char('}')) return {};
        QVector<qint64> ut;
        ut.reserve(antal);
        for (const QStringView v : QStringView(t).mid(1, t.size() - 2).tokenize(QLatin1Char(','))) {
            const std::optional<qint64> id = heltalAv(v);
            if (!id) return {};
            ut << *id;
        }
        return ut;
    }

    // A whole number as the server writes one (an optional minus and its
    // digits), nullopt for any other text or one outside 64 bits.
    static std::optional<qint64> heltalAv(QStringView v)
    {
        const bool minus = !v.isEmpty() && v.front() == QLatin1Char('-');
        if (minus) v = v.mid(1);
        if (v.isEmpty()) return std::nullopt;
        const quint64 gräns = minus ? quint64(1) << 63 : (quint64(1) << 63) - 1;
        quint64 n = 0;
        for (const QChar c : v) {
            const char16_t s = c.unicode();
            if (s < u'0' || s > u'9') return std::nullopt;
            const quint64 siffra = s - u'0';
            if (n > (gräns - siffra) / 10) return std::nullopt;
            n = n * 10 + siffra;
        }
        return minus ? qint64(0 - n) : qint64(n);
    }

    // A parameter cast to the column's type, so that a row of values has
    // the same types in every row whatever the driver bound.
    static QString typad(int typ)
    {
        switch (typ) {
        case dbBoolean:
        case dbByte:
        case dbInteger:
            return QStringLiteral("?::smallint");
        case dbLong:
            return QStringLiteral("?::integer");
        case dbCurrency:
            return QStringLiteral("?::numeric");
        case dbSingle:
            return QStringLiteral("?::real");
        case dbDouble:
            return QStringLiteral("?::double precision");
        case dbDate:
            return QStringLiteral("?::timestamp");
        case dbBinary:
        case dbLongBinary:
            return QStringLiteral("?::bytea");
        case dbMemo:
            return QStringLiteral("?::text");
        default:
            return QStringLiteral("?::varchar");
        }
    }
    static QString värderader(const QVector<int>& typer, int rader)
    {
        QStringList p;
        for (int t : typer) p << typad(t);
        const QString rad = QLatin1Char('(') + p.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList ut;
        for (int i = 0; i < rader; ++i) ut << rad;
        return ut.join(QLatin1Char(','));
    }

    // The rows of a statement of many rows as one parameter: a JSON array
    // of one object per row, its values under the keys k0, k1 ... in the
    // order of the columns, read by json_to_recordset into the columns'
    // types by each type's own reading of text (the same as a parameter
    // cast to that type), so that the driver converts one text instead of
    // every value.
    bool raderSomEtt() const override { return m_jsonTexter; }
    static QString jsonRader(const QVector<int>& typer, const QString& alias)
    {
        QStringList kol;
        for (int i = 0; i < typer.size(); ++i) kol << QStringLiteral("k%1 ").arg(i) + typad(typer.at(i)).mid(3);
        return QStringLiteral("json_to_recordset(?::json) AS ") + alias + QLatin1Char('(') + kol.join(QLatin1Char(',')) +
               QLatin1Char(')');
    }

    QString flerradsInfogning(const QString& tabell, const QStringList& kolumner, const QVector<int>& typer,
                              int rader) const override
    {
        if (m_jsonTexter)
            return QStringLiteral("INSERT INTO ") + tabell + QStringLiteral(" (") + kolumner.join(QLatin1Char(',')) +
                   QStringLiteral(") SELECT * FROM ") + jsonRader(typer, QStringLiteral("nv_j"));
        return QStringLiteral("INSERT INTO ") + tabell + QStringLiteral(" (") + kolumner.join(QLatin1Char(',')) +
               QStringLiteral(") VALUES ") + värderader(typer, rader);
    }

    QString flerradsUppdatering(const QString& tabell, const QString& citeradId, const QStringList& kolumner,
                                const QVector<int>& typer, int rader) const override
    {
        if (m_jsonTexter) {
            QStringList sätt;
            for (int i = 0; i < kolumner.size(); ++i) sätt << kolumner.at(i) + QStringLiteral("=nv_v.k%1").arg(i + 1);
            // The number of rows told to the planner (it would otherwise
            // take a function's rows for a hundred and scan the table); the
            // rows updated are counted against the rows held, so that a row
            // beyond it could not go unseen.
            return QStringLiteral("UPDATE ") + tabell + QStringLiteral(" SET ") + sätt.join(QLatin1Char(',')) +
                   QStringLiteral(" FROM (SELECT * FROM ") + jsonRader(typer, QStringLiteral("nv_j")) +
                   QStringLiteral(" LIMIT %1) AS nv_v WHERE ").arg(rader) + tabell + QLatin1Char('.') + citeradId +
                   QStringLiteral("=nv_v.k0");
        }
        QStringList sätt, namn{QStringLiteral("nv_id")};
        for (int i = 0; i < kolumner.size(); ++i) {
            namn << QStringLiteral("nv_%1").arg(i);
            sätt << kolumner.at(i) + QStringLiteral("=nv_v.nv_%1").arg(i);
        }
        return QStringLiteral("UPDATE ") + tabell + QStringLiteral(" SET ") + sätt.join(QLatin1Char(',')) +
               QStringLiteral(" FROM (VALUES ") + värderader(typer, rader) + QStringLiteral(") AS nv_v(") +
               namn.join(QLatin1Char(',')) + QStringLiteral(") WHERE ") + tabell + QLatin1Char('.') + citeradId +
               QStringLiteral("=nv_v.nv_id");
    }

    // The changes as data-modifying parts of one statement, each counting
    // the rows it changed. A count that must be met divides by zero when it
    // is not (by a comparison the planner cannot fold into a constant): the
    // statement fails, and none of its parts changes anything.
    QString tillsammans(const QStringList& satser, const QVector<int>& antal) const override
    {
        const bool helt = !antal.isEmpty();
        if (!m_satsvis || satser.isEmpty() || (!helt && satser.size() < 2) || (helt && antal.size() != satser.size()))
            return QString();
        QStringList delar, räknat;
        for (int i = 0; i < satser.size(); ++i) {
            const QString namn = QStringLiteral("nv_s%1").arg(i);
            delar << namn + QStringLiteral(" AS (") + satser.at(i) + QStringLiteral(" RETURNING 1)");
            if (helt && antal.at(i) >= 0)
                räknat << QStringLiteral("(SELECT count(*) * (1 / (count(*) = %1)::integer) FROM ").arg(antal.at(i)) +
                              namn + QLatin1Char(')');
            else
                räknat << QStringLiteral("(SELECT count(*) FROM ") + namn + QLatin1Char(')');
        }
        return QStringLiteral("WITH ") + delar.join(QLatin1Char(',')) + QStringLiteral(" SELECT ") +
               räknat.join(QLatin1Char(','));
    }

    QString radlista(const QVector<int>& typer, const QString& alias) const override
    {
        return m_jsonTexter ? jsonRader(typer, alias) : QString();
    }

    // A row as the server writes a record: its columns' own texts, each as
    // the driver would have read it from a column of its own.
    QString radSomText(const QString& alias) const override
    {
        return m_satsvis ? QStringLiteral("ROW(") + alias + QStringLiteral(".*)::text") : QString();
    }
    bool delaRad(QStringView text, const QVector<int>& typer, Rad& ut, qsizetype från) const override
    {
        return m_satsvis && delaPostgresRad(text, typer, ut, från, &m_tider);
    }

    // What a column of the company's types gives back: texts as they are,
    // numbers that survive the round trip, money to four decimals, local
    // dates, bytes.
    std::optional<QVariant> somLagrat(const QVariant& v, int typ) const override
    {
        if (ärNull(v)) return QVariant();
        const int värdetyp = typAv(v);
        const auto tillbaka = [](double d) { return !std::isnan(d) && !(d == 0 && std::signbit(d)); };
        switch (typ) {
        case dbText:
        case dbMemo:
        case dbGUID: {
            if (värdetyp != QMetaType::QString) return std::nullopt;
            return lagrasSomDenÄr(som<QString>(v)) ? std::optional<QVariant>(v) : std::nullopt;
        }
        case dbBoolean:
            return värdetyp == QMetaType::Bool ? std::optional<QVariant>(v) : std::nullopt;
        case dbByte:
        case dbInteger:
        case dbLong:
            return värdetyp == QMetaType::Int ? std::optional<QVariant>(v) : std::nullopt;
        case dbDouble:
            return värdetyp == QMetaType::Double && std::isfinite(som<double>(v)) && tillbaka(som<double>(v))
                       ? std::optional<QVariant>(v)
                       : std::nullopt;
        case dbCurrency: {
            if (värdetyp != QMetaType::Double) return std::nullopt;
            const double d = som<double>(v);
            if (!std::isfinite(d) || !tillbaka(d) || std::fabs(d) >= 1e14) return std::nullopt;
            return std::nearbyint(d * 10000) / 10000 == d ? std::optional<QVariant>(v) : std::nullopt;
        }
        case dbSingle:
            return värdetyp == QMetaType::Float && std::isfinite(som<float>(v)) && tillbaka(som<float>(v))
                       ? std::optional<QVariant>(v)
                       : std::nullopt;
        case dbDate: {
            if (värdetyp != QMetaType::QDateTime) return std::nullopt;
            const QDateTime& t = som<QDateTime>(v);
            if (!t.isValid() || t.timeSpec() != Qt::LocalTime) return std::nullopt;
            const int år = t.date().year();
            if (år < 1 || år > 9999) return std::nullopt;
            return v;
        }
        case dbBinary:
        case dbLongBinary:
            return värdetyp == QMetaType::QByteArray && !som<QByteArray>(v).isEmpty() ? std::optional<QVariant>(v)
                                                                                     : std::nullopt;
        default:
            return std::nullopt;
        }
    }
    bool skrivskyddad() const override { return false; }

    QStringList fysiskaTabeller() override { return databas().tables(QSql::Tables); }

    QVector<FältDef> fysiskaFält(const QString& tabell) override
    {
        const QSqlRecord r = databas().record(tabell);
        QVector<FältDef> ut;
        for (int i = 0; i < r.count(); ++i) {
            FältDef f;
            f.namn = r.fieldName(i);
            f.typ = daoTyp(r.field(i), &f.storlek);
            f.autoNummer = r.field(i).isAutoValue();
            ut << f;
        }
        return ut;
    }

    QVector<QStringList> kolumnstandarder() override
    {
        Resultat r;
        const QVector<int> typer{dbText, dbText, dbMemo};
        // On PostgreSQL 12 to 17 the rows of information_schema.columns
        // with a default, read from the catalogue itself: the view's own
        // conditions (the kinds of relation, the user's privileges, no other
        // session's temporary tables, no dropped or generated column) on the
        // defaults alone, instead of every column of every table joined to
        // its type, collation and sequence first.
        // Of PostgreSQL's tables only those the search path finds by their
        // name: the layer names its tables without a schema, and a table of
        // the same name in another schema must not lend them its defaults.
        const bool katalog = m_satsvis && m_version >= 120000 && m_version < 180000;
        fråga(förbered(katalog ? QStringLiteral(
                                     "SELECT c.relname::text, a.attname::text, pg_get_expr(ad.adbin, ad.adrelid) "
                                     "FROM pg_catalog.pg_attrdef ad JOIN pg_catalog.pg_attribute a "
                                     "ON a.attrelid = ad.adrelid AND a.attnum = ad.adnum "
                                     "JOIN pg_catalog.pg_class c ON c.oid = ad.adrelid "
                                     "WHERE a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '' "
                                     "AND c.relkind IN ('r', 'v', 'f', 'p') "
                                     "AND NOT pg_catalog.pg_is_other_temp_schema(c.relnamespace) "
                                     "AND (pg_catalog.pg_has_role(c.relowner, 'USAGE') OR "
                                     "pg_catalog.has_column_privilege(c.oid, a.attnum, "
                                     "'SELECT, INSERT, UPDATE, REFERENCES')) "
                                     "AND pg_catalog.pg_get_expr(ad.adbin, ad.adrelid) IS NOT NULL "
                                     "AND pg_catalog.pg_table_is_visible(c.oid)")
                       : m_satsvis
                           ? QStringLiteral(
                                 "SELECT table_name, column_name, column_default FROM information_schema.columns "
                                 "WHERE column_default IS NOT NULL AND pg_catalog.pg_table_is_visible("
                                 "pg_catalog.format('%I.%I', table_schema, table_name)::pg_catalog.regclass)")
                           : QStringLiteral(
                                 "SELECT table_name, column_name, column_default FROM information_schema.columns "
                                 "WHERE column_default IS NOT NULL")),
              {}, r, -1, &typer);
        QVector<QStringList> ut;
        for (const Rad& rad : r.rader) ut << QStringList{rad.at(0).toString(), rad.at(1).toString(), rad.at(2).toString()};
        return ut;
    }

    // PostgreSQL folds unquoted names to lower case (ASCII letters only): the
    // tables and columns are made with that spelling, so that a statement of
    // a caller reaches them quoted or not.
    QString fysisktNamn(const QString& namn) const override
    {
        QString ut = namn;
        // Only ASCII letters change, so "ÅrKod" becomes "Årkod".
        for (QChar& c : ut)
            if (c.unicode() < 0x80)
                c = c.toLower();
        return ut;
    }
    // Together with textParameter this lowers both sides of a comparison, so it ignores case.
    QString textUttryck(const QString& citerad) const override { return QStringLiteral("lower(") + citerad + QLatin1Char(')'); }
    QString textParameter() const override { return QStringLiteral("lower(?)"); }
    // Unlike "=", this treats two nulls as equal.
    QString ärSamma() const override { return QStringLiteral(" IS NOT DISTINCT FROM "); }

    QVariant tillMotor(const QVariant& v, int typ) const override
    {
        if (ärNull(v))
            return QVariant();
        switch (typ) {
        case dbBoolean:
            return QVariant(v.toBool() ? 1 : 0);
        case dbDate:
            return typAv(v) == QMetaType::QDateTime ? v : frånMotor(v, dbDate);
        case dbSingle:
            return QVariant(double(typAv(v) == QMetaType::Float ? som<float>(v) : v.toFloat()));
        default:
            return v;
        }
    }
    // A Yes/No value goes as 1/0 and a Single as a Double; a date field's
    // QDateTime and every other value as they are.
    bool tillMotorOförändrat(int typ) const override { return typ != dbBoolean && typ != dbSingle; }

    void stäng() override
    {
        if (m_namn.isEmpty())
            return;
        // The connection closed first: the server forgets its prepared
        // statements with it, instead of being told of each in a round trip.
        {
            QSqlDatabase d = databas();
            d.close();
        }
        m_index.clear();
        m_bindningar.clear();
        m_hämtningar.clear();
        m_satser.clear();
        m_texter.clear();
        m_typade.clear();
        m_frågor.clear();
        m_ejBlock.clear();
        m_json.clear();
        for (auto& t : m_tillfälliga)
            t.reset();
        QSqlDatabase::removeDatabase(m_namn);
        m_namn.clear();
    }

private:
    static constexpr int antalTillfälliga = 32;
    QString m_namn;
    bool m_satsvis;
    // The server reads a letter outside ASCII escaped in JSON text as that
    // letter: rows and keys may go as JSON.
    bool m_jsonTexter;
    std::vector<std::unique_ptr<QSqlQuery>> m_satser;
    QStringList m_texter;
    std::vector<bool> m_typade;
    std::vector<bool> m_frågor;   // per statement: a SELECT
    std::vector<bool> m_ejBlock;  // per statement: its columns are not fetched a block at a time
    std::vector<std::vector<std::vector<bool>>> m_json;   // per statement: its JSON parameters (jsonDelar)
    std::vector<std::unique_ptr<Direktbindning>> m_bindningar;   // per statement, bound by the layer
    std::vector<std::unique_ptr<Blockhämtning>> m_hämtningar;    // per statement, its columns bound by the layer
    std::unique_ptr<QSqlQuery> m_tillfälliga[antalTillfälliga];
    QString m_tillfälligText[antalTillfälliga];
    int m_nästa = 0;
    QHash<QString, int> m_index;
    std::optional<bool> m_läserSenaste;
    int m_version;   // the PostgreSQL server's server_version_num; 0 elsewhere
    bool m_utf8;     // texts of the block fetch read as their UTF-8 (Blockhämtning)
    // The times of the rows of the last query split by delaRad, each made once.
    mutable Tidminne m_tider;
};

}  // namespace

std::unique_ptr<Anslutning> odbcAnslutning(const QString& anslutning)
{
    QString text = anslutning.trimmed();
    if (text.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive))
        text = text.mid(5);
    const Rollbacknivå nivå = medRollbacknivå(text);
    text = nivå.anslutning;
    const QString namn = QStringLiteral("nelvind-odbc-%1").arg(löpnummer.fetchAndAddRelaxed(1));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), namn);
        d.setDatabaseName(text);
        if (!d.open()) {
            const QString fel = feltext(d.lastError());
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(namn);
            throw Fel(felOdbcAnslutning, fel.isEmpty() ? QStringLiteral("ODBC-anslutningen misslyckades.") : fel);
        }
    }
    // Asked of PostgreSQL in one query: JSON's \u escapes of letters outside
    // ASCII are read in a database of UTF-8, and from PostgreSQL 13 on in any
    // other but SQL_ASCII (which has no conversion from UTF-8 at all); the
    // session's isolation level; the server's version; whether the session's
    // texts come in UTF-8 (the driver's Unicode build sets it so).
    Serverfakta fakta;
    if (nivå.satsvis) {
        QSqlQuery q(QSqlDatabase::database(namn, false));
        if (q.exec(QStringLiteral(
                "SELECT CASE WHEN current_setting('server_encoding') = 'UTF8' OR "
                "(current_setting('server_encoding') <> 'SQL_ASCII' AND "
                "current_setting('server_version_num')::integer >= 130000) THEN 1 ELSE 0 END, "
                "CASE WHEN current_setting('transaction_isolation') = 'read committed' THEN 1 ELSE 0 END, "
                "current_setting('server_version_num')::integer, "
                "CASE WHEN current_setting('client_encoding') = 'UTF8' THEN 1 ELSE 0 END")) &&
            q.next()) {
            fakta.jsonTexter = q.value(0).toInt() == 1;
            fakta.läserSenaste = q.value(1).toInt() == 1;
            fakta.version = q.value(2).toInt();
            fakta.utf8 = q.value(3).toInt() == 1;
        }
    }
    return std::make_unique<OdbcAnslutning>(namn, nivå.satsvis, fakta);
}

std::unique_ptr<Databas> öppnaODBC(const QString& anslutning) { return skapaDatabas(odbcAnslutning(anslutning)); }

}  // namespace db
