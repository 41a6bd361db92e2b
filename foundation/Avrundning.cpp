#include "foundation/Avrundning.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// A finite nonzero double read as a decimal: sign, significant digits (no
// leading zero) and the power of ten of the first digit.
struct Decimaltal {
    bool negativ = false;
    std::string siffror;
    int exponent = 0;   // the first digit's weight is 10^exponent
};

// The digits of x by std::to_chars: with `precision` significant digits, or the
// shortest text that reads back as x when precision is 0. Trailing zeros are
// dropped (they carry nothing for rounding).
Decimaltal LäsDecimalt(double x, int precision) {
    char buf[64];
    auto res = precision > 0
                   ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision - 1)
                   : std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string text(buf, res.ptr);
    Decimaltal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negativ = true;
        ++i;
    }
    const size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.')
            d.siffror.push_back(text[i]);
    d.exponent = std::stoi(text.substr(e + 1));
    while (d.siffror.size() > 1 && d.siffror.back() == '0')
        d.siffror.pop_back();
    return d;
}

enum class Halva { TillJämn, BortFrånNoll };

// The decimal cut at `d` decimals: keeps the digits down to weight 10^-d and
// rounds by the rest. The result's digits are those kept (possibly one more
// after a carry, or "0"), with `exponent` the weight of the first of them.
Decimaltal Avrundat(Decimaltal tal, int d, Halva halva) {
    const int behåll = tal.exponent + d + 1;   // digits at weight >= 10^-d
    if (behåll >= static_cast<int>(tal.siffror.size()))
        return tal;
    if (behåll < 0) {   // below a tenth of 10^-d: less than half
        tal.siffror = "0";
        tal.exponent = -d;
        return tal;
    }
    std::string kvar = tal.siffror.substr(0, behåll);
    const std::string rest = tal.siffror.substr(behåll);
    // rest is trimmed of trailing zeros, so it is exactly a half when it is "5".
    bool upp;
    if (rest[0] > '5' || (rest[0] == '5' && rest.size() > 1))
        upp = true;
    else if (rest[0] < '5')
        upp = false;
    else if (halva == Halva::BortFrånNoll)
        upp = true;
    else
        upp = !kvar.empty() && ((kvar.back() - '0') % 2 == 1);

    if (kvar.empty()) {   // the first digit was the first one dropped
        kvar = upp ? "1" : "0";
        tal.exponent = -d;
        tal.siffror = kvar;
        return tal;
    }
    if (upp) {
        int i = static_cast<int>(kvar.size()) - 1;
        while (i >= 0 && kvar[i] == '9')
            kvar[i--] = '0';
        if (i >= 0) {
            ++kvar[i];
        } else {
            kvar.insert(kvar.begin(), '1');
            ++tal.exponent;
        }
    }
    tal.siffror = kvar;
    return tal;
}

bool ärNoll(const Decimaltal& t) {
    return t.siffror.find_first_not_of('0') == std::string::npos;
}

// The decimal as the nearest double (std::from_chars reads correctly rounded);
// one beyond every double's range as an infinity of its sign.
double TillDouble(const Decimaltal& t) {
    if (ärNoll(t))
        return 0.0;
    std::string text = (t.negativ ? "-" : "") + t.siffror + "e" +
                       std::to_string(t.exponent - static_cast<int>(t.siffror.size()) + 1);
    double v = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc::result_out_of_range &&
        t.exponent > 0)
        v = t.negativ ? -HUGE_VAL : HUGE_VAL;
    return v;
}

// The decimal reading of x rounded at d decimals (see the header): the
// 15-digit reading when the cut lies within its digits, otherwise the
// shortest round-trip reading.
Decimaltal RundaDecimalt(double x, int d, Halva halva, bool& oförändrad) {
    oförändrad = false;
    Decimaltal femton = LäsDecimalt(x, 15);
    if (femton.exponent + d + 1 < 15)
        return Avrundat(femton, d, halva);
    Decimaltal kortast = LäsDecimalt(x, 0);
    if (kortast.exponent + d + 1 >= static_cast<int>(kortast.siffror.size())) {
        oförändrad = true;
        return kortast;
    }
    return Avrundat(kortast, d, halva);
}

}  // namespace

namespace {

constexpr double tiopotens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// Round for the common case, without the decimal text: x scaled by 10^d well
// inside the 15 digits and clearly away from a half. The 15-digit reading of x
// then rounds to the same whole number k as x·10^d does (both lie within
// |x·10^d|·1e-14 of each other), and k / 10^d, one correctly rounded division
// of two exact doubles, is the double nearest to the decimal k·10^-d, which is
// what reading the rounded digits gives. d is at least 0; nullopt when the
// case is not clear.
std::optional<double> RundaDirekt(double x, int d) {
    if (d > 10)
        return std::nullopt;
    const double y = x * tiopotens[d];
    const double a = std::fabs(y);
    if (!(a < 1e12))
        return std::nullopt;
    const double bråk = a - std::floor(a);
    if (std::fabs(bråk - 0.5) <= a * 1e-13 + 1e-300)
        return std::nullopt;
    const double k = std::nearbyint(y);
    return k == 0.0 ? 0.0 : k / tiopotens[d];
}

// x is the double nearest to a decimal of at most 15 significant digits and
// at most 10 decimals (a price as typed: 101.5, 0.25): its 15-digit reading
// is that decimal, which reads back as x. Such a decimal K·10^-d is found by
// a guess for K that is then checked by one correctly rounded division.
bool ärKortDecimal(double x) {
    for (int d = 0; d <= 10; ++d) {
        const double k = std::nearbyint(x * tiopotens[d]);
        if (!(std::fabs(k) < 1e15))
            return false;
        if (k / tiopotens[d] == x)
            return true;
    }
    return false;
}

}  // namespace

double Round(double x, int d) {
    if (!std::isfinite(x) || x == 0.0)
        return x == 0.0 ? 0.0 : x;
    // Beyond 400 decimals no double has digits left to round.
    d = std::clamp(d, 0, 400);
    if (const std::optional<double> r = RundaDirekt(x, d))
        return *r;
    bool oförändrad = false;
    const Decimaltal r = RundaDecimalt(x, d, Halva::TillJämn, oförändrad);
    return oförändrad ? x : TillDouble(r);
}

double Decimalvärde(double x) {
    if (!std::isfinite(x) || x == 0.0 || ärKortDecimal(x))
        return x;
    // The largest doubles' 15 digits lie beyond them: such a number is its
    // own decimal.
    const double v = TillDouble(LäsDecimalt(x, 15));
    return std::isfinite(v) ? v : x;
}

int32_t CLng(double x) {
    const double r = Round(x, 0);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw Överflödsfel();
    return static_cast<int32_t>(r);
}

int16_t CInt(double x) {
    const double r = Round(x, 0);
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        throw Överflödsfel();
    return static_cast<int16_t>(r);
}

namespace {

// Literal text of a pattern's prefix or suffix: "\" takes the next character
// as it stands, double quotes enclose literal text.
QString Bokstavligt(const QString& s) {
    QString ut;
    bool citat = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            citat = !citat;
        } else if (c == u'\\' && !citat && i + 1 < s.size()) {
            ut += s[++i];
        } else {
            ut += c;
        }
    }
    return ut;
}

// The digits of a rounded decimal as integer and fraction digit strings.
void Delar(const Decimaltal& t, int decimaler, std::string& heltal, std::string& bråk) {
    heltal.clear();
    bråk.clear();
    if (ärNoll(t)) {
        heltal = "0";
        bråk.assign(decimaler, '0');
        return;
    }
    const int n = static_cast<int>(t.siffror.size());
    // digit i has weight 10^(exponent - i)
    for (int w = std::max(t.exponent, 0); w >= 0; --w) {
        const int i = t.exponent - w;
        heltal.push_back(i >= 0 && i < n ? t.siffror[i] : '0');
    }
    for (int w = -1; w >= -decimaler; --w) {
        const int i = t.exponent - w;
        bråk.push_back(i >= 0 && i < n ? t.siffror[i] : '0');
    }
    const size_t första = heltal.find_first_not_of('0');
    heltal = första == std::string::npos ? "0" : heltal.substr(första);
}

QString AllmäntTal(double x, const QLocale& loc) {
    if (x == 0.0)
        return QStringLiteral("0");
    const Decimaltal t = LäsDecimalt(x, 15);
    std::string heltal, bråk;
    const int decimaler = std::max(0, static_cast<int>(t.siffror.size()) - 1 - t.exponent);
    Delar(t, decimaler, heltal, bråk);
    QString ut = t.negativ ? QStringLiteral("-") : QString();
    ut += QString::fromStdString(heltal);
    if (!bråk.empty())
        ut += loc.decimalPoint() + QString::fromStdString(bråk);
    return ut;
}

}  // namespace

QString FormatTal(double x, const QString& mönster) {
    const QLocale loc;
    if (!std::isfinite(x))
        return QString::number(x);
    if (mönster.isEmpty())
        return AllmäntTal(x, loc);

    // The number part runs from the first to the last digit placeholder (and a
    // decimal point right after it); "," and "." inside it are placeholders.
    int början = -1, slut = -1;
    for (int i = 0; i < mönster.size(); ++i) {
        const QChar c = mönster[i];
        if (c == u'0' || c == u'#') {
            if (början < 0)
                början = i;
            slut = i;
        }
    }
    if (början < 0)
        return Bokstavligt(mönster);
    if (slut + 1 < mönster.size() && mönster[slut + 1] == u'.')
        ++slut;
    const QString prefix = Bokstavligt(mönster.left(början));
    const QString suffix = Bokstavligt(mönster.mid(slut + 1));
    const QString tal = mönster.mid(början, slut - början + 1);

    const int punkt = tal.indexOf(u'.');
    const QString heltalsDel = punkt < 0 ? tal : tal.left(punkt);
    const QString bråkDel = punkt < 0 ? QString() : tal.mid(punkt + 1);
    const int minHeltal = heltalsDel.count(u'0');
    const bool gruppera = heltalsDel.contains(u',');
    const int minBråk = bråkDel.count(u'0');
    const int maxBråk = minBråk + bråkDel.count(u'#');

    std::string heltal, bråk;
    bool negativ = false;
    if (x == 0.0) {
        heltal = "0";
        bråk.assign(maxBråk, '0');
    } else {
        bool oförändrad = false;
        const Decimaltal r = RundaDecimalt(x, maxBråk, Halva::BortFrånNoll, oförändrad);
        negativ = r.negativ && !ärNoll(r);
        Delar(r, maxBråk, heltal, bråk);
    }
    // "#" places: no leading zero of the integer part unless "0" asks for it
    if (heltal == "0" && minHeltal == 0)
        heltal.clear();
    while (static_cast<int>(heltal.size()) < minHeltal)
        heltal.insert(heltal.begin(), '0');
    while (static_cast<int>(bråk.size()) > minBråk && bråk.back() == '0')
        bråk.pop_back();

    QString ut = prefix;
    if (negativ)
        ut += u'-';
    QString h = QString::fromStdString(heltal);
    if (gruppera) {
        const QString sep = loc.groupSeparator();
        for (int i = h.size() - 3; i > 0; i -= 3)
            h.insert(i, sep);
    }
    ut += h;
    // As the runtime's Format does, a pattern's decimal point is always
    // written, also when no decimal follows it ("0.##" writes 5 as "5.").
    if (punkt >= 0)
        ut += loc.decimalPoint();
    ut += QString::fromStdString(bråk);
    ut += suffix;
    return ut;
}
