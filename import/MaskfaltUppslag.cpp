/*
 * Decides what a record does to the product table, by seeking the product with the record's key. A
 * number, search name or article number is sought directly, while an alternative number is first
 * translated to a product number. Article numbers need a further step, since the row must also
 * belong to the record's supplier. The product recordset must already be ordered by the index that
 * ProduktindexFörNyckel names for the key target, and a lookup that throws ends as SökFel.
 */
#include "import/MaskfaltUppslag.h"

#include "foundation/ClsKXDBSQLTable.h"
#include "foundation/Varden.h"
#include "import/Importsteg.h"
#include "import/ProduktStandard.h"
#include "platform/db/Databas.h"

namespace {

bool likaUtanSkiftläge(const QString& a, const QString& b) { return db::vikText(a) == db::vikText(b); }

QString text(const db::Recordset& rs, int ordinal)
{
    try {
        return VärdeTillStr(rs.value(ordinal));
    } catch (const std::exception&) {
        return QString();
    }
}

// The product table's own seek on every engine (on a server one prepared
// statement, or answered from the rows read ahead); a seek that fails throws.
bool sökProdukt(db::Recordset& produkt, const QString& nyckel, QVariantList& sökning)
{
    sökning[0] = nyckel;
    const Sökt s = sök(produkt, sökning);
    // A failed seek must not pass for a miss, which could end in a new product being added.
    if (s == Sökt::Fel) throw db::Fel(0, QStringLiteral("seek"));
    return s == Sökt::Hittad;
}

}  // namespace

QString ProduktindexFörNyckel(int nyckelMål)
{
    switch (nyckelMål) {
    case ProduktKolumn::Söknamn: return QStringLiteral("Söknamn");
    case ProduktKolumn::Levartikelnr: return QStringLiteral("Levartikelnr");
    // Alternative numbers land here too, since their lookup ends in a seek by product number.
    default: return QStringLiteral("Nummer");
    }
}

Uppslag SlåUppProdukt(const MaskpostTabell& tabell, const Källvärden& källor, Uppslagsmiljö& miljö)
{
    Uppslag u;
    u.nyckel = källor.värde(tabell.nyckelKälla).trimmed();
    u.levNr = miljö.definitionensLev;
    Postmängd& produkt = *miljö.produkt;
    const int mål = tabell.nyckelMål;
    if (miljö.nyckelLängd > 0 && u.nyckel.size() > miljö.nyckelLängd) {
        u.beslut = Beslut::FörLångNyckel;
        return u;
    }

    bool hittad = false;
    try {
        if (mål == ProduktKolumn::Nummer) {
            // A blank number leaves the default decision Hoppa, even when new products are
            // allowed.
            if (u.nyckel.isEmpty()) return u;
            hittad = sökProdukt(*produkt, u.nyckel, miljö.sökning);
        } else if (mål == ProduktKolumn::Söknamn || mål == ProduktKolumn::Levartikelnr) {
            if (mål == ProduktKolumn::Levartikelnr && tabell.levKälla != 0) {
                const QString lev = källor.värde(tabell.levKälla).trimmed();
                // A supplier given in the record goes before the definition's; a blank one does
                // not replace it.
                if (!lev.isEmpty()) u.levNr = lev;
            }
            hittad = sökProdukt(*produkt, u.nyckel, miljö.sökning);
        } else {
            Postmängd& alt = *miljö.altnrUppslag;
            SökPost(*alt, QStringLiteral("="), {u.nyckel});
            // An unknown alternative number skips the record and never creates a product.
            if (alt->noMatch()) return u;
            const QString nr = VärdeTillStr(alt->value(QStringLiteral("Produktnr")));
            hittad = sökProdukt(*produkt, nr, miljö.sökning);
        }
    } catch (const std::exception&) {
        u.beslut = Beslut::SökFel;
        return u;
    }

    if (mål == ProduktKolumn::Levartikelnr) {
        if (miljö.uppdatLevPris && !miljö.nyaProdukter) {
            if (hittad && !likaUtanSkiftläge(text(*produkt, ProduktKolumn::Leverantör), u.levNr)) hittad = false;
            if (!hittad && miljö.artikeltabell) {
                try {
                    miljö.artikeltabell->SQLSeek(QStringLiteral("="), {u.levNr, u.nyckel});
                    // The price row supplies the product number, and the function returns without
                    // placing the product recordset on that product, so the caller must go by
                    // u.produktnr.
                    if (!miljö.artikeltabell->BoolNoMatch && miljö.artikeltabell->Rs) {
                        u.beslut = Beslut::ViaLevpris;
                        u.produktnr = VärdeTillStr(miljö.artikeltabell->Rs->value(QStringLiteral("Produktnr")));
                        u.levArtikelnr = u.nyckel;
                        return u;
                    }
                } catch (const std::exception&) {
                    u.beslut = Beslut::SökFel;
                    return u;
                }
            }
        }
        // Several products may share the article number: the first of the
        // record's supplier, in the order of the index, is the product.
        if (hittad) {
            // The seek only proved the article number, so the supplier has to be found anew. If
            // the key's rows belong to suppliers 10, 20 and 30 and the record's is 20, one
            // moveNext reaches the match and the walk stops there. It relies on the article number
            // index keeping equal numbers together, and ends at the first other number.
            hittad = false;
            try {
                while (!produkt->eof() &&
                       likaUtanSkiftläge(text(*produkt, ProduktKolumn::Levartikelnr), u.nyckel)) {
                    if (likaUtanSkiftläge(text(*produkt, ProduktKolumn::Leverantör), u.levNr)) {
                        hittad = true;
                        break;
                    }
                    produkt->moveNext();
                }
            } catch (const std::exception&) {
                u.beslut = Beslut::SökFel;
                return u;
            }
        }
    }

    // For Ändra the caller edits the current row, so the recordset must not be moved between the
    // match and this return.
    if (hittad)
        u.beslut = Beslut::Ändra;
    else
        u.beslut = miljö.nyaProdukter ? Beslut::Ny : Beslut::Hoppa;
    return u;
}
