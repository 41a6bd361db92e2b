#include "kobrax/lib/Layout.h"
#include "kobrax/lib/Finfopost.h"

#include "discount/Arbetsbok.h"
#include "discount/Rabattbrevfil.h"

#include "definitions/LevListPost.h"
#include "definitions/Maskregister.h"
#include "definitions/NelvindPost.h"
#include "foundation/Uppstart.h"
#include "foundation/mSQLServer.h"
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
    QString mask = {};   // user definitions: the mask of PRISMASK.TXT
    QString levNr = {};  // user definitions: the company's supplier
    QString företag = kFöretagsfil;
};

// The user definitions of the sample: one price file of each structure a
// mask reads, each from a supplier of the sample company.
const QString kTMask = QStringLiteral("Elgrossisten, tabbar");
const QString kFMask = QStringLiteral("VVS-Partner, fasta rader");
const QString kPMask = QStringLiteral("Byggmaterial Syd, postlängd");

// The FINFO sample: 555-character records in the DOS code page. In the
// definition's group range E..L, from the two listed suppliers, with both
// alternative numbers, a quantity of 1 and one of 10; one record outside the
// range (VS) and one of a supplier the list does not hold (AHLSELL).
QByteArray finfoTxt()
{
    const auto post = [](const char* lev, const char* nr, const char* namn, const char* lista, const char* enhet,
                         const char* antal, const char* rubrik, const char* ut, const char* micronic, const char* ean) {
        FINFOPost p;
        p.levKod = QString::fromLatin1(lev);
        p.levArtikelnr = QStringLiteral("A-") + QString::fromLatin1(nr);
        p.produktnr = QString::fromLatin1(nr);
        p.benämning = QString::fromUtf8(namn);
        p.listpris = QString::fromLatin1(lista);
        p.enhet = QString::fromLatin1(enhet);
        p.datum = QStringLiteral("20261201");
        p.antal = QString::fromLatin1(antal);
        p.rubrik = QString::fromLatin1(rubrik);
        p.utpris = QString::fromLatin1(ut);
        p.micronic = QString::fromLatin1(micronic);
        p.ean = QString::fromLatin1(ean);
        return FINFOPostOem(p) + "\r\n";
    };
    return post("ELGROSS", "EL10010", "Glödlampa 60W E27 klar", "00001900", "ST", "00001000000", "", "00003490",
                "410010", "7310010000013") +
           post("ELGROSS", "EL10020", "Kopplingsdosa för våtrum", "00008950", "ST", "00010000000", "FRP", "00000000",
                "410020", "7310010000020") +
           post("VVSPART", "GB20010", "Golvbrunn 150 mm rostfri", "00045900", "ST", "00001000000", "", "00069900",
                "", "7310020000011") +
           post("VVSPART", "VS30010", "Värmeväxlare 200 l", "00849500", "ST", "00001000000", "", "00000000", "",
                "") +
           post("AHLSELL", "EL10030", "Strömbrytare 1-pol vit", "00004500", "ST", "00001000000", "", "00000000", "",
                "");
}

QByteArray nelvindTxt(const QString& prisfilmapp)
{
    const QVector<Definition> definitioner = {
        {QStringLiteral("(EIO)"), QStringLiteral("E"), QStringLiteral("EIO.TXT")},
        {QStringLiteral("(RSK)"), QStringLiteral("R"), QStringLiteral("RSK.TXT")},
        {QStringLiteral("(FINFO)"), QStringLiteral("F"), QStringLiteral("FINFO.TXT")},
        {QStringLiteral("Elgrossisten, egen prislista"), QString(), QStringLiteral("ELGROSS.TXT"), kTMask,
         QStringLiteral("1001")},
        {QStringLiteral("VVS-Partner, egen prislista"), QString(), QStringLiteral("VVSPART.TXT"), kFMask,
         QStringLiteral("1002")},
        {QStringLiteral("Byggmaterial Syd, egen prislista"), QString(), QStringLiteral("BYGGMAT.TXT"), kPMask,
         QStringLiteral("1003")},
        // The same price list into the company on the server (KXSQLSvr.ini).
        {QStringLiteral("Elgrossisten till serverföretaget"), QString(), QStringLiteral("ELGROSS.TXT"), kTMask,
         QStringLiteral("1001"), Exempelföretag::SQLNyckel},
    };
    QByteArray fil;
    for (const Definition& d : definitioner) {
        Postbuffert post(NelvindPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(NelvindPost::DefNamn, d.namn);
        setFältHelt(post, NelvindPost::PrisFil, prisfilmapp + d.prisfil, QStringLiteral("Prisfilens sökväg"));
        // The names are shorter than 12 characters: they lie whole in the
        // first part, and the second part stays blank.
        post.sättFält(NelvindPost::FöretagsDbDel1, d.företag);
        post.sättFält(NelvindPost::DefTyp, d.typ);
        post.sättFält(NelvindPost::MaskNamn, d.mask);
        post.sättFält(NelvindPost::LevNr, d.levNr);
        if (d.typ == QStringLiteral("F")) {
            // The product groups E to L, the Micronic number under heading 2
            // and the EAN number under heading 1 of Prodaltrubrik.
            post.sättFält(NelvindPost::FrånGrupp, QStringLiteral("E"));
            post.sättFält(NelvindPost::TillGrupp, QStringLiteral("L"));
            post.sättFält(NelvindPost::MicronicRubrik, QStringLiteral("2"));
            post.sättFält(NelvindPost::EANRubrik, QStringLiteral("1"));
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
    const auto postlängdRad = [](const char* nummer, const char* namn, const char* enhet, const char* pris) {
        return QString::fromUtf8(nummer).leftJustified(10, u' ', true) +
               QString::fromUtf8(namn).leftJustified(30, u' ', true) +
               QString::fromUtf8(enhet).leftJustified(3, u' ', true) +
               QString::fromUtf8(pris).rightJustified(8, u'0', true);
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
        {QStringLiteral("FINFO.TXT"), finfoTxt()},
        // The user definitions' files, laid out by their masks (see sparaMasker).
        // Elgrossisten, tab-separated: product number, name, unit, price in
        // hundredths, discount letter of 1001.
        {QStringLiteral("ELGROSS.TXT"), ansi({QStringLiteral("EG-1001\tKopplingsdosa 65 mm\tST\t1250\tK"),
                                              QStringLiteral("EG-1002\tKabelstege 2 m\tST\t34900\tA"),
                                              QStringLiteral("EG-1003\tBuntband 200 mm 100-p\tFP\t8950\tB")})},
        // VVS-Partner, five lines a product: number, name, unit, purchase
        // price and sales price (prices in hundredths).
        {QStringLiteral("VVSPART.TXT"),
         ansi({QStringLiteral("VP-2001"), QStringLiteral("Golvbrunn 150 mm"), QStringLiteral("ST"),
               QStringLiteral("45900"), QStringLiteral("69900"), QStringLiteral("VP-2002"),
               QStringLiteral("Tappvattenrör PEX 16 mm"), QStringLiteral("M"), QStringLiteral("1890"),
               QStringLiteral("2900")})},
        // Byggmaterial Syd, fixed-length records in the DOS code page: number
        // 1-10, name 11-40, unit 41-43, purchase price in hundredths 44-51,
        // then CR LF (the CR is the record's last character, the LF the one
        // between records).
        {QStringLiteral("BYGGMAT.TXT"),
         oem({postlängdRad("BS-3001", "Kökskåp 60 cm vit", "ST", "00129900"),
              postlängdRad("BS-3002", "Värmeväxlare VVX 200", "ST", "00849500"),
              postlängdRad("BS-3003", "Köksfläkt rostfri", "ST", "00219000")})},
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
        {"(FINFO)", "ELGROSS", "1001", "H"}, {"(FINFO)", "VVSPART", "1002", ""},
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

Maskposition maskpos(int källa, int mål, QChar kod1, QChar kod2, int från = 0, int längd = 0)
{
    Maskposition p;
    p.källNr = int16_t(källa);
    p.målNr = int16_t(mål);
    p.från = int16_t(från);
    p.längd = int16_t(längd);
    p.kod1 = kod1;
    p.kod2 = kod2;
    return p;
}

// The masks of the user definitions, saved into PRISMASK.TXT and
// PRISMPOS.TXT of the current folder. Targets are Produkt ordinals.
void sparaMasker()
{
    constexpr int Nummer = 1, Benämning = 6, Försäljenhet = 15, Inpris = 21, Utpris1 = 24;
    const QChar U = u'U', I = u'I', S = u'S', R = u'R', Hundradelar = u'2';

    Maskdata t;
    t.namn = kTMask;
    t.filstruktur = u'T';
    t.antalKolumner = QStringLiteral("5");
    t.nyaProdukter = true;
    t.uppdatLevPris = true;
    SparaMask(0, t,
              {maskpos(1, Nummer, U, S), maskpos(2, Benämning, U, I), maskpos(3, Försäljenhet, U, I),
               maskpos(4, Inpris, U, Hundradelar), maskpos(5, 0, I, R)});

    Maskdata f;
    f.namn = kFMask;
    f.filstruktur = u'F';
    f.raderPerPost = QStringLiteral("5");
    f.nyaProdukter = true;
    SparaMask(0, f,
              {maskpos(1, Nummer, U, S), maskpos(2, Benämning, U, I), maskpos(3, Försäljenhet, U, I),
               maskpos(4, Inpris, U, Hundradelar), maskpos(5, Utpris1, U, Hundradelar)});

    Maskdata p;
    p.namn = kPMask;
    p.filstruktur = u'P';
    p.postlängd = QStringLiteral("52");
    p.dosAscii = true;
    p.nyaProdukter = true;
    p.uppdatLevPris = true;
    SparaMask(0, p,
              {maskpos(1, Nummer, U, S, 1, 10), maskpos(2, Benämning, U, I, 11, 30),
               maskpos(3, Försäljenhet, U, I, 41, 3), maskpos(4, Inpris, U, Hundradelar, 44, 8)});
}

QString medSnedstreck(const QString& mapp)
{
    return QDir(mapp).absolutePath() + QLatin1Char('/');
}

// Discount letters as suppliers send them, to be read in the discount-letter
// window: a text file of VVS-Partner's (1002) and a workbook of Byggmaterial
// Syd's (1003), whose codes keep their leading zeros as text cells. The text
// file holds whole percentages only, so it reads in every locale. The
// workbook needs ssconvert (gnumeric); without it the sample has none.
void skrivExempelRabattbrev(const QString& prisfilmapp)
{
    QByteArray text;
    for (const QStringList& rad : {QStringList{"10", "15", "2"}, QStringList{"20", "27"}, QStringList{"30", "5", "5", "5"}})
        text += SkrivRabattbrevRad(rad);
    skrivFil(prisfilmapp + QStringLiteral("RABATT1002.TXT"), text);

    const QVector<Arkkolumn> kolumner{{QStringLiteral("Rabattgrupp"), db::dbText}, {QStringLiteral("Rabatt1"), db::dbDouble},
                                      {QStringLiteral("Rabatt2"), db::dbDouble}, {QStringLiteral("Rabatt3"), db::dbDouble},
                                      {QStringLiteral("Rabatt4"), db::dbDouble}, {QStringLiteral("Rabatt5"), db::dbDouble}};
    const QVector<QVariantList> rader{{QStringLiteral("01"), 10.0, QVariant(), QVariant(), QVariant(), QVariant()},
                                      {QStringLiteral("02"), 12.5, 2.5, QVariant(), QVariant(), QVariant()},
                                      {QStringLiteral("05"), 30.0, 5.0, 2.0, QVariant(), QVariant()}};
    const QString bok = prisfilmapp + QStringLiteral("RABATT1003.XLS");
    QFile::remove(bok);
    Arbetsboksfel fel;
    if (!LäggTillArk(bok, QStringLiteral("Rabattbrev1"), kolumner, rader, &fel))
        qWarning("The sample workbook %s was not written: %s", qPrintable(bok), qPrintable(fel.text));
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

        // A connection that KXSQLSvr.ini cannot hold stops the layout before
        // any file is written, not half-way through it.
        QString förLång;
        if (!ServeranslutningRyms(ExempelServerAnslutning(), &förLång))
            return misslyckas(QStringLiteral("KOBRAX_SQL_ODBC: %1").arg(förLång));
        if (!skrivÖver) {
            QStringList finns;
            for (const QString& f : {program + QStringLiteral("KXKlient.ini"), program + QStringLiteral("KXLang.sys"),
                                     data + QStringLiteral("KOBRAX.INI"), data + NelvindPost::Fil,
                                     data + MaskPost::Fil}) {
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
        // The masks are saved by the record operations in the data folder.
        for (const QString& f : {MaskPost::Fil, MaskPosPost::Fil}) QFile::remove(FilISökväg(f, data));
        {
            const QString förra = QDir::currentPath();
            QDir::setCurrent(data);
            try {
                sparaMasker();
            } catch (const Filfel& e) {
                QDir::setCurrent(förra);
                throw Fel(QStringLiteral("Maskerna kan inte sparas: %1").arg(e.text()));
            }
            QDir::setCurrent(förra);
        }

        // The company database with its sample content, the system files
        // (KXDefLog.bin, KXSQLSvr.ini naming the same company on a server,
        // KOBRAX.FTG) and the user file.
        const QString företagsfil = data + QStringLiteral("FTG001.mdb");
        if (skrivÖver) QFile::remove(företagsfil);
        SkapaExempelföretag(företagsfil);
        SkrivExempelSystemfiler(data, ExempelServerAnslutning());
        SkrivExempelAnvändarfil(data);
        skrivExempelRabattbrev(prisfilmapp);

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

bool ServeranslutningRyms(const QString& anslutning, QString* fel)
{
    const qsizetype längd = TillAnsi(anslutning).size();
    if (längd <= SQLServerPost::Anslutning.bredd) return true;
    if (fel)
        *fel = QStringLiteral("anslutningen har %1 tecken; KXSQLSvr.ini rymmer %2")
                   .arg(längd)
                   .arg(SQLServerPost::Anslutning.bredd);
    return false;
}

bool SkrivExempelServeranslutning(const QString& datamapp, const QString& anslutning, QString* fel)
{
    if (!ServeranslutningRyms(anslutning, fel)) return false;
    try {
        SkrivKXSQLSvr(QDir(datamapp).filePath(QStringLiteral("KXSQLSvr.ini")),
                      {{Exempelföretag::SQLNyckel, Exempelföretag::SQLNamn, anslutning}});
        return true;
    } catch (const std::exception& e) {
        if (fel) *fel = QString::fromStdString(e.what());
    }
    return false;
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
