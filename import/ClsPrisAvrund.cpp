/*
 * Holds the pricing rules, rounds sales prices by them and recomputes the nine linked price levels
 * of a product. InitInstRS or InitInstOBJ loads the rules first; for each product SetProdukt then
 * fills prices, markups and VAT code, and the caller sets the purchase prices and decimals before
 * UtförPriskoppling. That method picks a base per level, has BeräknaNivåUtpris turn it into a
 * price in the level's currency, and leaves the results to be read through Utpris and Ändrad.
 * Currency rates and VAT rates are fetched on first need and shared by later calls.
 */
#include "import/ClsPrisAvrund.h"

#include "foundation/Avrundning.h"
#include "foundation/ClsSyInstallningar2.h"
#include "foundation/ClsValuta.h"
#include "foundation/Dbatkomst.h"
#include "foundation/Varden.h"
#include "platform/db/Databas.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Levels with this code are not converted. It is also the standard value for levels that the
// currency setting does not name.
const QString Hemvaluta = QStringLiteral("SEK");
const QString RadSlut = QStringLiteral("\r\n");

// Returns the index so that the check can stand inside a subscript. Element 0 exists in the arrays
// but is refused like any other index outside the range.
int16_t kollaIndex(int16_t index, int16_t högst) {
    if (index < 1 || index > högst)
        throw std::out_of_range("Subscript out of range");
    return index;
}

// One step of a settings load: a field that is missing or cannot be read
// leaves the member as it was, and the load goes on with the next field.
void Steg(const std::function<void()>& steg) {
    // JaNej throws on Null, so a Null Yes/No field keeps the earlier value, while a Null text
    // field arrives as "" and sets its levels to their standard.
    try {
        steg();
    } catch (const std::exception&) {
    }
}

// The level number that a link code or a "price plus VAT" setting names: its
// leading number rounded to a whole number, halves to even; 0 when it names
// no level 1..9.
int16_t NämndNivå(const QString& text) {
    const double v = TalFrånText(text);
    // The limits let only small values reach CLng, and not-a-number fails them too. "9.6" rounds
    // to 10 and therefore names no level.
    if (!(v > -100.0 && v < 100.0))
        return 0;
    const int32_t k = CLng(v);
    return (k >= 1 && k <= 9) ? static_cast<int16_t>(k) : 0;
}

// This is a comparison of texts, not of numbers: "10" passes because it sorts between "1" and "9".
// NämndNivå must therefore still check the level afterwards.
bool ärNivåKod(const QString& kod) {
    return kod >= QLatin1String("1") && kod <= QLatin1String("9");
}

}  // namespace

// Splits the price into a whole part and a fraction from 0 up to 1, also for negative prices, so
// that ties go upwards: 10.25 becomes 10.5 and -10.25 becomes -10.
double AvrundaTillHalv(double Tal) {
    if (!std::isfinite(Tal))
        return Tal;
    // The greatest whole number not above the price; a floor of its own, so
    // that prices beyond the 32-bit range do not overflow.
    const double i = std::floor(Tal);
    double f = Tal - i;   // exact for every double (both within one binade of 2^52)
    // The fraction as the decimal the price stands for: a price computed as
    // 5.249999999999999 stands for 5.25 and rounds as 5.25 does.
    const int heltalssiffror = Tal == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(Tal)))) + 1;
    // A double carries about 15 reliable digits, and those not used by the whole part are left for
    // the fraction. 5.249999999999999 has one whole digit, so its fraction is rounded to 14
    // decimals and becomes 0.25. From 15 whole digits on there are none left to round to.
    if (heltalssiffror < 15)
        f = Round(f, 15 - std::max(heltalssiffror, 1));
    // The cleaned fraction may have become exactly 1, which this branch also handles.
    if (f >= 0.75)
        return i + 1;
    if (f >= 0.25)
        return i + 0.5;
    return i;
}

bool ÄrLika(double a, double b) {
    return a <= b + 0.001 && b <= a + 0.001;
}

// At 25 percent the share is 1 - 100/125 = 0.2, so an amount of 125 contains 25.
double MomsDel(double Belopp, double Momssats) {
    return (1 - 100 / (Momssats + 100)) * Belopp;
}

// A cost of 80 with a margin of 20 gives 80/80*100 = 100, of which 20 is margin. TG must not be
// 100, which would divide by zero; CheckFaktorTG keeps such values out of the linking.
double PrisFrånTäckningsgrad(double Kostnad, double TG) {
    return Kostnad / (100 - TG) * 100;
}

// Constructor and destructor are defined here because the header only declares ClsValuta, and a
// unique_ptr needs the complete type to delete its object.
ClsPrisAvrund::ClsPrisAvrund() = default;
ClsPrisAvrund::~ClsPrisAvrund() = default;

ClsValuta& ClsPrisAvrund::Valuta() {
    if (!m_valuta)
        m_valuta = std::make_unique<ClsValuta>();
    return *m_valuta;
}

// Takes over ownership and destroys the former object, so references obtained from Valuta()
// earlier become invalid. After a null pointer, the next use creates a new object.
void ClsPrisAvrund::Valuta(std::unique_ptr<ClsValuta> ny) {
    m_valuta = std::move(ny);
}

// Each field is its own step, so one bad field does not stop the others. Texts and numbers of the
// rounding table share a step because UtförAvrundning compares only the numbers.
void ClsPrisAvrund::InitInstRS(db::Recordset& rs) {
    Steg([&] {
        StrInställning(VärdeTillStr(rs.value(QStringLiteral("PPrisAvrund"))));
        UppdateraNumValues();
    });
    Steg([&] { StrPUtprisValuta(VärdeTillStr(rs.value(QStringLiteral("PUtprisValuta")))); });
    Steg([&] { StrPUtprisKopplaMot(VärdeTillStr(rs.value(QStringLiteral("PUtprisKopplaMot")))); });
    Steg([&] { BoolPUtprisFaktorTG = JaNej(rs.value(QStringLiteral("PUtprisFaktorTG"))); });
    Steg([&] { BoolPAutoUppdatUtpris = JaNej(rs.value(QStringLiteral("PAutoUppdatUtpris"))); });
    Steg([&] { BoolPAutoUppdatValuta = JaNej(rs.value(QStringLiteral("PAutoUppdatValuta"))); });
    Steg([&] { SättEjAvrundNivåer(VärdeTillLong(rs.value(QStringLiteral("PNoAvrundPLBM")))); });
    Steg([&] { BoolPFaktorValuta = JaNej(rs.value(QStringLiteral("PFaktorValuta"))); });
    Steg([&] { StrPUtprisMomsMot(VärdeTillStr(rs.value(QStringLiteral("PUtprisMomsMot")))); });
    // The VAT rates are not read here, only marked as stale, so that the next price that needs
    // them fetches them anew.
    BoolMomsLästa = false;
}

// Same steps as InitInstRS from another source; a setting added to one has to be added to the
// other as well.
void ClsPrisAvrund::InitInstOBJ(ClsSyInställningar_2& obj) {
    Steg([&] {
        StrInställning(obj.TxtVal(QStringLiteral("PPrisAvrund")));
        UppdateraNumValues();
    });
    Steg([&] { StrPUtprisValuta(obj.TxtVal(QStringLiteral("PUtprisValuta"))); });
    Steg([&] { StrPUtprisKopplaMot(obj.TxtVal(QStringLiteral("PUtprisKopplaMot"))); });
    Steg([&] { BoolPUtprisFaktorTG = obj.BoolVal(QStringLiteral("PUtprisFaktorTG")); });
    Steg([&] { BoolPAutoUppdatUtpris = obj.BoolVal(QStringLiteral("PAutoUppdatUtpris")); });
    Steg([&] { BoolPAutoUppdatValuta = obj.BoolVal(QStringLiteral("PAutoUppdatValuta")); });
    Steg([&] { SättEjAvrundNivåer(obj.LngVal(QStringLiteral("PNoAvrundPLBM"))); });
    Steg([&] { BoolPFaktorValuta = obj.BoolVal(QStringLiteral("PFaktorValuta")); });
    Steg([&] { StrPUtprisMomsMot(obj.TxtVal(QStringLiteral("PUtprisMomsMot"))); });
    BoolMomsLästa = false;
}

// Fills the texts only; UppdateraNumValues must follow before the new bounds affect rounding. With
// fewer than ten lines the remaining bounds keep their text.
void ClsPrisAvrund::StrInställning(const QString& text) {
    StrRader = text;
    // An empty setting has no lines at all (every bound keeps its text).
    if (text.isEmpty())
        return;
    const QStringList rader = text.split(RadSlut);
    for (int i = 0; i < rader.size() && i < 10; ++i) {
        if (i % 2 == 0)
            StrFromArr[i / 2 + 1] = rader[i];
        else
            StrTomArr[(i + 1) / 2] = rader[i];
    }
}

QString ClsPrisAvrund::StrInställning() const {
    QStringList rader;
    for (int k = 1; k <= 5; ++k)
        rader << StrFromArr[k] << StrTomArr[k];
    return rader.join(RadSlut);
}

void ClsPrisAvrund::UppdateraNumValues() {
    for (int k = 1; k <= 5; ++k) {
        DblFromArr[k] = VärdeTillDouble(StrFromArr[k]);
        DblTomArr[k] = VärdeTillDouble(StrTomArr[k]);
    }
}

// Keeps text and number in step, so no UppdateraNumValues is needed after it. The index is checked
// before anything is written.
void ClsPrisAvrund::StrFrom(int16_t Index, const QString& text) {
    kollaIndex(Index, 5);
    StrFromArr[Index] = text;
    DblFromArr[Index] = VärdeTillDouble(text);
}

QString ClsPrisAvrund::StrFrom(int16_t Index) const {
    return StrFromArr[kollaIndex(Index, 5)];
}

void ClsPrisAvrund::StrTom(int16_t Index, const QString& text) {
    kollaIndex(Index, 5);
    StrTomArr[Index] = text;
    DblTomArr[Index] = VärdeTillDouble(text);
}

QString ClsPrisAvrund::StrTom(int16_t Index) const {
    return StrTomArr[kollaIndex(Index, 5)];
}

// An exempted level skips the table and gets the plain decimals, as does a price that no range
// covers. A nivå outside 1..9 simply has no exemption.
double ClsPrisAvrund::UtförAvrundning(double p, uint8_t decimaler, int16_t nivå) const {
    if (nivå >= 1 && nivå <= 9 && BoolEjAvrundArr[nivå])
        return Round(p, decimaler);
    // The bounds are decimals typed by the user; a computed price is compared
    // as the decimal it stands for, so that 90.90 plus 10 % (99.99000000000001
    // in binary) lies in a range that ends at 99.99.
    const double decimalt = Decimalvärde(p);
    for (int k = 1; k <= 5; ++k) {
        // Both bounds belong to the range, and where ranges overlap the lowest number wins. The
        // decimal value serves only this comparison; the rounding starts from p itself.
        if (DblFromArr[k] <= decimalt && decimalt <= DblTomArr[k]) {
            // The range's number decides the step: tenths, halves, whole units, tens, hundreds. In
            // range 4, 1234 becomes 123.4, then 123, then 1230.
            switch (k) {
            case 1: return Round(p, 1);
            case 2: return AvrundaTillHalv(p);
            case 3: return Round(p, 0);
            case 4: return Round(p / 10, 0) * 10;
            case 5: return Round(p / 100, 0) * 100;
            }
        }
    }
    return Round(p, decimaler);
}

// Every level gets a value: "2=EUR;5=USD" sets levels 2 and 5 and gives the rest the standard. The
// result tells whether any level was named, even if only with the standard value.
bool ClsPrisAvrund::TolkaNivåInställning(Nivåer& arr, const QString& text, const QString& standard) {
    if (text.isEmpty()) {
        for (int n = 1; n <= 9; ++n)
            arr[n] = standard;
        return false;
    }
    const QStringList delar = text.split(u';');
    bool funnen = false;
    for (int n = 1; n <= 9; ++n) {
        const QString nyckel = QString::number(n) + u'=';
        arr[n] = standard;
        for (const QString& del : delar) {
            // The key is compared with exactly the first two characters, so a blank before the
            // number makes the part unknown. The first match wins if a level is named twice.
            if (del.left(2) == nyckel) {
                arr[n] = del.mid(2);
                funnen = true;
                break;
            }
        }
    }
    return funnen;
}

// Reverses TolkaNivåInställning but writes only what differs from the standard, so levels left out
// return to it when the string is read back.
QString ClsPrisAvrund::ByggNivåInställning(const Nivåer& arr, const QString& standard) {
    QStringList delar;
    for (int n = 1; n <= 9; ++n)
        if (!arr[n].isEmpty() && arr[n] != standard)
            delar << QString::number(n) + u'=' + arr[n];
    return delar.join(u';');
}

void ClsPrisAvrund::StrPUtprisValuta(const QString& text) {
    BoolValutaFinns = TolkaNivåInställning(StrValutaArr, text, Hemvaluta);
}

QString ClsPrisAvrund::StrPUtprisValuta() const {
    return ByggNivåInställning(StrValutaArr, Hemvaluta);
}

void ClsPrisAvrund::StrPUtprisKopplaMot(const QString& text) {
    // Cleared before the early return, so that a setting which names no level does not leave the
    // flag from an earlier load.
    BoolKopplaMotFinns = false;
    if (!TolkaNivåInställning(StrKopplaMotArr, text, QStringLiteral("I")))
        return;
    for (int n = 1; n <= 9; ++n)
        if (StrKopplaMotArr[n] != QLatin1String("-") && StrKopplaMotArr[n] != QLatin1String("I"))
            BoolKopplaMotFinns = true;
}

QString ClsPrisAvrund::StrPUtprisKopplaMot() const {
    return ByggNivåInställning(StrKopplaMotArr, QStringLiteral("I"));
}

// These accessors touch only the arrays; BoolValutaFinns and BoolKopplaMotFinns are set when the
// setting strings are read.
void ClsPrisAvrund::StrValuta(int16_t Index, const QString& v) { StrValutaArr[kollaIndex(Index, 9)] = v; }
QString ClsPrisAvrund::StrValuta(int16_t Index) const { return StrValutaArr[kollaIndex(Index, 9)]; }
void ClsPrisAvrund::StrKopplaMot(int16_t Index, const QString& v) { StrKopplaMotArr[kollaIndex(Index, 9)] = v; }
QString ClsPrisAvrund::StrKopplaMot(int16_t Index) const { return StrKopplaMotArr[kollaIndex(Index, 9)]; }
void ClsPrisAvrund::Utpris(int16_t Index, double v) { DblUtprisArr[kollaIndex(Index, 9)] = v; }
double ClsPrisAvrund::Utpris(int16_t Index) const { return DblUtprisArr[kollaIndex(Index, 9)]; }
void ClsPrisAvrund::Pålägg(int16_t Index, float v) { SinPåläggArr[kollaIndex(Index, 9)] = v; }
float ClsPrisAvrund::Pålägg(int16_t Index) const { return SinPåläggArr[kollaIndex(Index, 9)]; }
bool ClsPrisAvrund::Ändrad(int16_t Index) const { return BoolÄndradArr[kollaIndex(Index, 9)]; }

void ClsPrisAvrund::SetProdukt(db::Recordset& rs) {
    for (int n = 1; n <= 9; ++n) {
        // Read by column position: prices from 24 to 32 and markups from 33 to 41. A changed
        // column order in the table would silently load the wrong fields.
        DblUtprisArr[n] = VärdeTillDouble(rs.value(23 + n));
        SinPåläggArr[n] = VärdeTillSingle(rs.value(32 + n));
    }
    IntProdMomskod = CInt(VärdeTillLong(rs.value(QStringLiteral("Momskod"))));
}

// Leaves pris unchanged when it returns false. With Kurs 65 and Faktor 100, a price of 200 becomes
// 200*65/100 = 130.
bool ClsPrisAvrund::IHemvaluta(int16_t nivå, double& pris) {
    const QString& kod = StrValutaArr[nivå];
    if (kod == Hemvaluta)
        return true;
    ClsValuta& v = Valuta();
    if (!v.KursOchFaktor(kod, 0))
        return false;
    pris = pris * v.Kurs / v.Faktor;
    return true;
}

// Goes upwards and stores each new price at once, so a level linked to a lower one builds on the
// price just computed, while one linked to a higher level uses the price that level had before.
void ClsPrisAvrund::UtförPriskoppling(int16_t frånNivå, bool frånInklusive) {
    for (int16_t n = 1; n <= 9; ++n) {
        // Cleared before any test, so skipped levels do not keep the flag of the previous product.
        BoolÄndradArr[n] = false;
        const QString& kod = StrKopplaMotArr[n];
        if (kod == QLatin1String("-"))
            continue;
        const bool ärMoms = kod == QLatin1String("M");
        // A level without usable markup is recomputed only if it adds VAT, or if it is in a
        // foreign currency and BoolPFaktorValuta is off.
        if (!(CheckFaktorTG(SinPåläggArr[n], false) || ärMoms ||
              (!BoolPFaktorValuta && StrValutaArr[n] != Hemvaluta)))
            continue;
        // With frånNivå 3, levels 4 to 9 are computed, and level 3 too when frånInklusive is set;
        // 0 or less computes all levels.
        if (frånNivå > 0 && !(n > frånNivå || (frånInklusive && n == frånNivå)))
            continue;

        double bas;
        if (kod == QLatin1String("V")) {
            bas = DblVägtIP;
        } else if (ärNivåKod(kod) || ärMoms) {
            // A code or VAT setting that names no level 1..9 cannot be linked:
            // the level is left as it stands.
            const int16_t k = NämndNivå(ärMoms ? StrMomsMotArr[n] : kod);
            if (k == 0)
                continue;
            bas = DblUtprisArr[k];
            // A base in a currency that the currency table does not hold has
            // no rate: the level is left as it stands.
            if (!IHemvaluta(k, bas))
                continue;
        } else {
            // Code "I" ends here, and so does any code not recognised above.
            bas = DblIPEfterRabatt;
        }
        // Without a base the existing price is kept instead of being overwritten with 0.
        if (bas == 0)
            continue;
        double pris = 0;
        if (!BeräknaNivåUtpris(bas, n, pris))
            continue;
        DblUtprisArr[n] = pris;
        // Set for every level that was recomputed, even when the new price equals the old one.
        BoolÄndradArr[n] = true;
    }
}

bool ClsPrisAvrund::BeräknaNivåUtpris(double bas, int16_t n, double& pris) {
    if (StrKopplaMotArr[n] == QLatin1String("M")) {
        // With code 1 at 25 percent, a base of 100 becomes 125. Other codes carry no VAT and pass
        // the base on unchanged. The markup plays no part in an "M" level.
        if (IntProdMomskod >= 1 && IntProdMomskod <= 3) {
            LäsMomssatser();
            pris = DblMomsArr[IntProdMomskod] * bas / 100 + bas;
        } else {
            pris = bas;
        }
    } else {
        const float p = SinPåläggArr[n];
        if (CheckFaktorTG(p, false))
            pris = BoolPUtprisFaktorTG ? PrisFrånTäckningsgrad(bas, p) : p * bas / 100 + bas;
        else
            pris = bas;
    }
    const QString& kod = StrValutaArr[n];
    if (kod != Hemvaluta) {
        ClsValuta& v = Valuta();
        // pris already holds the unconverted amount here, so the caller must discard it when the
        // result is false.
        if (!v.KursOchFaktor(kod, 0))
            return false;
        pris = pris / v.Kurs * v.Faktor;
    }
    // Rounding comes after the conversion, so the ranges and steps apply to the amount in the
    // level's own currency.
    pris = UtförAvrundning(pris, ByteDecimaler, n);
    return true;
}

bool ClsPrisAvrund::CheckFaktorTG(float p, bool nollTillåten) const {
    if (nollTillåten && p == 0)
        return true;
    if (p == 0)
        return false;
    if (!BoolPUtprisFaktorTG)
        return true;
    // The limit of 99 keeps the divisor 100 - TG at 1 or more. A plain markup has no such limit,
    // since it is only multiplied.
    return (p > 0 && p <= 99) || (p >= -99 && p < 0);
}

void ClsPrisAvrund::StrPUtprisMomsMot(const QString& text) {
    // The standard "0" names no level, so an "M" level without its own entry is left as it stands
    // by the linking.
    TolkaNivåInställning(StrMomsMotArr, text, QStringLiteral("0"));
}

QString ClsPrisAvrund::StrPUtprisMomsMot() const {
    return ByggNivåInställning(StrMomsMotArr, QStringLiteral("0"));
}

void ClsPrisAvrund::MomsMotPL(int16_t Index, int16_t v) {
    StrMomsMotArr[kollaIndex(Index, 9)] = QString::number(v);
}

int16_t ClsPrisAvrund::MomsMotPL(int16_t Index) const {
    return CInt(TalFrånText(StrMomsMotArr[kollaIndex(Index, 9)]));
}

void ClsPrisAvrund::SättEjAvrundNivåer(int32_t mask) {
    // Bit n stands for level n and bit 0 is unused: a mask of 10, which is 2 + 8, exempts levels 1
    // and 3.
    for (int n = 1; n <= 9; ++n)
        BoolEjAvrundArr[n] = (mask & (int32_t{1} << n)) > 0;
}

void ClsPrisAvrund::LäsMomssatser() {
    if (BoolMomsLästa)
        return;
    auto rs = ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    for (int i = 1; i <= 3; ++i)
        DblMomsArr[i] = VärdeTillDouble(rs->value(QStringLiteral("OMomsproc") + QString::number(i)));
    rs->close();
    // Set last, so that a failed read is tried again at the next call rather than leaving unread
    // rates in use.
    BoolMomsLästa = true;
}

double ClsPrisAvrund::VändMoms(int16_t kod, double pris) {
    // Tested first, so a price without a VAT code 1 to 3 comes back unchanged and causes no
    // database read. At 25 percent, 125 becomes 100.
    if (kod < 1 || kod > 3)
        return pris;
    LäsMomssatser();
    return pris - MomsDel(pris, DblMomsArr[kod]);
}
