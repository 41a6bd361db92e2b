#pragma once
// The rounding of every price an import run writes, chosen by the product
// column it goes to: purchase prices (columns 21 and 23) to the company's
// purchase-price decimals, the nine sales prices (columns 24 to 32) by the
// company's rounding table; and the recomputation of linked sales-price levels
// after the mask import has saved a product. Each run creates one, calls Init
// once, and then Avrunda for every price.

#include <cstdint>
#include <memory>

namespace db { class Recordset; }
class ClsPrisAvrund;

class PrisClsRoundInprisOUtpris {
public:
    PrisClsRoundInprisOUtpris();
    ~PrisClsRoundInprisOUtpris();
    PrisClsRoundInprisOUtpris(const PrisClsRoundInprisOUtpris&) = delete;
    PrisClsRoundInprisOUtpris& operator=(const PrisClsRoundInprisOUtpris&) = delete;

    uint8_t InprisDec() const { return m_inprisDec; }
    void InprisDec(uint8_t v) { m_inprisDec = v; }
    uint8_t UtprisDec() const { return m_utprisDec; }
    void UtprisDec(uint8_t v) { m_utprisDec = v; }

    // Loads the company's pricing settings (Syinställningar2 of FöretagsDb).
    // Never throws: settings that cannot be read give 2 decimals for both.
    void Init();
    // The price rounded for the Produkt column at ordinal PositionIPost.
    double Avrunda(int32_t PositionIPost, double DblBelopp);
    // Recomputes the linked sales-price levels of ProdTabell's current row and
    // saves it when a level changed. Errors go to the caller.
    void Priskoppling(db::Recordset& ProdTabell, double DblIPEfterRabatt);
    // Some level is linked to something other than the purchase price after discount.
    bool KopplaMotFinns();
    // The company updates sales prices from purchase prices (without it
    // Priskoppling changes nothing).
    bool AutoUppdatUtpris();

    // The pricing rules (created on first use).
    ClsPrisAvrund& PrisAvrund();

private:
    std::unique_ptr<ClsPrisAvrund> ObjPrisAvrund;
    uint8_t m_inprisDec = 0;
    uint8_t m_utprisDec = 0;
};
