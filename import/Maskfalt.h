#pragma once
// Writing one record of a mask import into the columns of the product row at
// hand (opened for editing or just added): each position by its column's
// class and its write mode, with implied decimals, VAT, the memo rule, and
// the price-date decision. Nothing is saved here.

#include "import/MaskRad.h"
#include "import/MaskpostTabell.h"

#include <QString>
#include <QVector>
#include <array>

namespace db { class Recordset; }
class PrisClsRoundInprisOUtpris;

// A change of the purchase price updates the product's price date (bit 2 of
// the company setting PPrisDatumBM). Set by the mask import for its run.
inline bool UppdateraInprisDatum = false;

// The type and text size of a column of Produkt, by ordinal.
struct Fältinfo {
    int typ = 0;
    int storlek = 0;
};
// The columns of the product recordset, index = ordinal (0 included, never a target).
QVector<Fältinfo> LäsFältinfo(const db::Recordset& produkt);

enum class Kolumnklass { Text, Flyttal, JaNej, Datum, Övrig };
Kolumnklass KlassFörTyp(int typ);

// The numeric value of a source value: trimmed, "." read as the decimal
// separator whatever the locale, not a number = 0, then divided by 10, 100
// or 1000 for the implied decimals of Kod2 "1", "2", "3".
double NumerisktVärde(const QString& värde, QChar kod2);

// The memo rule: a value holding a line feed but no CR LF gets CR LF for
// every line feed; then one double quote at the start and one at the end go.
// A value that already holds CR LF, or no line feed, stays as it is.
QString MemoRegel(const QString& värde);

// What a run gives the field writing, read once.
struct Fältmiljö {
    QVector<Fältinfo> fältInfo;
    std::array<float, 4> momssatser{};           // 1..3
    PrisClsRoundInprisOUtpris* avrundning = nullptr;
};

// What the record's positions decided.
struct Fältresultat {
    bool prisdatum = false;          // Prisändrdat becomes today before the save
    bool rabattGiven = false;        // the discount position was handled
    double rabatt = 0;               // its value, the supplier price row's discount
    bool prisPositionSedd = false;   // a purchase-price, discount or sales-price position was handled
    int vägrade = 0;                 // numbers not written because they read as not finite
};

// Writes the record's values into the current row of `produkt` (in edit or
// add mode). A value the column refuses leaves the column as it was (a
// number that reads as infinite or not a number is refused so, and counted in
// `vägrade`); a
// position whose source number names no value of the record, or whose
// ordinal is beyond the table, writes nothing. No column but those of the
// positions' targets is written.
Fältresultat SkrivFält(db::Recordset& produkt, const MaskpostTabell& tabell, const Källvärden& källor,
                       const Fältmiljö& miljö, bool nyProdukt);
