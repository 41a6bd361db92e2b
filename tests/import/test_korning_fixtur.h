#pragma once
// A data folder for whole import runs through the main window: the sample
// company FTG001.mdb, NELVIND.TXT with "(EIO)" and "(RSK)", the fixed
// supplier lists of PRISLEV.TXT, price files under Filer, and the language
// database; the confirmation window answered through the seam.

#include "testutil.h"

#include "definitions/LevListPost.h"
#include "definitions/NelvindPost.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "import/PrisMain.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Texter.h"
#include "platform/Installningar.h"
#include "platform/Kommandotolk.h"
#include "platform/Teckentabell.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

struct Definitionspost {
    QString namn, typ, prisfil, kompfil;
    QString företag = QStringLiteral("FTG001.MDB");
    // "(FINFO)": the group range and the two alternative-number headings.
    QString frånGrupp{}, tillGrupp{}, micronicRubrik{}, eanRubrik{};
};

struct Levlistrad {
    QString definition, kod, nummer, huvud;
};

class Körfixtur : public ::testing::Test {
public:
public:
    void SetUp() override
    {
        QDir(data.sökväg()).mkpath(QStringLiteral("Filer"));
        DataKatalog = data.medSnedstreck();
        ProgramKatalog = program.path() + QLatin1Char('/');
        SkapaSpråkdatabas(ProgramKatalog + QStringLiteral("KXLang.sys"));
        SpråkKod = QStringLiteral("SE");
        ÖppnaSpråkfil();
        SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Nelvind"), QString());
        förraLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        SkapaExempelföretag(data.fil(QStringLiteral("FTG001.mdb")));
        skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), ""}, {"(RSK)", "R", filer("RSK.TXT"), ""}});
        standardLevlista();
    }
    void standardLevlista()
    {
        skrivLevlista({{"(EIO)", "EL", "1001", "H"},
                       {"(EIO)", "VV", "1002", ""},
                       {"(EIO)", "ZZ", "9999", ""},
                       {"(RSK)", "EL", "1001", "H"},
                       {"(RSK)", "VV", "1002", ""}});
    }
    void TearDown() override
    {
        if (FöretagsDb) FöretagsDb->close();
        FöretagsDb.reset();
        StängSpråkfil();
        QLocale::setDefault(förraLocale);
        KommandotolkKrok = nullptr;
        seam::återställ();
    }

    QString filer(const QString& namn) const { return data.medSnedstreck() + QStringLiteral("Filer/") + namn; }

    void skrivDefinitioner(const QVector<Definitionspost>& poster)
    {
        QByteArray fil;
        for (const Definitionspost& d : poster) {
            Postbuffert post(NelvindPost::Längd);
            post.bytes().fill(' ');
            post.sättFält(NelvindPost::DefNamn, d.namn);
            post.sättFält(NelvindPost::PrisFil, d.prisfil);
            SättFöretagsDbNamn(post, d.företag);
            post.sättFält(NelvindPost::DefTyp, d.typ);
            post.sättFält(NelvindPost::KompFil, d.kompfil);
            post.sättFält(NelvindPost::FrånGrupp, d.frånGrupp);
            post.sättFält(NelvindPost::TillGrupp, d.tillGrupp);
            post.sättFält(NelvindPost::MicronicRubrik, d.micronicRubrik);
            post.sättFält(NelvindPost::EANRubrik, d.eanRubrik);
            post.sättRadSlut();
            fil += post.bytes();
        }
        data.skriv(NelvindPost::Fil, fil);
    }

    void skrivLevlista(const QVector<Levlistrad>& rader)
    {
        QByteArray fil;
        for (const Levlistrad& r : rader) {
            Postbuffert post(LevListPost::Längd);
            post.bytes().fill(' ');
            post.sättFält(LevListPost::DefNamn, r.definition);
            post.sättFält(LevListPost::LevKod, r.kod);
            post.sättFält(LevListPost::LevNr, r.nummer);
            post.sättFält(LevListPost::HuvudLevKod, r.huvud);
            post.sättRadSlut();
            fil += post.bytes();
        }
        data.skriv(LevListPost::Fil, fil);
    }

    // A price file under Filer: the lines in the Windows character set, or
    // in the DOS code page (RSK, RKOD.DAT).
    void skrivPrisfil(const QString& namn, const QStringList& rader, bool oem = false)
    {
        QByteArray b;
        for (const QString& r : rader) {
            QByteArray ansi = TillAnsi(r);
            if (oem) ansi = AnsiTillOem(ansi);
            b += ansi + "\r\n";
        }
        data.skriv(QStringLiteral("Filer/") + namn, b);
    }
    static QByteArray AnsiTillOem(const QByteArray& ansi)
    {
        // The Swedish letters in CP850 (the rest of the test text is ASCII).
        QByteArray r = ansi;
        for (char& c : r) {
            switch (uchar(c)) {
            case 0xE5: c = char(0x86); break;  // å
            case 0xE4: c = char(0x84); break;  // ä
            case 0xF6: c = char(0x94); break;  // ö
            case 0xC5: c = char(0x8F); break;  // Å
            case 0xC4: c = char(0x8E); break;  // Ä
            case 0xD6: c = char(0x99); break;  // Ö
            default: break;
            }
        }
        return r;
    }

    // What the confirmation window does when it is shown: by default OK.
    std::function<void(QWidget&)> bekräfta = [](QWidget& f) { f.findChild<QPushButton*>("Utför")->click(); };
    // Called at every progress step of the run (a zero timer during the run).
    std::function<void(PrisMain&)> underKörning;

    // Runs the named definition through the main window: select it, press
    // Utför, answer the confirmation through the seam.
    void kör(const QString& namn, PrisMain* fönster = nullptr)
    {
        std::unique_ptr<PrisMain> eget;
        if (!fönster) {
            eget = std::make_unique<PrisMain>();
            fönster = eget.get();
        }
        seam::modalVisning = [this](QWidget& f) {
            bekräftelseRubrik = f.windowTitle();
            if (auto* l = f.findChild<QWidget*>("LevFastLista")) {
                levRader.clear();
                auto* lista = static_cast<QListWidget*>(l);
                for (int i = 0; i < lista->count(); ++i) levRader << lista->item(i)->text();
            }
            tabortAktiv = f.findChild<QCheckBox*>("Tabort")->isEnabled();
            bekräfta(f);
        };
        auto* lista = fönster->findChild<QTreeWidget*>("Lista");
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == namn) lista->setCurrentItem(lista->topLevelItem(i));
        QTimer timer;
        if (underKörning) {
            timer.setInterval(0);
            QObject::connect(&timer, &QTimer::timeout, [this, fönster] { underKörning(*fönster); });
            timer.start();
        }
        fönster->findChild<QPushButton*>("Utför")->click();
        timer.stop();
        resultat = fönster->SenasteKörning;
        ÖppnaFöretagetIgen();
    }

    // The run leaves the company open; tests read it through the same layer.
    void ÖppnaFöretagetIgen()
    {
        if (!FöretagsDb) FöretagsDb = db::öppnaSQLite(data.fil(QStringLiteral("FTG001.mdb")));
    }
    QVariant värde(const QString& sql, const QVariantList& p = {})
    {
        ÖppnaFöretagetIgen();
        auto rs = FöretagsDb->openRecordset(sql, db::dbOpenSnapshot, 0, p);
        return rs->eof() ? QVariant() : rs->value(0);
    }
    int antal(const QString& tabell) { return värde(QStringLiteral("SELECT COUNT(*) FROM ") + tabell).toInt(); }

    Arbetsmapp data;
    QTemporaryDir program;
    QLocale förraLocale;
    PrisMain::Körresultat resultat;
    QString bekräftelseRubrik;
    QStringList levRader;
    bool tabortAktiv = false;
};
