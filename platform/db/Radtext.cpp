#include "platform/db/Radtext.h"

#include <charconv>
#include <cmath>

namespace db {
namespace {

// A number's text in ASCII: false when it holds anything else or is longer
// than any number of the company's columns.
bool ascii(QStringView v, char (&ut)[64], qsizetype& längd)
{
    if (v.size() >= qsizetype(sizeof ut)) return false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v.at(i).unicode();
        if (c >= 0x80) return false;
        ut[i] = char(c);
    }
    längd = v.size();
    return true;
}

// "YYYY-MM-DD HH:MM:SS" with an optional fraction of a second, to the
// millisecond as the driver gives it (the rest of the fraction cut off).
bool isoTid(QStringView v, QVariant& ut, Tidminne* tider)
{
    const auto tal = [&v](qsizetype från, qsizetype antal, int& n) {
        n = 0;
        for (qsizetype i = från; i < från + antal; ++i) {
            const char16_t c = v.at(i).unicode();
            if (c < u'0' || c > u'9') return false;
            n = n * 10 + int(c - u'0');
        }
        return true;
    };
    if (v.size() < 19 || v.at(4) != u'-' || v.at(7) != u'-' || v.at(10) != u' ' || v.at(13) != u':' ||
        v.at(16) != u':')
        return false;
    int å, m, d, h, mi, s, ms = 0;
    if (!tal(0, 4, å) || !tal(5, 2, m) || !tal(8, 2, d) || !tal(11, 2, h) || !tal(14, 2, mi) || !tal(17, 2, s))
        return false;
    if (v.size() > 19) {
        if (v.at(19) != u'.' || v.size() == 20) return false;
        int siffra;
        for (qsizetype i = 20; i < v.size(); ++i) {
            if (!tal(i, 1, siffra)) return false;
            if (i < 23) ms = ms * 10 + siffra;
        }
        for (qsizetype i = v.size(); i < 23; ++i) ms *= 10;
    }
    // Every field within its digits: one number for the whole time.
    const qint64 nyckel = ((((qint64(å) * 100 + m) * 100 + d) * 100 + h) * 100 + mi) * 100000 + s * 1000 + ms;
    if (tider) {
        if (const QDateTime* känd = tider->hittad(nyckel)) {
            ut = QVariant(*känd);
            return true;
        }
    }
    const QDate dag(å, m, d);
    const QTime tid(h, mi, s, ms);
    if (å < 1 || !dag.isValid() || !tid.isValid()) return false;
    const QDateTime t(dag, tid);
    if (tider) tider->håll(nyckel, t);
    ut = QVariant(t);
    return true;
}

// One value's text, not a text itself, as the driver reads a column of DAO
// type typ.
bool värdeAv(QStringView v, int typ, QVariant& ut, Tidminne* tider)
{
    char siffror[64];
    qsizetype n = 0;
    switch (typ) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong: {
        if (!ascii(v, siffror, n)) return false;
        long long x = 0;
        const auto [slut, fel] = std::from_chars(siffror, siffror + n, x);
        if (fel != std::errc() || slut != siffror + n || n == 0) return false;
        ut = x >= INT_MIN && x <= INT_MAX ? QVariant(int(x)) : QVariant(qlonglong(x));
        return true;
    }
    case dbSingle:
    case dbDouble:
    case dbCurrency: {
        if (!ascii(v, siffror, n)) return false;
        double x = 0;
        const auto [slut, fel] = std::from_chars(siffror, siffror + n, x, std::chars_format::general);
        if (fel != std::errc() || slut != siffror + n || n == 0 || !std::isfinite(x)) return false;
        ut = QVariant(x);
        return true;
    }
    case dbDate:
        return isoTid(v, ut, tider);
    default:
        return false;
    }
}

}  // namespace

bool delaPostgresRad(QStringView t, const QVector<int>& typer, Rad& ut, qsizetype från, Tidminne* tider)
{
    const qsizetype n = t.size();
    if (n < 2 || t.front() != u'(' || t.back() != u')' || ut.size() < från + typer.size()) return false;
    const QChar* p = t.data();
    const qsizetype slut = n - 1;
    qsizetype i = 1;
    for (qsizetype k = 0; k < typer.size(); ++k) {
        if (k > 0) {
            if (i >= slut || p[i] != u',') return false;
            ++i;
        }
        const int typ = typer.at(k);
        QVariant& v = ut[från + k];
        QStringView värde;
        QString eget;   // a quoted value holding "" or \, as it reads
        bool citerad = false;
        if (i < slut && p[i] == u'"') {
            // Quoted: the value runs to the quote that is not doubled. Only
            // a value holding "" or \ is written anew; any other is read
            // where it stands.
            citerad = true;
            const qsizetype början = ++i;
            bool tecken = false;
            for (;;) {
                if (i >= slut) return false;   // never closed
                const char16_t c = p[i].unicode();
                if (c == u'"') {
                    if (i + 1 < slut && p[i + 1] == u'"') {
                        tecken = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (c == u'\\') {
                    if (i + 1 >= slut) return false;
                    tecken = true;
                    i += 2;
                    continue;
                }
                ++i;
            }
            värde = QStringView(p + början, i - början);
            ++i;
            // Only the separator may follow the closing quote.
            if (i < slut && p[i] != u',') return false;
            if (tecken) {
                eget.reserve(värde.size());
                for (qsizetype j = 0; j < värde.size(); ++j) {
                    // Within the quotes a " is always doubled and a \ always
                    // followed by what it stands for (checked above).
                    if (värde[j] == u'"' || värde[j] == u'\\') ++j;
                    eget += värde[j];
                }
                värde = eget;
            }
        } else {
            const qsizetype början = i;
            while (i < slut && p[i] != u',') {
                if (p[i] == u'"' || p[i] == u'\\') return false;
                ++i;
            }
            värde = QStringView(p + början, i - början);
            if (värde.isEmpty()) {
                if (v.isValid()) v = QVariant();   // NULL
                continue;
            }
        }
        QVariant läst;
        if (typ == dbText || typ == dbMemo) {
            // A quoted "" is the empty text, as the driver reads it, not Qt's
            // null text.
            läst = QVariant(!eget.isNull() ? eget : citerad && värde.isEmpty() ? QString(QLatin1String("")) : värde.toString());
        } else if (!värdeAv(värde, typ, läst, tider)) {
            return false;
        }
        somFältet(v, std::move(läst), typ);
    }
    return i == slut;
}

}  // namespace db
