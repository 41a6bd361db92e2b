#include "platform/Teckentabell.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// CP1252 0x80..0x9F; the undefined bytes keep their C1 code point.
constexpr std::array<char16_t, 32> kAnsiC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// CP850 0x80..0xFF as CP1252 bytes. Box drawing and shading become the
// ASCII look-alikes that OemToChar gives them; everything Latin-1 is exact.
constexpr std::array<unsigned char, 128> kOem850 = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    '_',  '_',  '_',  '|',  '|',  0xC1, 0xC2, 0xC0, 0xA9, '|',  '|',  '+',  '+',  0xA2, 0xA5, '+',
    '+',  '-',  '-',  '+',  '-',  '+',  0xE3, 0xC3, '+',  '+',  '-',  '-',  '|',  '-',  '+',  0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 'i',  0xCD, 0xCE, 0xCF, '+',  '+',  '_',  '_',  0xA6, 0xCC, '_',
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, '=',  0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, '_',  0xA0};

}  // namespace

QString FrånAnsi(const char* data, int längd)
{
    QString text;
    FrånAnsiIn(data, längd, text);
    return text;
}

void FrånAnsiIn(const char* data, int längd, QString& text)
{
    if (text.isDetached()) {
        if (text.size() != längd)
            text.resize(längd);
    } else {
        text = QString(längd, Qt::Uninitialized);
    }
    if (längd <= 0)
        return;
    char16_t* ut = reinterpret_cast<char16_t*>(text.data());
    int i = 0;
    // Eight ASCII bytes at a time, the usual text.
    for (; i + 8 <= längd; i += 8) {
        std::uint64_t åtta;
        std::memcpy(&åtta, data + i, 8);
        if (åtta & 0x8080808080808080u)
            break;
        for (int k = 0; k < 8; ++k)
            ut[i + k] = char16_t(static_cast<unsigned char>(data[i + k]));
    }
    for (; i < längd; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        ut[i] = (b >= 0x80 && b < 0xA0) ? kAnsiC1[b - 0x80] : char16_t(b);
    }
}

QString FrånAnsi(const QByteArray& bytes) { return FrånAnsi(bytes.constData(), int(bytes.size())); }

QByteArray TillAnsi(const QString& text)
{
    QByteArray ut(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = char(c);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kAnsiC1[k] == c) {
                    b = char(0x80 + k);
                    break;
                }
            }
        }
        ut[i] = b;
    }
    return ut;
}

void OemTillAnsiPåPlats(char* data, int längd)
{
    for (int i = 0; i < längd; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b >= 0x80) data[i] = char(kOem850[b - 0x80]);
    }
}

QByteArray OemTillAnsi(const QByteArray& oem)
{
    QByteArray ut = oem;
    OemTillAnsiPåPlats(ut.data(), int(ut.size()));
    return ut;
}

void VersalerAnsiPåPlats(char* data, int längd)
{
    for (int i = 0; i < längd; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            data[i] = char(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)   // š œ ž
            data[i] = char(b - 0x10);
        else if (b == 0xFF)                              // ÿ
            data[i] = char(0x9F);
    }
}

QByteArray VersalerAnsi(const QByteArray& ansi)
{
    QByteArray ut = ansi;
    VersalerAnsiPåPlats(ut.data(), int(ut.size()));
    return ut;
}

QString VersalerSomAnsi(const QString& text)
{
    return FrånAnsi(VersalerAnsi(TillAnsi(text)));
}

int JämförAnsi(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QByteArray AnsiTillOem(const QByteArray& ansi)
{
    static const std::array<unsigned char, 128> omvänd = [] {
        std::array<unsigned char, 128> t{};
        t.fill('?');
        // Letters and signs first, so that a look-alike never takes the place
        // of the character itself.
        for (int b = 0x80; b <= 0xFF; ++b) {
            const unsigned char a = kOem850[b - 0x80];
            if (a >= 0x80 && t[a - 0x80] == '?') t[a - 0x80] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    QByteArray ut = ansi;
    for (char& c : ut) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) c = char(omvänd[b - 0x80]);
    }
    return ut;
}
