/*
 * Turns database values into text and numbers, and makes small edits to texts and paths. Numbers
 * are read by two routes that can differ: VärdeTillDouble and VärdeTillSingle go through somTal,
 * which reads text by the user's locale and takes it whole or not at all, while VärdeTillLong
 * makes a text with VärdeTillStr and lets TalFrånText read as far as it can, with "." as the
 * decimal point. No state is kept between calls, but BytTecken, VänsterfyllTal and
 * LäggTillSnedstreck change the text that the caller passes in.
 */
#include "foundation/Varden.h"

#include "platform/Systemsprak.h"
#include "platform/Testsom.h"
#include "platform/db/Databas.h"
#include "platform/db/Platsvarde.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

QString TrimBlanka(const QString& s)
{
    // The range from a up to b is half open. In a text of blanks only, a reaches b, the second
    // loop stops at once and the result is empty.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}

bool JaNej(const QVariant& v)
{
    if (v.isNull())
        throw std::invalid_argument("Invalid use of Null");
    if (v.typeId() == QMetaType::Bool)
        return *static_cast<const bool*>(v.constData());
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // An empty text is no number either, and ends in the throw below.
        bool ok = false;
        const double d = QLocale().toDouble(t, &ok);
        if (!ok)
            throw std::invalid_argument("Type mismatch");
        return d != 0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("Type mismatch");
    return d != 0;
}

namespace {

// A number in the runtime's general form: up to 15 significant digits for a
// double (7 for a single), no grouping, an ASCII minus and an "E" exponent
// ("1E+15"), and only the decimal separator taken from the user's locale.
// (A locale's own minus sign or exponent, such as Swedish U+2212 and "×10^",
// would not read back as a number from text.)
QString talText(double x, int siffror)
{
    // Fifteen digits hide the binary remainder of a double: 0.1 + 0.2 comes out as "0.3".
    QString s = QLocale::c().toString(x, 'g', siffror);
    s.replace(u'e', u'E');
    const QString decimal = QLocale().decimalPoint();
    if (decimal != QLatin1String(".")) s.replace(u'.', decimal);
    return s;
}

QString datumText(const QDateTime& t)
{
    QString s = Datumlokal().toString(t.date(), QLocale::ShortFormat);
    // Midnight counts as no time of day, so a plain date and the same date at 00:00:00 give the
    // same text.
    if (t.time() != QTime(0, 0)) s += u' ' + t.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

bool ärTaltyp(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float:
        // A Boolean passes as a number, so somTal gives 1 or 0 for it.
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// The value as a number when it is one under the user's locale.
std::optional<double> somTal(const QVariant& värde)
{
    if (db::ärNull(värde)) return std::nullopt;
    // The database layer's own number types read in place.
    switch (db::typAv(värde)) {
        case QMetaType::Double: return *static_cast<const double*>(värde.constData());
        case QMetaType::Float: return double(*static_cast<const float*>(värde.constData()));
        case QMetaType::Int: return double(*static_cast<const int*>(värde.constData()));
        default: break;
    }
    if (ärTaltyp(värde)) return värde.toDouble();
    if (värde.typeId() == QMetaType::QString || värde.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double x = QLocale().toDouble(värde.toString().trimmed(), &ok);
        // The locale can read texts such as "inf" and "nan" as numbers; only finite values may
        // come out of a text.
        if (ok && std::isfinite(x)) return x;
    }
    return std::nullopt;
}

}  // namespace

QString VärdeTillStr(const QVariant& värde)
{
    if (db::ärNull(värde)) return {};
    switch (db::typAv(värde)) {
        case QMetaType::Double:
            return talText(värde.toDouble(), 15);
        case QMetaType::Float:
            // With 15 digits the widened single 0.1 would show as 0.100000001490116; 7 digits give
            // "0.1".
            return talText(värde.toFloat(), 7);
        case QMetaType::Bool:
            return värde.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDate:
            return datumText(QDateTime(värde.toDate(), QTime(0, 0)));
        case QMetaType::QDateTime:
            return datumText(värde.toDateTime());
        case QMetaType::QTime:
            return värde.toTime().toString(QStringLiteral("HH:mm:ss"));
        default:
            break;
    }
    if (ärTaltyp(värde) || värde.canConvert<QString>()) return värde.toString();
    return {};
}

int32_t VärdeTillLong(const QVariant& värde)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4 where "." is the decimal separator.
    // Where it is ",", the text "2,7" is read only up to the comma and gives 2.
    const double x = std::nearbyint(TalFrånText(VärdeTillStr(värde)));
    // The range is tested on the double because casting a value outside int32_t is undefined. An
    // infinity from a huge exponent fails the test too.
    if (!(x >= double(std::numeric_limits<int32_t>::min()) && x <= double(std::numeric_limits<int32_t>::max())))
        return 0;
    return int32_t(x);
}

double VärdeTillDouble(const QVariant& värde)
{
    return somTal(värde).value_or(0.0);
}

float VärdeTillSingle(const QVariant& värde)
{
    const double x = somTal(värde).value_or(0.0);
    if (std::fabs(x) > double(std::numeric_limits<float>::max())) return 0.0f;  // overflow
    return float(x);
}

// Collects a cleaned copy of the number and leaves the arithmetic to strtod: " -1 2.5D3x" becomes
// "-12.5E3", stops at the x and gives -12500.
double TalFrånText(const QString& text)
{
    // The characters that make the number, with the blanks left out.
    std::string tal;
    bool siffra = false, punkt = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto hoppa = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n')) ++i;
    };
    auto ärSiffra = [&] { return i < n && text[i] >= u'0' && text[i] <= u'9'; };

    hoppa();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        tal += char(text[i].unicode());
        ++i;
    }
    // Blanks are skipped before each character, so digits may stand apart. A second point ends the
    // number: "1.2.3" gives 1.2.
    for (;; ++i) {
        hoppa();
        if (ärSiffra()) {
            tal += char(text[i].unicode());
            siffra = true;
        } else if (i < n && text[i] == u'.' && !punkt) {
            tal += '.';
            punkt = true;
        } else {
            break;
        }
    }
    // A lone sign or point has put characters into tal but no digit, and counts as no number.
    if (!siffra) return 0.0;
    if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        // The exponent is gathered apart and joined only if it has a digit, so "12E+" is still 12.
        // A "D" is written as "E", the form strtod reads.
        std::string exponent = "E";
        ++i;
        hoppa();
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            exponent += char(text[i].unicode());
            ++i;
        }
        bool expSiffra = false;
        for (;; ++i) {
            hoppa();
            if (!ärSiffra()) break;
            exponent += char(text[i].unicode());
            expSiffra = true;
        }
        if (expSiffra) tal += exponent;
    }
    // The C library reads the decimal point by the C locale, which the
    // program never changes.
    return std::strtod(tal.c_str(), nullptr);
}

QString BytTecken(QString& text, QChar sök, QChar ersätt)
{
    // The search resumes after the replaced character, so it ends even when ersätt equals sök.
    // With a blank as ersätt, the trim below also removes what was replaced at the ends: ",12,"
    // becomes "12".
    for (qsizetype p = text.indexOf(sök); p >= 0; p = text.indexOf(sök, p + 1)) text[p] = ersätt;
    text = TrimBlanka(text);
    return text;
}

QString VänsterfyllTal(QString& text, int16_t bredd)
{
    // The sign must be looked at before the padding hides it. "-5" with bredd 4 gets four blanks
    // in the caller's text and five in the result; a text longer than bredd is not cut.
    const bool minus = text.startsWith(u'-');
    if (text.size() < bredd) text = QString((bredd - text.size()) * 2, u' ') + text;
    return minus ? u' ' + text : text;
}

bool ÄrBranschFormat(const QString& namn)
{
    return namn == QLatin1String("(EIO)") || namn == QLatin1String("(RSK)") || namn == QLatin1String("(FINFO)");
}

QString KatalogDel(const QString& sökväg)
{
    // A missing separator gives -1, so the later of the two kinds wins in a mixed path:
    // "C:\data/x.mdb" gives "C:\data/", and "C:x.mdb" gives "C:".
    qsizetype p = std::max(sökväg.lastIndexOf(u'\\'), sökväg.lastIndexOf(u'/'));
    if (p < 0) p = sökväg.lastIndexOf(u':');
    // p is 0-based here: a separator in the first position leaves the whole path.
    if (p < 1) return sökväg;
    return sökväg.left(p + 1);
}

void LäggTillSnedstreck(QString& sökväg)
{
    // The trimmed copy serves the test only: a path that already ends in a separator keeps its
    // outer blanks. An empty path becomes "\".
    const QString trimmad = TrimBlanka(sökväg);
    if (trimmad.endsWith(u'\\') || trimmad.endsWith(u'/')) return;
    qsizetype slut = sökväg.size();
    while (slut > 0 && sökväg[slut - 1] == u' ') --slut;
    sökväg.truncate(slut);
    const bool posix = sökväg.startsWith(u'/') && !sökväg.contains(u'\\');
    sökväg += posix ? u'/' : u'\\';
}

void SättFörändringsdatum(db::Recordset& rs)
{
    rs.setValue(QStringLiteral("Förändringsdatum"), seam::nu());
}

QString OrdStorBokstav(const QString& text)
{
    // Only a blank starts a new word, so "ANNA-KARIN" gives "Anna-karin" and "3M AB" gives "3m
    // Ab".
    QString r = text.toLower();
    bool början = true;
    for (QChar& c : r) {
        if (början && c.isLetter()) c = c.toUpper();
        början = c == u' ';
    }
    return r;
}
