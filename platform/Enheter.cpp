/*
 * Keeps a table from drive letter to local folder, drive type and share, and answers the drive
 * questions from it. The table lives in one static optional: Enhetstabell fills it from drives.ini
 * on first use, SättEnhetstabell puts another in its place and ÅterställEnhetstabell empties it so
 * that the file is read again. The lookups take the letter out of their argument with
 * enhetsbokstav and then search the table through enhet, so a malformed name and an unknown letter
 * both end as no drive.
 */
#include "platform/Enheter.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

// An unset optional means that nothing is loaded yet. That differs from an empty table given to
// SättEnhetstabell, which stays in force and does not cause the file to be read.
std::optional<QVector<Enhet>>& tabellen()
{
    static std::optional<QVector<Enhet>> t;
    return t;
}

QVector<Enhet> standardtabell()
{
    return {Enhet{u'C', QStringLiteral("/"), Enhetstyp::Fast, QString()}};
}

bool ärSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// "X", "X:" or "X:\" (also "X:/") -> the upper-case letter.
std::optional<QChar> enhetsbokstav(const QString& namn, bool kolonKrävs)
{
    // isLetter also accepts letters such as Å, so the limit at 0x7f is what keeps the result
    // within A to Z.
    if (namn.isEmpty() || !namn[0].isLetter() || namn[0].unicode() > 0x7f) return std::nullopt;
    if (namn.size() == 1) {
        if (kolonKrävs) return std::nullopt;
        return namn[0].toUpper();
    }
    if (namn[1] != u':') return std::nullopt;
    if (namn.size() == 2 || (namn.size() == 3 && ärSeparator(namn[2]))) return namn[0].toUpper();
    return std::nullopt;
}

// `minst` is the length that is never cut into. With 1 the root folder "/" survives, while
// "/mnt/x//" becomes "/mnt/x"; with 0 a text of separators alone becomes empty.
QString utanAvslutandeSeparator(QString s, int minst)
{
    while (s.size() > minst && ärSeparator(s.back())) s.chop(1);
    return s;
}

std::optional<Enhet> enhet(QChar bokstav)
{
    for (const Enhet& e : Enhetstabell()) {
        if (e.bokstav == bokstav) return e;
    }
    return std::nullopt;
}

}  // namespace

QVector<Enhet> TolkaEnhetsfil(const QByteArray& text)
{
    struct Avsnitt {
        std::optional<QChar> bokstav;
        QString mapp;
        // Optional so that a missing Type, which keeps the default of Enhet, can be told from one
        // that cannot be used.
        std::optional<QString> typ;
        QString nätverk;
    };
    QVector<Avsnitt> avsnitt;
    for (const QByteArray& råRad : text.split('\n')) {
        const QString rad = QString::fromUtf8(råRad).trimmed();
        if (rad.isEmpty() || rad.startsWith(u';') || rad.startsWith(u'#')) continue;
        if (rad.startsWith(u'[') && rad.endsWith(u']')) {
            // A section with an unusable name is still added, without a letter, so that its keys
            // land there and not in the section before it; the second loop drops it.
            avsnitt.push_back({enhetsbokstav(rad.mid(1, rad.size() - 2).trimmed(), false), {}, {}, {}});
            continue;
        }
        const qsizetype lika = rad.indexOf(u'=');
        // Keys above the first section have nowhere to go and are ignored. The split is at the
        // first "=", so a value may itself contain one.
        if (lika < 0 || avsnitt.isEmpty()) continue;
        const QString nyckel = rad.left(lika).trimmed();
        const QString värde = rad.mid(lika + 1).trimmed();
        Avsnitt& a = avsnitt.back();
        if (nyckel.compare(u"Folder", Qt::CaseInsensitive) == 0)
            a.mapp = värde;
        else if (nyckel.compare(u"Type", Qt::CaseInsensitive) == 0)
            a.typ = värde;
        else if (nyckel.compare(u"Network", Qt::CaseInsensitive) == 0)
            a.nätverk = värde;
    }

    QVector<Enhet> tabell;
    for (const Avsnitt& a : avsnitt) {
        if (!a.bokstav || a.mapp.isEmpty()) continue;
        Enhet e;
        e.bokstav = *a.bokstav;
        e.mapp = utanAvslutandeSeparator(a.mapp, 1);
        if (a.typ) {
            bool ok = false;
            const int t = a.typ->toInt(&ok);
            // "4" gives 4, while "9" and "abc" both give Okänd; without a Type line the drive
            // stays 3, a fixed drive.
            e.typ = ok && t >= Enhetstyp::Okänd && t <= Enhetstyp::Ramdisk ? t : Enhetstyp::Okänd;
        }
        // The share as Windows names it: "\\server\share", however it was written.
        QString nät = a.nätverk;
        nät.replace(u'/', u'\\');
        e.nätverksnamn = utanAvslutandeSeparator(nät, 0);
        const auto fanns =
            std::find_if(tabell.begin(), tabell.end(), [&](const Enhet& x) { return x.bokstav == e.bokstav; });
        // Only sections that passed the check above replace an earlier one: a second [N:] without
        // Folder leaves the first in force.
        if (fanns != tabell.end())
            *fanns = e;
        else
            tabell.push_back(e);
    }
    std::sort(tabell.begin(), tabell.end(), [](const Enhet& a, const Enhet& b) { return a.bokstav < b.bokstav; });
    return tabell;
}

QString Enhetsfil()
{
    // Beside the settings store, so that both follow the same configuration folder.
    const QSettings lager(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kobrax"),
                          QStringLiteral("drives"));
    return QFileInfo(lager.fileName()).absoluteFilePath();
}

QVector<Enhet> Enhetstabell()
{
    std::optional<QVector<Enhet>>& t = tabellen();
    if (!t) {
        QFile fil(Enhetsfil());
        // A file that cannot be opened counts as an empty one, which leaves just C: in the table.
        QVector<Enhet> tabell = fil.open(QIODevice::ReadOnly) ? TolkaEnhetsfil(fil.readAll()) : QVector<Enhet>();
        // C: is the root folder unless the file says otherwise, so that a file
        // that only adds a network drive keeps the paths on C: working.
        const bool harC = std::any_of(tabell.begin(), tabell.end(), [](const Enhet& e) { return e.bokstav == u'C'; });
        if (!harC) tabell.push_front(standardtabell().front());
        t = std::move(tabell);
    }
    return *t;
}

void SättEnhetstabell(QVector<Enhet> tabell)
{
    // The table is taken as given apart from the order: no C: is added and repeated letters are
    // not merged.
    std::sort(tabell.begin(), tabell.end(), [](const Enhet& a, const Enhet& b) { return a.bokstav < b.bokstav; });
    tabellen() = std::move(tabell);
}

void ÅterställEnhetstabell()
{
    tabellen().reset();
}

std::optional<Enhet> EnhetFörSökväg(const QString& sökväg)
{
    if (sökväg.size() < 2 || sökväg[1] != u':') return std::nullopt;
    // Cut to two characters because enhetsbokstav rejects anything longer than a root:
    // "N:\Kobrax\Data" is looked up as "N:".
    const std::optional<QChar> b = enhetsbokstav(sökväg.left(2), true);
    if (!b) return std::nullopt;
    return enhet(*b);
}

int EnhetsTyp(const QString& rot)
{
    // The colon is required and nothing may follow the root, so "N" and "N:\Kobrax" both give
    // IngenRot.
    const std::optional<QChar> b = enhetsbokstav(rot, true);
    if (!b) return Enhetstyp::IngenRot;
    const std::optional<Enhet> e = enhet(*b);
    return e ? e->typ : Enhetstyp::IngenRot;
}

QString LogiskaEnheter()
{
    QString lista;
    for (const Enhet& e : Enhetstabell()) {
        lista += e.bokstav;
        lista += QStringLiteral(":\\");
        lista += QChar(u'\0');
    }
    // Each drive takes four characters, so C and N give eight, and all 26 letters would take 104,
    // well under the limit.
    return lista.left(255);
}

std::optional<QString> NätverksNamn(const QString& enhet)
{
    const std::optional<QChar> b = enhetsbokstav(enhet, true);
    if (!b) return std::nullopt;
    // The parameter hides the function of the same name, hence the "::".
    const std::optional<Enhet> e = ::enhet(*b);
    if (!e || e->typ != Enhetstyp::Nätverk || e->nätverksnamn.isEmpty()) return std::nullopt;
    return e->nätverksnamn;
}
