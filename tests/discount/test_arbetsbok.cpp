// Workbooks of discount letters: the first sheet read through libfreexl, a
// sheet added through ssconvert with every other sheet kept, and a failed
// write that leaves the workbook as it was.
#include "arbetsboksfixtur.h"
#include "discount/Arbetsbok.h"
#include "testutil.h"
#include "utskrift.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace arbetsboksfixtur;

const QVector<Arkkolumn> kKolumner{{"Rabattgrupp", db::dbText}, {"Rabatt1", db::dbDouble}, {"Rabatt2", db::dbDouble}};

TEST(Arbetsbok, FörstaArketMedRubrikrad)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil("brev.xls");
    ASSERT_TRUE(skapa(fil, {{"Brev", {{"Kod", "R1", "R2"}, {"007", "=12.5", ""}, {"B", "=-3", "=100"}, {"", "", "=1"}}},
                            {"Annat", {{"x"}, {"=1"}}}}));
    const Arkläsning l = LäsFörstaArket(fil);
    ASSERT_TRUE(l.ark) << l.fel.text.toStdString();
    EXPECT_EQ(l.ark->kolumnnamn, QStringList({"Kod", "R1", "R2"}));
    ASSERT_EQ(l.ark->rader.size(), 3);
    EXPECT_EQ(l.ark->rader[0], QVariantList({QStringLiteral("007"), 12.5, QVariant()}));
    EXPECT_EQ(l.ark->rader[1], QVariantList({QStringLiteral("B"), -3.0, 100.0}));
    EXPECT_TRUE(l.ark->rader[2][0].isNull());
    EXPECT_EQ(ArkNamn(fil, nullptr), QStringList({"Brev", "Annat"}));
}

TEST(Arbetsbok, SkadadFilÄrIngenArbetsbok)
{
    Arbetsmapp mapp;
    mapp.skriv("trasig.xls", "Kod\tRabatt1\r\nA\t10\r\n");
    const Arkläsning l = LäsFörstaArket(mapp.fil("trasig.xls"));
    EXPECT_FALSE(l.ark);
    EXPECT_FALSE(l.arbetsbok);
    EXPECT_NE(l.fel.nummer, 0);
    EXPECT_FALSE(l.fel.text.isEmpty());
    EXPECT_FALSE(LäsFörstaArket(mapp.fil("saknas.xls")).arbetsbok);
}

TEST(Arbetsbok, NyArbetsbokMedTextkodOchTal)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil("ny.xls");
    Arbetsboksfel fel;
    ASSERT_TRUE(LäggTillArk(fil, "Rabattbrev1", kKolumner,
                            {{QStringLiteral("007"), 12.5, QVariant()}, {QStringLiteral("Å&<"), -3.25, 100.0}}, &fel))
        << fel.text.toStdString();
    const QMap<QString, QString> ark = sheets(fil);
    ASSERT_EQ(ark.keys(), QStringList({"Rabattbrev1"}));
    EXPECT_EQ(ark["Rabattbrev1"], QStringLiteral("Rabattgrupp,Rabatt1,Rabatt2\n007,12.5,\nÅ&<,-3.25,100\n"));
    // The code is a text cell and the percentages numbers, as libfreexl reads them too.
    const Arkläsning l = LäsFörstaArket(fil);
    ASSERT_TRUE(l.ark);
    EXPECT_EQ(l.ark->rader.value(0), QVariantList({QStringLiteral("007"), 12.5, QVariant()}));
    EXPECT_EQ(l.ark->rader.value(1), QVariantList({QStringLiteral("Å&<"), -3.25, 100.0}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(mapp.sökväg()).entryList(QDir::Files | QDir::Hidden), QStringList({"ny.xls"}));
}

TEST(Arbetsbok, ArkLäggsTillOchDeAndraBehålls)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil("bok.xls");
    ASSERT_TRUE(skapa(fil, {{"Priser", {{"Art", "Pris"}, {"X-1", "=99.5"}}}, {"Kunder", {{"Namn"}, {"Åsa"}}}}));
    const QMap<QString, QString> före = sheets(fil);
    Arbetsboksfel fel;
    ASSERT_TRUE(LäggTillArk(fil, "Rabattbrev2", kKolumner, {{QStringLiteral("A"), 10.0, 5.0}}, &fel))
        << fel.text.toStdString();
    ASSERT_TRUE(LäggTillArk(fil, "Rabattbrev3", kKolumner, {{QStringLiteral("B"), 1.0, QVariant()}}, &fel))
        << fel.text.toStdString();
    EXPECT_EQ(ArkNamn(fil, nullptr), QStringList({"Priser", "Kunder", "Rabattbrev2", "Rabattbrev3"}));
    const QMap<QString, QString> efter = sheets(fil);
    EXPECT_EQ(efter["Priser"], före["Priser"]);
    EXPECT_EQ(efter["Kunder"], före["Kunder"]);
    EXPECT_EQ(efter["Rabattbrev2"], QStringLiteral("Rabattgrupp,Rabatt1,Rabatt2\nA,10,5\n"));
    EXPECT_EQ(efter["Rabattbrev3"], QStringLiteral("Rabattgrupp,Rabatt1,Rabatt2\nB,1,\n"));
}

TEST(Arbetsbok, MisslyckadSkrivningLämnarFilenSomDenVar)
{
    Arbetsmapp mapp;
    Arbetsboksfel fel;
    // A file that is no workbook is not turned into one.
    mapp.skriv("text.xls", "A\t10\r\n");
    EXPECT_FALSE(LäggTillArk(mapp.fil("text.xls"), "Rabattbrev1", kKolumner, {}, &fel));
    EXPECT_FALSE(fel.text.isEmpty());
    EXPECT_EQ(mapp.läs("text.xls"), QByteArray("A\t10\r\n"));

    // A sheet name the workbook has is refused, the workbook untouched.
    const QString fil = mapp.fil("bok.xls");
    ASSERT_TRUE(skapa(fil, {{"Rabattbrev1", {{"x"}}}}));
    const QByteArray före = mapp.läs("bok.xls");
    EXPECT_FALSE(LäggTillArk(fil, "RABATTBREV1", kKolumner, {}, &fel));
    EXPECT_EQ(mapp.läs("bok.xls"), före);

    // Without ssconvert nothing is written.
    const QByteArray väg = qgetenv("PATH");
    qputenv("PATH", mapp.sökväg().toLocal8Bit());
    EXPECT_FALSE(LäggTillArk(fil, "Rabattbrev2", kKolumner, {{QStringLiteral("A"), 1.0, 2.0}}, &fel));
    qputenv("PATH", väg);
    EXPECT_TRUE(fel.text.contains("ssconvert")) << fel.text.toStdString();
    EXPECT_EQ(mapp.läs("bok.xls"), före);

    // A folder that cannot be written: the file stays as it was.
    EXPECT_FALSE(LäggTillArk(mapp.fil("saknas/bok.xls"), "Rabattbrev1", kKolumner, {}, &fel));
    EXPECT_FALSE(QFile::exists(mapp.fil("saknas/bok.xls")));
}

}  // namespace
