#include "platform/db/Vikning.h"

#include "platform/db/Databas.h"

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
QString störstaStavning(const QString& text) { return stavning(text, false); }

}  // namespace db
