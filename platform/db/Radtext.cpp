#include "platform/db/Radtext.h"

#include <QDateTime>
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
bool isoTid(QStringView v, QVariant& ut)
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
    const QDate dag(å, m, d);
    const QTime tid(h, mi, s, ms);
    if (å < 1 || !dag.isValid() || !tid.isValid()) return false;
    ut = QVariant(QDateTime(dag, tid));
    return true;
}

// One value's text as the driver reads a column of DAO type typ.
bool värdeAv(QStringView v, const QString* citerad, int typ, QVariant& ut)
{
    char siffror[64];
    qsizetype n = 0;
    switch (typ) {
    case dbText:
    case dbMemo:
        // A quoted "" is the empty text, as the driver reads it, not Qt's null text.
        ut = QVariant(!citerad ? v.toString() : citerad->isNull() ? QString(QLatin1String("")) : *citerad);
        return true;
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
        return isoTid(v, ut);
    default:
        return false;
    }
}

}  // namespace

bool delaPostgresRad(QStringView t, const QVector<int>& typer, Rad& ut, qsizetype från)
{
    const qsizetype n = t.size();
    if (n < 2 || t.front() != u'(' || t.back() != u')' || ut.size() < från + typer.size()) return false;
    const QChar* p = t.data();
    const qsizetype slut = n - 1;
    qsizetype i = 1;
    QString eget;   // a quoted value as it reads
    for (qsizetype k = 0; k < typer.size(); ++k) {
        if (k > 0) {
            if (i >= slut || p[i] != u',') return false;
            ++i;
        }
        QStringView värde;
        bool citerad = false;
        if (i < slut && p[i] == u'"') {
            citerad = true;
            eget.clear();
            ++i;
            for (;;) {
                if (i >= slut) return false;   // never closed
                const char16_t c = p[i].unicode();
                if (c == u'"') {
                    if (i + 1 < slut && p[i + 1] == u'"') {
                        eget += QChar(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == u'\\') {
                    if (i + 1 >= slut) return false;
                    eget += p[i + 1];
                    i += 2;
                    continue;
                }
                qsizetype j = i + 1;
                while (j < slut && p[j] != u'"' && p[j] != u'\\') ++j;
                eget += QStringView(p + i, j - i);
                i = j;
            }
            // Only the separator may follow the closing quote.
            if (i < slut && p[i] != u',') return false;
            värde = eget;
        } else {
            const qsizetype början = i;
            while (i < slut && p[i] != u',') {
                if (p[i] == u'"' || p[i] == u'\\') return false;
                ++i;
            }
            värde = QStringView(p + början, i - början);
        }
        QVariant& v = ut[från + k];
        if (!citerad && värde.isEmpty()) {
            v = QVariant();   // NULL
            continue;
        }
        QVariant läst;
        const int typ = typer.at(k);
        if (!värdeAv(värde, citerad ? &eget : nullptr, typ, läst)) return false;
        // Only a flag, a single and a number past an int are not yet as the
        // field holds them.
        if (typ == dbBoolean || typ == dbSingle || läst.typeId() == QMetaType::LongLong)
            v = frånMotor(läst, typ);
        else
            v = std::move(läst);
    }
    return i == slut;
}

}  // namespace db
