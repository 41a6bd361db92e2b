// The import of the trade's EIO and RSK price files: every price line of a
// supplier of the definition's fixed supplier list writes the product of the
// product line above it (Produkt) and that supplier's price row for it
// (Levprislista); the main supplier's line also sets the product's supplier,
// article number, price date and purchase price (for EIO its sales prices).
// An RSK run first reads the product groups of RKOD.DAT beside the price file.
#include "import/EIORSKRad.h"
#include "import/Korstyrning.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/PrisMain.h"
#include "import/PrisUtFa.h"
#include "import/ProduktStandard.h"

#include "foundation/Avrundning.h"
#include "foundation/Foretagsdb.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "platform/Meddelanderuta.h"
#include "platform/Sokvag.h"
#include "platform/Teckentabell.h"
#include "platform/Testsom.h"
#include "platform/Timglas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <optional>

namespace {

constexpr int32_t kUtropstecken = 48;

enum class Sökt { Hittad, Saknas, Fel };

// A seek by "=" on the current index. A seek that fails says so: the caller
// must not go on with whatever row the recordset held before.
Sökt sök(db::Recordset& rs, const QVariantList& nycklar)
{
    try {
        rs.seek(QStringLiteral("="), nycklar);
        return rs.noMatch() ? Sökt::Saknas : Sökt::Hittad;
    } catch (const std::exception&) {
        return Sökt::Fel;
    }
}

// One column of the row being written; a value the column does not accept
// leaves it as it was.
void sätt(db::Recordset& rs, int ordinal, const QVariant& v)
{
    if (ordinal < 0) return;
    try {
        rs.setValue(ordinal, v);
    } catch (const std::exception&) {
    }
}

int ordinal(const db::Recordset& rs, const char* namn)
{
    return rs.fieldOrdinal(QString::fromUtf8(namn));
}

std::unique_ptr<db::Recordset> öppnaTabell(const QString& namn, const QString& index, int alternativ = 0)
{
    auto rs = FöretagsDb->openRecordset(namn, db::dbOpenTable, alternativ);
    rs->setIndex(index);
    return rs;
}

struct ProduktOrd {
    int nummer, benämning, inköpsenhet, försäljenhet, statistikenhet, grupp, leverantör, levartikelnr, prisändrdat,
        inpris, inprisProc, ändrad;
    int pålägg[9], utpris[9];
};
struct LevprisOrd {
    int produktnr, leverantör, levartikelnr, rabatt, datum, rabattKod, inpris, inprisFöreRabatt, ändrad;
};

}  // namespace

void PrisMain::LäsInEIORSK(QString& namn)
{
    if (namn != QLatin1String("(EIO)") && namn != QLatin1String("(RSK)")) return;
    const bool rsk = namn == QLatin1String("(RSK)");
    SenasteKörning = {};

    HämtaNelvindData();
    // Another copy of the program may have changed NELVIND.TXT since the list
    // was filled: the record must still be the definition the user chose.
    if (KörDefNamn != namn) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(FormSträngVar1(*this, 91, namn), kUtropstecken, HämtaText(92), HjälpFil, HjälpKontext);
        return;
    }
    if (!ÖppnaFöretagsDb(KörFöretagsDb)) {
        SättMuspekare(PekareStandard);
        return;
    }

    Postmängd syinst, syinst2, leverantör, produkt, levpris, rabattbrev, altnr;
    QFile prisfil;
    bool körläge = false;
    bool ofullständig = false;

    // Every end of the run: the file closed, the recordsets closed, normal
    // mode and the default pointer; and the user told when something that
    // should have been written was not.
    const auto avsluta = [&] {
        prisfil.close();
        for (Postmängd* rs : {&syinst, &syinst2, &leverantör, &produkt, &levpris, &rabattbrev, &altnr}) StängPost(*rs);
        if (körläge) VisaKörläge(false);
        SättMuspekare(PekareStandard);
        if (ofullständig) meddelaOfullständig();
    };

    try {
        syinst = ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
        syinst2 = ÖppnaRs(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
        leverantör = öppnaTabell(QStringLiteral("Leverantör"), QStringLiteral("Nummer"), db::dbReadOnly);
    } catch (const std::exception&) {
    }
    if (leverantör) LäsLeverantörsLista(namn, *leverantör);

    const QString företagstext = (syinst ? VärdeTillStr(syinst->value(QStringLiteral("FöretagsNamn"))) : QString()) +
                                 QStringLiteral(" (") + KörFöretagsDb + u')';
    if (AntalLev == 0) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(FormSträngVar2(*this, 24, företagstext, namn), kUtropstecken, HämtaText(25));
        avsluta();
        return;
    }

    int32_t antalProdukter = 0;
    try {
        produkt = öppnaTabell(QStringLiteral("Produkt"), QStringLiteral("Nummer"));
        auto antal = FöretagsDb->openRecordset(QStringLiteral("SELECT COUNT(*) AS Antal FROM Produkt"),
                                               db::dbOpenSnapshot);
        if (!antal->eof()) antalProdukter = VärdeTillLong(antal->value(0));
    } catch (const std::exception&) {
    }
    MeddelandeUtför(företagstext);

    // The confirmation.
    DialogOK = false;
    TaBortTidigare = false;
    {
        PrisUtFa* fönster = Bekräftelse();
        fönster->setWindowTitle(fönster->windowTitle() + u' ' + namn);
        fönster->Med->setText(KörMeddelande);
        fönster->Tabort->setText(fönster->Tabort->text() + u' ' + KörFöretagsDb);
        fönster->Tabort->setEnabled(antalProdukter >= 1);
        VisaFormulär(*fönster, 1);
        m_bekräftelse.reset();
        QCoreApplication::processEvents();
    }
    if (!DialogOK || (Avbruten && m_stängEfterKörning)) {
        avsluta();
        return;
    }

    SättMuspekare(PekareTimglas);
    if (!KörKompFil.isEmpty()) {
        körläge = true;  // the expansion wait shows run mode
        if (!PackaUppFil(KörKompFil)) {
            avsluta();
            return;
        }
    }

    const QString lokal = LokalSökväg(KörPrisFil);
    if (lokal.isEmpty() || !FilFinnsLokalt(lokal)) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(HämtaText(26) + u' ' + KörPrisFil + u'.', kUtropstecken, HämtaText(26), HjälpFil,
                       HjälpKontext);
        avsluta();
        return;
    }
    prisfil.setFileName(lokal);
    if (!prisfil.open(QIODevice::ReadOnly)) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(HämtaText(27) + u' ' + KörPrisFil + QStringLiteral(".\r\n\r\n") + prisfil.errorString(),
                       kUtropstecken, HämtaText(27), HjälpFil, HjälpKontext);
        avsluta();
        return;
    }

    VisaKörläge(true);
    körläge = true;
    Avbruten = false;
    SenasteKörning.påbörjad = true;

    try {
        levpris = öppnaTabell(QStringLiteral("Levprislista"), QStringLiteral("Produktnr"));
    } catch (const std::exception&) {
    }
    try {
        rabattbrev = ÖppnaTabell(QStringLiteral("LevrabattBrev"), QStringLiteral("Leverantör"), db::dbReadOnly, true);
    } catch (const std::exception&) {
    }

    if (TaBortTidigare) {
        bool tömd = false;
        try {
            altnr = öppnaTabell(QStringLiteral("Prodaltprodnr"), QStringLiteral("Produktnr"));
            tömd = produkt && levpris && TömTabeller(*produkt, *levpris, *altnr);
        } catch (const std::exception&) {
        }
        StängPost(altnr);
        if (!tömd) ofullständig = true;
        if (Avbruten || !tömd) {
            // Importing into a company whose earlier data is only partly gone
            // would mix the two; the run stops here.
            avsluta();
            return;
        }
    }

    if (rsk && syinst) {
        if (!LäsInproduktGrupperRSK(*FöretagsDb, *syinst)) ofullständig = true;
        if (Avbruten) {
            avsluta();
            return;
        }
    }

    if (!produkt || !levpris) {
        ofullständig = true;
        avsluta();
        return;
    }

    SättPanelrubrik(HämtaText(28));
    QCoreApplication::processEvents();
    int64_t rader = 0;
    int64_t skrivna = 0;
    PrisClsRoundInprisOUtpris avrundning;
    avrundning.Init();
    std::optional<Produktstandard> standard;   // the new-product defaults, read once
    if (syinst && syinst2) standard.emplace(*syinst, *syinst2);
    const int inprisDec = avrundning.InprisDec();

    ProduktOrd po{};
    po.nummer = ordinal(*produkt, "Nummer");
    po.benämning = ordinal(*produkt, "Benämning");
    po.inköpsenhet = ordinal(*produkt, "InköpsEnhet");
    po.försäljenhet = ordinal(*produkt, "Försäljenhet");
    po.statistikenhet = ordinal(*produkt, "Statistikenhet");
    po.grupp = ordinal(*produkt, "Grupp");
    po.leverantör = ordinal(*produkt, "Leverantör");
    po.levartikelnr = ordinal(*produkt, "Levartikelnr");
    po.prisändrdat = ordinal(*produkt, "Prisändrdat");
    po.inpris = ordinal(*produkt, "Inpris");
    po.inprisProc = ordinal(*produkt, "InprisProc");
    po.ändrad = ordinal(*produkt, "Förändringsdatum");
    for (int i = 0; i < 9; ++i) {
        po.pålägg[i] = produkt->fieldOrdinal(QStringLiteral("Pålägg%1").arg(i + 1));
        po.utpris[i] = produkt->fieldOrdinal(QStringLiteral("Utpris%1").arg(i + 1));
    }
    LevprisOrd lo{};
    lo.produktnr = ordinal(*levpris, "Produktnr");
    lo.leverantör = ordinal(*levpris, "Leverantör");
    lo.levartikelnr = ordinal(*levpris, "Levartikelnr");
    lo.rabatt = ordinal(*levpris, "Rabatt");
    lo.datum = ordinal(*levpris, "Datum");
    lo.rabattKod = ordinal(*levpris, "RabattKod");
    lo.inpris = ordinal(*levpris, "Inpris");
    lo.inprisFöreRabatt = ordinal(*levpris, "InprisFöreRabatt");
    lo.ändrad = ordinal(*levpris, "Förändringsdatum");
    // A seek holds what a line writes or reads on the row it finds: a line
    // does not read the whole row, and an edit leaves out what is unchanged.
    {
        QVector<int> hållna = {po.benämning, po.inköpsenhet, po.försäljenhet, po.statistikenhet, po.grupp,
                               po.leverantör, po.levartikelnr, po.prisändrdat, po.inpris, po.inprisProc, po.ändrad};
        for (int i = 0; i < 9; ++i) hållna << po.pålägg[i] << po.utpris[i];
        produkt->holdFields(hållna);
        levpris->holdFields({lo.levartikelnr, lo.rabatt, lo.datum, lo.rabattKod, lo.inpris, lo.inprisFöreRabatt});
    }

    // The state of the line loop.
    QString prodNr, prodNamn, enhet, grupp;
    bool harProdukt = false;
    // The current product has been saved by a line of this product group.
    bool produktSkriven = false;
    // The last date text and its reading (a file repeats one date throughout).
    QString sistaDatumtext;
    QVariant sistaDatum;
    const auto läsDatum = [&](QString text) {
        if (text != sistaDatumtext || sistaDatumtext.isNull()) {
            sistaDatumtext = text;
            // A price date as the date columns take it; null when the text
            // holds none (the column then keeps its value).
            const QDate d = TolkaDatumSomDatum(text);
            sistaDatum = d.isValid() ? QVariant(d) : QVariant();
        }
        return sistaDatum;
    };
    QVariant prisdatum;
    QString sistaKod;
    bool förstaKod = true;
    QString levNr;
    bool huvudLev = false;
    // The discount letters do not change during the run: each (supplier,
    // code) is looked up once.
    QHash<QString, double> rabatter;

    db::Databas& databas = *FöretagsDb;
    const auto nyTransaktion = [&] {
        try {
            databas.commitTrans();
        } catch (const std::exception&) {
            ofullständig = true;
        }
        try {
            databas.beginTrans();
        } catch (const std::exception&) {
            ofullständig = true;
        }
    };
    try {
        databas.beginTrans();
    } catch (const std::exception&) {
        ofullständig = true;
    }

    const auto prisrad = [&](const QByteArray& rad) {
        const PrisRad p = TolkaPrisRad(rad, rsk);
        if (förstaKod || p.levKod != sistaKod) {
            levNr.clear();
            huvudLev = false;
            for (int k = 0; k < AntalLev && k < LevTabell.size(); ++k) {
                if (LevTabell[k].kod == p.levKod) {
                    levNr = LevTabell[k].nummer;
                    huvudLev = LevTabell[k].huvud == QLatin1String("H");
                    break;
                }
            }
            sistaKod = p.levKod;
            förstaKod = false;
        }
        if (levNr.isEmpty()) return;
        // A price line before any product line, or under a product line
        // without a number, has no product to belong to.
        if (!harProdukt || prodNr.isEmpty()) return;

        // The product. A further listed supplier's line of the product just
        // written would write the same number, name (and RSK units and group)
        // again: only a main supplier's line has more to write.
        if (!produktSkriven || huvudLev) {
        const Sökt fp = sök(*produkt, {prodNr});
        if (fp == Sökt::Fel) {
            ofullständig = true;
            return;
        }
        try {
            if (fp == Sökt::Saknas) {
                produkt->addNew();
                if (standard) standard->sätt(*produkt);
            } else {
                produkt->edit();
            }
            sätt(*produkt, po.nummer, prodNr);
            sätt(*produkt, po.benämning, prodNamn);
            if (rsk) {
                sätt(*produkt, po.inköpsenhet, enhet);
                sätt(*produkt, po.försäljenhet, enhet);
                sätt(*produkt, po.statistikenhet, enhet);
                sätt(*produkt, po.grupp, grupp);
            }
            if (huvudLev) {
                sätt(*produkt, po.leverantör, levNr);
                sätt(*produkt, po.levartikelnr, prodNr);
                if (!prisdatum.isNull()) sätt(*produkt, po.prisändrdat, prisdatum);
                sätt(*produkt, po.inpris, Round(p.listpris, inprisDec));
                if (!rsk) {
                    const double proc = VärdeTillDouble(produkt->value(po.inprisProc));
                    const double netto = p.listpris - p.listpris * proc / 100;
                    for (int i = 0; i < 9; ++i) {
                        if (po.pålägg[i] < 0) continue;
                        const float pålägg = VärdeTillSingle(produkt->value(po.pålägg[i]));
                        if (pålägg != 0)
                            sätt(*produkt, po.utpris[i], avrundning.Avrunda(23 + i + 1, double(pålägg) * netto / 100 + netto));
                    }
                }
            }
            sätt(*produkt, po.ändrad, seam::nu());
            produkt->update();
            produktSkriven = true;
        } catch (const std::exception&) {
            try {
                produkt->cancelUpdate();
            } catch (const std::exception&) {
            }
            ofullständig = true;
        }
        }

        // The supplier's price row.
        const QString rabattNyckel = levNr + QChar(0x1f) + p.rabattKod;
        auto r = rabatter.constFind(rabattNyckel);
        if (r == rabatter.constEnd()) {
            const std::optional<double> d = SökRabattbrev(rabattbrev, levNr, p.rabattKod);
            if (!d) {
                ofullständig = true;
                return;
            }
            r = rabatter.insert(rabattNyckel, *d);
        }
        const double d = *r;
        const Sökt fl = sök(*levpris, {prodNr, levNr});
        if (fl == Sökt::Fel) {
            ofullständig = true;
            return;
        }
        try {
            if (fl == Sökt::Saknas) {
                levpris->addNew();
                sätt(*levpris, lo.produktnr, prodNr);
                sätt(*levpris, lo.leverantör, levNr);
                sätt(*levpris, lo.levartikelnr, prodNr);
            } else {
                levpris->edit();
            }
            sätt(*levpris, lo.rabatt, Round(d * 100, 2));
            if (!prisdatum.isNull()) sätt(*levpris, lo.datum, prisdatum);
            sätt(*levpris, lo.rabattKod, p.rabattKod);
            sätt(*levpris, lo.inpris, Round(p.listpris - p.listpris * d, inprisDec));
            sätt(*levpris, lo.inprisFöreRabatt, p.listpris);
            levpris->update();
            ++skrivna;
            if (skrivna % 25 == 0) nyTransaktion();
        } catch (const std::exception&) {
            try {
                levpris->cancelUpdate();
            } catch (const std::exception&) {
            }
            ofullständig = true;
        }
    };

    Radläsare läsare(prisfil);
    QByteArray rad;
    bool avbrutenIRunda = false;
    while (läsare.nästa(rad)) {
        if (rsk && !rad.isEmpty()) OemTillAnsiPåPlats(rad.data(), int(rad.size()));
        switch (RadTyp(rad)) {
        case 0:
            if (rsk) {
                prisdatum = läsDatum(TolkaRSKDatumtext(rad));
            }
            break;
        case 1:
            if (rsk) {
                RSKProduktRad p = TolkaRSKProdukt(rad);
                prodNr = p.produktnr;
                prodNamn = p.benämning;
                enhet = p.enhet;
                grupp = p.grupp;
            } else {
                EIOProduktRad p = TolkaEIOProdukt(rad);
                prodNr = p.produktnr;
                prodNamn = p.benämning;
                prisdatum = läsDatum(p.datumtext);
            }
            harProdukt = true;
            produktSkriven = false;
            break;
        case 2:
            prisrad(rad);
            break;
        default:
            break;
        }
        ++rader;
        if (rader % 50 == 0) {
            SättPanelrubrik(FramstegsText + QString::number(rader) + QStringLiteral(" ...."));
            QCoreApplication::processEvents();
            if (Avbruten) {
                avbrutenIRunda = true;
                break;
            }
        }
    }
    if (prisfil.error() != QFileDevice::NoError && !avbrutenIRunda) ofullständig = true;

    try {
        if (databas.iTransaktion()) databas.commitTrans();
    } catch (const std::exception&) {
        ofullständig = true;
    }
    SenasteKörning.rader = rader;
    SenasteKörning.skrivna = skrivna;
    SenasteKörning.fullständig = !ofullständig && !avbrutenIRunda;
    avsluta();
}

bool PrisMain::LäsInproduktGrupperRSK(db::Databas& databas, db::Recordset& syinställningar)
{
    const QString lokal = LokalSökväg(KatalogDel(KörPrisFil) + QStringLiteral("RKOD.DAT"));
    if (lokal.isEmpty() || !FilFinnsLokalt(lokal)) return true;
    QFile fil(lokal);
    if (!fil.open(QIODevice::ReadOnly)) return true;

    SättPanelrubrik(HämtaText(56));
    const QString framsteg = HämtaText(57);
    QCoreApplication::processEvents();

    std::unique_ptr<db::Recordset> prodgrupp;
    bool hel = true;
    try {
        prodgrupp = databas.openRecordset(QStringLiteral("Prodgrupp"), db::dbOpenTable);
        prodgrupp->setIndex(QStringLiteral("Nummer"));
    } catch (const std::exception&) {
        return false;
    }
    const int nummer = prodgrupp->fieldOrdinal(QStringLiteral("Nummer"));
    const int benämning = prodgrupp->fieldOrdinal(QStringLiteral("Benämning"));
    int antal = 0;
    try {
        databas.beginTrans();
        Radläsare läsare(fil);
        QByteArray rad;
        while (läsare.nästa(rad)) {
            if (!rad.isEmpty()) OemTillAnsiPåPlats(rad.data(), int(rad.size()));
            const RKODRad g = TolkaRKOD(rad);
            if (!g.nummer.isEmpty()) {
                const Sökt s = sök(*prodgrupp, {g.nummer});
                if (s == Sökt::Fel) throw db::Fel(0, QStringLiteral("seek"));
                if (s == Sökt::Saknas) {
                    prodgrupp->addNew();
                    SättGruppKonton(*prodgrupp, syinställningar);
                } else {
                    prodgrupp->edit();
                }
                prodgrupp->setValue(nummer, g.nummer);
                prodgrupp->setValue(benämning, g.namn);
                prodgrupp->update();
            }
            ++antal;
            if (antal % 50 == 0) {
                SättPanelrubrik(framsteg + u' ' + QString::number(antal) + QStringLiteral(" ...."));
                QCoreApplication::processEvents();
                if (Avbruten) break;
                databas.commitTrans();
                databas.beginTrans();
            }
        }
    } catch (const std::exception&) {
        // The group that could not be written ends the reading; the groups
        // saved before it stay.
        try {
            prodgrupp->cancelUpdate();
        } catch (const std::exception&) {
        }
        hel = false;
    }
    fil.close();
    try {
        if (databas.iTransaktion()) databas.commitTrans();
    } catch (const std::exception&) {
        hel = false;
    }
    try {
        prodgrupp->close();
    } catch (const std::exception&) {
    }
    return hel;
}

void PrisMain::SättGruppKonton(db::Recordset& prodgrupp, db::Recordset& syinställningar)
{
    static const std::pair<int, const char*> konton[] = {
        {7, "PMomskod1"},    {8, "PMomskod2"}, {9, "PMomskod3"},    {10, "PMomsfritt"},    {11, "PUtförselEU"},
        {12, "PExport"},     {13, "PLagerkonto"}, {15, "PVarukostnad"}, {19, "PInternUttag"}, {20, "PRabattKonto"}};
    for (const auto& [kolumn, fält] : konton)
        prodgrupp.setValue(kolumn, syinställningar.value(QString::fromUtf8(fält)));
}
