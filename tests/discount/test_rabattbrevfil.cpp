// The discount-letter text file's lines and fields, the format choice by the
// file name, the proposed file name and the name of an exported sheet.
#include "discount/Rabattbrevfil.h"
#include "testutil.h"
#include "utskrift.h"

#include <gtest/gtest.h>

namespace {

TEST(Rabattbrevfil, FormatEfterNamnetsSistaTreTecken)
{
    const struct {
        const char* namn;
        bool arbetsbok;
    } fall[] = {
        {"a.xls", true}, {"b.XLS", true}, {"brev.Xlt", true}, {"c.xlsx", false},
        {"prices.xlsx", false}, {"d.txt", false}, {"XL", true}, {"axl", true}, {"", false},
    };
    for (const auto& f : fall) EXPECT_EQ(ÄrArbetsbok(QString::fromUtf8(f.namn)), f.arbetsbok) << f.namn;
}

TEST(Rabattbrevfil, RaderSlutarMedCrLfEllerEnsamCr)
{
    const struct {
        QByteArray fil;
        QList<QByteArray> rader;
    } fall[] = {
        {"", {}},
        {"A\t1\r\nB\t2\r\n", {"A\t1", "B\t2"}},
        {"A\t1\r\nB\t2", {"A\t1", "B\t2"}},
        {"A\rB\r\nC", {"A", "B", "C"}},
        {"A\nB\r\n", {"A\nB"}},           // a LF alone is part of the line
        {"\r\n\r\nA\r\n", {"", "", "A"}},  // empty lines are lines
        {"A\r\r\n", {"A", ""}},
        {"A\n", {"A\n"}},
    };
    for (const auto& f : fall) EXPECT_EQ(DelaIRader(f.fil), f.rader) << f.fil.toStdString();
}

TEST(Rabattbrevfil, FältTillKolumnernasAntal)
{
    const struct {
        QByteArray rad;
        int antal;
        QStringList fält;
    } fall[] = {
        {"", 6, {""}},
        {"A1\t10", 6, {"A1", "10"}},
        {"A1\t10\t", 6, {"A1", "10", ""}},
        {"A1\t10\t5\t0\t0\t0", 6, {"A1", "10", "5", "0", "0", "0"}},
        {"A1\t1\t2\t3\t4\t5\textra\tmer", 6, {"A1", "1", "2", "3", "4", "5"}},
        {"\t\t", 6, {"", "", ""}},
        {"A1\t10", 1, {"A1"}},
        // Windows bytes: 0xC5 is Å; the UTF-8 bytes of Å read as two characters.
        {"\xC5" "B\t12,5", 6, {QStringLiteral("ÅB"), QStringLiteral("12,5")}},
        {"\xC3\x85", 6, {QStringLiteral("Ã\u2026")}},
    };
    for (const auto& f : fall) EXPECT_EQ(TolkaRabattbrevRad(f.rad, f.antal), f.fält) << f.rad.toStdString();
}

TEST(Rabattbrevfil, RadSkrivsMedTabbOchCrLfIWindowsTeckensatt)
{
    EXPECT_EQ(SkrivRabattbrevRad({"A1", "10", "5,5", "", "", ""}), QByteArray("A1\t10\t5,5\t\t\t\r\n"));
    EXPECT_EQ(SkrivRabattbrevRad({QStringLiteral("Åö")}), QByteArray("\xC5\xF6\r\n"));
    EXPECT_EQ(SkrivRabattbrevRad({QStringLiteral("a\tb\r\nc"), QStringLiteral("\u4E00")}), QByteArray("a b  c\t?\r\n"));
    // A line written and read back gives its fields.
    const QStringList fält{QStringLiteral("Ä-7"), "12,5", "-3", "", "0", "100"};
    EXPECT_EQ(TolkaRabattbrevRad(DelaIRader(SkrivRabattbrevRad(fält)).value(0), 6), fält);
}

TEST(Rabattbrevfil, FöreslagetNamnFinnsInte)
{
    Arbetsmapp mapp;
    const QDir d(mapp.sökväg());
    EXPECT_EQ(FrittFilnamn(d, "P"), "P1.txt");
    mapp.skriv("P1.txt", "");
    mapp.skriv("P3.txt", "");
    // Two matching files propose number 3, which exists: the next free one.
    EXPECT_EQ(FrittFilnamn(d, "P"), "P4.txt");
    mapp.skriv("p4.TXT", "");
    mapp.skriv("Q1.txt", "");
    EXPECT_EQ(FrittFilnamn(d, "P"), "P5.txt");
    EXPECT_EQ(FrittFilnamn(d, "Q"), "Q2.txt");
}

TEST(Rabattbrevfil, ArkNamnetÄrLedigt)
{
    const struct {
        QStringList ark;
        const char* namn;
    } fall[] = {
        {{}, "Rabattbrev1"},
        {{"Blad1"}, "Rabattbrev1"},
        {{"Blad1", "Rabattbrev1"}, "Rabattbrev2"},  // the second export into a one-sheet workbook
        {{"Rabattbrev1"}, "Rabattbrev2"},          // the second export into a new workbook
        {{"Blad1", "Blad2"}, "Rabattbrev2"},
        {{"Blad1", "Blad2", "Blad3"}, "Rabattbrev3"},
        {{"a", "RABATTBREV2", "Rabattbrev3"}, "Rabattbrev4"},
    };
    for (const auto& f : fall) EXPECT_EQ(NyttArkNamn(f.ark), QString::fromUtf8(f.namn)) << f.ark.join(",").toStdString();
}

}  // namespace
