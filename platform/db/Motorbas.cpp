#include "platform/db/Motorbas.h"
#include "platform/db/Platsvarde.h"

#include "platform/Testsom.h"
#include "platform/db/Samling.h"
#include "platform/db/Sqltext.h"
#include "platform/db/Vikning.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <QLocale>

namespace db {

// ---- values ----------------------------------------------------------------

namespace {

// A number that the engine gives back as it was stored: NaN and a negative
// zero do not survive the round trip.
template <class T>
bool läsesTillbakaLika(T tal)
{
    // The comparison with 0 holds for both zeros, so the sign bit tells them apart: 0.0 and -1.5
    // pass, -0.0 and NaN do not.
    return !std::isnan(tal) && !(tal == 0 && std::signbit(tal));
}

// "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" with digits exactly there; an invalid
// QDateTime for anything else.
QDateTime isoDatumTid(const QString& t)
{
    // Reads `antal` digits from position `från`; `ut` is written when all of them are digits. The
    // positions are not checked against the length, so the caller must pass a text of at least 10
    // characters, which frånMotor does by testing for 10 or 19.
    auto tal = [&t](int från, int antal, int& ut) {
        int v = 0;
        for (int i = från; i < från + antal; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            // "2024" builds up as 2, 20, 202, 2024.
            v = v * 10 + (c - u'0');
        }
        ut = v;
        return true;
    };
    int å = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!tal(0, 4, å) || t.at(4) != QLatin1Char('-') || !tal(5, 2, m) || t.at(7) != QLatin1Char('-') || !tal(8, 2, d))
        return QDateTime();
    // Text of 10 characters skips this test and keeps hour, minute and second at 0, that is
    // midnight.
    if (t.size() == 19 && (t.at(10) != QLatin1Char(' ') || !tal(11, 2, h) || t.at(13) != QLatin1Char(':') ||
                           !tal(14, 2, mi) || t.at(16) != QLatin1Char(':') || !tal(17, 2, s)))
        return QDateTime();
    // The digit test lets "2023-02-30" through; the validity of the date and the time is what
    // rejects it.
    const QDate datum(å, m, d);
    const QTime tid(h, mi, s);
    if (!datum.isValid() || !tid.isValid())
        return QDateTime();
    // The result is in local time. sammaVärde compares the time spec too, and nyRadSomLäst builds
    // its dates in the same way, so the three must agree.
    return QDateTime(datum, tid);
}

}  // namespace

QVariant frånMotor(const QVariant& v, int typ)
{
    // (The value's null flag and type read in place: a read ahead or a
    // seek asks for every key.)
    if (ärNull(v))
        return QVariant();
    const int värdetyp = typAv(v);
    switch (typ) {
    case dbText:
    case dbMemo:
    case dbGUID:
        return värdetyp == QMetaType::QString ? v : QVariant(v.toString());
    case dbBoolean:
        if (värdetyp == QMetaType::Bool)
            return v;
        if (värdetyp == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (ok)
                return QVariant(d != 0);
            return QVariant(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                            t.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0);
        }
        return QVariant(v.toDouble() != 0);
    case dbByte:
    case dbInteger:
    case dbLong:
        if (värdetyp == QMetaType::Int)
            return v;
        if (värdetyp == QMetaType::QString)
            return QVariant(int(std::llround(v.toString().trimmed().toDouble())));
        if (värdetyp == QMetaType::Bool)
            return QVariant(v.toBool() ? -1 : 0);
        return QVariant(int(v.toLongLong()));
    case dbSingle:
        return värdetyp == QMetaType::Float ? v : QVariant(float(v.toDouble()));
    case dbDouble:
    case dbCurrency:
        return värdetyp == QMetaType::Double ? v : QVariant(v.toDouble());
    case dbDate: {
        if (värdetyp == QMetaType::QDateTime)
            return v;
        if (värdetyp == QMetaType::QDate) {
            // An import sets the same day into row after row: the local
            // time of the last one is kept.
            thread_local QDate senastDag;
            thread_local QVariant senastTid;
            const QDate dag = *static_cast<const QDate*>(v.constData());
            if (dag != senastDag || !senastTid.isValid()) {
                senastTid = QVariant(QDateTime(dag, QTime(0, 0)));
                senastDag = dag;
            }
            return senastTid;
        }
        if (värdetyp == QMetaType::QString) {
            QString t = v.toString().trimmed();
            // The stored form "yyyy-MM-dd HH:mm:ss" (or the date alone) read by hand.
            if (t.size() == 19 || t.size() == 10) {
                const QDateTime d = isoDatumTid(t);
                if (d.isValid())
                    return QVariant(d);
            }
            // Fractions of a second to the millisecond (the server writes
            // microseconds), the rest cut off.
            int ms = 0;
            if (t.size() > 20 && t.at(19) == QLatin1Char('.')) {
                const QStringView del = QStringView(t).mid(20);
                if (std::all_of(del.begin(), del.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
                    QString tre = del.left(3).toString();
                    while (tre.size() < 3)
                        tre += QLatin1Char('0');
                    ms = tre.toInt();
                    t.truncate(19);
                }
            }
            for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "yyyy-MM-dd HH:mm"}) {
                const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
                if (d.isValid())
                    return QVariant(d.addMSecs(ms));
            }
            return QVariant();   // no date: Null, as a number field takes a text that is none
        }
        // An OLE Automation day number: a day and a time of day on the
        // wall clock, whatever the offset of the local time zone was then.
        // (A Double or Int is read in place: an import sets one into every
        // record.)
        const double dag = värdetyp == QMetaType::Double ? som<double>(v)
                           : värdetyp == QMetaType::Int  ? double(som<int>(v))
                                                         : v.toDouble();
        const qint64 ms = qint64(std::llround(dag * 86400000.0));
        thread_local qint64 senastMs = 0;
        thread_local QVariant senastTid;
        if (ms != senastMs || !senastTid.isValid()) {
            constexpr qint64 dygn = 86400000;
            const qint64 dagar = ms >= 0 ? ms / dygn : -((-ms + dygn - 1) / dygn);
            senastTid = QVariant(QDateTime(QDate(1899, 12, 30).addDays(dagar),
                                           QTime::fromMSecsSinceStartOfDay(int(ms - dagar * dygn))));
            senastMs = ms;
        }
        return senastTid;
    }
    default:
        return v;
    }
}

namespace {
QChar g_decimaltecken = u'.';

// The type of the values a field of DAO type typ holds, as frånMotor hands
// them out unchanged; 0 where it converts every value.
int värdetypFör(int typ)
{
    switch (typ) {
    case dbText:
    case dbMemo:
    case dbGUID:
        return QMetaType::QString;
    case dbBoolean:
        return QMetaType::Bool;
    case dbByte:
    case dbInteger:
    case dbLong:
        return QMetaType::Int;
    case dbSingle:
        return QMetaType::Float;
    case dbDouble:
    case dbCurrency:
        return QMetaType::Double;
    case dbDate:
        return QMetaType::QDateTime;
    default:
        return 0;
    }
}

// Writes v over `mål`, a value of a change buffer that may still hold what
// an earlier record was given (the buffer is not emptied between records): a
// value of one of the fields' own types written over one of the same type is
// assigned in place, so that the variant neither frees nor makes its value
// anew (a text that is the very text already there only counts a reference).
// The word after a variant's own space: its type's interface, with the
// shared and null flags in its two low bits.
inline quintptr typord(const QVariant::Private& d)
{
    static_assert(sizeof(QVariant::Private) == sizeof(d.data) + sizeof(quintptr));
    quintptr w;
    std::memcpy(&w, reinterpret_cast<const char*>(&d) + sizeof(d.data), sizeof w);
    return w;
}

// The word of a value of type T that is neither Null nor shared, as this
// library makes it; 1 (no such word) where the word is not laid out so.
template <class T>
quintptr typordFör()
{
    const QVariant v = QVariant::fromValue(T());
    const quintptr w = typord(v.data_ptr());
    return !v.data_ptr().is_null && !v.data_ptr().is_shared && w == quintptr(v.data_ptr().typeInterface()) ? w : 1;
}

const quintptr g_textord = typordFör<QString>();
const quintptr g_dubbelord = typordFör<double>();
const quintptr g_heltalsord = typordFör<int>();
const quintptr g_janejord = typordFör<bool>();
const quintptr g_tidord = typordFör<QDateTime>();

// The word of a value of the value type a field holds (värdetypFör) that is
// neither Null nor shared; 1 (no word) for the other types.
quintptr typordFörVärdetyp(int värdetyp)
{
    switch (värdetyp) {
    case QMetaType::QString: return g_textord;
    case QMetaType::Double: return g_dubbelord;
    case QMetaType::Int: return g_heltalsord;
    case QMetaType::Bool: return g_janejord;
    case QMetaType::QDateTime: return g_tidord;
    default: return 1;
    }
}

// No value: a field a new record has not been given (nyttVärde), a field of no row.
const QVariant g_ingenting;

void skrivÖver(QVariant& mål, const QVariant& v)
{
    QVariant::Private& m = mål.data_ptr();
    const QVariant::Private& k = v.data_ptr();
    // The types most values are of, told by the word alone: the same word
    // is the same type, neither Null nor shared.
    const quintptr ord = typord(k);
    if (ord == typord(m)) {
        if (ord == g_dubbelord || ord == g_heltalsord || ord == g_janejord) {
            std::memcpy(static_cast<void*>(&m.data), &k.data, sizeof(double));
            return;
        }
        if (ord == g_textord) {
            QString& t = *static_cast<QString*>(static_cast<void*>(&m.data));
            const QString& ny = k.get<QString>();
            if (!t.isSharedWith(ny) || t.constData() != ny.constData() || t.size() != ny.size())
                t = ny;
            return;
        }
    }
    if (m.packedType == k.packedType && !m.is_null && !k.is_null && !m.is_shared && !k.is_shared) {
        // (A type without its number yet is none of the fields' own.)
        const QtPrivate::QMetaTypeInterface* typ = k.typeInterface();
        switch (typ ? typ->typeId.loadRelaxed() : 0) {
        case QMetaType::QString: {
            QString& t = *static_cast<QString*>(static_cast<void*>(&m.data));
            const QString& ny = k.get<QString>();
            if (!t.isSharedWith(ny) || t.constData() != ny.constData() || t.size() != ny.size())
                t = ny;
            return;
        }
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::Bool:   // plain values at the start of the variant's own space
            std::memcpy(&m.data, &k.data, sizeof(double));
            return;
        case QMetaType::QDateTime:
            m.set(k.get<QDateTime>());
            return;
        default:
            break;
        }
    }
    mål = v;
}

// Copies v into `tom`, a variant that holds no value (as a list made at its
// size holds them): as the copy constructor makes it, which costs a fraction
// of the library's assignment.
inline void kopieraTill(QVariant& tom, const QVariant& v)
{
    std::destroy_at(&tom);
    std::construct_at(&tom, v);
}

// The values of a list of this layer's own to write into: the list's own
// (told in place, without the library's call) where nothing else shares
// them, detached otherwise.
template <class T>
[[gnu::always_inline]] inline T* egna(QList<T>& lista)
{
    return lista.isDetached() ? const_cast<T*>(lista.constData()) : lista.data();
}

bool ärHeltalstyp(int typ) { return typ == dbByte || typ == dbInteger || typ == dbLong; }
double heltalsMin(int typ) { return typ == dbByte ? 0 : typ == dbInteger ? -32768 : -2147483648.0; }
double heltalsMax(int typ) { return typ == dbByte ? 255 : typ == dbInteger ? 32767 : 2147483647.0; }
bool ärTaltyp(int typ)
{
    return ärHeltalstyp(typ) || typ == dbSingle || typ == dbDouble || typ == dbCurrency;
}

// An amount of at most four decimals: the double nearest to them.
bool harFyraDecimaler(double d)
{
    if (!(std::fabs(d) < 1e11))
        return false;
    const long long m = std::llround(d * 10000);
    return double(m) / 10000.0 == d && !(d == 0 && std::signbit(d));
}

// An amount as the company's column holds it, four decimals: the digits the
// server reads the double as (its 17 significant ones) rounded at the fourth
// decimal, a half away from zero, and the nearest double to the result.
double somBelopp(double d)
{
    if (!std::isfinite(d) || harFyraDecimaler(d))
        return d;
    if (d == 0)
        return 0.0;
    char t[40];
    const auto r = std::to_chars(t, t + sizeof t, std::fabs(d), std::chars_format::scientific, 16);
    // t is "d.dddddddddddddddde±x": 17 digits times 10^(x - 16).
    const char* e = std::find(t, r.ptr, 'e');
    int exp = 0;
    std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exp);
    const int bort = 12 - exp;   // digits beyond the fourth decimal
    if (bort <= 0)
        return d;   // no digit beyond the fourth decimal
    unsigned long long siffror = 0;
    for (const char* p = t; p != e; ++p)
        if (*p != '.')
            siffror = siffror * 10 + unsigned(*p - '0');
    unsigned long long q = 0;
    if (bort <= 17) {
        unsigned long long tio = 1;
        for (int i = 0; i < bort; ++i)
            tio *= 10;
        q = siffror / tio + (siffror % tio >= tio - tio / 2 ? 1 : 0);
    }
    if (q == 0)
        return 0.0;
    // q ten-thousandths as text, read back as the server's text is.
    char u[48];
    char* p = std::to_chars(u, u + 24, q / 10000).ptr;
    *p++ = '.';
    unsigned del = unsigned(q % 10000);
    for (int j = 3; j >= 0; --j, del /= 10)
        p[j] = char('0' + del % 10);
    p += 4;
    double ut = 0;
    std::from_chars(u, p, ut);
    return std::signbit(d) ? -ut : ut;
}

// The place after the first n characters of t (a surrogate pair is one),
// or -1 where t has no more than n.
qsizetype efterTecken(const QString& t, int n)
{
    qsizetype i = 0;
    for (int tecken = 0; tecken < n && i < t.size(); ++tecken)
        i += t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate() ? 2 : 1;
    return i < t.size() ? i : -1;
}

// Whether a value of the field's own type is stored as it is: a whole number
// beyond a Byte's or an Integer's range is an overflow; an amount of more
// than four decimals is rounded; Qt's null text is the empty text (a
// Null is no value at all; the driver would bind the null text as one); a
// text longer than its column by blanks is cut to the width, as the server
// stores it; a date that is none is Null. (An amount beyond Currency's range
// has more than 1e11, and is not taken as it is either.)
bool tasSomDetÄr(const QVariant& v, const FältDef& f)
{
    switch (f.typ) {
    case dbCurrency:
        return harFyraDecimaler(*static_cast<const double*>(v.constData()));
    case dbByte:
    case dbInteger: {
        const int tal = *static_cast<const int*>(v.constData());
        return tal >= heltalsMin(f.typ) && tal <= heltalsMax(f.typ);
    }
    case dbText:
    case dbMemo: {
        const QString& t = *static_cast<const QString*>(v.constData());
        return !t.isNull() && (f.storlek <= 0 || t.size() <= f.storlek || efterTecken(t, f.storlek) < 0);
    }
    case dbDate:
        return static_cast<const QDateTime*>(v.constData())->isValid();
    default:
        return true;
    }
}

// A value of the field's type made what the field stores (above).
QVariant somLagras(QVariant v, const FältDef& f)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        if (f.typ == dbCurrency)
            return QVariant(somBelopp(*static_cast<const double*>(v.constData())));
        break;
    case QMetaType::QString:
        if (f.typ == dbText || f.typ == dbMemo) {
            const QString& t = *static_cast<const QString*>(v.constData());
            if (t.isNull())
                return QVariant(QString(QLatin1String("")));
            const qsizetype slut = f.storlek > 0 && t.size() > f.storlek ? efterTecken(t, f.storlek) : -1;
            if (slut >= 0 && std::all_of(t.begin() + slut, t.end(), [](QChar c) { return c == u' '; }))
                return QVariant(t.left(slut));
        }
        break;
    case QMetaType::QDateTime:
        if (f.typ == dbDate && !static_cast<const QDateTime*>(v.constData())->isValid())
            return QVariant();
        break;
    default:
        break;
    }
    return v;
}

// The values a number field's column holds: a number beyond them is refused
// with "Overflow" and the field keeps its value. An integer is told after it
// is rounded (halves to the even neighbour); Currency by the doubles within
// its range (the nearest double beyond 922337203685477.5807 is .625); a
// Single by the float the number rounds to, so that only a finite number
// that would round to an infinity is refused. An infinity or NaN in a Single
// or a Double is stored as it is; NaN is no integer nor amount of money.
constexpr double störstaValuta = 922337203685477.5;
constexpr double singlesGräns = 0x1.ffffffp+127;   // the least double that rounds to a float infinity

bool iOmfång(double tal, int typ)
{
    switch (typ) {
    case dbByte:
    case dbInteger:
    case dbLong: return tal >= heltalsMin(typ) && tal <= heltalsMax(typ);
    case dbCurrency: return tal >= -störstaValuta && tal <= störstaValuta;
    case dbSingle: return !(std::fabs(tal) >= singlesGräns) || std::isinf(tal);
    default: return true;
    }
}

// A value written into a field: a text for a number field is read as typed
// (above), and a number for one is checked against its range; everything
// else is taken as the engine's own values.
QVariant tillFält(const QVariant& v, const FältDef& f)
{
    if (!ärTaltyp(f.typ) || ärNull(v))
        return somLagras(frånMotor(v, f.typ), f);
    QString text;
    double tal = 0;
    const int typ = typAv(v);
    if (typ == QMetaType::Double) {
        tal = v.data_ptr().get<double>();
    } else if (typ == QMetaType::Int) {
        tal = v.data_ptr().get<int>();
    } else if (typ == QMetaType::QString) {
        text = v.toString().trimmed();
        if (text.isEmpty())
            return QVariant();
        const std::optional<double> skrivet = skrivetTal(text, g_decimaltecken);
        if (!skrivet)
            throw Fel(felTypfel, QStringLiteral("\"%1\" är inget tal (fältet %2).").arg(text, f.namn));
        tal = *skrivet;
    } else if (typ == QMetaType::Bool && ärHeltalstyp(f.typ)) {
        tal = v.toBool() ? -1 : 0;
    } else {
        bool ok = false;
        tal = v.toDouble(&ok);
        if (!ok)
            return somLagras(frånMotor(v, f.typ), f);
    }
    if (ärHeltalstyp(f.typ))
        tal = std::nearbyint(tal);   // halves to the even neighbour
    if (!iOmfång(tal, f.typ))
        throw Fel(felSpill, QStringLiteral("%1 ryms inte i fältet %2.").arg(text.isNull() ? v.toString() : text, f.namn));
    if (ärHeltalstyp(f.typ))
        return QVariant(int(tal));
    if (f.typ == dbSingle)
        return QVariant(float(tal));
    return QVariant(f.typ == dbCurrency ? somBelopp(tal) : tal);
}
}  // namespace

void sättDecimaltecken(QChar tecken) { g_decimaltecken = tecken; }

std::optional<double> skrivetTal(const QString& text, QChar decimaltecken)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    QString t = text;
    if (decimaltecken != u'.') {
        if (t.contains(u'.'))
            return std::nullopt;
        t.replace(decimaltecken, u'.');
    }
    if (!form.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
QChar decimaltecken() { return g_decimaltecken; }

QVariant standardFrånUttryck(const QString& uttryck, int typ)
{
    QString u = uttryck.trimmed();
    // SQL Server writes ((0)), PostgreSQL 'x'::character varying or (-1)::smallint.
    for (;;) {
        const qsizetype tt = u.lastIndexOf(QStringLiteral("::"));
        if (tt > 0 && !u.mid(tt).contains(QLatin1Char('\''))) {
            u = u.left(tt).trimmed();
            continue;
        }
        if (u.startsWith(QLatin1Char('(')) && u.endsWith(QLatin1Char(')'))) {
            u = u.mid(1, u.size() - 2).trimmed();
            continue;
        }
        break;
    }
    if (u.isEmpty() || vikText(u) == QLatin1String("null"))
        return QVariant();
    if (u.size() >= 2 && u.startsWith(QLatin1Char('\'')) && u.endsWith(QLatin1Char('\''))) {
        const QString text = u.mid(1, u.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        if (typ == dbText || typ == dbMemo)
            return QVariant(text);
        // PostgreSQL quotes a negative number: '-2'::smallint.
        u = text.trimmed();
    }
    if (vikText(u) == QLatin1String("true") || vikText(u) == QLatin1String("false"))
        return typ == dbBoolean ? QVariant(vikText(u) == QLatin1String("true")) : QVariant();
    bool ok = false;
    const double tal = u.toDouble(&ok);
    if (!ok)
        return QVariant();
    switch (typ) {
    case dbBoolean:
        return QVariant(tal != 0);
    case dbByte:
    case dbInteger:
    case dbLong:
        return QVariant(int(tal));
    case dbSingle:
        return QVariant(float(tal));
    case dbCurrency:
    case dbDouble:
        return QVariant(tal);
    case dbText:
    case dbMemo:
        return QVariant(u);
    default:
        return QVariant();
    }
}

QString standardSomUttryck(const QVariant& värde, int typ)
{
    if (typ == dbBoolean)
        return värde.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (typ == dbText || typ == dbMemo)
        return QLatin1Char('\'') + värde.toString().replace(QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
    return QString::number(värde.toDouble(), 'g', 17);
}

// Looks for fragments of the type's name, so the order of the tests carries the meaning:
// "SMALLINT" also contains "INT" and must be tested before it, and "TINYINT" likewise. A
// declaration that matches nothing gives type 0 and size 0.
int typFrånDeklaration(const QString& deklaration, int* storlek)
{
    const QString d = deklaration.toUpper();
    int typ = 0, s = 0;
    auto har = [&](const char* t) { return d.contains(QLatin1String(t)); };
    if (har("CHAR")) {
        typ = dbText;
        const int p = d.indexOf(QLatin1Char('('));
        // For "VARCHAR(50)" the parenthesis is at 7 and its end at 10, so 10 - 7 - 1 = 2
        // characters from position 8 give 50. Without a parenthesis the size is 255; a word inside
        // it gives 0.
        s = p >= 0 ? d.mid(p + 1, d.indexOf(QLatin1Char(')'), p) - p - 1).toInt() : 255;
    } else if (har("TEXT") || har("MEMO") || har("CLOB")) {
        typ = dbMemo;
    } else if (har("BOOL") || har("BIT") || har("YESNO")) {
        typ = dbBoolean, s = 1;
    } else if (har("TINYINT") || har("BYTE")) {
        typ = dbByte, s = 1;
    } else if (har("SMALLINT") || har("INT2")) {
        typ = dbInteger, s = 2;
    } else if (har("INT") || har("SERIAL") || har("COUNTER")) {
        typ = dbLong, s = 4;
    } else if (har("NUMERIC") || har("DECIMAL") || har("CURRENCY") || har("MONEY")) {
        typ = dbCurrency, s = 8;
    } else if (har("DOUB") || har("FLOAT8") || d == QLatin1String("FLOAT")) {
        // "FLOAT" alone counts as a double, while "FLOAT" with anything around it, such as
        // "FLOAT(24)", falls to the single-precision test below.
        typ = dbDouble, s = 8;
    } else if (har("REAL") || har("FLOAT") || har("SINGLE")) {
        typ = dbSingle, s = 4;
    } else if (har("DATE") || har("TIME")) {
        typ = dbDate, s = 8;
    } else if (har("BLOB") || har("BYTEA") || har("BINARY")) {
        typ = dbLongBinary;
    }
    // The caller may pass null when the size is of no interest.
    if (storlek)
        *storlek = s;
    return typ;
}

// ---- shared ------------------------------------------------------------------

namespace {

// One change statement. Inside a server transaction it runs under a savepoint
// of its own, so that a statement that fails is undone alone and the
// transaction goes on, as a failed update inside a DAO transaction leaves it.
template <typename Kör>
auto ändra(Delat& d, Kör kör) -> decltype(kör(d.anslutning()))
{
    Anslutning& an = d.anslutning();
    ++d.ändringar;
    if (!an.ärServer() || d.djup == 0 || an.ångrarSatsvis())
        return kör(an);
    an.direkt(QStringLiteral("SAVEPOINT nv_sats"));
    try {
        const auto n = kör(an);
        an.direkt(QStringLiteral("RELEASE SAVEPOINT nv_sats"));
        return n;
    } catch (...) {
        an.direkt(QStringLiteral("ROLLBACK TO SAVEPOINT nv_sats"));
        an.direkt(QStringLiteral("RELEASE SAVEPOINT nv_sats"));
        throw;
    }
}

}  // namespace

// Runs a prepared change that returns a row count. Changes go through here and infoga so that they
// are counted and get their savepoint; calling the connection's kör directly would skip both.
int Delat::skriv(int sats, const QVariantList& p)
{
    return ändra(*this, [&](Anslutning& an) { return an.kör(sats, p); });
}

// As skriv, but returns the new row's ID, which the connection reads inside the savepoint.
qint64 Delat::infoga(int sats, const QVariantList& p)
{
    return ändra(*this, [&](Anslutning& an) { return an.infoga(sats, p); });
}

qint64 Delat::infogaRad(int sats, const QVariantList& p, Rad& rad, int idKolumn, const QVector<int>* typer)
{
    return ändra(*this, [&](Anslutning& an) { return an.infogaRad(sats, p, rad, idKolumn, typer); });
}

int Delat::skriv(int sats, const Fältparametrar& p)
{
    return ändra(*this, [&](Anslutning& an) { return an.körFält(sats, p); });
}

qint64 Delat::infoga(int sats, const Fältparametrar& p)
{
    return ändra(*this, [&](Anslutning& an) { return an.infogaFält(sats, p); });
}

qint64 Delat::infogaRad(int sats, const Fältparametrar& p, Rad& rad, int idKolumn, const QVector<int>* typer)
{
    return ändra(*this, [&](Anslutning& an) { return an.infogaRadFält(sats, p, rad, idKolumn, typer); });
}

QVariantList Fältparametrar::lista(const Anslutning& a) const
{
    QVariantList p;
    p.reserve(qsizetype(fält.size()) + (sist ? 1 : 0));
    for (int i : fält)
        p << a.tillMotor(värden.at(i), typer.at(i));
    if (sist)
        p << *sist;
    return p;
}

// Works out once what the recordsets need of a table: quoted names, ordinals by folded name, the
// ID column and the column list. `def` is taken by value because an index may be added to it
// before it is stored.
std::shared_ptr<TabellInfo> byggTabellInfo(const Anslutning& a, TabellDef def)
{
    auto t = std::make_shared<TabellInfo>();
    t->citerad = a.citera(def.namn);
    for (int i = 0; i < def.fält.size(); ++i) {
        const FältDef& f = def.fält.at(i);
        t->citeradeFält << a.citera(f.namn);
        t->ordinal.insert(vikText(f.namn), i);
        // A field counts as the ID by its name alone, in any letter case; edits, bookmarks and key
        // lists depend on it.
        if (vikText(f.namn) == QLatin1String("id"))
            t->id = i;
    }
    // The columns stand in definition order, so position i of a row read with this list is the
    // field with ordinal i.
    t->kolumner = t->citeradeFält.join(QLatin1Char(','));
    bool harPrimär = false;
    for (const IndexDef& i : def.index)
        harPrimär = harPrimär || vikText(i.namn) == QLatin1String("primarykey");
    // Makes setIndex("PrimaryKey") work for a table whose description names no such index, for
    // example one read from the engine instead of the catalogue.
    if (!harPrimär && t->id >= 0)
        def.index.prepend(IndexDef{QStringLiteral("PrimaryKey"), {def.fält.at(t->id).namn}, true, true});
    // Moved last, since the loops and the added index above still read the definition.
    t->def = std::move(def);
    return t;
}

namespace {

[[noreturn]] void ingenPost() { throw Fel(felIngenAktuellPost, QStringLiteral("Det finns ingen aktuell post.")); }
[[noreturn]] void ejUppdaterbar()
{
    throw Fel(felEjUppdaterbar, QStringLiteral("Det går inte att uppdatera. Databasen eller objektet är skrivskyddat."));
}

// How the records are held. Tabell: a window of rows fetched in index order as the position moves,
// the one kind that takes setIndex and seek. Nyckel: the IDs of the whole table in rising order,
// with the current row read on demand. Material: finished rows of a query or snapshot in memory.
// The last two are searched with findFirst and findNext.
enum class Slag { Tabell, Nyckel, Material };

// Rows fetched at a time by the moves in a table. A walk through 200 rows takes five queries: 64,
// 64, 64 and 8 rows, then an empty one that shows the end.
constexpr int fönsterStorlek = 64;

// ---- the recordset -------------------------------------------------------------

// The same stored value: the same type and the same value, numbers bit for
// bit (0 and -0 differ), texts character for character. Null is never the
// same as anything: a field set to Null is always written.
bool sammaVärde(const QVariant& a, const QVariant& b)
{
    // The types most values are of, told by the word alone (skrivÖver).
    const quintptr ord = typord(a.data_ptr());
    if (ord == typord(b.data_ptr())) {
        if (ord == g_dubbelord)
            return std::memcmp(&a.data_ptr().data, &b.data_ptr().data, sizeof(double)) == 0;
        if (ord == g_heltalsord)
            return a.data_ptr().get<int>() == b.data_ptr().get<int>();
        if (ord == g_janejord)
            return a.data_ptr().get<bool>() == b.data_ptr().get<bool>();
        if (ord == g_textord) {
            const QString& x = a.data_ptr().get<QString>();
            const QString& y = b.data_ptr().get<QString>();
            return x.size() == y.size() &&
                   (x.constData() == y.constData() ||
                    std::memcmp(x.constData(), y.constData(), size_t(x.size()) * sizeof(QChar)) == 0);
        }
    }
    if (ärNull(a) || ärNull(b))
        return false;
    const int typ = typAv(a);
    if (typ != typAv(b))
        return false;
    switch (typ) {
    case QMetaType::QString: {
        // Code unit for code unit, as QString's == compares (in place).
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return x.size() == y.size() &&
               (x.constData() == y.constData() ||
                std::memcmp(x.constData(), y.constData(), size_t(x.size()) * sizeof(QChar)) == 0);
    }
    case QMetaType::Int:
        return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::Bool:
        return *static_cast<const bool*>(a.constData()) == *static_cast<const bool*>(b.constData());
    case QMetaType::Double:
        return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    case QMetaType::Float:
        return std::memcmp(a.constData(), b.constData(), sizeof(float)) == 0;
    case QMetaType::QDateTime: {
        const QDateTime& x = *static_cast<const QDateTime*>(a.constData());
        const QDateTime& y = *static_cast<const QDateTime*>(b.constData());
        return x == y && x.timeSpec() == y.timeSpec();
    }
    default:
        return false;
    }
}

// sammaVärde of a new record's value and its column's default, told at once
// for the default itself (the very text addNew wrote, a number or Yes/No
// value compared by its bits).
bool sammaSomStandard(const QVariant& v, const QVariant& standard)
{
    const QVariant::Private& a = v.data_ptr();
    const QVariant::Private& b = standard.data_ptr();
    // The types most defaults are of, told by the word alone (skrivÖver).
    const quintptr ord = typord(a);
    if (ord == typord(b)) {
        if (ord == g_dubbelord)
            return std::memcmp(&a.data, &b.data, sizeof(double)) == 0;
        if (ord == g_heltalsord)
            return a.get<int>() == b.get<int>();
        if (ord == g_janejord)
            return a.get<bool>() == b.get<bool>();
        if (ord == g_textord && a.get<QString>().constData() == b.get<QString>().constData() &&
            a.get<QString>().size() == b.get<QString>().size())
            return true;
    }
    if (a.packedType == b.packedType && !a.is_null && !b.is_null && !a.is_shared && !b.is_shared) {
        switch (typAv(v)) {
        case QMetaType::QString: {
            const QString& x = a.get<QString>();
            const QString& y = b.get<QString>();
            if (x.constData() == y.constData() && x.size() == y.size())
                return true;
            break;
        }
        case QMetaType::Double:
            return std::memcmp(&a.data, &b.data, sizeof(double)) == 0;
        case QMetaType::Float:
            return std::memcmp(&a.data, &b.data, sizeof(float)) == 0;
        case QMetaType::Int:
            return a.get<int>() == b.get<int>();
        case QMetaType::Bool:
            return a.get<bool>() == b.get<bool>();
        default:
            break;
        }
    }
    return sammaVärde(v, standard);
}

// An ID's value as a whole number, as toLongLong() gives it, read in place
// where it is an Int or a LongLong (the library's path converts through the
// type system).
qint64 heltalAv(const QVariant& v)
{
    if (!v.data_ptr().is_null) {
        const int typ = typAv(v);
        if (typ == QMetaType::Int)
            return som<int>(v);
        if (typ == QMetaType::LongLong)
            return som<qlonglong>(v);
    }
    return v.toLongLong();
}

// A seek's shape as it is built (Postmängd::seek): a few characters in
// place, compared with a text character by character.
class Form {
public:
    void push_back(char16_t c)
    {
        if (m_antal == qsizetype(sizeof m_tecken / sizeof m_tecken[0]))
            throw Fel(felOgiltigOperation, QStringLiteral("Seek med för många stavningar."));
        m_tecken[m_antal++] = c;
    }
    QString text() const { return QString(reinterpret_cast<const QChar*>(m_tecken), m_antal); }
    bool är(const QString& t) const
    {
        return t.size() == m_antal && std::memcmp(t.constData(), m_tecken, size_t(m_antal) * sizeof(char16_t)) == 0;
    }

private:
    char16_t m_tecken[128];
    qsizetype m_antal = 0;
};

class Postmängd final : public Recordset {
public:
    // Without `info` the field list stays empty until öppnaMaterial has the result's columns. The
    // caller must follow up with one öppna method and then byggNamn.
    Postmängd(std::shared_ptr<Delat> d, std::shared_ptr<const TabellInfo> info, Slag slag, bool skrivskyddad)
        : m_d(std::move(d)), m_info(std::move(info)), m_slag(slag), m_skrivskyddad(skrivskyddad)
    {
        if (m_info) {
            m_fält = m_info->def.fält;
            m_idKol = m_info->id;
            for (const FältDef& f : m_fält)
                m_typer << f.typ;
        }
    }

    // ---- opening ----

    void öppnaTabell()
    {
        // The empty name means ID order. No row is read here; the first access does that through
        // säkra.
        setIndex(QString());
    }

    // Fixes which records the set holds at the moment of opening. Rows added later by others do
    // not appear in it, and one deleted by others gives error 3167 when it is read.
    void öppnaNyckel()
    {
        Anslutning& a = m_d->anslutning();
        const QString cid = m_info->citeradeFält.at(m_info->id);
        Resultat r;
        // The rising order is a requirement, not a nicety: positionFör and the insertion in update
        // search this list by halving.
        a.fråga(a.förbered(QStringLiteral("SELECT ") + cid + QStringLiteral(" FROM ") + m_info->citerad +
                           QStringLiteral(" ORDER BY ") + cid),
                {}, r);
        m_ids.reserve(r.rader.size());
        for (const Rad& rad : r.rader)
            m_ids.push_back(rad.at(0).toLongLong());
        m_pos = 0;
    }

    // `p` is a copy because the translation of the SQL is given a pointer to it and may change the
    // parameters together with the text.
    void öppnaMaterial(const QString& sql, QVariantList p)
    {
        Anslutning& a = m_d->anslutning();
        // A pass-through statement is translated as any other: it is not
        // parsed by an engine of ours on its way, but the server it goes to
        // (SQL Server) compares text without regard to case; on PostgreSQL
        // the same folding is written in.
        FältTypFör typ = [this](const QString& n) { return m_info ? m_info->typ(n) : 0; };
        const QString text = översättSql(sql, a, m_info ? &typ : nullptr, &p, true);
        Resultat r;
        // The statement is a temporary one, kept by the connection among the last few texts, so
        // its handle is used at once and not stored.
        a.fråga(a.förbered(text, true), p, r);
        m_fält.clear();
        m_idKol = -1;
        for (int i = 0; i < r.namn.size(); ++i) {
            FältDef f;
            f.namn = r.namn.at(i);
            int ord = -1;
            if (m_info) {
                auto it = m_info->ordinal.constFind(vikText(f.namn));
                if (it != m_info->ordinal.constEnd())
                    ord = *it;
            }
            // A column found in the table takes over the table's whole definition, with its size,
            // autonumber mark and spelling; the type guessed from the engine serves for computed
            // columns and for queries without a known table.
            if (ord >= 0) {
                f = m_info->def.fält.at(ord);
            } else {
                f.typ = r.typer.value(i);
                // When the engine gives no type, the first value that is not null decides: a count
                // that arrives as a 64-bit integer becomes dbLong. A column with nothing but
                // nulls, or a result without rows, becomes dbMemo.
                if (f.typ == 0) {
                    for (const Rad& rad : r.rader) {
                        const QVariant& v = rad.at(i);
                        if (v.isNull())
                            continue;
                        f.typ = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ? dbLong
                                : v.typeId() == QMetaType::Double                                  ? dbDouble
                                : v.typeId() == QMetaType::QByteArray                              ? dbLongBinary
                                                                                                    : dbMemo;
                        break;
                    }
                    if (f.typ == 0)
                        f.typ = dbMemo;
                }
            }
            // With several columns named ID, as a join may give, the first one is the record's ID.
            if (vikText(f.namn) == QLatin1String("id") && m_idKol < 0)
                m_idKol = i;
            m_fält << f;
        }
        m_rader.reserve(r.rader.size());
        for (Rad& rad : r.rader) {
            // Values are converted here once for the whole result, so later reads of these rows
            // take them as they are.
            for (int i = 0; i < rad.size(); ++i)
                rad[i] = frånMotor(rad.at(i), m_fält.at(i).typ);
            m_rader.push_back(std::move(rad));
        }
        // An UPDATE or DELETE is addressed by table and ID; without either the set can be read but
        // not changed.
        if (!m_info || m_idKol < 0)
            m_skrivskyddad = true;
        m_pos = 0;
    }

    void byggNamn()
    {
        m_ord.clear();
        m_ordExakt.clear();
        m_sistaOrd = -1;
        for (int i = 0; i < m_fält.size(); ++i)
            if (!m_ord.contains(vikText(m_fält.at(i).namn)))
                m_ord.insert(vikText(m_fält.at(i).namn), i);
        // Names as written find their field without folding the name first.
        for (const FältDef& f : m_fält)
            if (!m_ordExakt.contains(f.namn))
                m_ordExakt.insert(f.namn, m_ord.value(vikText(f.namn)));
        m_buffert = Rad(m_fält.size());
        m_ändrad = QVector<bool>(m_fält.size(), false);
        m_nyBuffert = Rad(m_fält.size());
        m_nyÄndrad = QVector<bool>(m_fält.size(), false);
        m_nyÄndradeFält.clear();
        m_nyRadGiltig = false;
        m_standardFält.clear();
        m_harStandard.assign(size_t(m_fält.size()), 0);
        m_fältTyper.clear();
        for (int i = 0; i < m_fält.size(); ++i) {
            if (!m_fält.at(i).standard.isNull()) {
                m_standardFält.push_back(i);
                m_harStandard[size_t(i)] = 1;
            }
            m_fältTyper << m_fält.at(i).typ;
        }
        m_fältVärdetyp.clear();
        for (int typ : m_fältTyper)
            m_fältVärdetyp << värdetypFör(typ);
        m_fältTypord.clear();
        for (int typ : m_fältVärdetyp)
            m_fältTypord.push_back(typordFörVärdetyp(typ));
        m_oförändradVärdetyp.clear();
    }

    // ---- navigation ----

    bool eof() const override
    {
        // A table that is not yet read gets its first window here; otherwise an unread table would
        // look empty.
        säkra();
        if (m_slag == Slag::Tabell)
            return m_pos >= int(m_fönster.size());
        return m_pos >= antal();
    }
    bool bof() const override
    {
        säkra();
        // After a seek without a match the window is empty, so both bof and eof are true.
        if (m_slag == Slag::Tabell)
            return m_pos < 0 || m_fönster.empty();
        return m_pos < 0 || antal() == 0;
    }

    void moveFirst() override
    {
        avbrytÄndring();
        m_raderad = false;
        if (m_slag == Slag::Tabell) {
            // The key "F" stands for this statement's text: no condition, forward order. It can be
            // reused until the index changes.
            hämta(QString(), {}, false, fönsterStorlek, QStringLiteral("F"));
            m_pos = 0;
            return;
        }
        m_pos = 0;
    }

    void moveLast() override
    {
        avbrytÄndring();
        m_raderad = false;
        if (m_slag == Slag::Tabell) {
            // Reads the last rows in falling order; hämta turns them round, so the last record is
            // at the back of the window.
            hämta(QString(), {}, true, fönsterStorlek, QStringLiteral("L"));
            m_pos = int(m_fönster.size()) - 1;
            if (m_fönster.empty())
                m_pos = 0;
            return;
        }
        m_pos = antal() - 1;
        // An empty list would otherwise stand at -1.
        if (antal() == 0)
            m_pos = 0;
    }

    void moveNext() override
    {
        m_d->anslutning();   // throws once the database is closed
        säkra();
        avbrytÄndring();
        if (eof())
            ingenPost();
        if (m_slag != Slag::Tabell) {
            if (m_raderad)
                m_raderad = false;
            else
                ++m_pos;
            return;
        }
        m_raderad = false;
        fönsterEfterÅterställning();
        if (m_fönster.empty())
            ingenPost();   // the table holds no record any more
        if (m_pos + 1 < int(m_fönster.size())) {
            ++m_pos;
            return;
        }
        const Rad sista = m_fönster.back();
        const bool sistaDelvis = m_delvis;
        QVariantList p;
        QString nyckel;
        const QString villkor = efter(sista, false, p, nyckel);
        std::vector<Rad> förra;
        förra.swap(m_fönster);
        hämta(villkor, p, false, fönsterStorlek, QStringLiteral("N") + nyckel);
        if (m_fönster.empty()) {
            // Past the end: keep the last row so that a move back finds it.
            m_fönster.push_back(sista);
            m_delvis = sistaDelvis;
            m_pos = 1;
            return;
        }
        m_pos = 0;
    }

    void movePrevious() override
    {
        m_d->anslutning();
        säkra();
        avbrytÄndring();
        if (bof())
            ingenPost();
        if (m_slag != Slag::Tabell) {
            m_raderad = false;
            --m_pos;
            return;
        }
        m_raderad = false;
        fönsterEfterÅterställning();
        if (m_fönster.empty())
            ingenPost();   // the table holds no record any more
        if (m_pos - 1 >= 0 && m_pos - 1 < int(m_fönster.size())) {
            --m_pos;
            return;
        }
        const Rad första = m_fönster.front();
        const bool förstaDelvis = m_delvis;
        QVariantList p;
        QString nyckel;
        const QString villkor = efter(första, true, p, nyckel);
        hämta(villkor, p, true, fönsterStorlek, QStringLiteral("P") + nyckel);
        if (m_fönster.empty()) {
            m_fönster.push_back(första);
            m_delvis = förstaDelvis;
            m_pos = -1;
            return;
        }
        m_pos = int(m_fönster.size()) - 1;
    }

    // The rows read for moves before a rollback (or before held changes were
    // undone) may hold what it undid: only the current one (or the one kept
    // at the end passed) is kept, read again, so that a move reads it and its
    // neighbours as stored. The current record gone keeps its place; a row
    // kept beyond the end (or before the start) that is gone gives way to
    // the last (first) record stored, so that a move back finds that one.
    void fönsterEfterÅterställning()
    {
        if (m_seddaÅterställningar == m_d->återställningar)
            return;
        if (m_fönster.empty()) {
            m_seddaÅterställningar = m_d->återställningar;
            return;
        }
        const bool inne = m_pos >= 0 && m_pos < int(m_fönster.size());
        const size_t kvar = inne ? size_t(m_pos) : m_pos < 0 ? 0 : m_fönster.size() - 1;
        Rad hel;
        // Read before anything is let go: a read that fails leaves the rows
        // as they were, to be read again at the next move.
        const bool finns = m_info->id >= 0 && läsRad(m_fönster[kvar].at(m_info->id), hel);
        if (!finns && !inne && m_info->id >= 0) {
            const bool efterSlutet = m_pos >= 0;
            hämta(QString(), {}, efterSlutet, fönsterStorlek, efterSlutet ? QStringLiteral("L") : QStringLiteral("F"));
            m_seddaÅterställningar = m_d->återställningar;
            if (m_fönster.empty()) {
                m_pos = 0;   // no record left: both ends at once
                return;
            }
            Rad gräns = std::move(efterSlutet ? m_fönster.back() : m_fönster.front());
            m_fönster.clear();
            m_fönster.push_back(std::move(gräns));
            m_pos = efterSlutet ? 1 : -1;
            return;
        }
        m_seddaÅterställningar = m_d->återställningar;
        Rad rad = std::move(m_fönster[kvar]);
        m_fönster.clear();
        if (finns) {
            rad = std::move(hel);
            m_delvis = false;
        }
        m_fönster.push_back(std::move(rad));
        m_pos = inne ? 0 : m_pos < 0 ? -1 : 1;
    }

    int recordCount() override
    {
        // A table is counted by the engine on each call, so rows added by others are included. The
        // lists answer with what they hold.
        if (m_slag == Slag::Tabell) {
            Anslutning& a = m_d->anslutning();
            Resultat r;
            a.fråga(a.förbered(QStringLiteral("SELECT COUNT(*) FROM ") + m_info->citerad), {}, r);
            return r.rader.empty() ? 0 : r.rader.front().at(0).toInt();
        }
        return antal();
    }

    // ---- table-type: index and seek ----

    void setIndex(const QString& index) override
    {
        if (m_slag != Slag::Tabell)
            throw Fel(felOgiltigOperation, QStringLiteral("Index kan bara sättas på en tabell."));
        QVector<int> fält;
        if (!index.isEmpty()) {
            const IndexDef* i = m_info->index(index);
            if (!i)
                throw Fel(felObjektSaknas,
                          QStringLiteral("Indexet '%1' finns inte i tabellen '%2'.").arg(index, m_info->def.namn));
            for (const QString& f : i->fält) {
                auto it = m_info->ordinal.constFind(vikText(f));
                if (it == m_info->ordinal.constEnd())
                    throw Fel(felObjektSaknas, QStringLiteral("Fältet '%1' i indexet '%2' finns inte.").arg(f, index));
                fält << *it;
            }
        } else {
            fält << m_info->id;
        }
        m_index = index;
        m_idxFält = fält;
        // The order always ends with ID so that equal keys have one order.
        m_ordFält = fält;
        if (m_ordFält.isEmpty() || m_ordFält.back() != m_info->id)
            m_ordFält << m_info->id;
        byggSeekFält();
        glömSatser();
        m_fönster.clear();
        m_delvis = false;
        m_pos = 0;
        m_laddad = false;
        m_noMatch = false;
    }

    QString index() const override { return m_index; }

    void readAhead(const QVector<QVariantList>& nycklar) override
    {
        glömFörhand();
        m_förhandK = 0;
        if (m_slag != Slag::Tabell || nycklar.isEmpty() || !m_d->anslutning().ärServer())
            return;
        const int k = int(nycklar.front().size());
        if (k == 0 || k > int(m_idxFält.size()))
            return;
        for (int i = 0; i < k; ++i) {
            const int t = m_fält.at(m_idxFält.at(i)).typ;
            if (t != dbText && t != dbMemo)
                return;   // text keys only: a key list's values are compared as text
        }
        Anslutning& a = m_d->anslutning();
        // One statement for any block: the keys as one list where the engine
        // takes one, else a fixed number of keys, the last one repeated to
        // fill it; each row comes with the number of its key.
        // A recordset that was told what its caller reads fetches only that
        // (and the order's fields), as a seek holds it.
        // Where the engine can, each row comes as one text that is split
        // here (the driver's work is by the value); should a text not
        // split, the block is read again column by column, and so is every
        // later one of this recordset.
        constexpr int perSats = 250;
        const bool delvis = !m_extraFält.isEmpty();
        const QString somText = m_förhandKolumnvis ? QString() : a.radSomText(QStringLiteral("nv_t"));
        QString sql, textSql;
        QVector<int> listtyper{dbLong};
        for (int j = 0; j < k; ++j)
            listtyper << m_fält.at(m_idxFält.at(j)).typ;
        const QString lista = a.radlista(listtyper, QStringLiteral("nv_k"));
        {
            QStringList rader, kolumner{QStringLiteral("nv_i")}, villkor;
            for (int j = 0; j < k; ++j) {
                kolumner << QStringLiteral("nv_%1").arg(j);
                const int ord = m_idxFält.at(j);
                const QString fält = lista.isEmpty() ? QStringLiteral("nv_k.nv_%1").arg(j) : QStringLiteral("nv_k.k%1").arg(j + 1);
                villkor << uttryck(ord) + QLatin1Char('=') + parameter(ord).replace(QLatin1Char('?'), fält);
            }
            for (int r = 0; lista.isEmpty() && r < perSats; ++r) {
                QString rad = QLatin1Char('(') + QString::number(r);
                for (int j = 0; j < k; ++j)
                    rad += QStringLiteral(",?");
                rader << rad + QLatin1Char(')');
            }
            QStringList tabellKol;
            if (delvis) {
                for (int ord : m_seekFält)
                    tabellKol << m_info->citerad + QLatin1Char('.') + m_info->citeradeFält.at(ord);
            } else {
                for (const QString& c : m_info->citeradeFält)
                    tabellKol << m_info->citerad + QLatin1Char('.') + c;
            }
            // Each key's first row in the index's order, found by the index
            // whatever the server believes of the table's size. A key that
            // gives every field of a unique index has one row at most: it is
            // not sorted.
            const IndexDef* idx = m_index.isEmpty() ? nullptr : m_info->index(m_index);
            const bool enRad = idx && idx->unik && k == int(m_idxFält.size());
            const QString förKey = QStringLiteral("SELECT ") + tabellKol.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                                   m_info->citerad + QStringLiteral(" WHERE ") + villkor.join(QStringLiteral(" AND ")) +
                                   (enRad ? QString() : QStringLiteral(" ORDER BY ") + ordning(false)) +
                                   QStringLiteral(" LIMIT 1");
            const QString från =
                (lista.isEmpty() ? QStringLiteral(" FROM (VALUES ") + rader.join(QLatin1Char(',')) + QStringLiteral(") AS nv_k(") +
                                       kolumner.join(QLatin1Char(',')) + QStringLiteral(") ")
                                 : QStringLiteral(" FROM ") + lista + QLatin1Char(' ')) +
                a.sidled(förKey, QStringLiteral("nv_t")) +
                (lista.isEmpty() ? QStringLiteral(" ORDER BY nv_k.nv_i") : QStringLiteral(" ORDER BY nv_k.k0"));
            const QString nummer = lista.isEmpty() ? QStringLiteral("SELECT nv_k.nv_i,") : QStringLiteral("SELECT nv_k.k0,");
            sql = nummer + QStringLiteral("nv_t.*") + från;
            if (!somText.isEmpty())
                textSql = nummer + somText + från;
        }
        int sats = -1;
        const int textSats = textSql.isEmpty() ? -1 : a.förbered(textSql);
        const QVector<int>& radTyper = delvis ? m_seekTyper : m_typer;
        QVector<int> typer{dbLong};
        typer += radTyper;
        static const QVector<int> textTyper{dbLong, dbMemo};
        QHash<QString, std::optional<Rad>> hämtat;
        hämtat.reserve(nycklar.size());
        for (int från = 0; från < nycklar.size(); från += perSats) {
            QVariantList p;
            QStringList text;
            const int iBlocket = lista.isEmpty() ? perSats : std::min<int>(perSats, int(nycklar.size()) - från);
            p.reserve(iBlocket * (k + 1));
            text.reserve(iBlocket);
            QVariantList värden;
            for (int r = 0; r < iBlocket; ++r) {
                const QVariantList& n = nycklar.at(std::min<int>(från + r, int(nycklar.size()) - 1));
                if (int(n.size()) != k)
                    return;
                värden.clear();
                for (int j = 0; j < k; ++j) {
                    if (n.at(j).isNull())
                        return;
                    värden << a.tillMotor(frånMotor(n.at(j), m_fält.at(m_idxFält.at(j)).typ),
                                          m_fält.at(m_idxFält.at(j)).typ);
                }
                QString nyckel = förhandNyckel(värden);
                // The fields of a key are joined by the unit separator: a key
                // holding more of it than its joins could be taken for another.
                // A value the engine takes as Null gives no key.
                if (nyckel.isNull() || (k > 1 && nyckel.count(QChar(0x1f)) != k - 1))
                    return;
                if (!lista.isEmpty())
                    p << QVariant(r);
                p += värden;
                text << std::move(nyckel);
            }
            if (!lista.isEmpty())
                p = QVariantList{QVariant(p)};
            Resultat res;
            // Each row as its number and the row's values.
            std::vector<std::pair<int, Rad>> lästa;
            if (textSats >= 0 && !m_förhandKolumnvis) {
                if (m_d->samling) m_d->samling->läsningFöljer();
                a.fråga(textSats, p, res, -1, &textTyper);
                lästa.reserve(res.rader.size());
                for (const Rad& rad : res.rader) {
                    Rad värden(radTyper.size());
                    const QVariant& t = rad.at(1);
                    if (t.typeId() != QMetaType::QString ||
                        !a.delaRad(*static_cast<const QString*>(t.constData()), radTyper, värden, 0)) {
                        m_förhandKolumnvis = true;
                        break;
                    }
                    lästa.emplace_back(rad.at(0).toInt(), std::move(värden));
                }
            }
            if (textSats < 0 || m_förhandKolumnvis) {
                lästa.clear();
                if (sats < 0)
                    sats = a.förbered(sql);
                if (m_d->samling) m_d->samling->läsningFöljer();
                a.fråga(sats, p, res, -1, &typer);
                lästa.reserve(res.rader.size());
                for (Rad& rad : res.rader) {
                    const int r = rad.at(0).toInt();
                    rad.removeFirst();
                    lästa.emplace_back(r, std::move(rad));
                }
            }
            for (const QString& t : text)
                hämtat.insert(t, std::nullopt);
            for (auto& [r, rad] : lästa) {
                if (r < 0 || r >= int(text.size()))
                    continue;
                auto it = hämtat.find(text.at(r));
                if (it->has_value())
                    continue;   // the first in the index's order is the one a seek finds
                *it = std::move(rad);
            }
        }
        m_förhandDelvis = delvis;
        m_förhand = std::move(hämtat);
        m_förhandId.reserve(m_förhand.size());
        m_förhandLåg.reserve(size_t(m_förhand.size()));
        for (auto it = m_förhand.cbegin(); it != m_förhand.cend(); ++it) {
            if (it->has_value())
                m_förhandId.insert(förhandId(**it), it.key());
            else if (!baraAscii(it.key()))
                m_förhandIckeAscii << it.key();
            m_förhandLåg.emplace_back(gemenNummer(it.key()), it.key());
        }
        std::stable_sort(m_förhandLåg.begin(), m_förhandLåg.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        m_förhandK = k;
        m_förhandOkända = m_d->ändringar - m_d->tabellskrivningar;
        m_förhandTabell = tabellensSkrivningar();
    }

    void holdFields(const QVector<int>& ordinaler) override
    {
        if (m_slag != Slag::Tabell)
            return;
        // A current record read in part is laid out by the fields held when
        // it was read: where a field more is held now, it is read whole first.
        if (m_delvis && !m_raderad && m_pos >= 0 && m_pos < int(m_fönster.size()) &&
            std::any_of(ordinaler.begin(), ordinaler.end(),
                        [&](int ord) { return ord >= 0 && ord < m_hålls.size() && !m_hålls.at(ord); })) {
            try {
                (void)aktuell();
            } catch (const Fel& f) {
                if (f.nummer() != 3167)   // a record gone is found so when it is read
                    throw;
            }
        }
        m_extraFält.clear();
        for (int ord : ordinaler)
            if (ord >= 0 && ord < m_fält.size() && !m_extraFält.contains(ord))
                m_extraFält << ord;
        glömSatser();
        m_delRadSats = 0;
        byggSeekFält();
    }

    void seek(const QString& op, const QVariantList& nycklar) override
    {
        if (m_slag != Slag::Tabell)
            throw Fel(felOgiltigOperation, QStringLiteral("Seek går bara på en tabell."));
        avbrytÄndring();
        m_raderad = false;
        Anslutning& a = m_d->anslutning();
        const bool server = a.ärServer();
        const int k = std::min<int>(std::min<int>(int(nycklar.size()), 5), int(m_idxFält.size()));
        if (k == 0)
            throw Fel(felOgiltigOperation, QStringLiteral("Seek utan nycklar."));
        // 0 =, 1 >=, 2 >, 3 <=, 4 < (told by its characters: a seek names one of five)
        int slagOp = -1;
        if (op.size() == 1) {
            const char16_t c = op.front().unicode();
            slagOp = c == u'=' ? 0 : c == u'>' ? 2 : c == u'<' ? 4 : -1;
        } else if (op.size() == 2 && op.at(1) == u'=') {
            const char16_t c = op.front().unicode();
            slagOp = c == u'>' ? 1 : c == u'<' ? 3 : -1;
        }
        if (slagOp < 0)
            throw Fel(felSyntax, QStringLiteral("Okänd jämförelse '%1' i Seek.").arg(op));

        // The statement's shape, built where it costs nothing and compared
        // with the last seek's before a text is made of it: the comparison,
        // the number of keys, then per key '.' a value, 'n' Null, 'f' a text
        // the engine folds, or the number of spellings listed and 'v'.
        // (At most five keys, each of a character or a count of spellings
        // and its letter.)
        Form form;
        form.push_back(char16_t(u'0' + slagOp));
        form.push_back(char16_t(u'0' + k));
        // The values bound are written over those of the seek before in
        // place (mostly values of the same types): the list is cut to its
        // length at the end.
        qsizetype antal = 0;
        QVariant* param = egna(m_param);
        const auto binda = [&](const QVariant& v) {
            if (antal < m_param.size()) {
                skrivÖver(param[antal], v);
            } else {
                m_param.append(v);
                param = m_param.data();
            }
            ++antal;
        };
        const int* oförändrad = oförändradVärdetyp(a);
        bool medNull = false;
        for (int i = 0; i < k; ++i) {
            const int ord = m_idxFält.at(i);
            const FältDef& f = m_fält.at(ord);
            const QVariant& nyckel = nycklar.at(i);
            const bool text = f.typ == dbText || f.typ == dbMemo;
            // A key of the type its field holds goes to the engine as it is
            // (frånMotor and tillMotor hand it back unchanged); a text of no
            // letter beyond ASCII is told so by its characters.
            if (somDetÄr(oförändrad, ord, nyckel) && (!text || server || baraAscii(som<QString>(nyckel)))) {
                form.push_back(u'.');
                binda(nyckel);
                continue;
            }
            QVariant v = frånMotor(nyckel, f.typ);
            if (ärNull(v)) {
                // An equal Null is the field's IS NULL, which binds nothing;
                // a comparison with Null is bound (and finds nothing).
                form.push_back(u'n');
                medNull = true;
                if (slagOp != 0)
                    binda(g_ingenting);
                continue;
            }
            if (text && !server && harIckeAsciiSkiftläge(som<QString>(v))) {
                const QString t = som<QString>(v);
                if (slagOp == 0) {
                    QStringList var = skiftlägesvarianter(t);
                    if (var.isEmpty()) {
                        // Too many spellings to list: those the table holds,
                        // found through the index (under the keys bound so far).
                        m_param.resize(antal);
                        param = m_param.data();
                        m_nyckel = form.text();
                        const std::optional<QStringList> lagrade = lagradeStavningar(a, i, t);
                        if (lagrade && lagrade->isEmpty()) {
                            ingenTräff();
                            return;
                        }
                        if (lagrade) var = *lagrade;
                    }
                    if (var.isEmpty()) {
                        form.push_back(u'f');
                        binda(v);
                    } else {
                        for (QChar c : QString::number(var.size()))
                            form.push_back(c.unicode());
                        form.push_back(u'v');
                        for (const QString& s : var)
                            binda(QVariant(s));
                    }
                    continue;
                }
                v = (slagOp == 1 || slagOp == 4) ? minstaStavning(t) : störstaStavning(t);
            }
            form.push_back(u'.');
            binda(a.tillMotor(v, f.typ));
        }
        if (antal < m_param.size())
            m_param.resize(antal);
        if (!form.är(m_nyckel))
            m_nyckel = form.text();
        // (No row is read ahead under a Null key.)
        const QString förhandsökt = server && slagOp == 0 && k == m_förhandK && !medNull && förhandGäller()
                                        ? förhandNyckel(m_param)
                                        : QString();
        if (!förhandsökt.isNull()) {
            auto it = m_förhand.find(förhandsökt);
            // A held new record's picture is told as the engine will store
            // it when it is first read: one that cannot be told so is read
            // from the engine instead.
            if (m_förhandDelvis && it != m_förhand.end() && it->has_value() && (*it)->size() > m_seekFält.size()) {
                Rad& bild = **it;
                if (somLagradBild(bild)) {
                    bild.removeLast();
                } else {
                    m_förhandId.remove(förhandId(bild), it.key());
                    m_förhand.erase(it);
                    it = m_förhand.end();
                }
            }
            if (it != m_förhand.end()) {
                // A row read in part is widened into the record held before
                // when that was held in part too: it holds nothing but what
                // the read-ahead fills.
                Rad vidgad;
                if (m_förhandDelvis && it->has_value()) {
                    if (m_delvis && m_fönster.size() == 1 && m_fönster.front().size() == m_fält.size())
                        vidgad = std::move(m_fönster.front());
                    else if (m_delRad.size() == m_fält.size())
                        vidgad = std::move(m_delRad);
                    else
                        vidgad = Rad(m_fält.size());
                    // (Mostly over the record before, whose values are of
                    // the same types: written over in place.)
                    const QVariant* läst = (*it)->constData();
                    const int* fält = m_seekFält.constData();
                    QVariant* till = vidgad.data();
                    for (qsizetype i = 0, n = std::min(m_seekFält.size(), (*it)->size()); i < n; ++i)
                        skrivÖver(till[fält[i]], läst[i]);
                }
                m_fönster.clear();
                m_delvis = m_förhandDelvis;
                m_laddad = true;
                m_pos = 0;
                m_noMatch = !it->has_value();
                if (!m_noMatch)
                    m_fönster.push_back(m_förhandDelvis ? std::move(vidgad) : **it);
                return;
            }
        }
        // On SQLite the seek reads only the ID and the index's fields: a
        // seek that is followed by an edit of a few fields (an import's
        // usual step) never needs the rest, and the first read of another
        // field fetches the whole record by its ID.
        const bool delvis = !server;
        // A seek of the same shape as the one before takes its statement
        // again without looking it up.
        if (m_sökSats == 0 || !form.är(m_sökNyckel)) {
            auto it = m_satser.find(m_nyckel);
            if (it == m_satser.end())
                it = m_satser.insert(QString(m_nyckel.constData(), m_nyckel.size()), 0);
            if (*it == 0)
                *it = 1 + a.förbered(seekSql(slagOp, k, m_nyckel, delvis));
            m_sökSats = *it;
            m_sökNyckel = QString(m_nyckel.constData(), m_nyckel.size());
        }
        const int sats = m_sökSats;
        if (m_d->samling) m_d->samling->läsningFöljer();
        a.fråga(sats - 1, m_param, m_res, 1, delvis ? &m_seekTyper : &m_typer);
        // A record held in part is kept to be filled by the next partial
        // seek: it holds nothing but what such a seek reads.
        if (m_delvis && m_fönster.size() == 1 && m_fönster.front().size() == m_fält.size())
            m_delRad = std::move(m_fönster.front());
        m_fönster.clear();
        m_delvis = false;
        m_laddad = true;
        if (m_res.rader.empty()) {
            m_noMatch = true;
            m_pos = 0;
            return;
        }
        m_noMatch = false;
        if (delvis) {
            Rad r = m_delRad.size() == m_fält.size() ? std::move(m_delRad) : Rad(m_fält.size());
            m_delRad = Rad();
            Rad& läst = m_res.rader.front();
            // Swapped: the values of the record before go back to the
            // result, whose next read refills their texts in place. Both
            // rows are detached once, and each pair of values trades its
            // contents without a temporary to destroy.
            QVariant* till = r.data();
            QVariant* från = läst.data();
            const int* fält = m_seekFält.constData();
            for (int i = 0, n = int(m_seekFält.size()); i < n; ++i)
                till[fält[i]].swap(från[i]);
            m_fönster.push_back(std::move(r));
            m_delvis = true;
        } else {
            m_fönster.push_back(std::move(m_res.rader.front()));
        }
        m_pos = 0;
    }

    bool noMatch() const override { return m_noMatch; }

    // A seek that finds nothing without asking the engine.
    void ingenTräff()
    {
        m_res.rader.clear();
        m_fönster.clear();
        m_delvis = false;
        m_laddad = true;
        m_noMatch = true;
        m_pos = 0;
    }

    // The spellings of text key `nyckel` for the index's field i that the
    // table holds, under the fields before it as the seek has bound them so
    // far (m_nyckel, m_param). The walk goes up the index from the smallest
    // spelling, each probe skipping to the next spelling that can still
    // match (nästaStavning): a key costs a few index probes however many
    // case-bearing letters it has. nullopt when the walk does not end within
    // its bound (the table holds very many spellings side by side).
    std::optional<QStringList> lagradeStavningar(Anslutning& a, int i, const QString& nyckel)
    {
        constexpr int högstaProber = 64;
        const int ord = m_idxFält.at(i);
        const QString& c = m_info->citeradeFält.at(ord);
        int& sats = m_satser[QStringLiteral("s") + m_nyckel];
        if (sats == 0) {
            const QString före = likhetsvillkor(i, m_nyckel);
            sats = 1 + a.förbered(QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + m_info->citerad +
                                  QStringLiteral(" WHERE ") + (före.isEmpty() ? QString() : före + QStringLiteral(" AND ")) +
                                  c + QStringLiteral(">=? AND ") + c + QStringLiteral("<=? ORDER BY ") + c +
                                  QStringLiteral(" LIMIT 1"));
        }
        QString störst;
        for (qsizetype j = 0; j < nyckel.size(); ++j) {
            const QChar t = nyckel.at(j);
            störst += t.unicode() >= 0x80 && t.toLower() != t.toUpper() ? QChar(std::max(t.toLower().unicode(), t.toUpper().unicode())) : t;
        }
        std::optional<QString> från = nästaStavning(nyckel, QString());
        const QString vikt = vikText(nyckel);
        QStringList funna;
        QVariantList p = m_param;
        p << QVariant() << QVariant(störst);
        Resultat r;
        for (int prob = 0; prob < högstaProber && från; ++prob) {
            p[p.size() - 2] = *från;
            a.fråga(sats - 1, p, r, 1);
            if (r.rader.empty()) return funna;
            const QString lagrad = r.rader.front().at(0).toString();
            if (vikText(lagrad) == vikt && !funna.contains(lagrad)) funna << lagrad;
            från = nästaStavning(nyckel, lagrad);
        }
        if (!från) return funna;
        return std::nullopt;
    }

    // ---- dynasets: find ----

    void findFirst(const QString& villkor, const QVariantList& parametrar) override { hitta(villkor, parametrar, true); }
    void findNext(const QString& villkor, const QVariantList& parametrar) override { hitta(villkor, parametrar, false); }

    // ---- changes ----

    // The change buffer holds only the fields set since addNew/edit; the
    // others read through to the current record (edit). A new record starts
    // with the columns' defaults, as the engine would store them, and Null
    // where a column has none.
    void addNew() override
    {
        kanÄndra();
        avbrytÄndring();
        m_läge = 2;
        QVariant* buffert = egna(m_buffert);
        bool* ändrad = egna(m_ändrad);
        for (int i : m_standardFält) {
            skrivÖver(buffert[i], m_fält.at(i).standard);
            ändrad[i] = true;
            m_ändradeFält.push_back(i);
        }
    }

    void edit() override
    {
        kanÄndra();
        // Starting over drops fields set by an earlier edit that was never saved.
        avbrytÄndring();
        aktuellRå();   // throws when there is no current record
        m_läge = 1;
    }

    void update() override
    {
        if (m_läge == 0)
            throw Fel(3020, QStringLiteral("Update utan AddNew eller Edit."));
        Anslutning& a = m_d->anslutning();
        // An edit writes the fields set to something else than the record
        // holds: a field set to the value it already has is left out, so that
        // the engine does not rewrite its indexes for nothing.
        // (Copied into a list of its own: sharing the flags would make the
        // first cleared one copy them anew on every update.)
        if (m_skrivs.size() != m_ändrad.size())
            m_skrivs.resize(m_ändrad.size());
        std::memcpy(m_skrivs.data(), m_ändrad.constData(), size_t(m_ändrad.size()) * sizeof(bool));
        if (m_läge == 1) {
            if (hållsNu())
                läsOmAnnanEnhetHåller();
            const Rad& före = aktuellRå();
            for (int i : m_ändradeFält) {
                if (!hållet(i))
                    continue;
                // A date held as the engine's text is compared as the engine
                // would store the value set: the same text is the same date.
                const QVariant& v = före.at(i);
                const bool text = m_fältTyper.at(i) == dbDate && !ärNull(v) && typAv(v) != QMetaType::QDateTime;
                if (text && typAv(v) == QMetaType::QString) {
                    const QVariant& ny = m_buffert.at(i);
                    if (!ärNull(ny) && a.lagrasSomText(som<QString>(v), ny, dbDate))
                        m_skrivs[i] = false;
                } else if (text ? sammaVärde(frånMotor(v, dbDate), m_buffert.at(i)) : sammaVärde(v, m_buffert.at(i))) {
                    m_skrivs[i] = false;
                }
            }
        }
        // A new record leaves to the engine each column whose value is still
        // the column's default, where the engine stores it just as written.
        if (m_läge == 2 && m_slag != Slag::Material && !m_info->standardLämnas.isEmpty()) {
            const QVector<bool>& lämnas = m_info->standardLämnas;
            const QVariant* buffert = m_buffert.constData();
            bool* skrivs = m_skrivs.data();
            for (int i : m_standardFält)
                if (skrivs[i] && i != m_info->id && lämnas.at(i) && sammaSomStandard(buffert[i], m_fält.at(i).standard))
                    skrivs[i] = false;
        }
        // Held and sent with the transaction's other changes, on an engine
        // that asks for it (an INSERT whose ID the caller set is made at once).
        if (hållsNu()) {
            if (m_läge == 1) {
                hållenUppdatering();
                avbrytÄndring();
                return;
            }
            if (!m_skrivs.at(m_info->id) || m_buffert.at(m_info->id).isNull()) {
                if (const std::optional<qint64> id = m_d->samling->nyttId(*m_info)) {
                    hållenInfogning(*id);
                    avbrytÄndring();
                    return;
                }
            }
        }
        // An edit that writes nothing leaves the record as it is stored.
        if (m_läge == 1 && std::none_of(m_ändradeFält.cbegin(), m_ändradeFält.cend(),
                                        [this](int i) { return m_skrivs.at(i); })) {
            m_senast = aktuellId();
            sättSkrivetIPosten();
            avbrytÄndring();
            return;
        }
        // The values are bound from the change buffer in place.
        skrivnaFält(m_skrivnaFält);
        // A recordset whose caller goes to the records it adds gets from each
        // INSERT, where the engine can, what a seek holds of the new record
        // (the order's and the held fields) instead of reading it again.
        const bool helRad = m_läge == 2 && m_slag == Slag::Tabell && m_nyRadHämtas && m_idKol >= 0 &&
                            m_idKol == m_info->id && m_seekFält.contains(m_info->id) &&
                            !a.infogaSlutRad(QString()).isEmpty();
        const QChar slag = m_läge == 1 ? QLatin1Char('U') : helRad ? QLatin1Char('R') : QLatin1Char('I');
        const QString cid = m_info->citeradeFält.at(m_info->id);
        // The statement by the kind and the set of fields written, built once
        // per set; a change of the same set as one of the last few (an
        // import's lines take turns between a few) takes its statement
        // again without looking it up.
        FörraSats* förra = nullptr;
        for (FörraSats& f : m_förra) {
            if (f.sats != 0 && f.slag == slag && f.skrivs.size() == size_t(m_skrivs.size()) &&
                std::memcmp(f.skrivs.data(), m_skrivs.constData(), f.skrivs.size()) == 0) {
                förra = &f;
                break;
            }
        }
        int förraSats = förra ? förra->sats : 0;
        int& sats = förra ? förraSats : ändringssats(slag);
        if (sats == 0) {
            QStringList kol;
            for (int i = 0; i < m_fält.size(); ++i)
                if (m_skrivs.at(i))
                    kol << m_info->citeradeFält.at(tabellOrdinal(i));
            QString sql;
            if (m_läge == 2) {
                sql = QStringLiteral("INSERT INTO ") + m_info->citerad;
                if (kol.isEmpty()) {
                    sql += QStringLiteral(" DEFAULT VALUES");
                } else {
                    sql += QStringLiteral(" (") + kol.join(QLatin1Char(',')) + QStringLiteral(") VALUES (");
                    for (int i = 0; i < kol.size(); ++i)
                        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
                    sql += QLatin1Char(')');
                }
                if (helRad) {
                    QStringList fält;
                    for (int ord : m_seekFält)
                        fält << m_info->citeradeFält.at(ord);
                    sql += a.infogaSlutRad(fält.join(QLatin1Char(',')));
                } else {
                    sql += a.infogaSlut(cid);
                }
            } else if (!kol.isEmpty()) {
                sql = QStringLiteral("UPDATE ") + m_info->citerad + QStringLiteral(" SET ");
                for (int i = 0; i < kol.size(); ++i)
                    sql += (i ? QStringLiteral(",") : QString()) + kol.at(i) + QStringLiteral("=?");
                sql += QStringLiteral(" WHERE ") + cid + QStringLiteral("=?");
            }
            sats = sql.isEmpty() ? -1 : 1 + a.förbered(sql);
        }
        if (!förra) {
            FörraSats& ny = m_förra[m_förraNästa];
            m_förraNästa = (m_förraNästa + 1) % m_förra.size();
            ny.slag = slag;
            ny.skrivs.assign(m_skrivs.cbegin(), m_skrivs.cend());
            ny.sats = sats;
        }
        const bool förhand = förhandGäller();
        QString nyNyckel;
        if (förhand)
            nyNyckel = nyckelFörRad(m_läge == 2 ? nullptr : &aktuellRå(), true);
        if (m_läge == 2) {
            Rad insatt;
            const Fältparametrar p{m_buffert, m_skrivnaFält, m_fältTyper};
            const qint64 id =
                helRad ? m_d->infogaRad(sats - 1, p, insatt, int(m_seekFält.indexOf(m_info->id)), &m_seekTyper)
                       : m_d->infoga(sats - 1, p);
            efterSkrivning(förhand, id, nyNyckel, nullptr, false, true);
            m_senast = QVariant(int(id));
            if (m_slag == Slag::Nyckel) {
                auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
                if (it == m_ids.end() || *it != id)
                    m_ids.insert(it, id);
                m_cachePos = -1;
            } else if (m_slag == Slag::Material) {
                Rad r(m_fält.size());
                for (int i : m_ändradeFält)
                    r[i] = m_buffert.at(i);
                r[m_idKol] = QVariant(int(id));
                m_rader.push_back(std::move(r));
            } else if (m_slag == Slag::Tabell) {
                behållNyPost(id, std::move(insatt), std::nullopt);
            }
        } else {
            const QVariant id = aktuellId();
            if (sats > 0) {
                // No row of the record's ID: it was deleted (by another
                // recordset or writer) since it was read.
                if (m_d->skriv(sats - 1, Fältparametrar{m_buffert, m_skrivnaFält, m_fältTyper, &id}) == 0)
                    throw Fel(3167, QStringLiteral("Posten är borttagen."));
                efterSkrivning(förhand, heltalAv(id), nyNyckel, nullptr, false, förhand && nyckelnÄndras(nyNyckel));
            }
            m_senast = id;
            // The record as written (the values were brought to the field types).
            // A record read only in part keeps only its ID and index fields;
            // the rest is read when it is first asked for.
            sättSkrivetIPosten();
        }
        avbrytÄndring();
    }

    void cancelUpdate() override { avbrytÄndring(); }

    // The fields an update writes (m_skrivs), in their order, into `ut`.
    // Of many fields set, the flags are read: bytes of 0 or 1, eight at a
    // time, so that a block of fields none of which is written is passed
    // over at once.
    void skrivnaFält(std::vector<int>& ut) const
    {
        // Few fields set (an import's usual change): those of them written,
        // put in order as they are taken (each field is set once).
        if (m_ändradeFält.size() <= 24) {
            ut.clear();
            const bool* skrivs = m_skrivs.constData();
            for (int i : m_ändradeFält) {
                if (!skrivs[i])
                    continue;
                ut.push_back(i);
                for (size_t j = ut.size() - 1; j > 0 && ut[j - 1] > i; --j)
                    std::swap(ut[j - 1], ut[j]);
            }
            return;
        }
        static_assert(sizeof(bool) == 1);
        const char* flaggor = reinterpret_cast<const char*>(m_skrivs.constData());
        const size_t n = size_t(m_skrivs.size());
        // Room for every field, kept from update to update (not filled anew
        // each time), of which those written are taken.
        if (m_skrivnaRum.size() < n)
            m_skrivnaRum.resize(n);
        int* till = m_skrivnaRum.data();
        size_t antal = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t åtta;
            std::memcpy(&åtta, flaggor + i, sizeof åtta);
            // Each set flag is a byte of 1: its lowest bit, lowest first
            // (the fields in their order on a little-endian machine).
            if constexpr (std::endian::native == std::endian::little) {
                for (; åtta; åtta &= åtta - 1)
                    till[antal++] = int(i) + (std::countr_zero(åtta) >> 3);
            } else {
                for (size_t j = i; j < i + 8; ++j) {
                    till[antal] = int(j);
                    antal += size_t(flaggor[j] != 0);
                }
            }
        }
        for (; i < n; ++i) {
            till[antal] = int(i);
            antal += size_t(flaggor[i] != 0);
        }
        ut.assign(till, till + antal);
    }

    // The handle + 1 of the change statement of this kind writing the fields
    // of m_skrivnaFält (0 until it is built).
    int& ändringssats(QChar slag)
    {
        m_ändringsNyckel.fill(QLatin1Char('0'), m_fält.size() + 1);
        m_ändringsNyckel[0] = slag;
        for (int i : m_skrivnaFält)
            m_ändringsNyckel[i + 1] = QLatin1Char('1');
        return m_satser[m_ändringsNyckel];
    }

    // The statements by shape are forgotten (another index or other held
    // fields give other statements).
    void glömSatser()
    {
        m_satser.clear();
        for (FörraSats& f : m_förra)
            f.sats = 0;
        m_sökSats = 0;
    }

    // After an edit the held fields of the current record take what was
    // written into them, as a read hands it over: on SQLite a date as the
    // text the engine stores (to the second). A field the edit left out
    // already holds what it was set to, as stored. (The record and the
    // buffer detached once; a value trades places with the one the record
    // held, mostly of its type, which the next record's value is then
    // written over in place: the buffer is emptied by its flags.)
    void sättSkrivetIPosten()
    {
        if (m_ändradeFält.empty())
            return;
        Rad& rad = const_cast<Rad&>(aktuellRå());
        const Anslutning& a = m_d->anslutning();
        const bool server = a.ärServer();
        QVariant* till = egna(rad);
        QVariant* buffert = egna(m_buffert);
        const bool* skrivs = m_skrivs.constData();
        const int* typer = m_fältTyper.constData();
        for (int i : m_ändradeFält) {
            if (!hållet(i) || !skrivs[i])
                continue;
            if (!server && typer[i] == dbDate && !ärNull(buffert[i]))
                till[i] = a.tillMotor(buffert[i], dbDate);
            else
                till[i].swap(buffert[i]);
        }
    }

    // A record of the table's width from what a seek holds of it (the
    // order's and the held fields, in m_seekFält's order); the other fields
    // Null until they are read.
    Rad helRadAv(const Rad& läst) const
    {
        Rad hel(m_fält.size());
        for (int i = 0; i < m_seekFält.size() && i < läst.size(); ++i)
            hel[m_seekFält.at(i)] = läst.at(i);
        return hel;
    }


    void remove() override
    {
        kanÄndra();
        avbrytÄndring();
        const QVariant id = aktuellId();
        Anslutning& a = m_d->anslutning();
        const QString cid = m_info->citeradeFält.at(m_info->id);
        const bool förhand = förhandGäller();
        m_d->skriv(a.förbered(QStringLiteral("DELETE FROM ") + m_info->citerad + QStringLiteral(" WHERE ") + cid +
                              QStringLiteral("=?")),
                   {id});
        efterSkrivning(förhand, id.toLongLong(), QString());
        if (m_slag == Slag::Tabell) {
            m_raderad = true;
        } else if (m_slag == Slag::Nyckel) {
            m_ids.erase(m_ids.begin() + m_pos);
            m_cachePos = -1;
            m_raderad = true;
        } else {
            m_rader.erase(m_rader.begin() + m_pos);
            m_raderad = true;
        }
    }

    int editMode() const override { return m_läge; }
    Bokmärke lastModified() const override { return m_senast; }

    Bokmärke bookmark() const override
    {
        // Sets without an ID column have nothing to tell their records apart.
        if (m_idKol < 0)
            throw Fel(felOgiltigOperation, QStringLiteral("Posterna saknar bokmärken."));
        return aktuellId();
    }

    void setBookmark(const Bokmärke& b) override
    {
        avbrytÄndring();
        if (m_idKol < 0 || b.isNull())
            throw Fel(felOgiltigOperation, QStringLiteral("Ogiltigt bokmärke."));
        m_raderad = false;
        const qint64 id = b.toLongLong();
        if (m_slag == Slag::Tabell) {
            Rad r;
            // The record this recordset just added, unchanged since: taken as
            // it would be read back, without asking the engine again.
            const bool egen = m_nyRadGiltig && m_nyRadÄndringar == m_d->ändringar && m_d->a &&
                              b == m_senast;
            m_nyRadGiltig = false;
            if (egen)
                m_nyRadHämtas = true;
            // A held INSERT's record as it will be stored.
            if (egen && m_nyRadBildSenare && !m_nyRadBild)
                m_nyRadBild = nyBild(m_nyId, m_nyBuffert, m_nyÄndradeFält);
            m_nyRadBildSenare = false;
            const bool bild = egen && m_nyRadBild.has_value();
            if (bild)
                r = std::move(*m_nyRadBild);
            m_nyRadBild.reset();
            const bool given = !bild && egen && m_nyRadInsatt.size() == m_seekFält.size();
            if (given) {
                r = helRadAv(m_nyRadInsatt);
            }
            m_nyRadInsatt.clear();
            bool klar = bild || given || (egen && nyRadSomLäst(m_nyId, r));
            // A record of its own read again is read as a seek holds it.
            const bool delvis = !klar && egen && !m_extraFält.isEmpty();
            if (delvis)
                klar = läsDelvis(b, r);
            if (!klar && (delvis || !läsRad(b, r)))
                throw Fel(felOgiltigOperation, QStringLiteral("Ogiltigt bokmärke."));
            m_fönster.clear();
            m_fönster.push_back(std::move(r));
            // A record given by its INSERT holds only what a seek holds; the
            // first read of another field fetches the whole record.
            m_delvis = given || delvis;
            m_pos = 0;
            m_laddad = true;
            return;
        }
        const int p = positionFör(id, 0);
        if (p < 0)
            throw Fel(felOgiltigOperation, QStringLiteral("Ogiltigt bokmärke."));
        m_pos = p;
    }

    // ---- fields ----

    int fieldCount() const override { return m_fält.size(); }
    FältDef fieldDef(int ordinal) const override
    {
        if (ordinal < 0 || ordinal >= m_fält.size())
            throw Fel(felObjektSaknas, QStringLiteral("Fält %1 finns inte.").arg(ordinal));
        return m_fält.at(ordinal);
    }
    int fieldOrdinal(const QString& namn) const override
    {
        // The name found last, asked for again (an import stamps every
        // record through the same name), is told by its characters without
        // a lookup. The copy kept is a text of its own.
        const QString& sist = m_sistaNamn;
        if (m_sistaOrd >= 0 && namn.size() == sist.size() &&
            std::memcmp(namn.constData(), sist.constData(), size_t(sist.size()) * sizeof(QChar)) == 0)
            return m_sistaOrd;
        auto exakt = m_ordExakt.constFind(namn);
        if (exakt != m_ordExakt.constEnd()) {
            m_sistaNamn = QString(namn.constData(), namn.size());
            m_sistaOrd = *exakt;
            return *exakt;
        }
        auto it = m_ord.constFind(vikText(namn));
        return it == m_ord.constEnd() ? -1 : *it;
    }
    QVariant value(int ordinal) const override
    {
        if (ordinal < 0 || ordinal >= m_fält.size())
            throw Fel(felObjektSaknas, QStringLiteral("Fält %1 finns inte.").arg(ordinal));
        if (m_läge != 0) {
            if (m_ändrad.at(ordinal))
                return m_buffert.at(ordinal);
            if (m_läge == 2)
                return QVariant();
        }
        // A field the seek held is read from what it read.
        const Rad& rad = hållet(ordinal) ? aktuellRå() : aktuell();
        const QVariant& v = rad.at(ordinal);
        // Dates may come from the engine as its own text: converted when
        // first read, and kept so.
        if (m_fältTyper.at(ordinal) == dbDate && !ärNull(v) && typAv(v) != QMetaType::QDateTime) {
            const QVariant d = frånMotor(v, dbDate);
            const_cast<Rad&>(rad)[ordinal] = d;
            return d;
        }
        return v;
    }
    QVariant value(const QString& namn) const override { return value(ordinalFör(namn)); }
    void setValue(int ordinal, const QVariant& v) override
    {
        if (ordinal < 0 || ordinal >= m_fält.size())
            throw Fel(felObjektSaknas, QStringLiteral("Fält %1 finns inte.").arg(ordinal));
        if (m_läge == 0)
            throw Fel(3020, QStringLiteral("Update eller CancelUpdate utan AddNew eller Edit."));
        // A value already of the type its field holds is taken as it is.
        QVariant& mål = egna(m_buffert)[ordinal];
        if (!påPlats(mål, v, ordinal)) {
            if (egenTyp(v, ordinal) && tasSomDetÄr(v, m_fält.at(ordinal)))
                skrivÖver(mål, v);
            else
                mål = tillFält(v, m_fält.at(ordinal));
        }
        bool& ändrad = egna(m_ändrad)[ordinal];
        if (!ändrad) {
            ändrad = true;
            m_ändradeFält.push_back(ordinal);
        }
    }
    void setValue(const QString& namn, const QVariant& v) override { setValue(ordinalFör(namn), v); }
    // v written over `mål`, field `ordinal`'s value in the change buffer,
    // where both are of the field's own type and the field takes v as it is
    // (tasSomDetÄr) told at once: a Long, a Double, a Yes/No value, a text
    // not longer than its column. False, and nothing written, otherwise.
    [[gnu::always_inline]] bool påPlats(QVariant& mål, const QVariant& v, int ordinal) const
    {
        const quintptr ord = typord(v.data_ptr());
        if (ord != m_fältTypord[size_t(ordinal)] || ord != typord(mål.data_ptr()))
            return false;
        const FältDef& f = m_fält.at(ordinal);
        if ((ord == g_dubbelord && f.typ == dbDouble) || (ord == g_heltalsord && f.typ == dbLong) ||
            (ord == g_janejord && f.typ == dbBoolean)) {
            std::memcpy(static_cast<void*>(&mål.data_ptr().data), &v.data_ptr().data, sizeof(double));
            return true;
        }
        if (ord == g_textord && (f.typ == dbText || f.typ == dbMemo)) {
            const QString& ny = v.data_ptr().get<QString>();
            if (ny.isNull() || (f.storlek > 0 && ny.size() > f.storlek))
                return false;
            QString& t = *static_cast<QString*>(static_cast<void*>(&mål.data_ptr().data));
            if (!t.isSharedWith(ny) || t.constData() != ny.constData() || t.size() != ny.size())
                t = ny;
            return true;
        }
        return false;
    }
    // v is a value of the type field `ordinal` holds, and not Null: told by
    // its word where the field's type has one (skrivÖver).
    bool egenTyp(const QVariant& v, int ordinal) const
    {
        return typord(v.data_ptr()) == m_fältTypord[size_t(ordinal)] ||
               (!ärNull(v) && typAv(v) == m_fältVärdetyp.at(ordinal));
    }
    const QVariant* nyttVärde(int ordinal) const override
    {
        if (m_läge != 2 || ordinal < 0 || ordinal >= m_fält.size())
            return nullptr;
        return m_ändrad.at(ordinal) ? &m_buffert.at(ordinal) : &g_ingenting;
    }
    void setValues(const Fältvärde* från, const Fältvärde* till) override
    {
        if (från == till) return;
        if (m_läge == 0)
            throw Fel(3020, QStringLiteral("Update eller CancelUpdate utan AddNew eller Edit."));
        // The buffers are detached once, not per field. A value of a field's
        // own type is Null only by its null flag: no field holds a pointer.
        QVariant* buffert = egna(m_buffert);
        bool* ändrad = egna(m_ändrad);
        const qsizetype n = m_fält.size();
        for (; från != till; ++från) {
            const int ordinal = från->first;
            const QVariant& v = *från->second;
            const bool iTabellen = ordinal >= 0 && ordinal < n;
            if (!iTabellen || !påPlats(buffert[ordinal], v, ordinal)) {
                if (!iTabellen || !egenTyp(v, ordinal) || !tasSomDetÄr(v, m_fält.at(ordinal))) {
                    setValue(ordinal, v);   // the general way, errors and all
                    continue;
                }
                skrivÖver(buffert[ordinal], v);
            }
            if (!ändrad[ordinal]) {
                ändrad[ordinal] = true;
                m_ändradeFält.push_back(ordinal);
            }
        }
    }

    void close() override
    {
        m_fönster.clear();
        m_delvis = false;
        m_rader.clear();
        m_ids.clear();
        glömSatser();
        avbrytÄndring();
    }

private:
    // The size of the two list kinds. A table has no such number without asking the engine; see
    // recordCount.
    int antal() const { return m_slag == Slag::Nyckel ? int(m_ids.size()) : int(m_rader.size()); }

    int ordinalFör(const QString& namn) const
    {
        const int o = fieldOrdinal(namn);
        if (o < 0)
            throw Fel(felObjektSaknas, QStringLiteral("Fältet '%1' finns inte.").arg(namn));
        return o;
    }

    // A field of the recordset as the table's column (a query may pick some).
    int tabellOrdinal(int i) const
    {
        if (m_slag != Slag::Material)
            return i;
        // -1 marks a computed column that the table does not have, and it makes kanÄndra refuse.
        return m_info->ordinal.value(vikText(m_fält.at(i).namn), -1);
    }

    void kanÄndra() const
    {
        // Four reasons to refuse: the way the set was opened, no single table, no ID, or a
        // connection that is read-only itself.
        if (m_skrivskyddad || !m_info || m_idKol < 0 || m_d->anslutning().skrivskyddad())
            ejUppdaterbar();
        if (m_slag == Slag::Material) {
            // One column outside the table makes the whole result read-only, even for a change
            // that would not touch it.
            for (int i = 0; i < m_fält.size(); ++i)
                if (tabellOrdinal(i) < 0)
                    ejUppdaterbar();
        }
    }

    // The buffer is emptied by its flags alone: a field not set reads as
    // Null (or through to the record) whatever the buffer still holds, and
    // the values left are written over in place by the next record's.
    void avbrytÄndring()
    {
        m_läge = 0;
        if (m_ändradeFält.empty())
            return;
        bool* ändrad = egna(m_ändrad);
        for (int i : m_ändradeFält)
            ändrad[i] = false;
        m_ändradeFält.clear();
    }

    void säkra() const
    {
        if (m_slag == Slag::Tabell && !m_laddad)
            const_cast<Postmängd*>(this)->moveFirst();
    }

    // The current record, read in whole when the seek read only part of it.
    const Rad& aktuell() const
    {
        const Rad& rad = aktuellRå();
        if (m_slag != Slag::Tabell || !m_delvis)
            return rad;
        auto* själv = const_cast<Postmängd*>(this);
        Rad hel;
        // The ID is part of a partial read, so the whole record can be fetched by it. If another
        // user has deleted the row since the seek, that shows here.
        if (!själv->läsRad(rad.at(m_info->id), hel))
            throw Fel(3167, QStringLiteral("Posten är borttagen."));
        själv->m_fönster.at(size_t(m_pos)) = std::move(hel);
        själv->m_delvis = false;
        return m_fönster.at(size_t(m_pos));
    }

    // Whether the record as held has field i: every field, or only the ID and
    // the index's fields of a record a seek read in part.
    bool hållet(int i) const { return !m_delvis || m_hålls.at(i); }

    // ---- read-ahead ----

    // The read-ahead key of k values, the j-th of them värde(j): the text of
    // one, or the texts joined by the unit separator. A Null among them
    // gives no key (a Null text): Null is not the empty text, and no key
    // read ahead stands for it.
    template <class Värde>
    static QString nyckelAv(int k, Värde värde)
    {
        if (k == 1)
            return nyckeltext(värde(0));
        QString t;
        for (int j = 0; j < k; ++j) {
            const QVariant& v = värde(j);
            if (ärNull(v))
                return QString();
            if (j)
                t += QChar(0x1f);
            t += nyckeltext(v);
        }
        return t.isNull() ? QStringLiteral("") : t;
    }
    QString förhandNyckel(const QVariantList& värden) const
    {
        return nyckelAv(int(värden.size()), [&värden](int j) -> const QVariant& { return värden.at(j); });
    }
    // The key of one value: its text (a text shared, not copied); none of
    // a Null.
    static QString nyckeltext(const QVariant& v)
    {
        if (ärNull(v))
            return QString();
        QString t = typAv(v) == QMetaType::QString ? som<QString>(v) : v.toString();
        return t.isNull() ? QStringLiteral("") : t;
    }
    // The read-ahead key of a record: its index fields, with the values set
    // in the change buffer when `medÄndringar`. No `rad`: a new record,
    // whose fields not set are Null.
    QString nyckelFörRad(const Rad* rad, bool medÄndringar) const
    {
        // As förhandNyckel makes it, without a list of the values.
        const int* oförändrad = oförändradVärdetyp(m_d->anslutning());
        return nyckelAv(m_förhandK, [&](int j) {
            const int ord = m_idxFält.at(j);
            const QVariant& x = medÄndringar && m_ändrad.at(ord) ? m_buffert.at(ord) : rad ? rad->at(ord) : g_ingenting;
            return somDetÄr(oförändrad, ord, x) ? x : m_d->a->tillMotor(x, m_fält.at(ord).typ);
        });
    }
    // The change being saved gives the current record another read-ahead
    // key than the one it has; `ny` is its key with the change
    // (nyckelFörRad with the change buffer). Only a key field the update
    // writes (m_skrivs) can change it: one it leaves out was set to the
    // very value the record holds.
    bool nyckelnÄndras(const QString& ny) const
    {
        for (int j = 0; j < m_förhandK && j < m_idxFält.size(); ++j)
            if (m_skrivs.at(m_idxFält.at(j)))
                return nyckelFörRad(&aktuellRå(), false) != ny;
        return false;
    }
    // Rows are read ahead, and nothing but this recordset changed the table
    // since, and nothing at all was changed otherwise.
    bool förhandGäller() const
    {
        return !m_förhand.isEmpty() && m_d->ändringar - m_d->tabellskrivningar == m_förhandOkända &&
               tabellensSkrivningar() == m_förhandTabell;
    }
    // After a write of this recordset: the rows read ahead that it may have
    // made untrue are dropped (the record of that ID, and any key the server
    // might take for the written key), the others stay true.
    // A held or sent INSERT's record (`nyRad`, laid out as the rows read
    // ahead are) takes the place of the "no
    // row" of its key; an UPDATE (`ändrad`) that kept the record's key
    // leaves the record read ahead with the values written, where the
    // engine stores them as they are. A record that may stand at another
    // place of the index's order now (`nyPlats`: an INSERT, an UPDATE of its
    // key) comes before the row read ahead of a higher ID under a key the
    // server could take for the written one: that row is dropped, or taken
    // over by the new record's picture where the key is its own.
    void efterSkrivning(bool förhand, qint64 id, const QString& nyckel, const Rad* nyRad = nullptr,
                        bool ändrad = false, bool nyPlats = false)
    {
        if (!m_d->a->ärServer())
            return;   // nothing is read ahead
        ++m_d->tabellskrivningar;
        const quint64 n = ++tabellensSkrivningar();
        if (!förhand) {
            glömFörhand();
            return;
        }
        const bool nyAscii = baraAscii(nyckel);
        // The entries the write may concern, found through the indexes: the
        // record of that ID, and the keys the server could take for the
        // written one.
        // (A list of this recordset's own, emptied after: no list is made per write.)
        std::vector<QString>& berörda = m_berörda;
        berörda.clear();
        for (auto [i, slut] = m_förhandId.equal_range(id); i != slut; ++i)
            berörda.push_back(*i);
        if (!nyckel.isNull()) {
            if (!nyAscii) {
                for (auto it = m_förhand.cbegin(); it != m_förhand.cend(); ++it)
                    if (!it->has_value() || (nyPlats && förhandId(**it) > id))
                        berörda.push_back(it.key());
            } else {
                // (Keys of another lower case of the same number are passed
                // over below: only a key of the same letters, case aside, is
                // dropped or taken for the written one.)
                const size_t nr = gemenNummer(nyckel);
                for (auto l = std::lower_bound(m_förhandLåg.cbegin(), m_förhandLåg.cend(), nr,
                                               [](const auto& x, size_t n) { return x.first < n; });
                     l != m_förhandLåg.cend() && l->first == nr; ++l)
                    berörda.push_back(l->second);
                berörda.insert(berörda.end(), m_förhandIckeAscii.cbegin(), m_förhandIckeAscii.cend());
            }
        }
        // Each entry once: a few are compared with those before them, many
        // go through a set.
        const bool mängd = berörda.size() > 8;
        QSet<QString> sedda;
        for (size_t n = 0; n < berörda.size(); ++n) {
            const QString& nyck = berörda[n];
            if (mängd ? sedda.contains(nyck) : std::find(berörda.cbegin(), berörda.cbegin() + qsizetype(n), nyck) != berörda.cbegin() + qsizetype(n))
                continue;
            if (mängd)
                sedda.insert(nyck);
            auto it = m_förhand.find(nyck);
            if (it == m_förhand.end())
                continue;
            // Qt takes a Null text for the empty one: a write of no key
            // (or of a Null key) keeps no entry as its own.
            const bool egenNyckel = !nyckel.isNull() && it.key() == nyckel;
            bool bort;
            if (it->has_value()) {
                const qint64 radId = förhandId(**it);
                bort = radId == id;
                if (bort && ändrad && egenNyckel && medSkrivet(**it)) {
                    bort = false;
                } else if (!bort && nyPlats && id < radId && !nyckel.isNull() &&
                           (egenNyckel || !nyAscii || !baraAscii(it.key()) || sammaAsciiGemener(it.key(), nyckel))) {
                    // The written record comes first in the index's order.
                    m_förhandId.remove(radId, it.key());
                    if (nyRad && egenNyckel) {
                        *it = *nyRad;
                        m_förhandId.insert(id, it.key());
                    } else {
                        bort = true;
                    }
                }
                if (bort)
                    m_förhandId.remove(radId, it.key());
            } else {
                bort = !nyckel.isNull() &&
                       (!nyAscii || !baraAscii(it.key()) || sammaAsciiGemener(it.key(), nyckel));
                if (bort && nyRad && egenNyckel) {
                    *it = *nyRad;
                    m_förhandId.insert(id, it.key());
                    bort = false;
                }
            }
            if (bort)
                m_förhand.erase(it);
        }
        berörda.clear();
        m_förhandTabell = n;
    }

    // A character of ASCII in lower case (A-Z taken small, the rest as it is).
    static char16_t asciiGemen(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
    // A number of a text's lower case as toLower() gives it (texts of the
    // same lower case have the same number; others mostly not): for a text
    // of ASCII only its capitals A-Z taken small by hand, without making
    // the text (the library's path looks up every character).
    static size_t gemenNummer(const QString& t)
    {
        const auto av = [](const char16_t* c, qsizetype n) {
            size_t h = 1469598103934665603ull;
            for (qsizetype i = 0; i < n; ++i) {
                const char16_t x = asciiGemen(c[i]);
                h = (h ^ x) * 1099511628211ull;
            }
            return h;
        };
        if (!baraAscii(t)) {
            const QString låg = t.toLower();
            return av(reinterpret_cast<const char16_t*>(låg.constData()), låg.size());
        }
        return av(reinterpret_cast<const char16_t*>(t.constData()), t.size());
    }
    // Two texts of ASCII only are the same but for case (as compare() with
    // Qt::CaseInsensitive tells them, without its path for other letters).
    static bool sammaAsciiGemener(const QString& a, const QString& b)
    {
        if (a.size() != b.size())
            return false;
        const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
        const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
        for (qsizetype i = 0, n = a.size(); i < n; ++i) {
            if (asciiGemen(x[i]) != asciiGemen(y[i]))
                return false;
        }
        return true;
    }
    // The connection's count of writes of this recordset's table, found once
    // (a count stays where it is while others are added).
    quint64& tabellensSkrivningar() const
    {
        if (!m_tabellensSkrivningar)
            m_tabellensSkrivningar = &m_d->skrivningarPerTabell[m_info->def.namn];
        return *m_tabellensSkrivningar;
    }

    void glömFörhand()
    {
        m_förhand.clear();
        m_förhandId.clear();
        m_förhandLåg.clear();
        m_förhandIckeAscii.clear();
    }

    // The record read ahead with the values the update being saved writes
    // (m_skrivnaFält; a field it leaves out was set to what the record
    // holds, and stays as stored); false when the engine might store one of
    // them otherwise. The row is then dropped, so that it may be left
    // written in part.
    bool medSkrivet(Rad& rad) const
    {
        const int* plats = m_seekPlats.constData();
        for (int i : m_skrivnaFält) {
            // A row read ahead in part does not hold the field.
            const int p = m_förhandDelvis ? plats[i] : i;
            if (p < 0)
                continue;
            std::optional<QVariant> v = m_d->a->somLagrat(m_buffert.at(i), m_fält.at(i).typ);
            if (!v)
                return false;
            rad[p] = std::move(*v);
        }
        return true;
    }

    // A row read ahead holds the record whole, or what a partial seek reads
    // of it in m_seekFält's order.
    qint64 förhandId(const Rad& rad) const
    {
        return heltalAv(rad.at(m_förhandDelvis ? m_seekPlats.at(m_info->id) : m_info->id));
    }

    // A change of a table recordset is held when the engine asks for it and
    // the run switched it on.
    bool hållsNu() const
    {
        return m_d->samling && m_slag == Slag::Tabell && m_info && m_info->id >= 0 && m_idKol == m_info->id &&
               m_fält.at(m_idKol).typ == dbLong && m_d->samling->kanHålla();
    }

    // An edit is compared with the record as it stands: a change of it that
    // another unit holds (and that set the record in place) is sent first,
    // and should the engine refuse it, the record is read again. Otherwise a
    // value set to what only the refused change had written would be left
    // out. A record gone meanwhile stays as held: its edit then finds no row
    // and is undone with its unit.
    void läsOmAnnanEnhetHåller()
    {
        const QVariant id = aktuellId();
        const quint64 före = m_d->ändringar;
        if (!m_d->samling->skickaOmAnnanEnhetHåller(m_info->def.namn, heltalAv(id)) || m_d->ändringar == före)
            return;
        Rad r;
        if (läsRad(id, r)) {
            m_fönster[size_t(m_pos)] = std::move(r);
            m_delvis = false;
        }
    }

    // The new record as the engine will store it: what was written (the
    // change buffer `buffert`, its fields set `fält`), the columns'
    // defaults, Null elsewhere; nullopt when that cannot be told.
    std::optional<Rad> nyBild(qint64 id, const Rad& buffert, const std::vector<int>& fält) const
    {
        if (m_info->okändaStandarder || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            return std::nullopt;
        Rad r(m_fält.size());
        for (int i : fält) {
            std::optional<QVariant> v = m_d->a->somLagrat(buffert.at(i), m_fält.at(i).typ);
            if (!v)
                return std::nullopt;
            r[i] = std::move(*v);
        }
        r[m_info->id] = QVariant(int(id));
        return r;
    }

    // nyBild's picture of what a partial seek reads, its values as they
    // were set: somLagradBild tells them as the engine stores them. Until
    // then it is one value longer than what a seek reads (a value of
    // none), which tells it from a row read.
    std::optional<Rad> råBild(qint64 id) const
    {
        if (m_info->okändaStandarder || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            return std::nullopt;
        const qsizetype n = m_seekFält.size();
        Rad r(n + 1);
        QVariant* ut = r.data();
        const int* fält = m_seekFält.constData();
        const bool* ändrad = m_ändrad.constData();
        const QVariant* buffert = m_buffert.constData();
        for (qsizetype k = 0; k < n; ++k)
            if (ändrad[fält[k]])
                kopieraTill(ut[k], buffert[fält[k]]);
        ut[m_seekPlats.at(m_info->id)] = QVariant(int(id));
        return r;
    }
    // Such a picture's values as the engine gives them back; false when
    // one of them cannot be told without reading it. (A field not set holds
    // no value at all, and stays so.)
    bool somLagradBild(Rad& r) const
    {
        QVariant* v = r.data();
        for (qsizetype k = 0, n = std::min(r.size(), m_seekFält.size()); k < n; ++k) {
            if (!v[k].isValid())
                continue;
            std::optional<QVariant> lagrat = m_d->a->somLagrat(v[k], m_fält.at(m_seekFält.at(k)).typ);
            if (!lagrat)
                return false;
            v[k] = std::move(*lagrat);
        }
        return true;
    }

    // Per field the type of the values the engine takes from it as they
    // are, without tillMotor (Anslutning::tillMotorOförändrat); 0 where every
    // value goes through it.
    const int* oförändradVärdetyp(const Anslutning& a) const
    {
        if (m_oförändradVärdetyp.size() != size_t(m_fält.size())) {
            m_oförändradVärdetyp.assign(size_t(m_fält.size()), 0);
            for (int i = 0; i < m_fält.size(); ++i)
                if (a.tillMotorOförändrat(m_fältTyper.at(i)))
                    m_oförändradVärdetyp[size_t(i)] = m_fältVärdetyp.at(i);
        }
        return m_oförändradVärdetyp.data();
    }
    // The engine takes x, a value of field i, as it is.
    [[gnu::always_inline]] static bool somDetÄr(const int* oförändrad, int i, const QVariant& x)
    {
        return oförändrad[i] && !ärNull(x) && typAv(x) == oförändrad[i];
    }

    // The columns of the held change before (`kol`) taken again, shared,
    // where `fält` are the same; made anew otherwise.
    static void somKolumner(QVector<int>& kol, const std::vector<int>& fält)
    {
        if (size_t(kol.size()) != fält.size() || !std::equal(fält.cbegin(), fält.cend(), kol.cbegin()))
            kol = QVector<int>(fält.cbegin(), fält.cend());
    }
    // The change buffer's values of `fält` as the engine stores them (a
    // value it takes as it is copied, without tillMotor).
    QVariantList motorvärden(const Anslutning& a, const std::vector<int>& fält) const
    {
        QVariantList v(qsizetype(fält.size()));
        QVariant* ut = v.data();
        const QVariant* buffert = m_buffert.constData();
        const int* oförändrad = oförändradVärdetyp(a);
        const int* typer = m_fältTyper.constData();
        for (int i : fält) {
            if (somDetÄr(oförändrad, i, buffert[i]))
                kopieraTill(*ut, buffert[i]);
            else
                *ut = a.tillMotor(buffert[i], typer[i]);
            ++ut;
        }
        return v;
    }

    void hållenInfogning(qint64 id)
    {
        Anslutning& a = m_d->anslutning();
        // The columns written but the ID, a value equal to the column's
        // default left to it.
        skrivnaFält(m_hållnaFält);
        const QVariant* buffert = m_buffert.constData();
        const char* harStandard = m_harStandard.data();
        const FältDef* fält = m_fält.constData();
        const int idFält = m_info->id;
        m_hållnaFält.erase(std::remove_if(m_hållnaFält.begin(), m_hållnaFält.end(),
                                          [&](int i) {
                                              return i == idFält ||
                                                     (harStandard[i] && sammaSomStandard(buffert[i], fält[i].standard));
                                          }),
                           m_hållnaFält.end());
        somKolumner(m_hållnaKol, m_hållnaFält);
        const QVariantList v = motorvärden(a, m_hållnaFält);
        const QVector<int>& kol = m_hållnaKol;
        const bool förhand = förhandGäller();
        const QString nyNyckel = förhand ? nyckelFörRad(nullptr, true) : QString();
        // The picture is made now, as the rows read ahead hold them, where
        // one of them takes it; a move to the record makes it whole from the
        // values kept aside.
        const bool bildNu = förhand && m_förhand.contains(nyNyckel);
        // A picture of what a seek reads is told as the engine will store
        // it only when a seek reads it (most are never read).
        std::optional<Rad> bild = !bildNu ? std::nullopt : m_förhandDelvis ? råBild(id) : nyBild(id, m_buffert, m_ändradeFält);
        m_senast = QVariant(int(id));
        if (!m_d->samling->hållInfogning(m_info, kol, v, id)) {
            // Not made (its unit was undone): nothing of it is kept, the rows
            // read ahead stay as they are stored.
            m_nyRadGiltig = false;
            return;
        }
        ++m_d->ändringar;
        efterSkrivning(förhand, id, nyNyckel, bild ? &*bild : nullptr, false, true);
        const bool hel = bildNu && !m_förhandDelvis;
        behållNyPost(id, Rad(), hel ? std::move(bild) : std::nullopt, !hel);
    }

    // The values written are kept aside: a move to this record
    // (LastModified) takes it from them (or from what its INSERT returned,
    // or its picture) instead of reading it. The buffer swapped in holds the
    // record kept before; the reset after the update empties it.
    void behållNyPost(qint64 id, Rad insatt, std::optional<Rad> bild, bool bildSenare = false)
    {
        m_nyRadBildSenare = bildSenare;
        std::swap(m_buffert, m_nyBuffert);
        std::swap(m_ändrad, m_nyÄndrad);
        std::swap(m_ändradeFält, m_nyÄndradeFält);
        m_nyId = id;
        m_nyRadGiltig = true;
        m_nyRadInsatt = std::move(insatt);
        m_nyRadBild = std::move(bild);
        m_nyRadÄndringar = m_d->ändringar;
    }

    void hållenUppdatering()
    {
        Anslutning& a = m_d->anslutning();
        const QVariant id = aktuellId();
        m_senast = id;
        skrivnaFält(m_skrivnaFält);
        if (!m_skrivnaFält.empty()) {
            const qint64 nr = heltalAv(id);
            somKolumner(m_hållnaUppdKol, m_skrivnaFält);
            const QVariantList v = motorvärden(a, m_skrivnaFält);
            const bool förhand = förhandGäller();
            const QString nyNyckel = förhand ? nyckelFörRad(&aktuellRå(), true) : QString();
            // Not made (its unit was undone): the record and the rows read
            // ahead keep what is stored.
            if (!m_d->samling->hållUppdatering(m_info, m_hållnaUppdKol, v, nr))
                return;
            ++m_d->ändringar;
            efterSkrivning(förhand, nr, nyNyckel, nullptr, true, förhand && nyckelnÄndras(nyNyckel));
        }
        sättSkrivetIPosten();
    }

    // What a seek on SQLite reads: the order's fields (index and ID) and the
    // fields asked to be held, each once.
    void byggSeekFält()
    {
        // Rows read ahead in part, and a new record as its INSERT returned
        // it, are laid out by what a seek reads.
        glömFörhand();
        m_nyRadInsatt.clear();
        m_delRad = Rad();
        m_seekFält = m_ordFält;
        for (int ord : m_extraFält)
            if (!m_seekFält.contains(ord))
                m_seekFält << ord;
        m_seekTyper.clear();
        m_hålls = QVector<bool>(m_fält.size(), false);
        m_seekPlats = QVector<int>(m_fält.size(), -1);
        for (int i = 0; i < m_seekFält.size(); ++i) {
            const int ord = m_seekFält.at(i);
            m_seekTyper << m_typer.at(ord);
            m_hålls[ord] = true;
            m_seekPlats[ord] = i;
        }
    }

    // The current record as held, perhaps only in part (ID and index fields).
    const Rad& aktuellRå() const
    {
        // The order matters: the window is loaded first, then the deletion mark is tested, then
        // the position.
        säkra();
        if (m_raderad)
            ingenPost();
        if (m_slag == Slag::Tabell) {
            if (m_pos < 0 || m_pos >= int(m_fönster.size()))
                ingenPost();
            return m_fönster.at(size_t(m_pos));
        }
        if (m_pos < 0 || m_pos >= antal())
            ingenPost();
        if (m_slag == Slag::Material)
            return m_rader.at(size_t(m_pos));
        // The row is read once per position, so reading twenty fields of a record costs one query.
        // The position is noted after the read has succeeded, so a failed read is tried again.
        if (m_cachePos != m_pos) {
            auto* själv = const_cast<Postmängd*>(this);
            if (!själv->läsRad(QVariant(m_ids.at(size_t(m_pos))), själv->m_cache))
                throw Fel(3167, QStringLiteral("Posten är borttagen."));
            själv->m_cachePos = m_pos;
        }
        return m_cache;
    }

    QVariant aktuellId() const
    {
        // The list knows the ID already; deleting or bookmarking a record need not read its row.
        if (m_slag == Slag::Nyckel) {
            if (m_raderad || m_pos < 0 || m_pos >= antal())
                ingenPost();
            return QVariant(int(m_ids.at(size_t(m_pos))));
        }
        return aktuellRå().at(m_idKol);
    }

    // Whether the table, on SQLite, keeps exactly what is inserted into it:
    // no generated columns, no triggers, ID its INTEGER PRIMARY KEY (the
    // rowid the insert reports), and column defaults only where the insert
    // names the column (m_standardKol: those columns, each a field of ours).
    // Asked once.
    bool tabellBehållerInsatt()
    {
        if (m_behållerInsatt >= 0)
            return m_behållerInsatt == 1;
        Anslutning& a = m_d->anslutning();
        m_behållerInsatt = 0;
        if (a.ärServer() || !m_info || m_info->id < 0)
            return false;
        const QString namn = m_info->def.namn;
        Resultat r;
        a.fråga(a.förbered(QStringLiteral(
                    "SELECT (SELECT count(*) FROM pragma_table_xinfo(?1) WHERE hidden <> 0),"
                    " (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE),"
                    " (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0),"
                    " (SELECT count(*) FROM pragma_table_info(?1) WHERE pk = 1 AND upper(type) = 'INTEGER'"
                    " AND name = ?2 COLLATE NOCASE),"
                    " (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE)")),
                {namn, m_fält.at(m_idKol).namn}, r, 1);
        if (r.rader.empty() || r.rader.front().size() < 5)
            return false;
        const Rad& t = r.rader.front();
        if (t.at(0).toLongLong() != 0 || t.at(1).toLongLong() != 0 || t.at(2).toLongLong() != 1 ||
            t.at(3).toLongLong() != 1 || t.at(4).toLongLong() != 1)
            return false;
        Resultat std;
        a.fråga(a.förbered(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE dflt_value IS NOT NULL")),
                {namn}, std);
        QVector<int> kol;
        for (const Rad& rad : std.rader) {
            auto it = m_info->ordinal.constFind(vikText(rad.at(0).toString()));
            if (it == m_info->ordinal.constEnd() || vikText(m_fält.at(*it).namn) != vikText(rad.at(0).toString()))
                return false;   // a column we do not know by that name
            kol << *it;
        }
        m_standardKol = std::move(kol);
        m_behållerInsatt = 1;
        return true;
    }

    // The record just inserted with the new ID id, as läsRad would read it
    // back from SQLite; false when a value could come back otherwise (then
    // the record is read).
    bool nyRadSomLäst(qint64 id, Rad& ut)
    {
        if (m_idKol < 0 || m_idKol != m_info->id || m_fält.at(m_idKol).typ != dbLong || !tabellBehållerInsatt())
            return false;
        // A column left out of the insert would hold the engine's default.
        for (int i : m_standardKol)
            if (!m_nyÄndrad.at(i))
                return false;
        ut = Rad(m_fält.size());
        for (int i : m_nyÄndradeFält) {
            const QVariant& v = m_nyBuffert.at(i);
            if (v.isNull())
                continue;
            switch (m_fält.at(i).typ) {
            case dbText:
            case dbMemo:
            case dbGUID: {
                if (v.typeId() != QMetaType::QString)
                    return false;
                if (!lagrasSomDenÄr(som<QString>(v)))
                    return false;
                ut[i] = v;
                break;
            }
            case dbByte:
            case dbInteger:
            case dbLong:
                if (v.typeId() != QMetaType::Int)
                    return false;
                ut[i] = v;
                break;
            case dbBoolean:
                if (v.typeId() != QMetaType::Bool)
                    return false;
                ut[i] = v;
                break;
            case dbDouble:
            case dbCurrency:
                if (v.typeId() != QMetaType::Double || !läsesTillbakaLika(v.toDouble()))
                    return false;
                ut[i] = v;
                break;
            case dbSingle:
                if (v.typeId() != QMetaType::Float || !läsesTillbakaLika(v.toFloat()))
                    return false;
                ut[i] = v;
                break;
            case dbDate: {
                // Held as the engine's stored text, as a read hands it over
                // (made a date when the field is read).
                if (v.typeId() != QMetaType::QDateTime || !v.toDateTime().isValid())
                    return false;
                QVariant lagrad = m_d->a->tillMotor(v, dbDate);
                if (lagrad.typeId() != QMetaType::QString || lagrad.toString().size() != 19)
                    return false;
                ut[i] = std::move(lagrad);
                break;
            }
            case dbBinary:
            case dbLongBinary:
                if (v.typeId() != QMetaType::QByteArray || v.toByteArray().isEmpty())
                    return false;
                ut[i] = v;
                break;
            default:
                return false;
            }
        }
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            return false;
        ut[m_idKol] = QVariant(int(id));
        return true;
    }

    // The order's and the held fields of a record by its ID, in a record of
    // every field (the others Null).
    bool läsDelvis(const QVariant& id, Rad& ut)
    {
        Anslutning& a = m_d->anslutning();
        if (m_delRadSats == 0) {
            QStringList fält;
            for (int ord : m_seekFält)
                fält << m_info->citeradeFält.at(ord);
            m_delRadSats = 1 + a.förbered(QStringLiteral("SELECT ") + fält.join(QLatin1Char(',')) +
                                          QStringLiteral(" FROM ") + m_info->citerad + QStringLiteral(" WHERE ") +
                                          m_info->citeradeFält.at(m_info->id) + QStringLiteral("=?"));
        }
        m_res.rader.clear();
        a.fråga(m_delRadSats - 1, {id}, m_res, 1, &m_seekTyper);
        if (m_res.rader.empty())
            return false;
        const Rad& läst = m_res.rader.front();
        ut = helRadAv(läst);
        return true;
    }

    // Fetches one whole row by its ID. `ut` is changed only when the row exists. The statement
    // does not depend on the index, so it is kept outside the cache that setIndex empties.
    bool läsRad(const QVariant& id, Rad& ut)
    {
        Anslutning& a = m_d->anslutning();
        if (m_radSats == 0)
            m_radSats = 1 + a.förbered(QStringLiteral("SELECT ") + m_info->kolumner + QStringLiteral(" FROM ") +
                                       m_info->citerad + QStringLiteral(" WHERE ") +
                                       m_info->citeradeFält.at(m_info->id) + QStringLiteral("=?"));
        m_res.rader.clear();
        a.fråga(m_radSats - 1, {id}, m_res, 1, &m_typer);
        if (m_res.rader.empty())
            return false;
        ut = std::move(m_res.rader.front());
        return true;
    }

    // The ordered expression of a field of the table (folded text on the server).
    QString uttryck(int ord) const
    {
        // Taken without the check for a closed database; the methods that lead here have called
        // anslutning() first.
        const Anslutning& a = *m_d->a;
        const QString& c = m_info->citeradeFält.at(ord);
        const int t = m_info->def.fält.at(ord).typ;
        // Conditions and ORDER BY must use the same expression for a column, or rows would be
        // compared in one order and fetched in another.
        return (t == dbText || t == dbMemo) ? a.textUttryck(c) : c;
    }
    QString parameter(int ord) const
    {
        const int t = m_info->def.fält.at(ord).typ;
        return (t == dbText || t == dbMemo) ? m_d->a->textParameter() : QStringLiteral("?");
    }

    QString ordning(bool fallande) const
    {
        // SQLite puts nulls first in rising order by itself, while PostgreSQL puts them last, so
        // the server must be told. The conditions in efter rely on nulls coming first.
        const bool server = m_d->a->ärServer();
        QString ut;
        for (int i = 0; i < m_ordFält.size(); ++i) {
            if (i)
                ut += QLatin1Char(',');
            ut += uttryck(m_ordFält.at(i));
            // Nulls first in the forward order on both engines.
            if (fallande)
                ut += server ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" DESC");
            else if (server)
                ut += QStringLiteral(" NULLS FIRST");
        }
        return ut;
    }

    QString bas() const { return QStringLiteral("SELECT ") + m_info->kolumner + QStringLiteral(" FROM ") + m_info->citerad; }

    // The equality terms of the first k fields of an "=" seek, joined by AND.
    QString likhetsvillkor(int k, const QString& nyckel) const
    {
        QString villkor;
        // Walk the key description written by seek: per key '.', 'n' (null),
        // 'f' (folded by function) or "<count>v" (spellings).
        int pos = 2;
        for (int i = 0; i < k; ++i) {
            const int ord = m_idxFält.at(i);
            const QString& c = m_info->citeradeFält.at(ord);
            if (i)
                villkor += QStringLiteral(" AND ");
            int antalV = 0;
            while (nyckel.at(pos).isDigit())
                antalV = antalV * 10 + nyckel.at(pos++).digitValue();
            const QChar s = nyckel.at(pos++);
            if (s == QLatin1Char('n')) {
                villkor += c + QStringLiteral(" IS NULL");
            } else if (s == QLatin1Char('f')) {
                villkor += QStringLiteral("nv_vik(") + c + QStringLiteral(")=nv_vik(?)");
            } else if (s == QLatin1Char('v')) {
                villkor += c + QStringLiteral(" IN (");
                for (int j = 0; j < antalV; ++j)
                    villkor += j ? QStringLiteral(",?") : QStringLiteral("?");
                villkor += QLatin1Char(')');
            } else {
                villkor += uttryck(ord) + QLatin1Char('=') + parameter(ord);
            }
        }
        return villkor;
    }

    QString seekSql(int slagOp, int k, const QString& nyckel, bool delvis) const
    {
        QString villkor;
        if (slagOp == 0) {
            villkor = likhetsvillkor(k, nyckel);
        } else {
            static const char* ops[] = {"=", ">=", ">", "<=", "<"};
            QString vänster, höger;
            for (int i = 0; i < k; ++i) {
                const int ord = m_idxFält.at(i);
                if (i) {
                    vänster += QLatin1Char(',');
                    höger += QLatin1Char(',');
                }
                vänster += uttryck(ord);
                höger += parameter(ord);
            }
            if (k > 1) {
                vänster = QLatin1Char('(') + vänster + QLatin1Char(')');
                höger = QLatin1Char('(') + höger + QLatin1Char(')');
            }
            villkor = vänster + QLatin1String(ops[slagOp]) + höger;
        }
        QString urval = bas();
        if (delvis) {
            QStringList kol;
            for (int ord : m_seekFält)
                kol << m_info->citeradeFält.at(ord);
            urval = QStringLiteral("SELECT ") + kol.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_info->citerad;
        }
        return urval + QStringLiteral(" WHERE ") + villkor + QStringLiteral(" ORDER BY ") + ordning(slagOp >= 3) +
               QStringLiteral(" LIMIT 1");
    }

    // The condition for the rows after (or before) a row in the current order,
    // written so that nulls (first in the order) are counted right.
    QString efter(const Rad& rad, bool före, QVariantList& p, QString& nyckel) const
    {
        // Besides the condition it fills in the parameters and a mark per field for null or not.
        // The marks belong in the statement's key because nulls change the SQL text. The
        // parameters are needed on each call, also when the statement is already prepared.
        const Anslutning& a = *m_d->a;
        bool nullFinns = false;
        for (int ord : m_ordFält) {
            const bool n = rad.at(ord).isNull();
            nullFinns = nullFinns || n;
            nyckel += n ? QLatin1Char('n') : QLatin1Char('.');
        }
        auto värde = [&](int ord) { return a.tillMotor(rad.at(ord), m_fält.at(ord).typ); };
        // Going forward from a row without nulls, a field that is null lies before it and rightly
        // fails the comparison. Backwards those rows must be included, and a row value would lose
        // them, so that case takes the long form.
        if (!före && !nullFinns) {
            // A row value: one index range.
            QString v, h;
            for (int i = 0; i < m_ordFält.size(); ++i) {
                const int ord = m_ordFält.at(i);
                if (i) {
                    v += QLatin1Char(',');
                    h += QLatin1Char(',');
                }
                v += uttryck(ord);
                h += parameter(ord);
                p << värde(ord);
            }
            if (m_ordFält.size() > 1)
                return QLatin1Char('(') + v + QStringLiteral(")>(") + h + QLatin1Char(')');
            return v + QLatin1Char('>') + h;
        }
        // One alternative per field: equal in the fields before it and beyond in this one. Before
        // (B, 7) in the order Namn, ID it says Namn below B or null, or Namn equal to B and ID
        // below 7 or null, with the parameters B, B, 7.
        QStringList eller;
        for (int i = 0; i < m_ordFält.size(); ++i) {
            QStringList och;
            QVariantList delP;
            for (int j = 0; j < i; ++j) {
                const int ord = m_ordFält.at(j);
                if (rad.at(ord).isNull()) {
                    och << m_info->citeradeFält.at(ord) + QStringLiteral(" IS NULL");
                } else {
                    och << uttryck(ord) + QLatin1Char('=') + parameter(ord);
                    delP << värde(ord);
                }
            }
            const int ord = m_ordFält.at(i);
            const bool n = rad.at(ord).isNull();
            if (!före) {
                if (n) {
                    // Nulls come first, so what follows a null in this field is every value that
                    // is not null.
                    och << m_info->citeradeFält.at(ord) + QStringLiteral(" IS NOT NULL");
                } else {
                    och << uttryck(ord) + QLatin1Char('>') + parameter(ord);
                    delP << värde(ord);
                }
            } else {
                if (n)
                    continue;   // nothing comes before a null here
                och << QLatin1Char('(') + uttryck(ord) + QLatin1Char('<') + parameter(ord) + QStringLiteral(" OR ") +
                           m_info->citeradeFält.at(ord) + QStringLiteral(" IS NULL)");
                delP << värde(ord);
            }
            eller << QLatin1Char('(') + och.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            // Added with its own alternative, so that an alternative skipped above leaves no
            // parameters behind.
            p << delP;
        }
        if (eller.isEmpty())
            return QStringLiteral("1=0");
        return eller.join(QStringLiteral(" OR "));
    }

    // Fills the window with rows in the order (reversed back when descending).
    void hämta(const QString& villkor, const QVariantList& p, bool fallande, int max, const QString& nyckel)
    {
        Anslutning& a = m_d->anslutning();
        // The caller's key must settle the condition and the direction, for on a second call with
        // the same key the condition text is not looked at. The first letters F, L, N and P keep
        // the four kinds of move apart.
        int& sats = m_satser[nyckel];
        if (sats == 0) {
            QString sql = bas();
            if (!villkor.isEmpty())
                sql += QStringLiteral(" WHERE ") + villkor;
            sql += QStringLiteral(" ORDER BY ") + ordning(fallande) + QStringLiteral(" LIMIT ") + QString::number(max);
            sats = 1 + a.förbered(sql);
        }
        m_res.rader.clear();
        a.fråga(sats - 1, p, m_res, -1, &m_typer);
        m_fönster.clear();
        m_delvis = false;
        for (Rad& r : m_res.rader)
            m_fönster.push_back(std::move(r));
        // The window is in forward order whichever way it was read: the rows before 10 arrive as
        // 9, 8, 7 and are kept as 7, 8, 9.
        if (fallande)
            std::reverse(m_fönster.begin(), m_fönster.end());
        m_laddad = true;
    }

    // The position of a record by its ID at or after `från`, -1 when none.
    int positionFör(qint64 id, int från) const
    {
        if (m_slag == Slag::Nyckel) {
            // Halving works because the IDs are sorted. Result rows stand in the query's own
            // order, so below they are gone through one by one.
            auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
            if (it == m_ids.end() || *it != id)
                return -1;
            const int p = int(it - m_ids.begin());
            return p >= från ? p : -1;
        }
        for (int i = std::max(från, 0); i < int(m_rader.size()); ++i)
            if (m_rader.at(size_t(i)).at(m_idKol).toLongLong() == id)
                return i;
        return -1;
    }

    void hitta(const QString& villkor, const QVariantList& parametrar, bool första)
    {
        if (m_slag == Slag::Tabell)
            throw Fel(felOgiltigOperation, QStringLiteral("Find går inte på en tabell; använd Seek."));
        if (!m_info || m_idKol < 0)
            throw Fel(felOgiltigOperation, QStringLiteral("Find går bara på poster ur en tabell."));
        avbrytÄndring();
        Anslutning& a = m_d->anslutning();
        QVariantList p = parametrar;
        const FältTypFör typ = [this](const QString& n) { return m_info->typ(n); };
        // The criterion is translated with the table's field types; `p` is a copy that may be
        // changed along with it.
        const QString vill = översättSql(villkor, a, &typ, &p, false);
        const QString cid = m_info->citeradeFält.at(m_info->id);
        int från = 0;
        if (!första) {
            if (m_pos < 0)
                från = 0;
            else
                från = m_raderad ? m_pos : m_pos + 1;
        }
        if (från >= antal()) {
            // No match leaves the position where it was.
            m_noMatch = true;
            return;
        }
        Resultat r;
        if (m_slag == Slag::Nyckel) {
            // In ID order: the first matching ID at or after the start.
            const QString sql = QStringLiteral("SELECT ") + cid + QStringLiteral(" FROM ") + m_info->citerad +
                                QStringLiteral(" WHERE (") + vill + QStringLiteral(") AND ") + cid +
                                QStringLiteral(">=? ORDER BY ") + cid + QStringLiteral(" LIMIT 1");
            // The search starts from an ID and not a count of rows, so rows added or deleted by
            // others do not shift it.
            qint64 start = m_ids.at(size_t(från));
            for (;;) {
                QVariantList q = p;
                q << QVariant(start);
                // Prepared anew in each round, since a temporary handle must be used at once.
                a.fråga(a.förbered(sql, true), q, r);
                if (r.rader.empty())
                    break;
                const qint64 id = r.rader.front().at(0).toLongLong();
                const int pos = positionFör(id, från);
                if (pos >= 0) {
                    m_pos = pos;
                    m_raderad = false;
                    m_noMatch = false;
                    return;
                }
                // With 3, 5, 9 held and a match on 7 added by someone else, the search goes on
                // from 8 and can find 9. The start rises each time, so the loop ends.
                start = id + 1;   // a row this recordset does not hold
            }
            m_noMatch = true;
            return;
        }
        const QString sql = QStringLiteral("SELECT ") + cid + QStringLiteral(" FROM ") + m_info->citerad +
                            QStringLiteral(" WHERE ") + vill;
        // A result may have any order, so the engine is asked for all matching IDs once and the
        // rows held are then tried in their own order.
        a.fråga(a.förbered(sql, true), p, r);
        QSet<qint64> träff;
        for (const Rad& rad : r.rader)
            träff.insert(rad.at(0).toLongLong());
        for (int i = från; i < int(m_rader.size()); ++i) {
            if (träff.contains(m_rader.at(size_t(i)).at(m_idKol).toLongLong())) {
                m_pos = i;
                m_raderad = false;
                m_noMatch = false;
                return;
            }
        }
        m_noMatch = true;
    }

    std::shared_ptr<Delat> m_d;
    std::shared_ptr<const TabellInfo> m_info;
    Slag m_slag;
    bool m_skrivskyddad;
    QVector<FältDef> m_fält;
    QVector<int> m_typer;   // the table's field types (rows of the table come typed)
    QHash<QString, int> m_ord;        // vikText(name) -> ordinal
    QHash<QString, int> m_ordExakt;   // name as written -> ordinal
    mutable QString m_sistaNamn;      // the name fieldOrdinal found last in m_ordExakt
    mutable int m_sistaOrd = -1;      // its ordinal, -1 none
    int m_idKol = -1;

    // table-type
    QString m_index;
    QVector<int> m_idxFält, m_ordFält;
    std::vector<Rad> m_fönster;
    bool m_laddad = false;
    quint64 m_seddaÅterställningar = 0;   // the rollbacks the rows read for moves came after
    bool m_noMatch = false;
    QHash<QString, int> m_satser;   // statement handles + 1 by shape
    int m_radSats = 0;
    QVariantList m_param;
    QString m_nyckel;
    // The seek statement used last: its key and its handle + 1.
    QString m_sökNyckel;
    int m_sökSats = 0;
    QString m_ändringsNyckel;
    // The change statements used last: their kind, the fields they write
    // (a copy of their own: m_skrivs is never shared), their handle + 1
    // (0 none); the next to be taken over.
    struct FörraSats {
        QChar slag;
        std::vector<char> skrivs;
        int sats = 0;
    };
    std::array<FörraSats, 4> m_förra;
    size_t m_förraNästa = 0;
    Resultat m_res;

    // lists
    int m_pos = 0;
    std::vector<qint64> m_ids;
    std::vector<Rad> m_rader;
    Rad m_cache;
    // The position that the cached row belongs to; -1 when none does.
    int m_cachePos = -1;
    // The current record has been deleted and no move has been made since.
    bool m_raderad = false;

    // changes
    int m_läge = 0;
    Rad m_buffert;                     // the values set, by ordinal
    QVector<bool> m_ändrad;            // which of them are set
    QVector<bool> m_skrivs;            // which of them an update writes
    std::vector<int> m_ändradeFält;    // their ordinals, in the order first set
    std::vector<int> m_skrivnaFält;    // the fields an update writes, in their order
    mutable std::vector<int> m_skrivnaRum;   // room for them while they are found (skrivnaFält)
    QVector<int> m_fältTyper;          // the fields' DAO types (byggNamn)
    QVector<int> m_fältVärdetyp;       // the value type each field holds (värdetypFör)
    std::vector<quintptr> m_fältTypord;   // the word of a value of that type (typordFörVärdetyp)
    mutable std::vector<int> m_oförändradVärdetyp;   // oförändradVärdetyp, made when first asked
    std::vector<int> m_standardFält;   // the fields with a column default (byggNamn)
    std::vector<char> m_harStandard;   // by ordinal: the field has a column default
    std::vector<int> m_hållnaFält;     // the fields a held INSERT writes (hållenInfogning)
    QVector<int> m_hållnaKol;          // the same, as the held INSERT before took them
    QVector<int> m_hållnaUppdKol;      // the columns the held UPDATE before wrote (hållenUppdatering)
    Bokmärke m_senast;
    // The window holds one record read in part (ID and index fields) by a seek.
    bool m_delvis = false;
    QVector<int> m_extraFält;          // the fields a seek holds besides the order's (holdFields)
    QVector<int> m_seekFält;           // what a partial seek reads: m_ordFält, then m_extraFält
    QVector<int> m_seekTyper;          // their types, for that read (set with the index)
    QVector<bool> m_hålls;             // by ordinal: a partial seek reads the field
    QVector<int> m_seekPlats;          // by ordinal: its place in m_seekFält, or -1
    Rad m_delRad;                      // a record once held in part, for the next partial seek to fill
    // Rows read ahead by their key's text (no row: the key has none), the
    // number of key fields, and the change counts they hold under.
    QHash<QString, std::optional<Rad>> m_förhand;
    // Indexes of them: the keys of each record's ID (a record found by keys
    // that differ in case only is read ahead under each), the keys by the
    // number of their lower case (gemenNummer), the keys of no row that hold
    // other letters (may hold keys since dropped).
    QMultiHash<qint64, QString> m_förhandId;
    std::vector<std::pair<size_t, QString>> m_förhandLåg;   // sorted by the number
    QStringList m_förhandIckeAscii;
    std::vector<QString> m_berörda;    // the keys read ahead a write may concern (efterSkrivning)
    mutable quint64* m_tabellensSkrivningar = nullptr;   // in m_d->skrivningarPerTabell
    int m_förhandK = 0;
    quint64 m_förhandOkända = 0, m_förhandTabell = 0;
    // The record just added: the values written and which fields they are.
    Rad m_nyBuffert;
    QVector<bool> m_nyÄndrad;
    std::vector<int> m_nyÄndradeFält;
    qint64 m_nyId = 0;
    bool m_nyRadGiltig = false;
    bool m_nyRadHämtas = false;        // the caller went to a record it added: INSERTs return the record
    bool m_förhandDelvis = false;      // the rows read ahead hold only what a seek holds
    bool m_förhandKolumnvis = false;   // rows read ahead come column by column (a row's text did not split)
    int m_delRadSats = 0;              // läsDelvis's statement + 1
    Rad m_nyRadInsatt;            // the record added last as its INSERT returned it
    std::optional<Rad> m_nyRadBild;   // the record added last by a held INSERT, as it will be stored
    bool m_nyRadBildSenare = false;    // that picture is made when asked for, from the values kept aside
    quint64 m_nyRadÄndringar = 0;      // the connection's change count then
    int m_behållerInsatt = -1;         // tabellBehållerInsatt, -1 not yet asked
    QVector<int> m_standardKol;        // the table's columns with a default (tabellBehållerInsatt)

    friend class GenDatabas;
};

// ---- the database ---------------------------------------------------------------

class GenDatabas final : public Databas {
public:
    explicit GenDatabas(std::unique_ptr<Anslutning> a) : m_d(std::make_shared<Delat>())
    {
        if (a->samlarÄndringar()) {
            auto s = std::make_unique<Samling>(std::move(a));
            m_d->samling = s.get();
            s->sättÄndringsräknare(&m_d->ändringar);
            s->sättÅngringsräknare(&m_d->återställningar);
            a = std::move(s);
        }
        m_d->a = std::move(a);
    }
    // The recordsets opened from this database share its connection: letting
    // go of the database object (another company opened in its place) leaves
    // them working, and the connection closes with the last of them. An open
    // transaction is rolled back either way. close() ends it for all at once.
    ~GenDatabas() override
    {
        try {
            if (m_d.use_count() == 1)
                close();
            else
                ångraÖppenTransaktion();
        } catch (...) {
        }
    }

    bool ärServer() const override { return m_d->anslutning().ärServer(); }

    std::unique_ptr<Recordset> openRecordset(const QString& källa, int typ, int alternativ,
                                             const QVariantList& parametrar) override
    {
        Anslutning& a = m_d->anslutning();
        const bool passThrough = (alternativ & dbSQLPassThrough) != 0;
        // Snapshots, forward-only sets and pass-through queries are read-only by their kind,
        // whatever the options say.
        const bool läsOnly = (alternativ & dbReadOnly) != 0 || typ == dbOpenSnapshot || typ == dbOpenForwardOnly ||
                             passThrough || a.skrivskyddad();
        const QString k = källa.trimmed();
        // A source that does not begin as a query is taken as a table name. With pass-through the
        // text counts as a statement however it begins.
        const bool ärSelect = k.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                              k.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) || passThrough;
        std::unique_ptr<Postmängd> rs;
        if (!ärSelect) {
            QString namn = k;
            // "[Order Rows]" becomes "Order Rows"; brackets are SQL's quoting and not part of the
            // name.
            if (namn.startsWith(QLatin1Char('[')) && namn.endsWith(QLatin1Char(']')))
                namn = namn.mid(1, namn.size() - 2);
            auto info = tabellInfo(namn);
            if (!info)
                throw Fel(felTabellSaknas, QStringLiteral("Tabellen '%1' finns inte.").arg(namn));
            // Without an ID there is no key to walk or write by, so the whole table is read into
            // memory and kept read-only, whichever kind was asked for.
            if (info->id < 0) {
                rs = std::make_unique<Postmängd>(m_d, info, Slag::Material, true);
                rs->öppnaMaterial(QStringLiteral("SELECT ") + info->kolumner + QStringLiteral(" FROM ") + info->citerad,
                                  {});
            } else if (typ == dbOpenTable) {
                rs = std::make_unique<Postmängd>(m_d, info, Slag::Tabell, läsOnly);
                rs->öppnaTabell();
            } else if (typ == dbOpenDynaset) {
                rs = std::make_unique<Postmängd>(m_d, info, Slag::Nyckel, läsOnly);
                rs->öppnaNyckel();
            } else {
                rs = std::make_unique<Postmängd>(m_d, info, Slag::Material, true);
                rs->öppnaMaterial(QStringLiteral("SELECT ") + info->kolumner + QStringLiteral(" FROM ") + info->citerad +
                                      QStringLiteral(" ORDER BY ") + info->citeradeFält.at(info->id),
                                  {});
            }
        } else {
            if (typ == dbOpenTable)
                throw Fel(felOgiltigOperation, QStringLiteral("En fråga kan inte öppnas som tabell."));
            std::shared_ptr<const TabellInfo> info;
            const QString t = enkelTabell(k);
            // When enkelTabell gives a name, the result is tied to that table, which gives its
            // fields their declared types and makes it open to changes and finds.
            if (!t.isEmpty())
                info = tabellInfo(t);
            rs = std::make_unique<Postmängd>(m_d, info, Slag::Material, läsOnly);
            rs->öppnaMaterial(k, parametrar);
        }
        rs->byggNamn();
        return rs;
    }

    int execute(const QString& sql, const QVariantList& parametrar) override
    {
        Anslutning& a = m_d->anslutning();
        // Counted here and once more in skriv. That does no harm, because the count is compared
        // for equality and never used as a number of statements.
        ++m_d->ändringar;
        const QString s = sql.trimmed();
        static const QRegularExpression blanka(QStringLiteral("\\s+"));
        const QString första = s.section(blanka, 0, 0).toUpper();
        if (första == QLatin1String("CREATE") || första == QLatin1String("DROP") || första == QLatin1String("ALTER")) {
            if (!parametrar.isEmpty())
                throw Fel(felSyntax, QStringLiteral("Parametrar i en schemasats."));
            a.direkt(översättSql(s, a, nullptr, nullptr, false));
            // The descriptions may no longer be true after a schema change and are read again at
            // next use. Recordsets already open keep the description they were opened with.
            m_katalog.reset();
            return 0;
        }
        // The table of an UPDATE / DELETE / INSERT, for folding its WHERE.
        static const QRegularExpression tabellRe(
            QStringLiteral("^\\s*(?:UPDATE|DELETE\\s+FROM|INSERT\\s+INTO)\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[\\w.]+)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        std::shared_ptr<const TabellInfo> info;
        // "delete from [Order Rows] where ..." captures "[Order Rows]" with its brackets, which
        // are taken off below. A statement of another form is translated without field types.
        const auto m = tabellRe.match(s);
        if (m.hasMatch()) {
            QString t = m.captured(1);
            if (t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char('"')))
                t = t.mid(1, t.size() - 2);
            info = tabellInfo(t);
        }
        QVariantList p = parametrar;
        const FältTypFör typ = [&info](const QString& n) { return info ? info->typ(n) : 0; };
        const QString text = översättSql(s, a, info ? &typ : nullptr, &p, true);
        return m_d->skriv(a.förbered(text, true), p);
    }

    QStringList tabeller() const override
    {
        läsKatalog();
        QStringList ut;
        QSet<QString> sedda;
        for (const QString& t : m_d->anslutning().fysiskaTabeller()) {
            const QString v = vikText(t);
            // The catalogue's own two tables are not shown as tables of the business system.
            if (v == vikText(katalogFält) || v == vikText(katalogIndex))
                continue;
            auto it = m_katalog->constFind(v);
            // The catalogue's spelling goes before the engine's, which may have changed the letter
            // case.
            ut << (it != m_katalog->constEnd() ? (*it)->def.namn : t);
        }
        return ut;
    }

    TabellDef tabellDef(const QString& tabell) const override
    {
        auto info = tabellInfo(tabell);
        if (!info)
            throw Fel(felTabellSaknas, QStringLiteral("Tabellen '%1' finns inte.").arg(tabell));
        return info->def;
    }

    // Transactions nest as in DAO: the outermost is the engine's own, each
    // inner level a savepoint, so that an inner rollback undoes only its own
    // level. commitTrans/rollback without a transaction throw error 3034.
    void beginTrans() override
    {
        Anslutning& a = m_d->anslutning();
        // The first level is the engine's transaction, the second the savepoint nv_nivå1, the
        // third nv_nivå2. The names come from the depth before it is raised.
        if (m_d->djup == 0)
            a.börja();
        else
            a.direkt(QStringLiteral("SAVEPOINT nv_nivå%1").arg(m_d->djup));
        // Raised after the engine has accepted, so a failed start leaves the depth right.
        ++m_d->djup;
    }

    void commitTrans() override
    {
        Anslutning& a = m_d->anslutning();
        if (m_d->djup == 0)
            throw Fel(3034, QStringLiteral("Ingen transaktion är påbörjad."));
        if (m_d->djup == 1) {
            // A commit that fails (a full disk) is undone whole: the engine
            // may have rolled it back or left it open, and the layer goes on
            // as outside any transaction, with nothing of it kept.
            try {
                if (seam::felVid(QStringLiteral("commit")))
                    throw Fel(felDiskenFull, QStringLiteral("Det finns inte tillräckligt med utrymme på disken."));
                a.bekräfta();
            } catch (const Fel&) {
                ++m_d->ändringar;
                try {
                    a.ångra();
                } catch (const std::exception&) {
                }
                m_d->djup = 0;
                throw;
            }
        } else {
            a.direkt(QStringLiteral("RELEASE SAVEPOINT nv_nivå%1").arg(m_d->djup - 1));
        }
        --m_d->djup;
    }

    void rollback() override
    {
        Anslutning& a = m_d->anslutning();
        ++m_d->ändringar;
        ++m_d->återställningar;
        if (m_d->djup == 0)
            throw Fel(3034, QStringLiteral("Ingen transaktion är påbörjad."));
        if (m_d->djup == 1) {
            a.ångra();
        } else {
            a.direkt(QStringLiteral("ROLLBACK TO SAVEPOINT nv_nivå%1").arg(m_d->djup - 1));
            a.direkt(QStringLiteral("RELEASE SAVEPOINT nv_nivå%1").arg(m_d->djup - 1));
        }
        --m_d->djup;
    }

    bool iTransaktion() const override { return m_d->djup > 0; }

    void samlaÄndringar(bool på) override
    {
        if (m_d->samling && m_d->a) m_d->samling->sättPå(på);
    }
    void nyEnhet(qint64 enhet) override
    {
        if (m_d->samling) m_d->samling->nyEnhet(enhet);
    }
    void ändringRäknas() override
    {
        if (m_d->samling) m_d->samling->räknas();
    }
    QVector<std::pair<qint64, int>> ångradeEnheter() override
    {
        return m_d->samling ? m_d->samling->taÅngrade() : QVector<std::pair<qint64, int>>();
    }

    void close() override
    {
        if (!m_d->a)
            return;
        ångraÖppenTransaktion();
        m_d->a->stäng();
        m_d->a.reset();
        m_d->samling = nullptr;
    }

    // An open transaction is rolled back, as DAO does on close.
    void ångraÖppenTransaktion()
    {
        if (!m_d->a || m_d->djup == 0)
            return;
        try {
            m_d->a->ångra();
        } catch (...) {
        }
        m_d->djup = 0;
        ++m_d->ändringar;
    }

    std::shared_ptr<const TabellInfo> tabellInfo(const QString& tabell) const
    {
        läsKatalog();
        const QString v = vikText(tabell);
        auto it = m_katalog->constFind(v);
        if (it != m_katalog->constEnd())
            return *it;
        auto f = m_fysiska.constFind(v);
        if (f != m_fysiska.constEnd())
            return *f;
        // A table outside the catalogue: the engine's own description.
        Anslutning& a = m_d->anslutning();
        for (const QString& t : a.fysiskaTabeller()) {
            if (vikText(t) != v)
                continue;
            TabellDef def;
            def.namn = t;
            def.fält = a.fysiskaFält(t);
            auto info = infoMedStandarder(a, def);
            m_fysiska.insert(v, info);
            return info;
        }
        return nullptr;
    }

    void glömKatalog()
    {
        m_katalog.reset();
        m_fysiska.clear();
        m_standarder.reset();
    }
    // Raw access (the schema tool) may change anything.
    Anslutning& anslutning()
    {
        ++m_d->ändringar;
        return m_d->anslutning();
    }

private:
    void läsKatalog() const
    {
        if (m_katalog)
            return;
        m_katalog = std::make_unique<QHash<QString, std::shared_ptr<const TabellInfo>>>();
        m_fysiska.clear();
        Anslutning& a = m_d->anslutning();
        bool harKatalog = false;
        for (const QString& t : a.fysiskaTabeller())
            harKatalog = harKatalog || vikText(t) == vikText(katalogFält);
        if (!harKatalog)
            return;
        QHash<QString, TabellDef> defs;
        QStringList ordning;
        Resultat r;
        // The columns' types given: the rows come a block at a time where the
        // engine can.
        const QVector<int> fältTyper{dbText, dbText, dbLong, dbLong, dbLong};
        const QVector<int> indexTyper{dbText, dbText, dbMemo, dbLong, dbLong};
        a.fråga(a.förbered(QStringLiteral("SELECT %1,%2,%3,%4,%5 FROM %6 ORDER BY %1,%7")
                               .arg(a.citera(QStringLiteral("Tabell")), a.citera(QStringLiteral("Namn")),
                                    a.citera(QStringLiteral("Typ")), a.citera(QStringLiteral("Storlek")),
                                    a.citera(QStringLiteral("Auto")), a.citera(katalogFält),
                                    a.citera(QStringLiteral("Ordning")))),
                {}, r, -1, &fältTyper);
        for (const Rad& rad : r.rader) {
            const QString t = rad.at(0).toString();
            const QString v = vikText(t);
            if (!defs.contains(v)) {
                defs[v].namn = t;
                ordning << v;
            }
            defs[v].fält << FältDef{rad.at(1).toString(), rad.at(2).toInt(), rad.at(3).toInt(), rad.at(4).toInt() != 0};
        }
        a.fråga(a.förbered(QStringLiteral("SELECT %1,%2,%3,%4,%5 FROM %6 ORDER BY %1,%7")
                               .arg(a.citera(QStringLiteral("Tabell")), a.citera(QStringLiteral("IndexNamn")),
                                    a.citera(QStringLiteral("Falt")), a.citera(QStringLiteral("Unik")),
                                    a.citera(QStringLiteral("Primar")), a.citera(katalogIndex),
                                    a.citera(QStringLiteral("Ordning")))),
                {}, r, -1, &indexTyper);
        for (const Rad& rad : r.rader) {
            const QString v = vikText(rad.at(0).toString());
            if (!defs.contains(v))
                continue;
            defs[v].index << IndexDef{rad.at(1).toString(), rad.at(2).toString().split(QLatin1Char(';')),
                                      rad.at(3).toInt() != 0, rad.at(4).toInt() != 0};
        }
        for (const QString& v : ordning) {
            TabellDef& def = defs[v];
            m_katalog->insert(v, infoMedStandarder(a, def));
        }
    }

    // The table's information with its columns' defaults as the engine
    // states them (written into def).
    std::shared_ptr<TabellInfo> infoMedStandarder(Anslutning& a, TabellDef& def) const
    {
        QVector<bool> lämnas;
        const bool okända = sättStandarder(a, def, lämnas);
        auto info = byggTabellInfo(a, def);
        info->okändaStandarder = okända;
        info->standardLämnas = std::move(lämnas);
        return info;
    }

    // The column defaults the table was made with, read from the engine once
    // per reading of the catalogue.
    // `lämnas`: per field, whether a new row that leaves the column out
    // stores the same as one that writes the field's default value (on
    // SQLite, where the default is written as that value would be: a date's
    // literal may be written otherwise, and a default the field's type
    // cannot hold exactly, 1.5 in an integer field, is not it).
    bool sättStandarder(Anslutning& a, TabellDef& def, QVector<bool>& lämnas) const
    {
        lämnas = QVector<bool>(def.fält.size(), false);
        if (!m_standarder) {
            m_standarder.emplace();
            for (const QStringList& s : a.kolumnstandarder())
                m_standarder->insert(vikText(s.at(0)) + QChar(0x1f) + vikText(s.at(1)), s.at(2));
        }
        const QString tabell = vikText(a.fysisktNamn(def.namn)) + QChar(0x1f);
        bool okända = false;
        for (FältDef& f : def.fält) {
            auto it = m_standarder->constFind(tabell + vikText(a.fysisktNamn(f.namn)));
            if (it == m_standarder->constEnd())
                continue;
            f.standard = standardFrånUttryck(*it, f.typ);
            lämnas[&f - def.fält.data()] = !a.ärServer() && !f.standard.isNull() && f.typ != dbDate &&
                                           standardSomUttryck(f.standard, f.typ) == it->trimmed();
            if (f.standard.isNull() && vikText(f.namn) != QLatin1String("id") &&
                vikText(it->trimmed()) != QLatin1String("null"))
                okända = true;
        }
        return okända;
    }

    std::shared_ptr<Delat> m_d;
    mutable std::unique_ptr<QHash<QString, std::shared_ptr<const TabellInfo>>> m_katalog;
    mutable QHash<QString, std::shared_ptr<const TabellInfo>> m_fysiska;
    mutable std::optional<QHash<QString, QString>> m_standarder;
};

}  // namespace

std::unique_ptr<Databas> skapaDatabas(std::unique_ptr<Anslutning> a) { return std::make_unique<GenDatabas>(std::move(a)); }

Anslutning& anslutningFör(Databas& d)
{
    // The interface can have other implementations, so the cast is tested and a foreign object
    // refused.
    auto* g = dynamic_cast<GenDatabas*>(&d);
    if (!g)
        throw Fel(felOgiltigOperation, QStringLiteral("Databasen hör inte till databaslagret."));
    return g->anslutning();
}

void glömKatalog(Databas& d)
{
    // Unlike anslutningFör, a foreign object is passed over in silence, as it has no catalogue
    // here to forget.
    if (auto* g = dynamic_cast<GenDatabas*>(&d))
        g->glömKatalog();
}

}  // namespace db
