/*
 * Turns paths with drive letters, network names or backslashes into local paths, finding each name
 * without regard to case. LokalSökväg takes the starting folder from the drive table and then
 * walks the rest one name at a time. An empty result means that the drive or network name is
 * unknown, and the other two functions treat it as a failure.
 */
#include "platform/Sokvag.h"

#include "platform/Enheter.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

bool ärSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool ärNätverkssökväg(const QString& s)
{
    return s.size() >= 2 && ärSeparator(s[0]) && ärSeparator(s[1]);
}

bool harEnhetsbokstav(const QString& s)
{
    return s.size() >= 2 && s[1] == u':';
}

QString foga(const QString& mapp, const QString& namn)
{
    if (mapp.isEmpty()) return namn;
    return mapp.endsWith(u'/') ? mapp + namn : mapp + u'/' + namn;
}

// The entry of `mapp` ("" = the current folder) named `namn`: exactly when it
// exists, else the first one whose name differs only in case.
std::optional<QString> postIMapp(const QString& mapp, const QString& namn)
{
    const QString exakt = foga(mapp, namn);
    // The two dot names are passed through, as the listing below leaves them out.
    if (QFileInfo::exists(exakt) || namn == u"." || namn == u"..") return exakt;
    const QDir dir(mapp.isEmpty() ? QStringLiteral(".") : mapp);
    // Sorted by name, so the choice between several names that differ only in case does not depend
    // on the order on disk.
    const QStringList poster =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& p : poster) {
        if (p.compare(namn, Qt::CaseInsensitive) == 0) return foga(mapp, p);
    }
    return std::nullopt;
}

// The local folder of the network drive that `sökväg` ("\\server\share\...")
// lies on, and the length of the network name in the path.
std::optional<std::pair<QString, qsizetype>> nätverksenhet(const QString& sökväg)
{
    QString s = sökväg;
    // Swapping one character for another keeps the length, so the length returned also fits the
    // path as the caller wrote it.
    s.replace(u'/', u'\\');
    for (const Enhet& e : Enhetstabell()) {
        if (e.typ != Enhetstyp::Nätverk || e.nätverksnamn.isEmpty()) continue;
        const QString& n = e.nätverksnamn;
        // The name must end at a separator or at the end of the path: "\\srv\data" must not match
        // "\\srv\data2\x".
        if (s.startsWith(n, Qt::CaseInsensitive) && (s.size() == n.size() || s[n.size()] == u'\\')) {
            return std::pair{e.mapp, n.size()};
        }
    }
    return std::nullopt;
}

}  // namespace

QString LokalSökväg(const QString& sökväg)
{
    if (sökväg.isEmpty()) return QString();
    QString bas;
    QString rest;
    if (ärNätverkssökväg(sökväg)) {
        const auto n = nätverksenhet(sökväg);
        if (!n) return QString();
        bas = n->first;
        rest = sökväg.mid(n->second);
    } else if (harEnhetsbokstav(sökväg)) {
        const std::optional<Enhet> e = EnhetFörSökväg(sökväg);
        if (!e) return QString();
        bas = e->mapp;
        // Drops the letter and colon; "C:x" and "C:\x" therefore both start in the drive's folder.
        rest = sökväg.mid(2);
    } else {
        rest = sökväg;
        if (ärSeparator(rest[0])) bas = QStringLiteral("/");
    }

    QString väg = bas;
    // Once a name is missing, nothing below it can exist, so the remaining names are added as
    // written. That way the path of a file yet to be created still comes out.
    bool saknas = false;
    QString del;
    auto taDel = [&] {
        // Leading and doubled separators give empty names, which are skipped. If C: is /srv/c and
        // holds "data", "C:\Data\\ny.txt" becomes "/srv/c/data/ny.txt".
        if (del.isEmpty()) return;
        if (!saknas) {
            const std::optional<QString> funnen = postIMapp(väg, del);
            if (funnen) {
                väg = *funnen;
            } else {
                saknas = true;
                väg = foga(väg, del);
            }
        } else {
            väg = foga(väg, del);
        }
        del.clear();
    };
    for (const QChar c : rest) {
        if (ärSeparator(c))
            taDel();
        else
            del += c;
    }
    // The last name has no separator after it to trigger the lookup.
    taDel();
    if (ärSeparator(sökväg.back()) && !väg.endsWith(u'/')) väg += u'/';
    return väg;
}

bool GörAktuell(const QString& mapp)
{
    // A network path is refused even where LokalSökväg could translate it.
    if (mapp.isEmpty() || ärNätverkssökväg(mapp)) return false;
    if (harEnhetsbokstav(mapp)) {
        const std::optional<Enhet> e = EnhetFörSökväg(mapp);
        if (!e || !QFileInfo(e->mapp).isDir()) return false;
    }
    const QString lokal = LokalSökväg(mapp);
    if (lokal.isEmpty() || !QFileInfo(lokal).isDir()) return false;
    // The current folder belongs to the whole process, so relative paths used afterwards start
    // from here.
    return QDir::setCurrent(lokal);
}

bool FilFinnsLokalt(const QString& sökväg)
{
    const QString lokal = LokalSökväg(sökväg);
    return !lokal.isEmpty() && QFileInfo(lokal).isFile();
}
