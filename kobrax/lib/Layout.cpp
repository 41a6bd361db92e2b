#include "kobrax/lib/Layout.h"

#include "definitions/LevListPost.h"
#include "definitions/NelvindPost.h"
#include "foundation/Uppstart.h"
#include "kobrax/lib/Anvandarfil.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"
#include "kobrax/lib/Texter.h"
#include "platform/Postfil.h"
#include "platform/Teckentabell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <stdexcept>

namespace {

// The company database that the sample's configuration and definitions name.
const QString kFöretagsfil = QStringLiteral("FTG001.MDB");
const QString kPrisfilmapp = QStringLiteral("Filer");

struct Fel : std::runtime_error {
    explicit Fel(const QString& text) : std::runtime_error(text.toStdString()) {}
};

void skrivFil(const QString& sökväg, const QByteArray& innehåll)
{
    QSaveFile f(sökväg);
    if (!f.open(QIODevice::WriteOnly) || f.write(innehåll) != innehåll.size() || !f.commit()) {
        throw Fel(QStringLiteral("%1 kan inte skrivas: %2").arg(sökväg, f.errorString()));
    }
}

// A value is cut to its field's width when written; a cut path would name
// another folder or file, so it is refused instead.
void setFältHelt(Postbuffert& post, PostFält fält, const QString& värde, const QString& vad)
{
    if (värde.size() > fält.bredd) {
        throw Fel(QStringLiteral("%1 är längre än %2 tecken: %3").arg(vad).arg(fält.bredd).arg(värde));
    }
    post.sättFält(fält, värde);
}

// The business system's configuration records: 72 bytes, key, value, CR LF.
QByteArray systemIni(const QVector<QPair<QString, QString>>& poster)
{
    QByteArray fil;
    for (const auto& [nyckel, värde] : poster) {
        Postbuffert post(SystemIniPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(SystemIniPost::Nyckel, nyckel);
        setFältHelt(post, SystemIniPost::Värde, värde, nyckel);
        post.sättRadSlut();
        fil.append(post.bytes());
    }
    return fil;
}

struct Definition {
    QString namn;
    QString typ;
    QString prisfil;  // file name under Filer
};

QByteArray nelvindTxt(const QString& prisfilmapp)
{
    const QVector<Definition> definitioner = {
        {QStringLiteral("(EIO)"), QStringLiteral("E"), QStringLiteral("EIO.TXT")},
        {QStringLiteral("(RSK)"), QStringLiteral("R"), QStringLiteral("RSK.TXT")},
        {QStringLiteral("(FINFO)"), QStringLiteral("F"), QStringLiteral("FINFO.TXT")},
        {QStringLiteral("Elgrossisten, egen prislista"), QString(), QStringLiteral("ELGROSS.TXT")},
    };
    QByteArray fil;
    for (const Definition& d : definitioner) {
        Postbuffert post(NelvindPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(NelvindPost::DefNamn, d.namn);
        setFältHelt(post, NelvindPost::PrisFil, prisfilmapp + d.prisfil, QStringLiteral("Prisfilens sökväg"));
        // The name is shorter than 12 characters: it lies whole in the first
        // part, and the second part stays blank.
        post.sättFält(NelvindPost::FöretagsDbDel1, kFöretagsfil);
        post.sättFält(NelvindPost::DefTyp, d.typ);
        if (d.typ == QStringLiteral("F")) {
            post.sättFält(NelvindPost::MicronicRubrik, QStringLiteral("0"));
            post.sättFält(NelvindPost::EANRubrik, QStringLiteral("0"));
        }
        post.sättRadSlut();
        fil.append(post.bytes());
    }
    return fil;
}

// A few lines of each kind of price file, for the sample definitions to point
// at, in the layouts the importers read.
QVector<QPair<QString, QByteArray>> prisfiler()
{
    const auto ansi = [](const QStringList& rader) {
        return TillAnsi(rader.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    // The DOS code page of the RSK files: the Swedish letters of CP850.
    const auto oem = [&ansi](const QStringList& rader) {
        QByteArray b = ansi(rader);
        for (char& c : b) {
            switch (uchar(c)) {
            case 0xE5: c = char(0x86); break;
            case 0xE4: c = char(0x84); break;
            case 0xF6: c = char(0x94); break;
            case 0xC5: c = char(0x8F); break;
            case 0xC4: c = char(0x8E); break;
            case 0xD6: c = char(0x99); break;
            default: break;
            }
        }
        return b;
    };
    return {
        // EIO: a product line (number 2-9, name 10-34, price date 35-) and one
        // price line per supplier (code 2-3, price in hundredths 4-11,
        // discount code 13-16); "EL" is the main supplier of the sample.
        {QStringLiteral("EIO.TXT"),
         ansi({QStringLiteral("0EIO Exempelbolaget 2026-12"),
               QStringLiteral("1 1812345Kabel EKK 3G1,5 100m     20261201"),
               QStringLiteral("2EL00129500 A"), QStringLiteral("2VV00131000 10"), QStringLiteral("2BM00127000 Z"),
               QStringLiteral("1 1812346Kabel EKK 3G2,5 100m     20261201"),
               QStringLiteral("2EL00189000 A"), QStringLiteral("2VV00192500 20"),
               QStringLiteral("1 5230110Vägguttag jordat 1-v vit 20261201"),
               QStringLiteral("2EL00004850 B"), QStringLiteral("2XX00004700 B")})},
        // RSK, in the DOS code page: a date line, product lines (number 3-9,
        // name 10-36, unit 37-39, group 41-44) and price lines (discount code
        // 13-18); "VV" is the main supplier. RKOD.DAT names the groups.
        {QStringLiteral("RSK.TXT"),
         oem({QStringLiteral("0261201"),
              QStringLiteral("1 8213402Blandare kök krom          ST  4101"),
              QStringLiteral("2VV00189900 10"), QStringLiteral("2EL00195000 K"),
              QStringLiteral("1 8213410Blandare tvättställ krom   ST  4101"),
              QStringLiteral("2VV00124500 20"),
              QStringLiteral("1 1851023Kopparrör 15 mm            M   4210"),
              QStringLiteral("2VV00004200 10")})},
        {QStringLiteral("RKOD.DAT"),
         oem({QStringLiteral("4101Blandare och armaturer"), QStringLiteral("4210Rör och rördelar av koppar")})},
        {QStringLiteral("FINFO.TXT"),
         ansi({QStringLiteral("0100200 Glödlampa 60W E27 klar           ST   00000001900 G10 20261201"),
               QStringLiteral("0100201 Glödlampa 40W E14 matt           ST   00000002100 G10 20261201")})},
        {QStringLiteral("ELGROSS.TXT"), ansi({QStringLiteral("Artikelnr;Benämning;Enhet;Pris;Rabattgrupp"),
                                              QStringLiteral("EG-1001;Kopplingsdosa 65 mm;ST;12,50;K1"),
                                              QStringLiteral("EG-1002;Kabelstege 2 m;ST;349,00;K2")})},
    };
}

// The fixed supplier lists of the built-ins: the codes of the sample price
// files and the company's supplier numbers, one main supplier ("H") each.
// "XX" of the EIO sample is in no list: its lines are skipped.
QByteArray prislevTxt()
{
    const struct {
        const char *definition, *kod, *nummer, *huvud;
    } rader[] = {
        {"(EIO)", "EL", "1001", "H"}, {"(EIO)", "VV", "1002", ""}, {"(EIO)", "BM", "1003", ""},
        {"(RSK)", "VV", "1002", "H"}, {"(RSK)", "EL", "1001", ""},
    };
    QByteArray fil;
    for (const auto& r : rader) {
        Postbuffert post(LevListPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(LevListPost::DefNamn, QString::fromLatin1(r.definition));
        post.sättFält(LevListPost::LevKod, QString::fromLatin1(r.kod));
        post.sättFält(LevListPost::LevNr, QString::fromLatin1(r.nummer));
        post.sättFält(LevListPost::HuvudLevKod, QString::fromLatin1(r.huvud));
        post.sättRadSlut();
        fil.append(post.bytes());
    }
    return fil;
}

QString medSnedstreck(const QString& mapp)
{
    return QDir(mapp).absolutePath() + QLatin1Char('/');
}

}  // namespace

bool LäggUtExempel(const QString& programmapp, const QString& datamapp, QString* fel, bool skrivÖver)
{
    const auto misslyckas = [fel](const QString& text) {
        if (fel) *fel = text;
        return false;
    };
    try {
        const QString program = medSnedstreck(programmapp);
        const QString data = medSnedstreck(datamapp);
        const QString prisfilmapp = data + kPrisfilmapp + QLatin1Char('/');

        if (!skrivÖver) {
            QStringList finns;
            for (const QString& f : {program + QStringLiteral("KXKlient.ini"), program + QStringLiteral("KXLang.sys"),
                                     data + QStringLiteral("KOBRAX.INI"), data + NelvindPost::Fil}) {
                if (QFileInfo::exists(FilISökväg(QFileInfo(f).fileName(), QFileInfo(f).path()))) finns << f;
            }
            if (!finns.isEmpty()) {
                return misslyckas(
                    QStringLiteral("Det finns redan en uppläggning (%1); ange --force för att ersätta den")
                        .arg(finns.join(QStringLiteral(", "))));
            }
        }
        for (const QString& mapp : {program, data, prisfilmapp}) {
            if (!QDir().mkpath(mapp)) return misslyckas(QStringLiteral("Mappen %1 kan inte skapas").arg(mapp));
        }

        // The program folder: the client configuration names the data folder
        // (record 2), and the language database.
        skrivFil(program + QStringLiteral("KXKlient.ini"),
                 systemIni({{QStringLiteral("Programkatalog"), QString()}, {QStringLiteral("Datakatalog"), data}}));
        SkapaSpråkdatabas(program + QStringLiteral("KXLang.sys"));

        // The data folder: the system configuration (record 2 the current
        // company, record 9 the font flag, record 11 the login mode).
        QVector<QPair<QString, QString>> systemposter;
        for (int nr = 1; nr <= 11; ++nr) systemposter.push_back({QStringLiteral("Post%1").arg(nr), QString()});
        systemposter[1] = {QStringLiteral("Foretag"), kFöretagsfil};
        systemposter[8] = {QStringLiteral("Tahoma"), QString()};
        systemposter[10] = {QStringLiteral("Inloggning"), QStringLiteral("0")};
        skrivFil(data + QStringLiteral("KOBRAX.INI"), systemIni(systemposter));

        skrivFil(data + NelvindPost::Fil, nelvindTxt(prisfilmapp));
        for (const auto& [namn, innehåll] : prisfiler()) skrivFil(prisfilmapp + namn, innehåll);
        skrivFil(data + LevListPost::Fil, prislevTxt());

        // The company database with its sample content, the system files
        // (KXDefLog.bin, KXSQLSvr.ini naming the same company on a server,
        // KOBRAX.FTG) and the user file.
        const QString företagsfil = data + QStringLiteral("FTG001.mdb");
        if (skrivÖver) QFile::remove(företagsfil);
        SkapaExempelföretag(företagsfil);
        SkrivExempelSystemfiler(data, ExempelServerAnslutning());
        SkrivExempelAnvändarfil(data);

        return true;
    } catch (const std::exception& e) {
        return misslyckas(QString::fromStdString(e.what()));
    }
}

QString ExempelServerAnslutning()
{
    const QString satt = qEnvironmentVariable("KOBRAX_SQL_ODBC");
    if (!satt.isEmpty()) return satt;
    return QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;Database=ftg001;Uid=kobrax;Pwd=;");
}

bool LäggUtServerföretag(const QString& anslutning, QString* fel)
{
    try {
        auto databas = db::öppnaODBC(anslutning);
        db::skapaTabeller(*databas, KobraxSchema());
        FyllExempelföretag(*databas);
        databas->close();
        return true;
    } catch (const db::Fel& e) {
        if (fel) *fel = QStringLiteral("%1 (%2)").arg(e.text()).arg(e.nummer());
    } catch (const std::exception& e) {
        if (fel) *fel = QString::fromStdString(e.what());
    }
    return false;
}
