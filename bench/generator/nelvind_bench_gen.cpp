// nelvind-bench-gen PROGRAM_FOLDER DATA_FOLDER PRODUCTS SUPPLIERS [EXISTING_SHARE]
//
// Lays out the sample program and data folders and replaces their EIO, RSK
// and FINFO price files by generated ones: PRODUCTS products, each offered by
// SUPPLIERS listed suppliers (the first the main supplier), so that an EIO or
// RSK file holds PRODUCTS x (1 + SUPPLIERS) lines (plus the RSK date line) and
// a FINFO file PRODUCTS x SUPPLIERS records of 555 characters in the DOS code
// page, each with both alternative numbers, all in the (FINFO) definition's
// group range, which becomes 0 to 9; RKOD.DAT
// with the product groups beside the RSK file; the suppliers, their discount
// letters and the fixed supplier lists in the company; and EXISTING_SHARE
// (0 to 1) of the products already in the company with their main
// supplier's price row, so that a run both adds and updates.
//
// Beside the built-ins it writes one user definition per mask structure,
// "Bench T-mask", "Bench F-mask" and "Bench P-mask", each with its mask of
// ten mapped columns and a price file of PRODUCTS records (BENCH_T.TXT,
// BENCH_F.TXT, BENCH_P.TXT under Filer; the P file in the DOS code page).
//
// With --server the company is laid out in the server database that
// KOBRAX_SQL_ODBC connects to (an empty one: the tables are made there), and
// every definition names the server company "SQL;FTG001" instead of
// FTG001.mdb.
#include "bench/Maskexempel.h"
#include <functional>
#include "definitions/LevListPost.h"
#include "definitions/NelvindPost.h"
#include "foundation/Globala.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Finfopost.h"
#include "kobrax/lib/Layout.h"
#include "kobrax/lib/Schema.h"
#include "platform/Postfil.h"
#include "platform/db/Databas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

QByteArray vä(const QByteArray& s, int n)
{
    return s.leftJustified(n, ' ', true);
}
QByteArray hö(const QByteArray& s, int n)
{
    return s.rightJustified(n, ' ', true);
}

QByteArray levKod(int k)
{
    return QByteArray(1, char('A' + k / 10)) + char('0' + k % 10);
}
QString levNr(int k)
{
    return QStringLiteral("B%1").arg(k + 1, 3, 10, QLatin1Char('0'));
}
const char* const kRabattKoder[] = {"A", "B", "C"};

bool skrivFil(const QString& sökväg, const std::function<void(QFile&)>& innehåll)
{
    QFile f(sökväg);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sökväg), qPrintable(f.errorString()));
        return false;
    }
    innehåll(f);
    return f.error() == QFileDevice::NoError;
}

struct Maskbänk {
    const char* definition;
    Filstruktur struktur;
    const char* prisfil;
};
const Maskbänk kMaskbänkar[] = {
    {"Bench T-mask", Filstruktur::Tabbar, "BENCH_T.TXT"},
    {"Bench F-mask", Filstruktur::FastaRader, "BENCH_F.TXT"},
    {"Bench P-mask", Filstruktur::Postlängd, "BENCH_P.TXT"},
};

// The masks with their price files, and their definitions appended to the
// sample's NELVIND.TXT (the data folder is current).
bool skrivMaskbänkar(const QString& data, int poster)
{
    const QString filer = data + QStringLiteral("Filer/");
    QByteArray definitioner;
    for (const Maskbänk& m : kMaskbänkar) {
        const QString namn = QString::fromLatin1(m.definition);
        QString fel;
        if (!SkrivMaskexempel(namn, m.struktur, filer + QString::fromLatin1(m.prisfil), poster, &fel)) {
            std::fprintf(stderr, "%s: %s\n", m.definition, qPrintable(fel));
            return false;
        }
        Postbuffert post(NelvindPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(NelvindPost::DefNamn, namn);
        post.sättFält(NelvindPost::PrisFil, filer + QString::fromLatin1(m.prisfil));
        post.sättFält(NelvindPost::MaskNamn, namn);
        SättFöretagsDbNamn(post, QStringLiteral("FTG001.MDB"));
        post.sättFält(NelvindPost::LevNr, QStringLiteral("1001"));
        post.sättRadSlut();
        definitioner += post.bytes();
    }
    QFile f(data + NelvindPost::Fil);
    if (!f.open(QIODevice::Append) || f.write(definitioner) != definitioner.size()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(f.fileName()), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

// Every definition record of NELVIND.TXT changed by `ändra`, in place.
bool ändraDefinitioner(const QString& data, const std::function<void(Postbuffert&)>& ändra)
{
    QFile f(data + NelvindPost::Fil);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray alla = f.readAll();
    for (qsizetype i = 0; i + NelvindPost::Längd <= alla.size(); i += NelvindPost::Längd) {
        Postbuffert post(NelvindPost::Längd);
        post.bytes() = alla.mid(i, NelvindPost::Längd);
        ändra(post);
        alla.replace(i, NelvindPost::Längd, post.bytes());
    }
    return f.seek(0) && f.write(alla) == alla.size() && f.resize(alla.size());
}

// The (FINFO) definition's group range admits every generated product number.
bool finfoIntervall(const QString& data)
{
    return ändraDefinitioner(data, [](Postbuffert& post) {
        if (post.fält(NelvindPost::DefNamn) != QLatin1String("(FINFO)")) return;
        post.sättFält(NelvindPost::FrånGrupp, QStringLiteral("0"));
        post.sättFält(NelvindPost::TillGrupp, QStringLiteral("9"));
    });
}

// Every definition of NELVIND.TXT names the company `namn`.
bool nämnFöretag(const QString& data, const QString& namn)
{
    return ändraDefinitioner(data, [&namn](Postbuffert& post) { SättFöretagsDbNamn(post, namn); });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arg = app.arguments();
    const bool server = arg.removeAll(QStringLiteral("--server")) > 0;
    if (arg.size() < 5) {
        std::fprintf(stderr, "usage: nelvind-bench-gen PROGRAM_FOLDER DATA_FOLDER PRODUCTS SUPPLIERS [EXISTING_SHARE] "
                             "[--server]\n");
        return 2;
    }
    const QString program = QDir(arg[1]).absolutePath();
    const QString data = QDir(arg[2]).absolutePath() + u'/';
    const int produkter = arg[3].toInt();
    const int lev = std::clamp(arg[4].toInt(), 1, 99);
    const double andel = arg.size() > 5 ? std::clamp(arg[5].toDouble(), 0.0, 1.0) : 0.0;

    QString fel;
    if (!LäggUtExempel(program, data, &fel, true)) {
        std::fprintf(stderr, "%s\n", qPrintable(fel));
        return 1;
    }
    const QString filer = data + QStringLiteral("Filer/");

    // The fixed supplier lists of both built-ins.
    {
        QByteArray fil;
        for (const char* def : {"(EIO)", "(RSK)", "(FINFO)"}) {
            for (int k = 0; k < lev; ++k) {
                Postbuffert post(LevListPost::Längd);
                post.bytes().fill(' ');
                post.sättFält(LevListPost::DefNamn, QString::fromLatin1(def));
                post.sättFält(LevListPost::LevKod, QString::fromLatin1(levKod(k)));
                post.sättFält(LevListPost::LevNr, levNr(k));
                post.sättFält(LevListPost::HuvudLevKod, k == 0 ? QStringLiteral("H") : QString());
                post.sättRadSlut();
                fil += post.bytes();
            }
        }
        if (!skrivFil(data + LevListPost::Fil, [&](QFile& f) { f.write(fil); })) return 1;
    }

    const auto produktnr = [](int n) { return QByteArray::number(1000000 + n); };
    const auto prisrad = [&](int n, int k, int kodBredd) {
        return "2" + levKod(k) + hö(QByteArray::number(1000 + (n * 7 + k * 13) % 900000), 8) + " " +
               vä(kRabattKoder[(n + k) % 3], kodBredd) + "\r\n";
    };
    const bool ok = skrivFil(filer + QStringLiteral("EIO.TXT"), [&](QFile& f) {
        QByteArray block;
        for (int n = 0; n < produkter; ++n) {
            block += "1" + vä(produktnr(n), 8) + vä("Produkt " + QByteArray::number(n), 25) + "20261201\r\n";
            for (int k = 0; k < lev; ++k) block += prisrad(n, k, 4);
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }) && skrivFil(filer + QStringLiteral("RSK.TXT"), [&](QFile& f) {
        QByteArray block = "0261201\r\n";
        for (int n = 0; n < produkter; ++n) {
            block += "1 " + vä(produktnr(n), 7) + vä("R\x94r " + QByteArray::number(n), 27) + "ST  " +
                     QByteArray::number(4000 + n % 200) + "\r\n";
            for (int k = 0; k < lev; ++k) block += prisrad(n, k, 6);
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }) && skrivFil(filer + QStringLiteral("FINFO.TXT"), [&](QFile& f) {
        QByteArray block;
        FINFOPost p;
        p.enhet = QStringLiteral("ST");
        p.datum = QStringLiteral("20261201");
        p.antal = QStringLiteral("1000000");
        for (int n = 0; n < produkter; ++n) {
            p.produktnr = QString::fromLatin1(produktnr(n));
            p.benämning = QStringLiteral("Rör ") + QString::number(n);
            p.micronic = QString::number(100000 + n % 900000);
            p.ean = QStringLiteral("73") + QString::number(10000000000LL + n);
            for (int k = 0; k < lev; ++k) {
                p.levKod = QString::fromLatin1(levKod(k));
                p.levArtikelnr = QStringLiteral("A") + p.produktnr;
                p.listpris = QString::number(1000 + (n * 7 + k * 13) % 900000);
                p.utpris = (n + k) % 2 ? QString::number(2000 + n % 5000) : QString();
                block += FINFOPostOem(p) + "\r\n";
            }
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }) && skrivFil(filer + QStringLiteral("RKOD.DAT"), [&](QFile& f) {
        for (int g = 0; g < 200; ++g) f.write(QByteArray::number(4000 + g) + vä("Grupp " + QByteArray::number(g), 40) + "\r\n");
    });
    if (!ok || !finfoIntervall(data)) return 1;
    {
        const QString förra = QDir::currentPath();
        QDir::setCurrent(data);
        const bool masker = skrivMaskbänkar(data, produkter);
        QDir::setCurrent(förra);
        if (!masker) return 1;
    }
    if (server && !nämnFöretag(data, Exempelföretag::SQLNyckel)) {
        std::fprintf(stderr, "%s: cannot rewrite\n", qPrintable(data + NelvindPost::Fil));
        return 1;
    }

    // A fresh sample company with the generated suppliers and letters.
    const QString ftg = server ? ExempelServerAnslutning() : data + Exempelföretag::DbFil;
    if (!server)
        for (const QString& f : {ftg, ftg + QStringLiteral("-wal"), ftg + QStringLiteral("-shm")}) QFile::remove(f);
    try {
        std::unique_ptr<db::Databas> d;
        if (server) {
            d = db::öppnaODBC(ftg);
            db::skapaTabeller(*d, KobraxSchema());
            FyllExempelföretag(*d);
        } else {
            SkapaExempelföretag(ftg);
            d = db::öppnaSQLite(ftg);
        }
        d->beginTrans();
        for (int k = 0; k < lev; ++k) {
            d->execute(QStringLiteral("INSERT INTO Leverantör (Nummer, Söknamn, Namn) VALUES (?, ?, ?)"),
                       {levNr(k), QStringLiteral("LEV%1").arg(k + 1), QStringLiteral("Leverantör %1").arg(k + 1)});
            for (int r = 0; r < 3; ++r)
                d->execute(QStringLiteral("INSERT INTO Levrabattbrev (Leverantör, Rabattgrupp, Rabatt1, Rabatt2) "
                                          "VALUES (?, ?, ?, ?)"),
                           {levNr(k), QString::fromLatin1(kRabattKoder[r]), 10.0 + r, 5.0});
        }
        const int befintliga = int(produkter * andel);
        for (int n = 0; n < befintliga; ++n) {
            const QString nr = QString::fromLatin1(produktnr(n));
            d->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning, Leverantör) VALUES (?, ?, ?)"),
                       {nr, QStringLiteral("Befintlig"), levNr(0)});
            d->execute(QStringLiteral("INSERT INTO Levprislista (Produktnr, Leverantör, Levartikelnr) VALUES (?, ?, ?)"),
                       {nr, levNr(0), nr});
        }
        d->commitTrans();
        d->close();
    } catch (const db::Fel& e) {
        // The connect string may hold a password: not shown.
        std::fprintf(stderr, "%s: %s\n", server ? "the server company" : qPrintable(ftg), qPrintable(e.text()));
        return 1;
    }
    std::printf("%d products x %d suppliers: %lld EIO lines in %s\n", produkter, lev,
                (long long)produkter * (1 + lev), qPrintable(filer + QStringLiteral("EIO.TXT")));
    for (const Maskbänk& m : kMaskbänkar)
        std::printf("%d records in %s: definition \"%s\"\n", produkter,
                    qPrintable(filer + QString::fromLatin1(m.prisfil)), m.definition);
    return 0;
}
