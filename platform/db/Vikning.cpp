#include "platform/db/Vikning.h"

#include "platform/db/Databas.h"

#include <algorithm>

namespace db {

QString vikText(const QString& text)
{
    // toCaseFolded maps ß to "ss" and the like; Access compares letter by
    // letter, so the plain lower case of each letter is the rule.
    return text.toLower();
}

bool harIckeAsciiSkiftläge(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80 && (c.toLower() != c || c.toUpper() != c))
            return true;
    }
    return false;
}

QStringList skiftlägesvarianter(const QString& text, int tak)
{
    QStringList ut{text};
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80)
            continue;
        const QChar l = c.toLower(), u = c.toUpper();
        if (l == u)
            continue;
        const QChar annan = c == l ? u : l;
        const int n = ut.size();
        if (n * 2 > tak)
            return {};
        for (int j = 0; j < n; ++j) {
            QString v = ut.at(j);
            v[i] = annan;
            ut << v;
        }
    }
    return ut;
}

namespace {
QString stavning(const QString& text, bool stor)
{
    QString ut = text;
    for (QChar& c : ut) {
        if (c.unicode() >= 0x80)
            c = stor ? c.toUpper() : c.toLower();
    }
    return ut;
}
}  // namespace

QString minstaStavning(const QString& text) { return stavning(text, true); }

namespace {
// A character as NOCASE compares it.
char16_t nocase(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}
// The spellings of the key's character at j as NOCASE sees them: a <= b,
// equal when the character has one form.
void spellningar(const QString& nyckel, qsizetype j, char16_t& a, char16_t& b)
{
    const QChar c = nyckel.at(j);
    if (c.unicode() >= 0x80) {
        const char16_t l = c.toLower().unicode(), u = c.toUpper().unicode();
        if (l != u) {
            a = std::min(l, u);
            b = std::max(l, u);
            return;
        }
    }
    a = b = nocase(c);
}
// `början` followed by the smallest spelling of the key from position `från`.
QString medMinstaRest(QString början, const QString& nyckel, qsizetype från)
{
    for (qsizetype j = från; j < nyckel.size(); ++j) {
        char16_t a, b;
        spellningar(nyckel, j, a, b);
        början += QChar(a);
    }
    return början;
}
}  // namespace

std::optional<QString> nästaStavning(const QString& nyckel, const QString& efter)
{
    const qsizetype n = nyckel.size();
    // The first position where `efter` leaves the spellings of the key.
    qsizetype j = 0;
    char16_t a = 0, b = 0;
    for (; j < n && j < efter.size(); ++j) {
        spellningar(nyckel, j, a, b);
        const char16_t x = nocase(efter.at(j));
        if (x != a && x != b) break;
    }
    if (j < n) {
        if (j == efter.size()) return medMinstaRest(efter, nyckel, j);   // a beginning of a spelling
        const char16_t x = nocase(efter.at(j));
        if (x < a) return medMinstaRest(efter.left(j) + QChar(a), nyckel, j + 1);
        if (x < b) return medMinstaRest(efter.left(j) + QChar(b), nyckel, j + 1);
    }
    // `efter` lies beyond every spelling with its first j characters: the
    // last letter before them still in its smaller form takes the larger.
    for (qsizetype p = std::min(j, n) - 1; p >= 0; --p) {
        spellningar(nyckel, p, a, b);
        if (a != b && nocase(efter.at(p)) == a) return medMinstaRest(efter.left(p) + QChar(b), nyckel, p + 1);
    }
    return std::nullopt;
}
QString störstaStavning(const QString& text) { return stavning(text, false); }

}  // namespace db
