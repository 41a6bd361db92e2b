#pragma once
// The product of one record of a mask import: found by the mask's key
// target (product number, search name, supplier's article number, or an
// alternative number), and the decision whether the record edits it, creates
// a new product, is matched through the supplier's price rows only, or is
// skipped. The product recordset is left on the row found.

#include "foundation/Dbatkomst.h"
#include "import/MaskRad.h"
#include "import/MaskpostTabell.h"

#include <QString>
#include <QVariant>

class ClsKXDBSQLTable;

struct Uppslagsmiljö {
    Postmängd* produkt = nullptr;        // Produkt, index by the key target
    Postmängd* altnrUppslag = nullptr;   // Prodaltprodnr, index "Alternativnr"
    ClsKXDBSQLTable* artikeltabell = nullptr;   // Levprislista by (Leverantör, Levartikelnr); key target 4 only
    bool nyaProdukter = false;
    bool uppdatLevPris = false;
    QString definitionensLev;            // the definition's supplier
    int nyckelLängd = 0;                 // characters the key's column holds; 0: no limit known
    QVariantList sökning{QVariant()};    // the product seek's key, filled in place record after record
};

enum class Beslut {
    Hoppa,        // nothing is written for the record
    Ändra,        // the product found is edited
    Ny,           // a new product is added
    ViaLevpris,   // only the supplier price row of the product found there is written
    // The key is longer than its column: it is not cut (a cut key would be
    // looked up in full next time, and two keys alike in their first
    // characters would merge two products), and nothing of the record is
    // written; the run did not complete.
    FörLångNyckel,
    // A seek of the lookup failed: the recordset's no-match flag is that of
    // an earlier seek, so nothing of the record is written (it could land on
    // another product); the run did not complete.
    SökFel,
};

struct Uppslag {
    Beslut beslut = Beslut::Hoppa;
    QString nyckel;         // the trimmed key value
    QString levNr;          // the record's supplier
    QString produktnr;      // ViaLevpris: the product number of the price row
    QString levArtikelnr;   // ViaLevpris: the key value
};

Uppslag SlåUppProdukt(const MaskpostTabell& tabell, const Källvärden& källor, Uppslagsmiljö& miljö);

// The Produkt index the mask's key target searches.
QString ProduktindexFörNyckel(int nyckelMål);
