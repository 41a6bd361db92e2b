#include "foundation/PrisUser.h"

#include "platform/Testsom.h"

#include <QFileInfo>
#include <QLineEdit>

#include <pwd.h>
#include <unistd.h>

namespace {

// The business system's marks, compared exactly (upper case).
const QString kUtanRätt = QStringLiteral("N");
const QString kSpärrad = QStringLiteral("J");

// The user's entry of the password database; nullptr when there is none.
const passwd* användarpost()
{
    return ::getpwuid(::getuid());
}

// The Swedish letters of a full name as a login name spells them.
QString vikSvenska(QString text)
{
    text.replace(u'Å', u'A');
    text.replace(u'Ä', u'A');
    text.replace(u'Ö', u'O');
    text.replace(u'É', u'E');
    return text;
}

// Does the user record's name N belong to the Windows user W (login L) or the
// directory user D? The steps are tried in this order; the name side alone is
// folded, and P has the length of the whole Windows name, so a Windows name
// with a domain matches a converted login only exactly.
bool namnetMatchar(const QString& N, const QString& W, const QString& L, const QString& D)
{
    const QString P = N.left(W.size());
    QString lPunkt = L;
    lPunkt.replace(u'.', u' ');
    QString lUnderstreck = L;
    lUnderstreck.replace(u'_', u' ');
    const QString vikt = vikSvenska(P);
    const bool harW = !W.isEmpty();

    if (harW && P == W) return true;
    if (!D.isEmpty() && N.startsWith(D)) return true;
    if (harW && P == lPunkt) return true;
    if (harW && P == lUnderstreck) return true;
    if (harW && vikt == lPunkt) return true;
    if (harW && vikt == lUnderstreck) return true;
    return false;
}

}  // namespace

Användare TolkaAnvändarPost(const QByteArray& post)
{
    Postbuffert b(AnvändarPost::Längd);
    QByteArray& bytes = b.bytes();
    bytes.fill(' ');
    std::copy_n(post.constBegin(), std::min<qsizetype>(post.size(), AnvändarPost::Längd), bytes.begin());

    Användare a;
    a.signatur = b.fält(AnvändarPost::Signatur);
    a.namn = b.fält(AnvändarPost::Namn);
    a.lösen = b.råFält(AnvändarPost::Lösen);
    a.utanRätt = b.fält(AnvändarPost::ProgramRätt) == kUtanRätt;
    a.spärrad = b.fält(AnvändarPost::Spärrad) == kSpärrad;
    return a;
}

std::optional<std::vector<Användare>> LäsAnvändarFil()
{
    // A user file that is not there has no users. Opening creates it, as the
    // business system's own programs do; where the folder may not be written
    // that fails, and there is still nobody in it.
    const bool fanns = QFileInfo::exists(FilISökväg(AnvändarFilNamn));
    try {
        Postfil fil(AnvändarFilNamn, AnvändarPost::Längd);
        std::vector<Användare> användare;
        const int antal = fil.antal();
        användare.reserve(size_t(antal));
        for (int nr = 1; nr <= antal; ++nr) {
            fil.läs(nr, AktAnvändarPost);
            användare.push_back(TolkaAnvändarPost(AktAnvändarPost.bytes()));
        }
        return användare;
    } catch (const Filfel&) {
        if (!fanns) return std::vector<Användare>{};
        return std::nullopt;
    }
}

int16_t FinnsBegränsadAnvändare()
{
    const auto användare = LäsAnvändarFil();
    // A user file that is there but cannot be read may well hold users
    // without the right: the login is asked rather than skipped.
    if (!användare) return 1;
    for (const Användare& a : *användare) {
        if (a.utanRätt) return 1;
    }
    return 0;
}

QString HämtaInloggadSignatur()
{
    const QString W = HämtaWindowsAnvändare().toUpper();
    const QString D = HämtaADNamn().toUpper();
    if (W.isEmpty() && D.isEmpty()) return QString();

    // A Windows name may carry a domain after "@".
    const qsizetype snabel = W.indexOf(u'@');
    const QString L = snabel >= 0 ? W.left(snabel) : W;

    const auto användare = LäsAnvändarFil();
    if (!användare) return QString();
    for (const Användare& a : *användare) {
        if (!namnetMatchar(a.namn.toUpper(), W, L, D)) continue;
        // The first record that matches decides, also when it may not log in.
        if (a.spärrad || a.utanRätt) return QString();
        return a.signatur;
    }
    return QString();
}

QString HämtaWindowsAnvändare()
{
    if (seam::användarnamn) return seam::användarnamn();
    const passwd* pw = användarpost();
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

QString HämtaADNamn()
{
    if (seam::fulltNamn) return seam::fulltNamn().trimmed();
    const passwd* pw = användarpost();
    if (!pw || !pw->pw_gecos) return QString();
    return FulltNamnFrånGecos(QString::fromLocal8Bit(pw->pw_gecos));
}

QString FulltNamnFrånGecos(const QString& gecos)
{
    // The GECOS field: full name, then room, telephone numbers and other
    // details, separated by commas.
    return gecos.section(u',', 0, 0).trimmed();
}

void SättLösenordstecken(QLineEdit& box, bool behållStorlek)
{
    if (box.echoMode() == QLineEdit::Normal) return;
    box.setEchoMode(QLineEdit::Password);
    if (!behållStorlek) {
        QFont f = box.font();
        f.setPointSize(10);
        box.setFont(f);
    }
}
