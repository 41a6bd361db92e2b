#include "foundation/Uppstart.h"

#include "foundation/Avrundning.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/ModUNC.h"
#include "foundation/PrisUser.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "foundation/XPStil.h"
#include "platform/Installningar.h"
#include "platform/Sokvag.h"
#include "platform/Systemsprak.h"
#include "platform/db/Databas.h"  // Globala.h and Sprak.h keep database handles

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Login modes of KOBRAX.INI record 11; any other value asks for a login.
constexpr int16_t kFastSignatur = 3857;
constexpr int16_t kWindowsAnvändare = 3858;

// One step of the start: an error in it skips the rest of that step only, as
// the start has always run with errors ignored.
template <class F>
void steg(F&& f) noexcept
{
    try {
        f();
    } catch (...) {
    }
}

QString programmapp()
{
    return HämtaProgrammapp ? HämtaProgrammapp() : QCoreApplication::applicationDirPath();
}

// The trimmed value of record nr of an open configuration file.
QString värde(Postfil& fil, int nr)
{
    fil.läs(nr, AktSystemIniPost);
    return AktSystemIniPost.fält(SystemIniPost::Värde);
}

}  // namespace

std::optional<bool> TolkaSanningsvärde(const QString& text)
{
    const QString t = text.trimmed();
    for (const char16_t* sant : {u"True", u"Sant"}) {
        if (t.compare(QStringView(sant), Qt::CaseInsensitive) == 0) return true;
    }
    for (const char16_t* falskt : {u"False", u"Falskt"}) {
        if (t.compare(QStringView(falskt), Qt::CaseInsensitive) == 0) return false;
    }
    // A number in either decimal notation ("0,5" as written under a Swedish locale).
    static const QRegularExpression tal(QStringLiteral(R"(^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$)"));
    if (!tal.match(t).hasMatch()) return std::nullopt;
    QString punkt = t;
    punkt.replace(u',', u'.');
    return punkt.toDouble() != 0.0;
}

Systemkonfiguration TolkaSystemIni(const QString& post2, const QString& post9, const QString& post11)
{
    Systemkonfiguration k;
    k.standardFöretagsFil = post2.trimmed().toUpper();
    const QString flagga = post9.trimmed();
    k.användTahoma = flagga.isEmpty() ? true : TolkaSanningsvärde(flagga).value_or(false);
    try {
        k.inloggningsLäge = CInt(TalFrånText(post11));
    } catch (const Överflödsfel&) {
        k.inloggningsLäge = std::nullopt;
    }
    return k;
}

void LäsKlientIni()
{
    ProgramKatalog = programmapp();
    LäggTillSnedstreck(ProgramKatalog);
    GörAktuell(ProgramKatalog);
    UtanKlientIni = false;

    const QString klientIni = FilISökväg(QStringLiteral("KXKlient.ini"), LokalSökväg(ProgramKatalog));
    if (!QFileInfo(klientIni).isFile()) {
        UtanKlientIni = true;
        DataKatalog = ProgramKatalog;
        return;
    }
    // An unreadable file leaves DataKatalog empty, which no folder answers to.
    DataKatalog.clear();
    steg([&] {
        Postfil fil(klientIni, SystemIniPost::Längd);
        DataKatalog = värde(fil, 2);
    });

    bool aktuell = GörAktuell(DataKatalog);
    LäggTillSnedstreck(DataKatalog);
    if (!aktuell) {
        // A network path that cannot be entered as such may still be reached
        // through the drive letter mapped to its share.
        const QString viaEnhet = UNCTillEnhet(DataKatalog);
        if (!viaEnhet.isEmpty()) {
            aktuell = GörAktuell(viaEnhet);
            if (aktuell) DataKatalog = viaEnhet;
        }
    }
    if (!aktuell) {
        UtanKlientIni = true;
        DataKatalog = ProgramKatalog;
    }
}

void LäsSystemIni()
{
    // Never in another folder: opening KOBRAX.INI creates it where it is looked for.
    if (!GörAktuell(DataKatalog)) return;
    steg([] {
        Postfil fil(QStringLiteral("KOBRAX.INI"), SystemIniPost::Längd);
        const QString post2 = värde(fil, 2);
        const QString post9 = värde(fil, 9);
        const QString post11 = värde(fil, 11);
        const Systemkonfiguration k = TolkaSystemIni(post2, post9, post11);
        StandardFöretagsFil = k.standardFöretagsFil;
        AnvändTahoma = k.användTahoma;
        if (k.inloggningsLäge) InloggningsLäge = *k.inloggningsLäge;
    });
}

bool Uppstart()
{
    // The common controls library of Windows has no counterpart: Qt's widgets need no set-up.
    Citattecken = u'"';
    steg(LäsKlientIni);
    steg(ÖppnaSpråkfil);
    steg([] {
        SpråkKod = HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang"),
                                    QStringLiteral("SE"));
    });
    steg(KontrolleraSpråk);
    // What Qt draws, and the dates of a C or POSIX locale, in the program's language.
    steg([] { SättSystemspråk(SpråkKod); });
    steg(InitSpråkOrd);
    HjälpFil = ProgramKatalog + QStringLiteral("Kobrax.chm");
    BegränsadAnvändareFinns = 0;

    if (!UtanKlientIni) {
        steg(LäsSystemIni);
        steg([] { BegränsadAnvändareFinns = FinnsBegränsadAnvändare(); });
        // Only a user file with a user who lacks the right to this program asks who is working.
        if (BegränsadAnvändareFinns > 0) {
            bool loggaIn = false;
            if (InloggningsLäge == kFastSignatur) {
                InloggadSignatur = QStringLiteral("KX");
            } else if (InloggningsLäge == kWindowsAnvändare) {
                QString signatur;
                steg([&] { signatur = HämtaInloggadSignatur(); });
                if (!signatur.isEmpty())
                    InloggadSignatur = signatur;
                else
                    loggaIn = true;
            } else {
                loggaIn = true;
            }
            if (loggaIn) {
                // Any close of the login window but a successful login ends the program.
                bool inloggad = false;
                steg([&] { inloggad = VisaLoggain(); });
                if (!inloggad) return false;
            }
        }
    }

    steg([] {
        const QString tecken = QLocale().decimalPoint();
        if (!tecken.isEmpty()) DecimalTecken = tecken[0];
        // Texts typed into number fields are read with the same separator.
        db::sättDecimaltecken(DecimalTecken);
    });
    // The program's own record files end every record in CR LF; their writers
    // never set the field, so it is set once here.
    AktNelvindPost.sättRadSlut();
    AktMaskPost.sättRadSlut();
    AktMaskPosPost.sättRadSlut();
    AktLevListPost.sättRadSlut();
    // Visual styles: on only with the manifest file beside the program and an
    // active theme in the registry store (foundation/XPStil.h).
    steg([] { InitXPStil(); });

    steg([] {
        if (!SkapaHuvudfönster) return;
        if (QWidget* huvud = SkapaHuvudfönster()) VisaFormulär(*huvud, 0);
    });
    return true;
}

void StängDatabaser()
{
    try {
        if (FöretagsDb) FöretagsDb->close();
    } catch (...) {
        // Closing at the end: nothing is left to tell the user.
    }
    FöretagsDb.reset();
    SQLServerLäge = false;
    StängSpråkfil();
}
