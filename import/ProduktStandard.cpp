#include "import/ProduktStandard.h"

#include "foundation/Varden.h"
#include "platform/db/Databas.h"

#include <QLocale>
#include <functional>
#include <stdexcept>
#include <variant>

namespace {

using Kolumn = std::variant<int, QString>;

// The tests of a product column's current value. Each gives nullopt when the
// value cannot be read or tested; the step then writes as if the test held.
using Test = std::function<bool(const QVariant&)>;

// Null or a zero-length text; a number 0 is not empty.
bool ärTom(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

bool ärNoll(const QVariant& v) {
    return VärdeTillDouble(v) == 0;
}

// The Yes/No value is False. Null is not False; a value that has no truth
// value cannot be tested.
bool ärFalskt(const QVariant& v) {
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return !v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = QLocale().toDouble(t, &ok);
        if (!ok)
            throw std::invalid_argument("Type mismatch");
        return d == 0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("Type mismatch");
    return d == 0;
}

bool ärTomText(const QVariant& v) {
    return VärdeTillStr(v).isEmpty();
}

QVariant läs(db::Recordset& rs, const Kolumn& k) {
    return std::holds_alternative<int>(k) ? rs.value(std::get<int>(k)) : rs.value(std::get<QString>(k));
}

void skriv(db::Recordset& rs, const Kolumn& k, const QVariant& v) {
    if (std::holds_alternative<int>(k))
        rs.setValue(std::get<int>(k), v);
    else
        rs.setValue(std::get<QString>(k), v);
}

// Does the test hold on the column's current value? A column that is missing
// or a value that cannot be tested counts as holding.
bool håller(db::Recordset& rs, const Kolumn& k, const Test& test) {
    try {
        return test(läs(rs, k));
    } catch (const std::exception&) {
        return true;
    }
}

// A setting of the current row; a settings table without a row has none.
QVariant inställning(db::Recordset& inst, const QString& namn) {
    if (inst.eof() || inst.bof())
        throw db::Fel(db::felIngenAktuellPost, QStringLiteral("No current record."));
    return inst.value(namn);
}

// Writes the value; a write that fails leaves the column as it was.
bool försökSkriv(db::Recordset& rs, const Kolumn& k, const std::function<QVariant()>& värde) {
    try {
        skriv(rs, k, värde());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void steg(db::Recordset& produkt, const Kolumn& k, const Test& test, db::Recordset& inst, const QString& namn) {
    if (håller(produkt, k, test))
        försökSkriv(produkt, k, [&] { return inställning(inst, namn); });
}

}  // namespace

void SättProduktStandardvärden(db::Recordset& Produkt, db::Recordset& Syinställningar,
                               db::Recordset& Syinställningar2) {
    using namespace ProduktKolumn;
    db::Recordset& p = Produkt;
    db::Recordset& s = Syinställningar;

    steg(p, Grupp, ärTom, s, QStringLiteral("PGrupp"));                        // 1
    steg(p, Inköpsfaktor, ärNoll, s, QStringLiteral("PInköpsfaktor"));         // 2
    steg(p, Försäljfaktor, ärNoll, s, QStringLiteral("PFörsäljfaktor"));       // 3
    steg(p, Statistikfaktor, ärNoll, s, QStringLiteral("PStatistikfaktor"));   // 4
    steg(p, Inköpsenhet, ärTom, s, QStringLiteral("PInköpsenhet"));            // 5
    steg(p, Försäljenhet, ärTom, s, QStringLiteral("PFörsäljenhet"));          // 6
    steg(p, Statistikenhet, ärTom, s, QStringLiteral("PStatistikenhet"));      // 7
    if (håller(p, Antal1, ärTom))                                               // 8
        försökSkriv(p, Antal1, [] { return QVariant(QStringLiteral("1")); });
    for (int ordinal = Pålägg1; ordinal <= Pålägg1 + 8; ++ordinal)             // 9
        steg(p, ordinal, ärNoll, s, QStringLiteral("PFaktor") + QString::number(ordinal - 32));
    steg(p, Momskod, ärTom, s, QStringLiteral("PMomsKod"));                    // 10
    steg(p, Lagervärde, ärTom, s, QStringLiteral("PLagervärde"));              // 11
    steg(p, Valutakod, ärTom, s, QStringLiteral("PValutakod"));                // 12
    steg(p, Prislista, ärFalskt, s, QStringLiteral("PPrislista"));             // 13
    steg(p, LagerArtikel, ärFalskt, s, QStringLiteral("PLagerArtikel"));       // 14
    steg(p, Batchnummer, ärFalskt, s, QStringLiteral("PBatchnummer"));         // 15

    // Steps 16 and 17 are one either-or: a new product gets 9, and one whose
    // number is already below 9 goes with stock valuation "I".
    if (håller(p, Lagerklass, [](const QVariant& v) { return VärdeTillLong(v) == 0; })) {   // 16
        försökSkriv(p, Lagerklass, [] { return QVariant(int32_t{9}); });
    } else if (håller(p, Lagerklass, [](const QVariant& v) { return VärdeTillLong(v) < 9; })) {   // 17
        försökSkriv(p, Lagervärde, [] { return QVariant(QStringLiteral("I")); });
    }

    // 18: a stock valued by "T" (exactly, case-sensitive) gets the default percentage.
    if (håller(p, Lagervärdeproc, ärTom) &&
        håller(p, Lagervärde, [](const QVariant& v) { return v.toString() == QLatin1String("T"); }))
        försökSkriv(p, Lagervärdeproc, [&] { return inställning(s, QStringLiteral("PLagervärdeproc")); });

    steg(p, QStringLiteral("KostnadProdukt"), ärFalskt, s, QStringLiteral("PKostnadProdukt"));   // 19
    steg(p, QStringLiteral("Avgift"), ärTom, s, QStringLiteral("PAvgift"));                      // 20
    steg(p, QStringLiteral("AvgiftKrProc"), ärTom, s, QStringLiteral("PAvgiftKrProc"));          // 21
    steg(p, QStringLiteral("Lagerbokföring"), ärFalskt, s, QStringLiteral("PLagerbokföring"));   // 22
    steg(p, QStringLiteral("Prisgrupp"), ärTomText, Syinställningar2, QStringLiteral("PPrisGrupp"));      // 23
    steg(p, QStringLiteral("Spärrarabatt"), ärFalskt, Syinställningar2, QStringLiteral("PSpärraRabatt")); // 24
    steg(p, QStringLiteral("Inaktiv"), ärFalskt, Syinställningar2, QStringLiteral("PInaktiv"));           // 25
    steg(p, QStringLiteral("Webshop"), ärFalskt, Syinställningar2, QStringLiteral("PWebshop"));           // 26
}
