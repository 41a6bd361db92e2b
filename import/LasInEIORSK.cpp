// The import of the trade's EIO and RSK price files: every price line of a
// supplier of the definition's fixed supplier list writes the product of the
// product line above it (Produkt) and that supplier's price row for it
// (Levprislista); the main supplier's line also sets the product's supplier,
// article number, price date and purchase price (for EIO its sales prices).
// An RSK run first reads the product groups of RKOD.DAT beside the price file.
#include "import/EIORSKRad.h"
#include "import/Importsteg.h"
#include "import/Korskelett.h"
#include "import/Radimportor.h"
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
#include <QSet>
#include <cmath>
#include <deque>
#include <optional>

namespace {

// Column positions, looked up once before the line loop so that a price line does not search for
// columns by name. Element i of pålägg and utpris belongs to the columns numbered i + 1, and the
// two arrays pair up by index.
struct ProduktOrd {
    int nummer, benämning, inköpsenhet, försäljenhet, statistikenhet, grupp, leverantör, levartikelnr, prisändrdat,
        inpris, inprisProc, ändrad;
    int pålägg[9], utpris[9];
};
struct LevprisOrd {
    int produktnr, leverantör, levartikelnr, rabatt, datum, rabattKod, inpris, inprisFöreRabatt, ändrad;
};

}  // namespace

namespace {

// What the EIO and RSK formats put into the run skeleton.
class EIORSKImportör final : public Radimportör {
public:
    EIORSKImportör(PrisMain& fönster, bool rsk) : f(fönster), rsk(rsk) {}

    bool tabellerAttTömma(db::Recordset*& p, db::Recordset*& l, db::Recordset*& a) override
    {
        // The alternative numbers are opened only to be emptied.
        altnr = försökÖppna([] { return öppnaTabell(QStringLiteral("Prodaltprodnr"), QStringLiteral("Produktnr")); });
        p = produkt.get();
        l = levpris.get();
        a = altnr.get();
        return p && l && a;
    }
    void efterTömning() override { StängPost(altnr); }

    void föreLäsning(const Körmiljö&, Körtakt& takt) override
    {
        if (rsk && syinst && !f.LäsInproduktGrupperRSK(*FöretagsDb, *syinst)) takt.ofullständig();
    }

    bool förbered() override;
    bool läsEn(Körtakt& takt) override;
    // A product saved since the last commit is gone with it: the product
    // group's next line saves it again.
    void transaktionÅngrad() override { produktSkriven = false; }

private:
    void prisrad(const QByteArray& rad, Körtakt& takt);
    void fyllBlock();

    // The lines read ahead of the one being written: a block of them at a
    // time, so that against a server the rows they need are fetched with one
    // query per table. The block is bounded; its lines are written one by one
    // as before.
    struct Förläst {
        QByteArray rad;
        bool avkortad = false;
    };
    static constexpr int kBlock = 500;
    std::deque<Förläst> block;

    PrisMain& f;
    const bool rsk;
    QByteArray rad;

    PrisClsRoundInprisOUtpris avrundning;
    std::optional<Produktstandard> standard;  // the new-product defaults, read once
    const std::vector<char> ingaGivna;
    int inprisDec = 0;
    ProduktOrd po{};
    LevprisOrd lo{};

    // The state of the line loop.
    QString prodNr, prodNamn, enhet, grupp;
    bool harProdukt = false;
    // The current product has been saved by a line of this product group.
    bool produktSkriven = false;
    // The last date text and its reading (a file repeats one date throughout).
    QVariant prisdatum;
    QString sistaKod;
    bool förstaKod = true;
    QString levNr;
    bool huvudLev = false;
    // The discount letters do not change during the run: each (supplier,
    // code) is looked up once.
    QHash<QString, double> rabatter;
};

bool EIORSKImportör::förbered()
{
    if (!produkt || !levpris) return false;
    avrundning.Init();
    standard.emplace(syinst.get(), syinst2.get());
    inprisDec = avrundning.InprisDec();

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
    QVector<int> hållna = {po.benämning, po.inköpsenhet, po.försäljenhet, po.statistikenhet, po.grupp,
                           po.leverantör, po.levartikelnr, po.prisändrdat, po.inpris, po.inprisProc, po.ändrad};
    for (int i = 0; i < 9; ++i) hållna << po.pålägg[i] << po.utpris[i];
    produkt->holdFields(hållna);
    levpris->holdFields({lo.levartikelnr, lo.rabatt, lo.datum, lo.rabattKod, lo.inpris, lo.inprisFöreRabatt});
    return true;
}

void EIORSKImportör::fyllBlock()
{
    const bool server = FöretagsDb && FöretagsDb->ärServer();
    // The keys the block's price lines will seek, found as the lines will
    // find them: the product of the product line above, the supplier's
    // number from the fixed list.
    QString nr = harProdukt ? prodNr : QString();
    QString kod = sistaKod, lev = levNr;
    bool först = förstaKod;
    QVector<QVariantList> produkter, levpriser;
    QSet<QString> sedda;
    QByteArray r;
    while (int(block.size()) < kBlock && läsare->nästa(r)) {
        if (rsk && !r.isEmpty()) OemTillAnsiPåPlats(r.data(), int(r.size()));
        Förläst l{r, läsare->avkortad()};
        if (server && !l.avkortad) {
            const int typ = RadTyp(r);
            if (typ == 1) {
                nr = rsk ? TolkaRSKProdukt(r).produktnr : TolkaEIOProdukt(r).produktnr;
            } else if (typ == 2) {
                const PrisRad p = TolkaPrisRad(r, rsk);
                if (först || p.levKod != kod) {
                    const PrisMain::LevPost* post = f.SökFastLev(p.levKod);
                    lev = post ? post->nummer : QString();
                    kod = p.levKod;
                    först = false;
                }
                if (!nr.isEmpty() && !lev.isEmpty()) {
                    if (!sedda.contains(nr)) {
                        sedda.insert(nr);
                        produkter.push_back({nr});
                    }
                    const QString par = nr + QChar(0x1f) + lev;
                    if (!sedda.contains(par)) {
                        sedda.insert(par);
                        levpriser.push_back({nr, lev});
                    }
                }
            }
        }
        block.push_back(std::move(l));
    }
    // A read-ahead that fails leaves each line to its own seek.
    try {
        if (!produkter.isEmpty()) produkt->readAhead(produkter);
        if (!levpriser.isEmpty()) levpris->readAhead(levpriser);
    } catch (const std::exception&) {
    }
}

bool EIORSKImportör::läsEn(Körtakt& takt)
{
    if (block.empty()) fyllBlock();
    if (block.empty()) {
        if (prisfil.error() != QFileDevice::NoError) takt.ofullständig();
        return false;
    }
    rad = std::move(block.front().rad);
    const bool avkortad = block.front().avkortad;
    block.pop_front();
    // A line too long to be one of the format's lines (the reader kept only
    // its beginning) is not read: the run did not complete.
    if (avkortad) takt.ofullständig();
    switch (avkortad ? -1 : RadTyp(rad)) {
    case 0:
        if (rsk) prisdatum = läsDatum(TolkaRSKDatumtext(rad));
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
        prisrad(rad, takt);
        break;
    default:
        break;
    }
    return true;
}

void EIORSKImportör::prisrad(const QByteArray& rad, Körtakt& takt)
{
    const PrisRad p = TolkaPrisRad(rad, rsk);
    if (förstaKod || p.levKod != sistaKod) {
        const PrisMain::LevPost* lev = f.SökFastLev(p.levKod);
        levNr = lev ? lev->nummer : QString();
        huvudLev = lev && lev->huvud == QLatin1String("H");
        sistaKod = p.levKod;
        förstaKod = false;
    }
    if (levNr.isEmpty()) return;
    // A price line before any product line, or under a product line
    // without a number, has no product to belong to.
    if (!harProdukt || prodNr.isEmpty()) return;
    // A price that reads as no finite number (an exponent beyond the
    // double's range) is refused as the column would refuse it: the line
    // is not written, and the run did not complete.
    if (!std::isfinite(p.listpris)) {
        takt.ofullständig();
        return;
    }

    // The product. A further listed supplier's line of the product just
    // written would write the same number, name (and RSK units and group)
    // again: only a main supplier's line has more to write.
    if (!produktSkriven || huvudLev) {
        const Sökt fp = sök(*produkt, {prodNr});
        if (fp == Sökt::Fel) {
            takt.ofullständig();
            return;
        }
        try {
            if (fp == Sökt::Saknas) {
                produkt->addNew();
                if (standard) standard->sätt(*produkt, ingaGivna);   // nothing of the line is written yet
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
                            sätt(*produkt, po.utpris[i],
                                 avrundning.Avrunda(23 + i + 1, double(pålägg) * netto / 100 + netto));
                    }
                }
            }
            sätt(*produkt, po.ändrad, seam::nu());
            produkt->update();
            produktSkriven = true;
        } catch (const std::exception&) {
            ångraÄndring(*produkt);
            takt.ofullständig();
        }
    }

    // The supplier's price row.
    const std::optional<double> rabatt = SökRabattbrevEnGång(rabatter, rabattbrev, levNr, p.rabattKod);
    if (!rabatt) {
        takt.ofullständig();
        return;
    }
    const double d = *rabatt;
    const Sökt fl = sök(*levpris, {prodNr, levNr});
    if (fl == Sökt::Fel) {
        takt.ofullständig();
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
        takt.skriven();
    } catch (const std::exception&) {
        ångraÄndring(*levpris);
        takt.ofullständig();
    }
}

}  // namespace

void PrisMain::LäsInEIORSK(QString& namn)
{
    if (namn != QLatin1String("(EIO)") && namn != QLatin1String("(RSK)")) return;
    EIORSKImportör importör(*this, namn == QLatin1String("(RSK)"));
    KörImport(importör, namn);
}

// Adds or updates a product group for each numbered line of RKOD.DAT, in transactions of 50 lines.
// The result is false when the table could not be opened or a group could not be saved. A
// cancelled reading can still return true, so the caller must test Avbruten itself.
bool PrisMain::LäsInproduktGrupperRSK(db::Databas& databas, db::Recordset& syinställningar)
{
    const QString lokal = LokalSökväg(KatalogDel(KörPrisFil) + QStringLiteral("RKOD.DAT"));
    // The group file is optional: if it is absent or cannot be opened, the import goes on with the
    // groups already there.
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
        // No transaction has been started yet, so there is nothing to commit here.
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
                // Thrown to reach the handler below, so that a failed seek ends the reading just
                // as a failed write does.
                if (s == Sökt::Fel) throw db::Fel(0, QStringLiteral("seek"));
                if (s == Sökt::Saknas) {
                    prodgrupp->addNew();
                    // Only a new group gets the accounts from the settings; an existing group
                    // keeps its own and changes only in name.
                    SättGruppKonton(*prodgrupp, syinställningar);
                } else {
                    prodgrupp->edit();
                }
                // Written directly instead of through sätt: a value the column refuses must end
                // the reading here, not be passed over.
                prodgrupp->setValue(nummer, g.nummer);
                prodgrupp->setValue(benämning, g.namn);
                prodgrupp->update();
            }
            ++antal;
            if (antal % 50 == 0) {
                SättPanelrubrik(framsteg + u' ' + QString::number(antal) + QStringLiteral(" ...."));
                QCoreApplication::processEvents();
                // Leaves the transaction open on purpose of the commit after the loop, which saves
                // the lines of this last batch.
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
        // Runs after a normal end, a cancellation and a failure alike, so the groups saved before
        // the stop are kept.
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
    // Pairs a column position in Prodgrupp with the settings field copied into it. The positions
    // depend on the table's column order; those not listed, such as 14 and 16-18, are left
    // untouched.
    static const std::pair<int, const char*> konton[] = {
        {7, "PMomskod1"},    {8, "PMomskod2"}, {9, "PMomskod3"},    {10, "PMomsfritt"},    {11, "PUtförselEU"},
        {12, "PExport"},     {13, "PLagerkonto"}, {15, "PVarukostnad"}, {19, "PInternUttag"}, {20, "PRabattKonto"}};
    // An error in reading or setting a value goes on to the caller, which cancels the new group
    // and ends the reading.
    for (const auto& [kolumn, fält] : konton)
        prodgrupp.setValue(kolumn, syinställningar.value(QString::fromUtf8(fält)));
}
