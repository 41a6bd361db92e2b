#include "foundation/MLosen.h"

namespace {

struct Område {
    char16_t första;
    int antal;
};
constexpr Område kAscii{0x21, 94};
constexpr Område kLatin1{0xA1, 95};

int skift(int position) { return 7 + 3 * position; }

// Moves each character of the two ranges `riktning` shifts along (+1 to
// scramble, -1 to unscramble); other characters are kept.
QString flytta(const QString& text, int riktning)
{
    QString ut(text);
    for (qsizetype i = 0; i < ut.size(); ++i) {
        const char16_t c = ut[i].unicode();
        for (const Område& o : {kAscii, kLatin1}) {
            if (c < o.första || c >= o.första + o.antal) continue;
            const int steg = (riktning * skift(int(i))) % o.antal;
            const int pos = ((c - o.första) + steg + o.antal) % o.antal;
            ut[i] = QChar(char16_t(o.första + pos));
            break;
        }
    }
    return ut;
}

}  // namespace

QString AvkodaText(const QString& lagrad) { return flytta(lagrad, -1); }

QString KodaText(const QString& klartext) { return flytta(klartext, +1); }
