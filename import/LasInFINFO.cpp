// The import of the trade's FINFO price file: every record of a supplier of
// the definition's fixed supplier list whose group key lies in the
// definition's group range writes its product (Produkt), that supplier's
// price row for it (Levprislista) and the product's Micronic and EAN numbers
// under the definition's two headings (Prodaltprodnr). There is no main
// supplier: the record read last for a product sets its supplier and prices.
#include "import/FINFORad.h"
#include "import/EIORSKRad.h"
#include "import/Importsteg.h"
#include "import/Korskelett.h"
#include "import/Radimportor.h"
#include "import/Korstyrning.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/PrisMain.h"
#include "import/ProduktStandard.h"

#include "foundation/Avrundning.h"
#include "foundation/Varden.h"
#include "platform/Teckentabell.h"
#include "platform/Testsom.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

class FINFOImportör final : public Radimportör {
public:
    explicit FINFOImportör(PrisMain& fönster) : f(fönster) {}

    void öppnaTabeller(bool taBortTidigare) override
    {
        Radimportör::öppnaTabeller(taBortTidigare);
        altnr = försökÖppna([] { return öppnaTabell(QStringLiteral("Prodaltprodnr"), QStringLiteral("Produktnr")); });
    }

    bool tabellerAttTömma(db::Recordset*& p, db::Recordset*& l, db::Recordset*& a) override
    {
        p = produkt.get();
        l = levpris.get();
        a = altnr.get();
        return p && l && a;
    }

    bool förbered() override;
    bool läsEn(Körtakt& takt) override;
    // The alternative numbers written since the last commit are gone with
    // it: the product's next record writes them again.
    void transaktionÅngrad() override
    {
        altProdukt.clear();
        altSkrivna.clear();
    }

private:
    // What a record writes alike into its product and its supplier price row.
    struct Gemensamt {
        QVariant datum;   // the price date; null: none
        double listpris;  // the list price rounded to the purchase price's decimals
    };
    bool skrivProdukt(const FINFORad& r, const Gemensamt& g, Körtakt& takt);
    void skrivLevpris(const FINFORad& r, const Gemensamt& g, Körtakt& takt);
    void skrivAltnr(int rubrik, const QString& produktnr, const QString& nummer, Körtakt& takt);
    double rabatt(const QString& lev, Körtakt& takt);

    PrisMain& f;
    QByteArray rad;

    PrisClsRoundInprisOUtpris avrundning;
    std::optional<Produktstandard> standard;
    const std::vector<char> ingaGivna;
    int inprisDec = 0;
    QByteArray frånGrupp, tillGrupp;

    struct {
        int nummer, benämning, inköpsenhet, försäljenhet, statistikenhet, grupp, antal1, rubrik0, rubrik1, leverantör,
            levartikelnr, prisändrdat, inpris, inprisProc, pålägg1, utpris1, ändrad;
    } po{};
    struct {
        int produktnr, leverantör, levartikelnr, datum, inpris, inprisFöreRabatt, utpris1;
    } lo{};
    struct {
        int nummer, produktnr, alternativnr;
    } ao{};

    // The last supplier code and its number in the fixed supplier list.
    QString sistaKod;
    bool förstaKod = true;
    QString levNr;
    QHash<QString, double> rabatter;
    // The alternative numbers this run last wrote, for one product: the
    // records of one product from several suppliers carry the same numbers,
    // which its first record already stored.
    QString altProdukt;
    std::vector<std::pair<int, QString>> altSkrivna;
    // The keys of the three seeks, filled in place line after line: a seek
    // builds no list of its own.
    QVariantList produktnyckel{QVariant()}, levprisnyckel{QVariant(), QVariant()}, altnyckel{QVariant(), QVariant()};
};

bool FINFOImportör::förbered()
{
    if (!produkt || !levpris) return false;
    avrundning.Init();
    inprisDec = avrundning.InprisDec();
    standard.emplace(syinst.get(), syinst2.get());
    frånGrupp = TillAnsi(f.KörFrånGrupp);
    tillGrupp = TillAnsi(f.KörTillGrupp);

    db::Recordset& p = *produkt;
    po = {ordinal(p, "Nummer"),       ordinal(p, "Benämning"),    ordinal(p, "InköpsEnhet"),
          ordinal(p, "Försäljenhet"), ordinal(p, "Statistikenhet"), ordinal(p, "Grupp"),
          ordinal(p, "Antal1"),       ordinal(p, "Rubrik0"),      ordinal(p, "Rubrik1"),
          ordinal(p, "Leverantör"),   ordinal(p, "Levartikelnr"), ordinal(p, "Prisändrdat"),
          ordinal(p, "Inpris"),       ordinal(p, "InprisProc"),   ordinal(p, "Pålägg1"),
          ordinal(p, "Utpris1"),      ordinal(p, "Förändringsdatum")};
    db::Recordset& l = *levpris;
    lo = {ordinal(l, "Produktnr"), ordinal(l, "Leverantör"), ordinal(l, "Levartikelnr"), ordinal(l, "Datum"),
          ordinal(l, "Inpris"),    ordinal(l, "InprisFöreRabatt"), ordinal(l, "Utpris1")};
    if (altnr) ao = {ordinal(*altnr, "Nummer"), ordinal(*altnr, "Produktnr"), ordinal(*altnr, "Alternativnr")};
    // A seek holds what a record writes or reads on the row it finds: a
    // record does not read the whole row, and an edit leaves out what is
    // unchanged.
    p.holdFields({po.benämning, po.inköpsenhet, po.försäljenhet, po.statistikenhet, po.grupp, po.antal1, po.rubrik0,
                  po.rubrik1, po.leverantör, po.levartikelnr, po.prisändrdat, po.inpris, po.inprisProc, po.pålägg1,
                  po.utpris1, po.ändrad});
    l.holdFields({lo.levartikelnr, lo.datum, lo.inpris, lo.inprisFöreRabatt, lo.utpris1});
    if (altnr) altnr->holdFields({ao.alternativnr});
    return true;
}

bool FINFOImportör::läsEn(Körtakt& takt)
{
    if (!läsare->nästa(rad)) {
        if (prisfil.error() != QFileDevice::NoError) takt.ofullständig();
        return false;
    }
    const FINFORad r = TolkaFINFO(rad);
    if (!IGruppintervall(r.gruppnyckel, frånGrupp, tillGrupp)) return true;

    if (förstaKod || r.levKod != sistaKod) {
        const PrisMain::LevPost* lev = f.SökFastLev(r.levKod);
        levNr = lev ? lev->nummer : QString();
        sistaKod = r.levKod;
        förstaKod = false;
    }
    if (levNr.isEmpty()) return true;
    // A record without a product number has no product to write.
    if (r.produktnr.isEmpty()) return true;

    // A product the database refuses takes its supplier price and
    // alternative numbers with it: nothing is left without its product.
    const Gemensamt g{läsDatum(r.datumtext), Round(r.listpris, inprisDec)};
    if (!skrivProdukt(r, g, takt)) return true;
    skrivLevpris(r, g, takt);
    if (f.KörMicronicRubrik != 0) skrivAltnr(f.KörMicronicRubrik, r.produktnr, r.micronic, takt);
    if (f.KörEANRubrik != 0) skrivAltnr(f.KörEANRubrik, r.produktnr, r.ean, takt);
    takt.skriven();
    return true;
}

bool FINFOImportör::skrivProdukt(const FINFORad& r, const Gemensamt& g, Körtakt& takt)
{
    db::Recordset& p = *produkt;
    produktnyckel[0] = r.produktnr;
    const Sökt s = sök(p, produktnyckel);
    if (s == Sökt::Fel) {
        takt.ofullständig();
        return false;
    }
    const bool ny = s == Sökt::Saknas;
    try {
        if (ny) {
            p.addNew();
            if (standard) standard->sätt(p, ingaGivna);   // nothing of the record is written yet
        } else {
            p.edit();
        }
        sätt(p, po.nummer, r.produktnr);
        sätt(p, po.benämning, r.benämning);
        sätt(p, po.inköpsenhet, r.enhet);
        sätt(p, po.försäljenhet, r.enhet);
        sätt(p, po.statistikenhet, r.enhet);
        sätt(p, po.grupp, r.grupp);
        if (r.antal != 1.0f) {
            sätt(p, po.antal1, r.antal);
            sätt(p, po.rubrik0, r.rubrik);
            sätt(p, po.rubrik1, r.rubrik);
        }
        sätt(p, po.leverantör, levNr);
        sätt(p, po.levartikelnr, r.levArtikelnr);
        if (!g.datum.isNull()) sätt(p, po.prisändrdat, g.datum);
        sätt(p, po.inpris, g.listpris);
        // Level 1 of the sales price: the record's own, or, when it carries
        // none for a product that existed, the product's markup on the net
        // purchase price.
        double utpris = r.utpris;
        if (r.utpris == 0 && !ny) {
            const double netto = r.listpris - r.listpris * VärdeTillDouble(p.value(po.inprisProc)) / 100;
            const double pålägg = VärdeTillDouble(p.value(po.pålägg1));
            utpris = pålägg / 100 * netto + netto;
        }
        sätt(p, po.utpris1, avrundning.Avrunda(24, utpris));
        sätt(p, po.ändrad, seam::nu());
        p.update();
        return true;
    } catch (const std::exception&) {
        ångraÄndring(p);
        takt.ofullständig();
        return false;
    }
}

double FINFOImportör::rabatt(const QString& lev, Körtakt& takt)
{
    // The record carries no discount code: the supplier's letter for the
    // empty code, when it has one, is its discount on every FINFO price.
    const std::optional<double> d = SökRabattbrevEnGång(rabatter, rabattbrev, lev, QStringLiteral(""));
    if (!d) {
        takt.ofullständig();
        return 0;
    }
    return *d;
}

void FINFOImportör::skrivLevpris(const FINFORad& r, const Gemensamt& g, Körtakt& takt)
{
    db::Recordset& l = *levpris;
    const double d = rabatt(levNr, takt);
    levprisnyckel[0] = r.produktnr;
    levprisnyckel[1] = levNr;
    const Sökt s = sök(l, levprisnyckel);
    if (s == Sökt::Fel) {
        takt.ofullständig();
        return;
    }
    try {
        if (s == Sökt::Saknas) {
            l.addNew();
            sätt(l, lo.produktnr, r.produktnr);
            sätt(l, lo.leverantör, levNr);
            sätt(l, lo.levartikelnr, r.produktnr);
        } else {
            l.edit();
        }
        if (!g.datum.isNull()) sätt(l, lo.datum, g.datum);
        sätt(l, lo.inpris, Round(r.listpris - r.listpris * d, inprisDec));
        sätt(l, lo.inprisFöreRabatt, g.listpris);
        sätt(l, lo.utpris1, avrundning.Avrunda(24, r.utpris));
        l.update();
    } catch (const std::exception&) {
        ångraÄndring(l);
        takt.ofullständig();
    }
}

void FINFOImportör::skrivAltnr(int rubrik, const QString& produktnr, const QString& nummer, Körtakt& takt)
{
    if (!altnr) {
        takt.ofullständig();
        return;
    }
    if (produktnr != altProdukt) {
        altProdukt = produktnr;
        altSkrivna.clear();
    }
    const auto skriven = std::find_if(altSkrivna.begin(), altSkrivna.end(),
                                      [rubrik](const auto& rn) { return rn.first == rubrik; });
    if (skriven != altSkrivna.end()) {
        if (skriven->second == nummer) return;
        altSkrivna.erase(skriven);
    }
    db::Recordset& a = *altnr;
    altnyckel[0] = produktnr;
    altnyckel[1] = rubrik;
    const Sökt s = sök(a, altnyckel);
    if (s == Sökt::Fel) {
        takt.ofullständig();
        return;
    }
    try {
        if (s == Sökt::Saknas) {
            a.addNew();
            sätt(a, ao.nummer, rubrik);
            sätt(a, ao.produktnr, produktnr);
        } else {
            a.edit();
        }
        sätt(a, ao.alternativnr, nummer);
        a.update();
        altSkrivna.emplace_back(rubrik, nummer);
    } catch (const std::exception&) {
        ångraÄndring(a);
        takt.ofullständig();
    }
}

}  // namespace

void PrisMain::LäsInFINFO(QString& namn)
{
    FINFOImportör importör(*this);
    KörImport(importör, namn);
}
