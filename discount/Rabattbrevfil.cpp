/*
 * Cuts the bytes of a letter file into lines and fields, builds such lines from fields, and finds
 * unused names for new files and sheets. Reading takes DelaIRader first and then
 * TolkaRabattbrevRad for each line; writing takes SkrivRabattbrevRad. Cutting is done on the
 * bytes, before the characters are converted, and nothing is kept between calls.
 */
#include "discount/Rabattbrevfil.h"

#include "platform/Teckentabell.h"

#include <QFileInfo>

bool ÄrArbetsbok(const QString& filnamn)
{
    return filnamn.right(3).contains(QLatin1String("XL"), Qt::CaseInsensitive);
}

QList<QByteArray> DelaIRader(const QByteArray& fil)
{
    QList<QByteArray> rader;
    qsizetype start = 0;
    const qsizetype n = fil.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (fil[i] != '\r') continue;
        rader << fil.mid(start, i - start);
        // Steps over the LF of a pair, so that "A\r\nB\rC" gives the lines A, B and C.
        if (i + 1 < n && fil[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) rader << fil.mid(start);
    return rader;
}

QStringList TolkaRabattbrevRad(const QByteArray& rad, int antal)
{
    QStringList fält;
    qsizetype pos = 0;
    // Two TABs in a row leave an empty field between them: "A\t\t5" gives "A", "" and "5".
    while (fält.size() < antal) {
        const qsizetype tab = rad.indexOf('\t', pos);
        if (tab < 0) {
            fält << FrånAnsi(rad.mid(pos));
            break;
        }
        fält << FrånAnsi(rad.mid(pos, tab - pos));
        pos = tab + 1;
    }
    return fält;
}

QByteArray SkrivRabattbrevRad(const QStringList& fält)
{
    QByteArray rad;
    for (qsizetype i = 0; i < fält.size(); ++i) {
        if (i > 0) rad += '\t';
        QString f = fält[i];
        for (QChar& c : f)
            if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
        rad += TillAnsi(f);
    }
    rad += "\r\n";
    return rad;
}

QString FrittFilnamn(const QDir& mapp, const QString& prefix)
{
    const QStringList namn = mapp.entryList(QDir::Files | QDir::Hidden);
    QStringList små;
    int träffar = 0;
    for (const QString& n : namn) {
        små << n.toLower();
        if (n.startsWith(prefix, Qt::CaseInsensitive) && n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            ++träffar;
    }
    // Gaps in the numbering can make the first try a taken one: with x1.txt and x3.txt the count
    // is 2, x3.txt is taken, and x4.txt is proposed.
    for (int k = träffar + 1;; ++k) {
        const QString förslag = prefix + QString::number(k) + QStringLiteral(".txt");
        if (!små.contains(förslag.toLower())) return förslag;
    }
}

QString NyttArkNamn(const QStringList& befintligaArk)
{
    const auto upptaget = [&](const QString& namn) {
        for (const QString& ark : befintligaArk)
            if (ark.compare(namn, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    // With the sheets Data and Rabattbrev2 the search starts at 2, finds that name taken and
    // returns Rabattbrev3.
    for (qsizetype k = std::max<qsizetype>(1, befintligaArk.size());; ++k) {
        const QString namn = QStringLiteral("Rabattbrev") + QString::number(k);
        if (!upptaget(namn)) return namn;
    }
}
