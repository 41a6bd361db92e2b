#pragma once
// The position table of a mask import: the mask's positions in file order
// (at most 100 are held) with the special positions noted once per run, so
// that no record has to look for them again.

#include "definitions/MaskPosPost.h"

#include <QVector>
#include <array>
#include <cstdint>

struct MaskpostTabell {
    QVector<Maskposition> positioner;   // positions 1..n at index 0..n-1
    int antalIMask = 0;                 // positions of the mask in PRISMPOS.TXT, also those beyond 100

    bool harNyckel = false;             // a position with Kod2 "S"
    int nyckelKälla = 0;
    int nyckelMål = 0;
    int rabattkodKälla = 0;             // Kod2 "R"; 0 none
    int levKälla = 0;                   // target 3 (the product's supplier)
    int rabattKälla = 0;                // target 22 (discount percent)
    int rabattPos = 0;                  // its position number
    int prisdatumKälla = 0;             // target 49 (price date)
    int prisdatumPos = 0;
    bool harDokument = false;           // target 123
    int dokumentPos = 0;
    bool harAltNr = false;              // a target 138..200
    // Column 0 the purchase price (target 21), column k the sales price of
    // level k (target 23 + k): row 0 the source number, row 1 the position
    // number (from 1). A source number 0 means no position.
    std::array<std::array<int16_t, 10>, 2> prisKällor{};

    bool harInprisPos() const { return prisKällor[0][0] != 0; }
    bool harPrisdatumPos() const { return prisdatumKälla != 0; }
};

// Builds the table from the mask's positions in file order: each special
// position replaces an earlier one of its kind, so the last one counts.
MaskpostTabell ByggMaskpostTabell(const QVector<Maskposition>& allaPositioner);
