#include "import/MaskpostKorning.h"
#include "import/Korskelett.h"

#include "foundation/ClsKXDBSQLTable.h"
#include "foundation/Dbatkomst.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "import/ClsPrisAvrund.h"
#include "import/Importsteg.h"
#include "import/Korstyrning.h"
#include "import/MaskRadLasare.h"
#include "import/Maskfalt.h"
#include "import/MaskfaltUppslag.h"
#include "import/MaskpostRader.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/ProduktStandard.h"
#include "platform/Testsom.h"

#include <array>
#include <deque>
#include <QSet>
#include <memory>
#include <optional>

namespace {

// Gives null when the table or its index cannot be opened. The run then goes on without that
// table, except that it ends if the product table is missing.
Postmängd öppnaOrdnad(const QString& tabell, const QString& index, int alternativ = 0)
{
    try {
        Postmängd rs = ÖppnaRs(tabell, db::dbOpenTable, alternativ);
        SättIndex(*rs, index);
        return rs;
    } catch (const std::exception&) {
        return nullptr;
    }
}

Postmängd öppnaDynaset(const QString& tabell, int alternativ = 0)
{
    try {
        return ÖppnaRs(tabell, db::dbOpenDynaset, alternativ);
    } catch (const std::exception&) {
        return nullptr;
    }
}

QVariant värde(const db::Recordset& rs, const QString& namn)
{
    try {
        return rs.value(namn);
    } catch (const std::exception&) {
        return QVariant();
    }
}

// Everything of one run that lives from record to record.
struct Körning {
    // Both are references to the caller's objects, which must outlive this one. Other members are
    // reached by pointer during the run (the rounding, the recordsets), so the object has to stay
    // where it is.
    const Maskkörningsval& val;
    Maskkörningsresultat& res;

    Postmängd produkt, syinst, syinst2, altUppslag, altSkrivning, altInfogning, levpris, rabattbrev, syvaluta, dokument;
    ClsKXDBSQLTable artiklar;
    bool harArtiklar = false;
    Fältmiljö miljö;
    PrisClsRoundInprisOUtpris avrundning;
    std::unique_ptr<Altnummerskrivare> altnr;
    std::optional<Produktstandard> standard;   // the new-product defaults, read once
    std::vector<char> givna;   // by ordinal: the columns the record's fields can write before the defaults
    bool länkar = false;   // sales prices follow purchase prices (AutoUppdatUtpris), read once
    bool dokumentSomText = false;
    // The columns the record reads and writes by name, found once in the
    // company's own column order (-1 where the table has none: a record
    // that needs it is refused, as a lookup by name would be).
    struct {
        int nummer = -1, levartikelnr = -1, inpris = -1, vägtinpris = -1, prisändrdat = -1, ändrad = -1;
    } kol;
    // Told of each row saved as it is saved (true: a product, false: a
    // supplier price row), so that the run counts it with the change that
    // wrote it.
    std::function<void(bool)> sparad;

    // The currencies met so far, by code: rate and factor, or none for a code
    // that Syvaluta does not hold.
    struct Kurs {
        double kurs = 1;
        double faktor = 1;
    };
    QHash<QString, std::optional<Kurs>> valutor;
    // The discount factor of each (supplier, code) looked up so far.
    QHash<QString, double> rabatter;

    Körning(const Maskkörningsval& v, Maskkörningsresultat& r) : val(v), res(r) {}

    void läsPrisdatumflaggor()
    {
        int32_t bm = syinst2 ? VärdeTillLong(värde(*syinst2, QStringLiteral("PPrisDatumBM"))) : 0;
        // A missing or zero setting becomes 2044, that is bits 4 to 1024: all nine sales prices
        // then update the price date, but the purchase price (bit 2) does not. Sales price k has
        // bit 1 << (k + 1), so price 1 is 4 and price 9 is 1024.
        if (bm == 0) bm = 2044;
        UppdateraInprisDatum = (bm & 2) != 0;
        UppdateraPrisDatum[0] = false;
        for (int k = 1; k <= 9; ++k) UppdateraPrisDatum[k] = (bm & (1 << (k + 1))) != 0;
    }

    void läsMomssatser()
    {
        // Index 0 keeps the rate 0, as VAT numbers start at 1. Without the settings row the rates
        // are 0 and add nothing to a price.
        for (int i = 1; i <= 3; ++i)
            miljö.momssatser[i] = syinst ? VärdeTillSingle(värde(*syinst, QStringLiteral("OMomsproc%1").arg(i))) : 0.f;
    }

    // The rate of the product's own currency code: an empty code is the
    // home currency; a code that Syvaluta does not hold has none. Throws when
    // the lookup itself fails.
    std::optional<Kurs> kursFör(const QString& kod)
    {
        if (kod.isEmpty()) return Kurs{};
        const QString nyckel = db::vikText(kod);
        auto it = valutor.constFind(nyckel);
        if (it != valutor.constEnd()) return *it;
        std::optional<Kurs> k;
        if (syvaluta) {
            SökPost(*syvaluta, QStringLiteral("="), {kod});
            if (!syvaluta->noMatch()) {
                k = Kurs{VärdeTillDouble(värde(*syvaluta, QStringLiteral("Levreskontra"))),
                         double(VärdeTillLong(värde(*syvaluta, QStringLiteral("Faktor"))))};
                if (k->faktor == 0) k->faktor = 1;
                if (k->kurs == 0) k->kurs = 1;
            }
        }
        valutor.insert(nyckel, k);
        return k;
    }

    // Links the sales prices of the saved product to its purchase price;
    // false when the product's currency could not be looked up.
    bool priskoppling(const Fältresultat& fr, bool ny, const std::array<float, 10>& pålägg)
    {
        // Without a price position seen or the company's automatic update
        // the linking changes nothing: nothing of the product is read for it.
        if (!fr.prisPositionSedd || !länkar) return true;
        db::Recordset& p = *produkt;
        bool behövs = false;
        if (val.tabell.harInprisPos())
            for (int k = 1; k <= 9 && !behövs; ++k) behövs = pålägg[k] != 0;
        if (!behövs) behövs = avrundning.KopplaMotFinns();
        if (!behövs) return true;
        // A new row is not the current one after its save: go to it.
        if (ny) p.setBookmark(p.lastModified());

        const double inpris = VärdeTillDouble(p.value(QStringLiteral("Inpris")));
        const double proc = VärdeTillDouble(p.value(QStringLiteral("InprisProc")));
        std::optional<Kurs> kurs;
        try {
            kurs = kursFör(VärdeTillStr(p.value(ProduktKolumn::Valutakod)));
        } catch (const std::exception&) {
            return false;
        }
        // A currency the company does not know is never priced at another
        // one's rate: the product's sales prices stay as they stand.
        if (!kurs) return true;
        double netto = inpris * kurs->kurs / kurs->faktor;
        netto = netto - netto * proc / 100.0;
        double faktor = VärdeTillDouble(p.value(QStringLiteral("Inköpsfaktor")));
        if (faktor == 0) faktor = 1;
        netto = netto / faktor;
        avrundning.Priskoppling(p, netto);
        return true;
    }

    Levprisuppgift levprisuppgift(const QString& produktnr, const QString& lev, const QString& artikel)
    {
        Levprisuppgift u;
        u.produktnr = produktnr;
        u.levNr = lev;
        u.levArtikelnr = artikel;
        u.inprisDec = avrundning.InprisDec();
        u.rabattbrev = [this](const QString& l, const QString& k) {
            return SökRabattbrevEnGång(rabatter, rabattbrev, l, k).value_or(0.0);
        };
        return u;
    }

    void räknaLevpris(bool ok)
    {
        ++(ok ? res.levpriser : res.ejSparadeLevpriser);
        if (ok && sparad) sparad(false);
    }

    void behandla(const Källvärden& källor, Uppslagsmiljö& um)
    {
        const Uppslag u = SlåUppProdukt(val.tabell, källor, um);
        if (u.beslut == Beslut::ViaLevpris) {
            räknaLevpris(SkrivLevpris(levpris, val.tabell, källor,
                                      levprisuppgift(u.produktnr, u.levNr, u.levArtikelnr), &res.vägradeVärden));
            return;
        }
        if (u.beslut == Beslut::Hoppa) return;
        if (u.beslut == Beslut::FörLångNyckel) {
            ++res.förLångaNycklar;
            return;
        }
        if (u.beslut == Beslut::SökFel) {
            ++res.misslyckadeSökningar;
            return;
        }

        const bool ny = u.beslut == Beslut::Ny;
        db::Recordset& p = *produkt;
        QString produktnr, levArtikelnr;
        std::array<float, 10> pålägg{};
        Fältresultat fr;
        try {
            ny ? p.addNew() : p.edit();
            fr = SkrivFält(p, val.tabell, källor, miljö, ny);
            if (ny && standard) standard->sätt(p, givna);
            if (ny && val.tabell.harInprisPos() && VärdeTillDouble(p.value(kol.vägtinpris)) == 0)
                p.setValue(kol.vägtinpris, p.value(kol.inpris));
            if (kol.ändrad >= 0)
                p.setValue(kol.ändrad, seam::nu());
            else
                SättFörändringsdatum(p);   // refuses the record: the table has no such column
            if (fr.prisdatum) p.setValue(kol.prisändrdat, DagensDatum);
            // The row as it is saved: its number for the rows that follow,
            // where any follows (a table without the columns refuses the
            // record all the same).
            if ((val.tabell.harAltNr && altnr) || val.mask.uppdatLevPris || dokumentSomText || kol.nummer < 0 ||
                kol.levartikelnr < 0) {
                produktnr = VärdeTillStr(p.value(kol.nummer));
                levArtikelnr = VärdeTillStr(p.value(kol.levartikelnr));
            }
            if (val.tabell.harInprisPos() && länkar)
                for (int k = 1; k <= 9; ++k) pålägg[k] = VärdeTillSingle(p.value(ProduktKolumn::Pålägg1 + k - 1));
            p.update();
        } catch (const std::exception&) {
            // The row was refused: the record ends here, so that nothing of it
            // lands on the product saved before.
            try {
                if (p.editMode() != 0) p.cancelUpdate();
            } catch (const std::exception&) {
            }
            ++res.ejSparade;
            return;
        }
        ++res.produkter;
        if (sparad) sparad(true);
        res.vägradeVärden += fr.vägrade;

        bool hel = true;
        try {
            hel = priskoppling(fr, ny, pålägg);
        } catch (const std::exception&) {
            hel = false;
        }
        if (val.tabell.harAltNr && altnr && !altnr->skriv(val.tabell, källor, produktnr)) hel = false;
        if (val.mask.uppdatLevPris) {
            Levprisuppgift lu = levprisuppgift(produktnr, u.levNr, levArtikelnr);
            lu.rabattGiven = fr.rabattGiven;
            lu.rabatt = fr.rabatt;
            räknaLevpris(SkrivLevpris(levpris, val.tabell, källor, lu, &res.vägradeVärden));
        }
        if (dokumentSomText && !SkrivDokument(dokument, val.tabell, källor, produktnr)) hel = false;
        if (!hel) ++res.misslyckadeSökningar;
    }
};

}  // namespace

struct Maskimportör::Körning : ::Körning {
    using ::Körning::Körning;
    std::optional<MaskRadLäsare> läsare;
    Uppslagsmiljö um;
    Källvärden källor;
    // Against a server the records are read in blocks, and the rows their
    // seeks will look for are fetched with one query per table for the
    // whole block; the records are then written one by one as before.
    std::deque<Källvärden> block;
    // The values of the records before, the oldest filled again by the next
    // read: by then the row written from them (and the picture the
    // recordset keeps of a new one) holds later values, so that their texts
    // are written again in place.
    std::deque<Källvärden> lediga;

    void fyllBlock();
};

namespace {
constexpr int kMaskblock = 250;
}

void Maskimportör::Körning::fyllBlock()
{
    const bool server = FöretagsDb && FöretagsDb->ärServer();
    const MaskpostTabell& t = val.tabell;
    // Only a key that the product's own seek looks up as it stands is read
    // ahead: the number or the search name.
    const bool nummer = t.nyckelMål == ProduktKolumn::Nummer;
    const bool förhand = server && (nummer || t.nyckelMål == ProduktKolumn::Söknamn);
    const int högst = förhand ? kMaskblock : 1;
    QVector<QVariantList> produkter, levpriser;
    QStringList altProdukter;
    QSet<QString> sedda;
    const auto ledig = [this] {
        Källvärden v;
        if (lediga.size() >= 2) {
            v = std::move(lediga.front());
            lediga.pop_front();
        }
        return v;
    };
    Källvärden v = ledig();
    while (int(block.size()) < högst && läsare->läsPost(v)) {
        if (förhand) {
            const QString nyckel = v.värde(t.nyckelKälla).trimmed();
            if (!nyckel.isEmpty() && (um.nyckelLängd <= 0 || nyckel.size() <= um.nyckelLängd) &&
                !sedda.contains(nyckel)) {
                sedda.insert(nyckel);
                produkter.push_back({nyckel});
                if (nummer && val.mask.uppdatLevPris && levpris) levpriser.push_back({nyckel, val.levNr});
                if (nummer && t.harAltNr && altnr) altProdukter << nyckel;
            }
        }
        block.push_back(std::move(v));
        v = ledig();
    }
    lediga.push_front(std::move(v));   // not read into: the next read's
    // A read-ahead that fails leaves each record to its own seek.
    try {
        if (!produkter.isEmpty() && produkt) produkt->readAhead(produkter);
        if (!levpriser.isEmpty()) levpris->readAhead(levpriser);
    } catch (const std::exception&) {
    }
    // The block's alternative numbers in place of the block before's.
    if (förhand && nummer && t.harAltNr && altnr) altnr->läsIFörväg(altProdukter);
}

Maskimportör::Maskimportör(Maskkörningsval val) : m_val(std::move(val)) {}
Maskimportör::~Maskimportör() = default;

void Maskimportör::förePrisfil(const Körmiljö& miljö)
{
    m_k = std::make_unique<Körning>(m_val, m_res);
    Körning& k = *m_k;
    if (miljö.panelrubrik) miljö.panelrubrik(m_val.startText);
    if (miljö.händelser) miljö.händelser();
    SQLFråga = QStringLiteral("DELETE FROM Prodaltprodnr WHERE Alternativnr = ''");
    KörSQL(SQLFråga);
    if (miljö.händelser) miljö.händelser();

    const MaskpostTabell& t = m_val.tabell;
    // The product and the supplier prices are tables ordered by their index
    // on every engine: a record seeks them directly.
    k.produkt = försökÖppna([&] { return öppnaTabell(QStringLiteral("Produkt"), ProduktindexFörNyckel(t.nyckelMål)); });
    k.syinst = öppnaDynaset(QStringLiteral("Syinställningar"), db::dbReadOnly);
    k.syinst2 = öppnaDynaset(QStringLiteral("Syinställningar2"), db::dbReadOnly);
    k.standard.emplace(k.syinst.get(), k.syinst2.get());
    k.altUppslag = öppnaOrdnad(QStringLiteral("Prodaltprodnr"), QStringLiteral("Alternativnr"), db::dbReadOnly);
    // The writing recordset; against a server its changes go by statement,
    // and it serves the emptying of earlier data.
    k.altSkrivning = SQLServerLäge ? öppnaDynaset(QStringLiteral("Prodaltprodnr"))
                                   : öppnaOrdnad(QStringLiteral("Prodaltprodnr"), QStringLiteral("Produktnr"));
    // Against a server a new alternative number is added through a table,
    // so that it is held with the record's other changes.
    if (SQLServerLäge)
        k.altInfogning = försökÖppna([] { return öppnaTabell(QStringLiteral("Prodaltprodnr"), QStringLiteral("Produktnr")); });
    if (miljö.händelser) miljö.händelser();
}

bool Maskimportör::öppnaPrisfil(const QString& fil, QString* fel)
{
    Körning& k = *m_k;
    k.läsare.emplace(m_val.mask, m_val.tabell.positioner);
    return k.läsare->öppna(fil, fel);
}

void Maskimportör::öppnaTabeller(bool taBortTidigare)
{
    if (m_val.mask.uppdatLevPris || taBortTidigare)
        m_k->levpris =
            försökÖppna([] { return öppnaTabell(QStringLiteral("Levprislista"), QStringLiteral("Produktnr")); });
}

bool Maskimportör::tabellerAttTömma(db::Recordset*& produkt, db::Recordset*& levpris, db::Recordset*& altnr)
{
    produkt = m_k->produkt.get();
    levpris = m_k->levpris.get();
    altnr = m_k->altSkrivning.get();
    return produkt && levpris && altnr;
}

bool Maskimportör::förbered()
{
    Körning& k = *m_k;
    if (!k.produkt) return false;
    const MaskpostTabell& t = m_val.tabell;
    k.miljö.fältInfo = LäsFältinfo(*k.produkt);
    k.givna.assign(size_t(k.miljö.fältInfo.size()), 0);
    for (const Maskposition& p : t.positioner)
        if (const int o = OrdinalFörMålNr(p.målNr); o >= 0 && o < k.miljö.fältInfo.size()) k.givna[size_t(o)] = 1;
    k.kol.nummer = k.produkt->fieldOrdinal(QStringLiteral("Nummer"));
    k.kol.levartikelnr = k.produkt->fieldOrdinal(QStringLiteral("Levartikelnr"));
    k.kol.inpris = k.produkt->fieldOrdinal(QStringLiteral("Inpris"));
    k.kol.vägtinpris = k.produkt->fieldOrdinal(QStringLiteral("Vägtinpris"));
    k.kol.prisändrdat = k.produkt->fieldOrdinal(QStringLiteral("Prisändrdat"));
    k.kol.ändrad = k.produkt->fieldOrdinal(QStringLiteral("Förändringsdatum"));
    k.avrundning.Init();
    k.länkar = k.avrundning.AutoUppdatUtpris();
    {
        // A seek holds what a record reads or compares on the product it
        // finds: the mapped columns, the prices and, where sales prices
        // follow purchase prices, what the price linking reads. What a found
        // product only has written (its change time, always new) is not
        // held: a field not held is written as set, without a comparison.
        // The linking also reads the weighted price and the VAT code of
        // every product it links.
        QVector<int> hållna = {ProduktKolumn::Nummer, ProduktKolumn::Levartikelnr, ProduktKolumn::Inpris,
                               ProduktKolumn::Prisändrdat};
        if (k.länkar) {
            hållna << ProduktKolumn::InprisProc << ProduktKolumn::Inköpsfaktor << ProduktKolumn::Valutakod
                   << ProduktKolumn::Vägtinpris << ProduktKolumn::Momskod;
            for (int i = 0; i < 9; ++i) hållna << ProduktKolumn::Utpris1 + i << ProduktKolumn::Pålägg1 + i;
        }
        for (const Maskposition& p : t.positioner) hållna << OrdinalFörMålNr(p.målNr);
        // A mapped sales price is compared with the one stored and its markup.
        for (int n = 1; n <= 9; ++n)
            if (t.prisKällor[0][n] != 0) hållna << ProduktKolumn::Utpris1 + n - 1 << ProduktKolumn::Pålägg1 + n - 1;
        k.produkt->holdFields(hållna);
    }
    if (m_val.mask.uppdatLevPris) {
        try {
            k.rabattbrev = ÖppnaTabell(QStringLiteral("LevrabattBrev"), QStringLiteral("Leverantör"), db::dbReadOnly,
                                       true);
        } catch (const std::exception&) {
        }
        if (t.nyckelMål == ProduktKolumn::Levartikelnr) {
            try {
                k.artiklar.OpenRs(QStringLiteral("Levprislista"), db::dbReadOnly);
                k.artiklar.StrIndex(QStringLiteral("Levartikelnr"));
                k.artiklar.BoolUseSQLPassThrough = true;
                k.harArtiklar = true;
            } catch (const std::exception&) {
            }
        }
    }
    k.läsMomssatser();
    k.syvaluta = öppnaOrdnad(QStringLiteral("Syvaluta"), QStringLiteral("Kod"), db::dbReadOnly);
    if (t.harDokument) k.dokument = öppnaOrdnad(QStringLiteral("Proddokument"), QStringLiteral("Nummer"));
    k.dokumentSomText = t.harDokument && ProduktKolumn::Dokument < k.miljö.fältInfo.size() &&
                        k.miljö.fältInfo[ProduktKolumn::Dokument].typ == db::dbText;
    k.läsPrisdatumflaggor();
    k.miljö.avrundning = &k.avrundning;
    k.altnr = std::make_unique<Altnummerskrivare>(&k.altSkrivning, &k.altInfogning);

    k.um.produkt = &k.produkt;
    k.um.altnrUppslag = &k.altUppslag;
    k.um.artikeltabell = k.harArtiklar ? &k.artiklar : nullptr;
    k.um.nyaProdukter = m_val.mask.nyaProdukter;
    k.um.uppdatLevPris = m_val.mask.uppdatLevPris;
    k.um.definitionensLev = m_val.levNr;
    // The length of the key's column: the Produkt column the key is looked
    // up in, or else the alternative number of Prodaltprodnr.
    const bool produktnyckel = t.nyckelMål == ProduktKolumn::Nummer || t.nyckelMål == ProduktKolumn::Söknamn ||
                               t.nyckelMål == ProduktKolumn::Levartikelnr;
    if (produktnyckel && t.nyckelMål < k.miljö.fältInfo.size()) {
        if (k.miljö.fältInfo[t.nyckelMål].typ == db::dbText) k.um.nyckelLängd = k.miljö.fältInfo[t.nyckelMål].storlek;
    } else if (!produktnyckel && k.altUppslag) {
        try {
            const int alt = k.altUppslag->fieldOrdinal(QStringLiteral("Alternativnr"));
            if (alt >= 0) k.um.nyckelLängd = k.altUppslag->fieldDef(alt).storlek;
        } catch (const std::exception&) {
        }
    }
    return true;
}

bool Maskimportör::läsEn(Körtakt& takt)
{
    Körning& k = *m_k;
    if (k.block.empty()) k.fyllBlock();
    if (k.block.empty()) return false;
    std::swap(k.källor, k.block.front());
    k.lediga.push_back(std::move(k.block.front()));
    k.block.pop_front();
    ++m_res.poster;
    const int32_t ejSparade = m_res.ejSparade, vägrade = m_res.vägradeVärden, förLånga = m_res.förLångaNycklar,
                  sökfel = m_res.misslyckadeSökningar, ejSparadeLevpriser = m_res.ejSparadeLevpriser;
    k.sparad = [this, &takt](bool produkt) {
        m_sparade.emplace_back(takt.enhet(), produkt);
        takt.skriven();
    };
    k.behandla(k.källor, k.um);
    k.sparad = nullptr;
    if (m_res.ejSparade != ejSparade || m_res.vägradeVärden != vägrade || m_res.förLångaNycklar != förLånga ||
        m_res.misslyckadeSökningar != sökfel || m_res.ejSparadeLevpriser != ejSparadeLevpriser)
        takt.ofullständig();
    return true;
}

void Maskimportör::transaktionÅngrad()
{
    // The alternative numbers read ahead hold what the run wrote since the
    // last commit, which the failed one took with it.
    if (m_k && m_k->altnr) m_k->altnr->glöm();
}

void Maskimportör::ångrade(const QVector<std::pair<int64_t, int>>& enheter)
{
    // What the alternative numbers read ahead say may have been undone.
    if (!enheter.isEmpty() && m_k && m_k->altnr) m_k->altnr->glöm();
    // The rows of a record that the database undid when it sent the held
    // changes were not saved: the last ones it saved.
    for (const auto& [e, antal] : enheter) {
        int kvar = antal;
        for (auto it = m_sparade.crbegin(); it != m_sparade.crend() && kvar > 0; ++it) {
            if (it->first != e) continue;
            --kvar;
            if (it->second) {
                --m_res.produkter;
                ++m_res.ejSparade;
            } else {
                --m_res.levpriser;
                ++m_res.ejSparadeLevpriser;
            }
        }
    }
    m_sparade.clear();
}

void Maskimportör::stäng()
{
    if (!m_k) return;
    Körning& k = *m_k;
    if (k.läsare) k.läsare->stäng();
    for (Postmängd* rs : {&k.produkt, &k.levpris, &k.syvaluta, &k.altSkrivning, &k.altInfogning, &k.syinst, &k.syinst2, &k.altUppslag,
                          &k.rabattbrev, &k.dokument})
        StängPost(*rs);
}

Maskkörningsresultat Maskimportör::resultat(const Körutfall& u) const
{
    Maskkörningsresultat r = m_res;
    r.öppnad = u.öppnad;
    r.fel = u.fel;
    r.avbröts = u.avbröts;
    r.tömningOfullständig = u.tömningOfullständig;
    r.ofullständig = u.ofullständig;
    return r;
}

Maskkörningsresultat KörMaskimport(const Maskkörningsval& val)
{
    Maskimportör importör(val);
    Körmiljö miljö;
    miljö.framstegsText = val.framstegsText;
    miljö.läsText = val.läsText;
    miljö.taBortTidigare = val.taBortTidigare;
    miljö.panelrubrik = val.panelrubrik;
    miljö.händelser = val.händelser;
    miljö.avbruten = val.avbruten;
    miljö.nollställAvbrott = val.nollställAvbrott;
    miljö.tömTabeller = val.tömTabeller;
    return importör.resultat(KörSkelett(importör, val.prisfil, miljö));
}
