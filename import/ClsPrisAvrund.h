#pragma once
// The company's pricing rules, loaded once per import run from Syinställningar2:
// the rounding table of the sales prices (five price ranges, each with its own
// way of rounding, and the levels exempted from it) and the linking of the nine
// sales-price levels (what each level is computed from, its markup, its
// currency and the VAT of "price plus VAT" levels).
//
// Level arrays run 1..9 and range arrays 1..5, as the settings number them;
// an index outside throws std::out_of_range ("Subscript out of range").

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace db { class Recordset; }
class ClsValuta;
class ClsSyInställningar_2;

// Per sales-price level 1..9 (element 0 unused): a change of this level's
// price sets the product's price-change date. Set by the mask import from the
// company setting PPrisDatumBM; read by the mask import and the price linking.
inline std::array<bool, 10> UppdateraPrisDatum{};

// p rounded to the nearest half unit: 10.2 -> 10, 10.25 -> 10.5, 10.74 -> 10.5,
// 10.75 -> 11, -0.1 -> 0. Works on the whole double range (no 32-bit step).
double AvrundaTillHalv(double Tal);

// True when a and b differ by at most 0.001.
bool ÄrLika(double a, double b);

// The VAT contained in a VAT-inclusive amount at the rate Momssats (percent).
double MomsDel(double Belopp, double Momssats);

// The price that gives a contribution margin of TG percent on Kostnad.
double PrisFrånTäckningsgrad(double Kostnad, double TG);

class ClsPrisAvrund {
public:
    ClsPrisAvrund();
    ~ClsPrisAvrund();
    ClsPrisAvrund(const ClsPrisAvrund&) = delete;
    ClsPrisAvrund& operator=(const ClsPrisAvrund&) = delete;

    // The currency setting string gave a value for at least one level.
    bool BoolValutaFinns = false;
    // Some level has a link code other than "-" and "I".
    bool BoolKopplaMotFinns = false;
    // Markups are contribution margins in percent of the price.
    bool BoolPUtprisFaktorTG = false;
    // Linked sales prices are recomputed after an import has saved a product.
    bool BoolPAutoUppdatUtpris = false;
    // Loaded with the others; nothing uses it.
    bool BoolPAutoUppdatValuta = false;

    // The currency rates of foreign-currency levels; opened on first use.
    ClsValuta& Valuta();
    void Valuta(std::unique_ptr<ClsValuta> ny);

    double DblIPEfterRabatt = 0;   // purchase price after discount: base of link code "I"
    double DblVägtIP = 0;          // the product's weighted purchase price: base of link code "V"
    uint8_t ByteDecimaler = 0;     // sales-price decimals used by the linking
    int16_t IntProdMomskod = 0;    // the product's VAT code

    // Loads every pricing setting from the current row of Syinställningar2;
    // a field that cannot be read leaves its member as it was.
    void InitInstRS(db::Recordset& DsetInställningar2);
    void InitInstOBJ(ClsSyInställningar_2& ObjSyInställningar_2);

    // The rounding table as text: ten lines From1, Tom1, ..., From5, Tom5 separated by CR LF.
    void StrInställning(const QString& New_StrInställning);
    QString StrInställning() const;
    // Turns the ten bound texts into numbers (a text that is no number gives 0).
    void UppdateraNumValues();
    void StrFrom(int16_t Index, const QString& New_StrFrom);
    QString StrFrom(int16_t Index) const;
    void StrTom(int16_t Index, const QString& New_StrTom);
    QString StrTom(int16_t Index) const;

    // A sales price of level IntPLIdx rounded by the level's exemption or the rounding table.
    double UtförAvrundning(double DblBelopp, uint8_t StdDecimaler, int16_t IntPLIdx) const;

    // Level setting strings "n=value;n=value" of the linking.
    void StrPUtprisValuta(const QString& New_StrPUtprisValuta);
    QString StrPUtprisValuta() const;
    void StrPUtprisKopplaMot(const QString& New_StrPUtprisKopplaMot);
    QString StrPUtprisKopplaMot() const;
    void StrValuta(int16_t Index, const QString& New_StrValuta);
    QString StrValuta(int16_t Index) const;
    void StrKopplaMot(int16_t Index, const QString& New_StrKopplaMot);
    QString StrKopplaMot(int16_t Index) const;
    void Utpris(int16_t Index, double New_Utpris);
    double Utpris(int16_t Index) const;
    void Pålägg(int16_t Index, float New_Pålägg);
    float Pålägg(int16_t Index) const;
    bool Ändrad(int16_t Index) const;

    // Loads the prices, markups and VAT code of the current Produkt row.
    void SetProdukt(db::Recordset& ProdTabell);
    // Recomputes the linked levels in memory and sets the Ändrad flags.
    void UtförPriskoppling(int16_t IntPrisFrånUtpris, bool BoolFrånFaktor);
    // Is the markup usable (not 0; a margin only within -99..99)?
    bool CheckFaktorTG(float SinPålägg, bool BoolNoMsgVidNoll) const;

    void StrPUtprisMomsMot(const QString& New_StrPUtprisMomsMot);
    QString StrPUtprisMomsMot() const;
    void MomsMotPL(int16_t Index, int16_t New_MomsMotPL);
    int16_t MomsMotPL(int16_t Index) const;

    // A VAT-inclusive price without its VAT, for VAT codes 1 to 3.
    double VändMoms(int16_t IntMomskod, double DblPris);

private:
    using Nivåer = std::array<QString, 10>;   // levels 1..9

    static bool TolkaNivåInställning(Nivåer& arr, const QString& text, const QString& standard);
    static QString ByggNivåInställning(const Nivåer& arr, const QString& standard);
    void SättEjAvrundNivåer(int32_t mask);
    // The new price of level n from its base; false when it cannot be priced
    // (a currency that the currency table does not hold).
    bool BeräknaNivåUtpris(double bas, int16_t n, double& pris);
    void LäsMomssatser();
    // A level's price in the home currency; false when its currency is unknown.
    bool IHemvaluta(int16_t nivå, double& pris);

    std::unique_ptr<ClsValuta> m_valuta;
    QString StrRader;
    std::array<QString, 6> StrFromArr{}, StrTomArr{};
    std::array<double, 6> DblFromArr{}, DblTomArr{};
    Nivåer StrValutaArr{}, StrKopplaMotArr{};
    std::array<bool, 10> BoolEjAvrundArr{};
    std::array<double, 10> DblUtprisArr{};
    std::array<float, 10> SinPåläggArr{};
    std::array<bool, 10> BoolÄndradArr{};
    bool BoolPFaktorValuta = false;
    Nivåer StrMomsMotArr{};
    std::array<double, 4> DblMomsArr{};
    bool BoolMomsLästa = false;
};
