#pragma once
// MaskPosPost: one position of a mask, a 31-byte record of PRISMPOS.TXT,
// read and written through the one buffer AktMaskPosPost. A position relates
// one source field of a price-file record (a line, a column or a slice of
// characters) to a target of the company database, with a write mode (Kod1)
// and a role (Kod2). The positions of a mask are the records whose
// MaskPostNr has the mask's record number as its value, in file order.
//
// Target codes (MålNr): 0 no target; 1..137 the Produkt column with that
// ordinal; 138..200 a kind of alternative product number; from 201 the
// Produkt column with ordinal code - 63 (ordinals 143 and 144, the change
// stamp and its signature, are never targets: codes 206 and 207 are unused).

#include "platform/Postfil.h"

#include <QString>
#include <cstdint>

namespace MaskPosPost {
constexpr PostFält MaskPostNr{0, 3};  // the mask's record number, three digits
constexpr PostFält KällNr{3, 3};      // line (F), column (T) or field (P) of the record
constexpr PostFält MålNr{6, 3};       // target code
constexpr PostFält Från{9, 4};        // structure P: first character, from 1
constexpr PostFält Längd_{13, 4};     // structure P: number of characters
constexpr PostFält Kod1{17, 1};       // write mode "U", "S", "I", "1".."3"
constexpr PostFält Kod2{18, 1};       // role "S", "R", "I", "1".."3"
constexpr PostFält Kod3{19, 1};       // always "1"
constexpr PostFält Reserv{20, 9};
constexpr PostFält RadSlut{29, 2};  // CR LF
constexpr int Längd = 31;
inline const QString Fil = QStringLiteral("PRISMPOS.TXT");
// A mask's record number must fit the three digits of MaskPostNr.
constexpr int HögstaMaskNr = 999;
// A mask holds at most this many positions.
constexpr int HögstaAntalPositioner = 100;
}  // namespace MaskPosPost

// One position as numbers and codes (the record's numeric fields read as the
// number their trimmed text begins with).
struct Maskposition {
    int maskPostNr = 0;
    int16_t källNr = 0;
    int16_t målNr = 0;
    int16_t från = 0;
    int16_t längd = 0;
    QChar kod1 = u'U';
    QChar kod2 = u'I';
};

Maskposition LäsMaskposition(const Postbuffert& post);
// Writes every field but Reserv and RadSlut: the numbers with leading zeros
// (three digits, Från and Längd four), Kod3 "1".
void SättMaskposition(Postbuffert& post, const Maskposition& pos);

// Option codes: Kod1 (write mode).
namespace Skrivsätt {
constexpr QChar Alltid = u'U';        // write every time
constexpr QChar OmTomt = u'S';        // only when the target is empty or 0
constexpr QChar Aldrig = u'I';        // never (may still be key or discount code)
}  // namespace Skrivsätt
// The VAT rate number (1..3) of a write mode "1".."3"; 0 for the others.
int MomsNrFörKod1(QChar kod1);

// Option codes: Kod2 (role).
namespace Roll {
constexpr QChar Sökbegrepp = u'S';   // the value finds the product
constexpr QChar Rabattkod = u'R';    // the supplier's discount code
constexpr QChar Ingen = u'I';
}  // namespace Roll
// The divisor of the implied decimals of a role "1".."3" (10, 100, 1000); 1 otherwise.
double DelareFörKod2(QChar kod2);

// Target codes.
namespace Målkod {
constexpr int Ingen = 0;
constexpr int FörstaAltNr = 138;
constexpr int SistaAltNr = 200;
constexpr int FörstaHöga = 201;      // ordinal 138
constexpr int Förskjutning = 63;     // ordinal = code - 63 from 201 on
}  // namespace Målkod

inline bool ÄrAltNrMål(int målNr) { return målNr >= Målkod::FörstaAltNr && målNr <= Målkod::SistaAltNr; }
// The Produkt ordinal that a target code writes; -1 for no target and for an
// alternative-number kind.
inline int OrdinalFörMålNr(int målNr)
{
    if (målNr < 1 || ÄrAltNrMål(målNr)) return -1;
    return målNr >= Målkod::FörstaHöga ? målNr - Målkod::Förskjutning : målNr;
}
// The target code of a Produkt ordinal (1..137 -> itself, 138.. -> ordinal +
// 63); 0 for ordinal 0 and for the change stamp and its signature (143, 144).
int MålNrFörOrdinal(int ordinal);

// Alternative-number kinds. One rule for the mask editor and the import: the
// heading of Prodaltrubrik whose Nummer is k (1..63) has the code 137 + k, and
// the import stores code - 137 as the kind (Prodaltprodnr.Nummer). Where the
// headings are numbered 1, 2, 3 ... without gaps this is the code of the
// heading's position in Nummer order, as masks have always been made; with
// gaps each number still lands under the heading the user chose. A heading
// with a Nummer outside 1..63 has no code (0).
int MålNrFörAltRubrik(int rubrikNummer);
// The kind (Prodaltprodnr.Nummer) of an alternative-number code; 0 for other codes.
int AltRubrikFörMålNr(int målNr);
