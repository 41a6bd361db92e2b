// A field of a letter file or a cell of a workbook as the value of its
// column: what each kind of column takes and what it refuses.
#include "discount/Rabattbrevbyte.h"
#include "foundation/Globala.h"
#include "utskrift.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// An outer nullopt in the expected result means the value is refused, while a null QVariant inside
// it means the value is accepted and the column gets Null. Empty text is accepted by both kinds of
// column tried with it: the text column gets an empty string, the number column Null.
TEST(KolumnVarde, VardeEllerVagran)
{
    const QChar förra = DecimalTecken;
    // The expected results rest on this global: with a comma "12,5" reads as 12.5 and "12.5" is
    // refused.
    DecimalTecken = u',';
    const db::FältDef kod{"Rabattgrupp", db::dbText, 10, false};
    const db::FältDef tal{"Rabatt1", db::dbDouble, 8, false};
    // A fraction is rounded, not refused: "2,5" gives 2. The upper limit is 32767, so "40000"
    // gives no value.
    const db::FältDef heltal{"Antal", db::dbInteger, 2, false};
    const db::FältDef datum{"Datum", db::dbDate, 8, false};
    const struct {
        QVariant in;
        db::FältDef kolumn;
        std::optional<QVariant> ut;
    } fall[] = {
        {QStringLiteral("007"), kod, QVariant(QStringLiteral("007"))},
        {QStringLiteral(""), kod, QVariant(QString())},
        {QStringLiteral("12345678901"), kod, std::nullopt},   // longer than the column
        {10.0, kod, QVariant(QStringLiteral("10"))},          // a number cell in a text column
        {QVariant(), kod, QVariant()},
        {QStringLiteral("12,5"), tal, QVariant(12.5)},
        {QStringLiteral(" -3 "), tal, QVariant(-3.0)},
        {QStringLiteral("1E2"), tal, QVariant(100.0)},
        {QStringLiteral(""), tal, QVariant()},
        {QStringLiteral("12.5"), tal, std::nullopt},          // not the program's separator
        {QStringLiteral("1 000"), tal, std::nullopt},
        {QStringLiteral("abc"), tal, std::nullopt},
        {QStringLiteral("1,2,3"), tal, std::nullopt},
        {12.5, tal, QVariant(12.5)},
        {QStringLiteral("40000"), heltal, std::nullopt},      // beyond a 16-bit integer
        {QStringLiteral("2,5"), heltal, QVariant(qlonglong(2))},
        {QStringLiteral("2026-12-01"), datum, QVariant(QDateTime(QDate(2026, 12, 1), QTime(0, 0)))},
        {QStringLiteral("i morgon"), datum, std::nullopt},
    };
    for (const auto& f : fall) {
        const std::optional<QVariant> v = KolumnVärde(f.in, f.kolumn, nullptr);
        // Stops the test unless both sides agree on refusal, so f.ut holds a value wherever it is
        // dereferenced below.
        ASSERT_EQ(v.has_value(), f.ut.has_value()) << f.in.toString().toStdString() << " " << f.kolumn.namn.toStdString();
        if (v) {
            EXPECT_EQ(v->isNull(), f.ut->isNull()) << f.in.toString().toStdString();
            if (!v->isNull()) EXPECT_EQ(*v, *f.ut) << f.in.toString().toStdString();
        }
    }
    DecimalTecken = förra;
}

// One bad field rejects its whole row, but the other rows are still taken.
TEST(KolumnVarde, FilensRaderKontrolleras)
{
    const QVector<db::FältDef> kolumner{{"Rabattgrupp", db::dbText, 10, false}, {"Rabatt1", db::dbDouble, 8, false}};
    // Rows one and three pass. Row two fails on "x" in a number column, row four on 15 characters
    // in a text column of 10.
    const Kontrollerade k = KontrolleraBrev(
        {{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("x")}, {QStringLiteral("")},
         {QStringLiteral("för långt värde"), QStringLiteral("2")}},
        kolumner, 1);
    ASSERT_EQ(k.brev.size(), 2);
    // Accepted rows close up, so index 1 is the file's third row. Its single field is filled out
    // with Null to the number of columns.
    EXPECT_EQ(k.brev[1], QVariantList({QString(), QVariant()}));   // an empty line: an empty code
    ASSERT_EQ(k.fel.size(), 2);
    // The number counts every row given, accepted or not, starting from the 1 passed in: index 1
    // becomes 2 and index 3 becomes 4.
    EXPECT_EQ(k.fel[0].nummer, 2);
    EXPECT_EQ(k.fel[0].kolumn, "Rabatt1");
    EXPECT_EQ(k.fel[0].värde, "x");
    EXPECT_EQ(k.fel[1].nummer, 4);
    EXPECT_EQ(k.fel[1].kolumn, "Rabattgrupp");
}

}  // namespace
