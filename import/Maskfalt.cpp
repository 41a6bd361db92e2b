#include "import/Maskfalt.h"

#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "import/ClsPrisAvrund.h"
#include "import/Korstyrning.h"
#include "import/PrisClsRoundInprisOUtpris.h"
#include "import/ProduktStandard.h"
#include "platform/db/Databas.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <QDate>
#include <QLocale>

QVector<Fältinfo> LäsFältinfo(const db::Recordset& produkt)
{
    QVector<Fältinfo> ut(produkt.fieldCount());
    for (int j = 0; j < ut.size(); ++j) {
        const db::FältDef d = produkt.fieldDef(j);
        ut[j] = {d.typ, d.typ == db::dbText ? d.storlek : 0};
    }
    return ut;
}

Kolumnklass KlassFörTyp(int typ)
{
    switch (typ) {
    case db::dbText: return Kolumnklass::Text;
    case db::dbSingle:
    case db::dbDouble: return Kolumnklass::Flyttal;
    case db::dbBoolean: return Kolumnklass::JaNej;
    case db::dbDate: return Kolumnklass::Datum;
    default: return Kolumnklass::Övrig;
    }
}

namespace {
// A plain decimal number (sign, digits, at most one "."), the form nearly
// every price file has, read in one pass as the locale's reading would read
// it (correctly rounded); false for any other text.
bool läsEnkeltTal(QStringView t, double& ut)
{
    if (t.isEmpty()) return false;
    const bool minus = t[0] == u'-';
    qsizetype i = (minus || t[0] == u'+') ? 1 : 0;
    // At most 15 digits and 22 decimals, the usual price: its digits as a
    // whole number, exact in a double, divided by an exact power of ten is
    // the correctly rounded reading, as from_chars gives it.
    std::uint64_t heltal = 0;
    int siffror = 0, decimaler = 0;
    bool siffra = false, punkt = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c == u'.') {
            if (punkt) return false;
            punkt = true;
            continue;
        }
        if (c < u'0' || c > u'9') return false;
        siffra = true;
        if (punkt) ++decimaler;
        if (heltal == 0 && c == u'0') continue;   // a leading zero is no digit of the number
        if (++siffror <= 15) heltal = heltal * 10 + (c - u'0');
    }
    if (!siffra) return false;
    if (siffror <= 15 && decimaler <= 22) {
        static constexpr double tiopotens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double d = double(heltal) / tiopotens[decimaler];
        ut = minus ? -d : d;
        return true;
    }
    char b[64];
    if (t.size() >= qsizetype(sizeof b)) {
        ut = t.toDouble();
        return true;
    }
    int n = 0;
    for (qsizetype j = t[0] == u'+' ? 1 : 0; j < t.size(); ++j) b[n++] = char(t[j].unicode());
    double d = 0;
    const auto [slut, fel] = std::from_chars(b, b + n, d);
    ut = fel != std::errc() || slut != b + n ? t.toDouble() : d;
    return true;
}
}  // namespace

double NumerisktVärde(const QString& värde, QChar kod2)
{
    const QStringView vy = QStringView(värde).trimmed();
    if (double tal = 0; läsEnkeltTal(vy, tal)) return tal / DelareFörKod2(kod2);
    QString t = vy.toString();
    BytTecken(t, u'.', DecimalTecken);
    return VärdeTillDouble(QVariant(t)) / DelareFörKod2(kod2);
}

QString MemoRegel(const QString& värde)
{
    if (värde.contains(QLatin1String("\r\n")) || !värde.contains(u'\n')) return värde;
    QString t = värde;
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (t.startsWith(Citattecken)) t.remove(0, 1);
    if (t.endsWith(Citattecken)) t.chop(1);
    return t;
}

namespace {

// Sets a column; a value the engine refuses leaves it as it was.
void sätt(db::Recordset& rs, int ordinal, const QVariant& v)
{
    try {
        rs.setValue(ordinal, v);
    } catch (const std::exception&) {
    }
}

QVariant läs(const db::Recordset& rs, int ordinal)
{
    try {
        return rs.value(ordinal);
    } catch (const std::exception&) {
        return QVariant();
    }
}

// A text for a numeric column of the "other" class, as the engine would take
// it from text: a number in the user's locale or with "." as its decimal
// point; anything else is refused.
bool tolkaÖvrigtTal(const QString& v, double& tal)
{
    bool ok = false;
    tal = QLocale().toDouble(v, &ok);
    if (!ok) tal = v.toDouble(&ok);
    return ok;
}

bool ärTaltyp(int typ)
{
    return typ == db::dbByte || typ == db::dbInteger || typ == db::dbLong || typ == db::dbCurrency;
}

// The value without blanks at its ends: the text itself, not a copy, when
// it has none (nearly every value); else the trimmed text in `trimmad`.
const QString& utanBlanka(const QString& v, QString& trimmad)
{
    if (v.isEmpty() || (!v.front().isSpace() && !v.back().isSpace())) return v;
    trimmad = v.trimmed();
    return trimmad;
}

}  // namespace

Fältresultat SkrivFält(db::Recordset& produkt, const MaskpostTabell& tabell, const Källvärden& källor,
                       const Fältmiljö& miljö, bool nyProdukt)
{
    Fältresultat r;
    // The sales prices as they stood before this record, for the price date.
    std::array<double, 10> förut{};
    if (!nyProdukt && !tabell.harPrisdatumPos())
        for (int k = 1; k <= 9; ++k)
            if (tabell.prisKällor[0][k] != 0 && UppdateraPrisDatum[k])
                förut[k] = VärdeTillDouble(läs(produkt, ProduktKolumn::Utpris1 + k - 1));

    QString trimmad;
    for (const Maskposition& p : tabell.positioner) {
        const int ordinal = OrdinalFörMålNr(p.målNr);
        if (ordinal < 1 || ordinal >= miljö.fältInfo.size()) continue;
        if (!källor.har(p.källNr)) continue;
        const Fältinfo& info = miljö.fältInfo[ordinal];
        const QString& v = utanBlanka(källor.värde(p.källNr), trimmad);
        const QChar kod1 = p.kod1;
        const bool alltid = kod1 == Skrivsätt::Alltid;
        const bool omTomt = kod1 == Skrivsätt::OmTomt;

        switch (KlassFörTyp(info.typ)) {
        case Kolumnklass::Text:
            if (alltid || (omTomt && VärdeTillStr(läs(produkt, ordinal)).isEmpty()))
                sätt(produkt, ordinal, info.storlek > 0 && v.size() > info.storlek ? QVariant(v.left(info.storlek)) : QVariant(v));
            break;
        case Kolumnklass::JaNej:
            if (alltid) {
                sätt(produkt, ordinal, ÄrJa(v));
            } else if (omTomt) {
                const QVariant nu = läs(produkt, ordinal);
                if (!nu.isNull() && !nu.toBool()) sätt(produkt, ordinal, ÄrJa(v));
            }
            break;
        case Kolumnklass::Datum:
            if (alltid || (omTomt && VärdeTillLong(läs(produkt, ordinal)) == 0)) {
                QString text = v;
                const QDate datum = TolkaDatumSomDatum(text);
                // A text that is no date is refused by the column: it keeps its value.
                if (datum.isValid()) sätt(produkt, ordinal, datum);
            }
            break;
        case Kolumnklass::Övrig:
            if (alltid || (omTomt && VärdeTillStr(läs(produkt, ordinal)).isEmpty())) {
                if (info.typ == db::dbMemo) {
                    sätt(produkt, ordinal, MemoRegel(v));
                } else if (ärTaltyp(info.typ)) {
                    double tal = 0;
                    if (tolkaÖvrigtTal(v, tal)) {
                        if (std::isfinite(tal))
                            sätt(produkt, ordinal, tal);
                        else
                            ++r.vägrade;
                    }
                } else {
                    sätt(produkt, ordinal, v);
                }
            }
            break;
        case Kolumnklass::Flyttal: {
            if (kod1 == Skrivsätt::Aldrig) break;   // passed over entirely
            double n = NumerisktVärde(v, p.kod2);
            const int moms = MomsNrFörKod1(kod1);
            if (moms) n = n + n * double(miljö.momssatser[moms]) / 100.0;
            if (!std::isfinite(n)) {
                ++r.vägrade;
                break;
            }
            const double avrundat = miljö.avrundning ? miljö.avrundning->Avrunda(ordinal, n) : n;
            if (alltid || moms || (omTomt && VärdeTillDouble(läs(produkt, ordinal)) == 0))
                sätt(produkt, ordinal, avrundat);

            if (ordinal == ProduktKolumn::Inpris) {
                if (UppdateraInprisDatum && !tabell.harPrisdatumPos()) r.prisdatum = true;
                r.prisPositionSedd = true;
            } else if (ordinal == ProduktKolumn::InprisProc) {
                r.rabatt = n;
                r.rabattGiven = true;
                r.prisPositionSedd = true;
            } else if (ordinal >= ProduktKolumn::Utpris1 && ordinal < ProduktKolumn::Utpris1 + 9) {
                const int k = ordinal - ProduktKolumn::Utpris1 + 1;
                r.prisPositionSedd = true;
                if (!tabell.harPrisdatumPos() && UppdateraPrisDatum[k]) {
                    if (nyProdukt)
                        r.prisdatum = true;
                    else if (VärdeTillSingle(läs(produkt, ProduktKolumn::Pålägg1 + k - 1)) != 0)
                        r.prisdatum = false;
                    else
                        // The stored price is the rounded one: compare that, so that a
                        // price that rounds to what is stored is no change.
                        r.prisdatum = !ÄrLika(förut[k], avrundat);
                }
            }
            break;
        }
        }
    }
    return r;
}
