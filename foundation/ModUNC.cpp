#include "foundation/ModUNC.h"

#include "platform/Enheter.h"

namespace {

// "\" and "/" are the same separator in a path; other characters compare
// without regard to case. Character for character, so that a position in the
// folded text is the same position in the path.
QString jämförelseform(QString s)
{
    for (QChar& c : s) c = c == u'/' ? QChar(u'\\') : c.toCaseFolded();
    return s;
}

}  // namespace

QString HämtaEnheter()
{
    return LogiskaEnheter().left(255);
}

QString SökvägTillUNC(const QString& Sökväg)
{
    const std::optional<QString> namn = NätverksNamn(Sökväg.left(2));
    if (!namn) return Sökväg;
    QString n = *namn;
    const qsizetype nul = n.indexOf(QChar(u'\0'));
    if (nul >= 0) n.truncate(nul);
    return n + Sökväg.mid(2);
}

QString UNCTillEnhet(const QString& Sökväg)
{
    const QStringList rötter = HämtaEnheter().split(QChar(u'\0'), Qt::SkipEmptyParts);
    const QString väg = jämförelseform(Sökväg);
    for (const QString& rot : rötter) {
        if (EnhetsTyp(rot) != 4) continue;
        const QString nätform = SökvägTillUNC(rot);
        const QString jämförd = jämförelseform(nätform);
        if (jämförd.isEmpty() || !väg.startsWith(jämförd)) continue;
        // Every occurrence is replaced, found in the folded copy (of the same
        // length, character for character) and cut out of the path as written.
        QString resultat;
        qsizetype från = 0;
        for (qsizetype i = väg.indexOf(jämförd); i >= 0; i = väg.indexOf(jämförd, i + jämförd.size())) {
            resultat += Sökväg.mid(från, i - från);
            resultat += rot;
            från = i + jämförd.size();
        }
        resultat += Sökväg.mid(från);
        return resultat;
    }
    return QString();
}
