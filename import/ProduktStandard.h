#pragma once
// The defaults of a product that an import creates: a price file gives only a
// few fields, so the rest of the new record is filled from the company's
// default settings (the one-row tables Syinställningar and Syinställningar2).
//
// Called between the add-new that begins the record and the update that saves
// it; fills only what is still empty, zero or False by each column's test, so
// that a value an importer or a mask already wrote stands. Never throws: each
// step stands alone and a step that fails leaves its column as it was.

#include <memory>
#include <vector>

namespace db { class Recordset; }

// Fixed column ordinals of the product table Produkt.
namespace ProduktKolumn {
constexpr int Nummer = 1;
constexpr int Söknamn = 2;
constexpr int Leverantör = 3;
constexpr int Levartikelnr = 4;
constexpr int Grupp = 5;
constexpr int Inköpsfaktor = 11;
constexpr int Försäljfaktor = 12;
constexpr int Statistikfaktor = 13;
constexpr int Inköpsenhet = 14;
constexpr int Försäljenhet = 15;
constexpr int Statistikenhet = 16;
constexpr int Antal1 = 17;            // a new product gets "1"
constexpr int Inpris = 21;
constexpr int InprisProc = 22;        // purchase discount percentage
constexpr int Vägtinpris = 23;        // weighted purchase price
constexpr int Utpris1 = 24;           // level n at 23 + n
constexpr int Pålägg1 = 33;           // level n at 32 + n
constexpr int Prisändrdat = 49;
constexpr int Lagervärdeproc = 50;
constexpr int Momskod = 99;
constexpr int Lagervärde = 100;       // stock valuation code: "I", "T", ...
constexpr int Lagerklass = 101;       // a new product gets 9; below 9 goes with "I"
constexpr int Prislista = 102;
constexpr int LagerArtikel = 103;
constexpr int Batchnummer = 104;
constexpr int Valutakod = 105;
constexpr int Dokument = 123;
}  // namespace ProduktKolumn

void SättProduktStandardvärden(db::Recordset& Produkt, db::Recordset& Syinställningar,
                               db::Recordset& Syinställningar2);

// The same defaults for a run that creates many products: the settings are
// read once, when the run begins, and written into each new product. A
// settings table that could not be opened (null) gives no settings: the
// defaults that do not need it are still written.
class Produktstandard {
public:
    Produktstandard(db::Recordset* Syinställningar, db::Recordset* Syinställningar2);
    Produktstandard(db::Recordset& Syinställningar, db::Recordset& Syinställningar2)
        : Produktstandard(&Syinställningar, &Syinställningar2) {}
    ~Produktstandard();
    void sätt(db::Recordset& Produkt) const;
    // The same on a new product of which only the fields marked in `givna`
    // (by ordinal; beyond its end none) can have been given since its
    // add-new: the others hold what the add-new gives every new product
    // alike and are not read. An importer that writes the defaults first
    // passes an empty list.
    void sätt(db::Recordset& Produkt, const std::vector<char>& givna) const;

private:
    void sätt(db::Recordset& Produkt, const std::vector<char>* givna) const;
    struct Värden;
    std::unique_ptr<Värden> m;
};
