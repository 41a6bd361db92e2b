/*
 * Converts the raw fields of a letter file to column values, stores them in place of a supplier's
 * letters, and collects letters for an export. On import, KontrolleraBrev runs the fields through
 * KolumnVärde and sorts the records into accepted and refused, and ErsättRabattbrev stores the
 * accepted ones. On export, BrevVärden collects the values and TextFält turns them into text. One
 * rule ties the steps together: value k of a record belongs to column ordinal k + 2, so the column
 * list must come from Filkolumner for the same recordset.
 */
#include "discount/Rabattbrevbyte.h"

#include "foundation/Globala.h"
#include "foundation/Varden.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

bool ärText(int typ)
{
    return typ == db::dbText || typ == db::dbMemo || typ == db::dbGUID;
}

bool ärHeltal(int typ)
{
    return typ == db::dbByte || typ == db::dbInteger || typ == db::dbLong;
}

bool ärTal(int typ)
{
    return ärHeltal(typ) || typ == db::dbCurrency || typ == db::dbSingle || typ == db::dbDouble;
}

// Text is read by skrivetTal with the program's separator. Other types take QVariant's own
// conversion, after which infinities and NaN are refused.
std::optional<double> talAv(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QString)   // as the user types a number, with the program's separator
        return db::skrivetTal(v.toString().trimmed(), DecimalTecken);
    if (id == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (ok && std::isfinite(x)) return x;
    return std::nullopt;
}

// The locale's short forms are tried before the ISO forms, so a text that fits both is read the
// locale's way. A date without a time gets midnight.
std::optional<QDateTime> datumAv(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (id == QMetaType::QDateTime) return v.toDateTime();
    const QString t = v.toString().trimmed();
    const QLocale lokal;
    QDateTime d = lokal.toDateTime(t, QLocale::ShortFormat);
    // An invalid date joined with midnight is still an invalid QDateTime, so the next form gets
    // its turn.
    if (!d.isValid()) d = QDateTime(lokal.toDate(t, QLocale::ShortFormat), QTime(0, 0));
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace

QVector<db::FältDef> Filkolumner(const db::Recordset& rs)
{
    QVector<db::FältDef> kolumner;
    // Starts after ordinal 1, the supplier number, which ErsättRabattbrev sets itself.
    for (int i = 2; i < rs.fieldCount(); ++i) kolumner << rs.fieldDef(i);
    return kolumner;
}

std::optional<QVariant> KolumnVärde(const QVariant& värde, const db::FältDef& kolumn, QString* fel)
{
    const auto nej = [&](const QString& varför) -> std::optional<QVariant> {
        if (fel) *fel = varför;
        return std::nullopt;
    };
    // An empty string counts as empty for the other column types only. Text columns are settled
    // before tom is used: there an empty string stays an empty string, and Null stays Null.
    const bool tom = värde.isNull() || !värde.isValid() ||
                     (värde.metaType().id() == QMetaType::QString && värde.toString().isEmpty());
    if (ärText(kolumn.typ)) {
        if (värde.isNull() || !värde.isValid()) return QVariant();
        const QString text = VärdeTillStr(värde);
        // A size of 0 turns the length check off.
        if (kolumn.storlek > 0 && text.size() > kolumn.storlek)
            return nej(QStringLiteral("\"%1\" is longer than %2 characters").arg(text).arg(kolumn.storlek));
        return text;
    }
    if (tom) return QVariant();
    if (ärTal(kolumn.typ)) {
        const std::optional<double> x = talAv(värde);
        if (!x) return nej(QStringLiteral("\"%1\" is no number").arg(VärdeTillStr(värde)));
        if (ärHeltal(kolumn.typ)) {
            const double lägst = kolumn.typ == db::dbByte    ? 0.0
                                 : kolumn.typ == db::dbInteger ? double(std::numeric_limits<int16_t>::min())
                                                               : double(std::numeric_limits<int32_t>::min());
            const double högst = kolumn.typ == db::dbByte    ? 255.0
                                 : kolumn.typ == db::dbInteger ? double(std::numeric_limits<int16_t>::max())
                                                               : double(std::numeric_limits<int32_t>::max());
            // The range is tested after rounding, and in the default rounding mode a half goes to
            // the even neighbour. For a byte column 254.6 becomes 255 and fits, while 255.5
            // becomes 256 and is refused.
            const double heltal = std::nearbyint(*x);
            if (heltal < lägst || heltal > högst)
                return nej(QStringLiteral("%1 is out of range").arg(VärdeTillStr(värde)));
            return qlonglong(heltal);
        }
        // Narrowing to float first yields the value as single precision holds it: 0.1 becomes
        // about 0.100000001.
        if (kolumn.typ == db::dbSingle) return double(float(*x));
        return *x;
    }
    if (kolumn.typ == db::dbDate) {
        const std::optional<QDateTime> d = datumAv(värde);
        if (!d) return nej(QStringLiteral("\"%1\" is no date").arg(VärdeTillStr(värde)));
        return *d;
    }
    if (kolumn.typ == db::dbBoolean) {
        // JaNej reports a value it cannot read by throwing. Turned into a refusal here, one bad
        // field does not end the check of the whole file.
        try {
            return JaNej(värde);
        } catch (const std::exception&) {
            return nej(QStringLiteral("\"%1\" is neither yes nor no").arg(VärdeTillStr(värde)));
        }
    }
    return värde;
}

Kontrollerade KontrolleraBrev(const QVector<QVariantList>& poster, const QVector<db::FältDef>& kolumner,
                              int förstaNummer)
{
    Kontrollerade ut;
    for (qsizetype p = 0; p < poster.size(); ++p) {
        QVariantList värden;
        std::optional<Radfel> fel;
        for (qsizetype k = 0; k < kolumner.size() && !fel; ++k) {
            // A missing field becomes Null, which KolumnVärde accepts for every column type, so
            // short records are not refused for their length.
            const QVariant fält = k < poster[p].size() ? poster[p][k] : QVariant();
            const std::optional<QVariant> v = KolumnVärde(fält, kolumner[k], nullptr);
            // The test is on the optional, not on the value in it: an optional that holds a null
            // QVariant is an accepted Null. A refusal ends the column loop; with förstaNummer 2,
            // the third record (p = 2) is reported as row 4.
            if (v)
                värden << *v;
            else
                fel = Radfel{int(förstaNummer + p), kolumner[k].namn, VärdeTillStr(fält)};
        }
        if (fel)
            ut.fel << *fel;
        else
            ut.brev << värden;
    }
    return ut;
}

// The delete runs on the database and the additions go through rs, so rs must belong to databas
// for one transaction to cover both.
void ErsättRabattbrev(db::Databas& databas, db::Recordset& rs, const QString& levNr,
                      const QVector<db::FältDef>& kolumner, const QVector<QVariantList>& brev)
{
    databas.beginTrans();
    try {
        databas.execute(QStringLiteral("DELETE FROM Levrabattbrev WHERE Leverantör = ?"), {levNr});
        for (const QVariantList& värden : brev) {
            rs.addNew();
            rs.setValue(1, levNr);
            for (qsizetype k = 0; k < kolumner.size() && k < värden.size(); ++k) rs.setValue(int(k + 2), värden[k]);
            rs.update();
        }
        databas.commitTrans();
    } catch (...) {
        // A record begun with addNew but not updated is dropped before the rollback. An error in
        // this cleanup is swallowed, so the rollback still runs and the caller gets the first
        // error.
        try {
            if (rs.editMode() != 0) rs.cancelUpdate();
        } catch (...) {
        }
        databas.rollback();
        throw;
    }
}

QVector<QVariantList> BrevVärden(db::Recordset& rs, const QVector<db::FältDef>& kolumner)
{
    QVector<QVariantList> ut;
    // Both flags together mean a recordset without records, where moveFirst has nowhere to go.
    if (rs.eof() && rs.bof()) return ut;
    rs.moveFirst();
    while (!rs.eof()) {
        QVariantList värden;
        for (qsizetype k = 0; k < kolumner.size(); ++k) värden << rs.value(int(k + 2));
        ut << värden;
        rs.moveNext();
    }
    return ut;
}

QStringList TextFält(const QVariantList& värden)
{
    QStringList ut;
    for (const QVariant& v : värden) ut << VärdeTillStr(v);
    return ut;
}
