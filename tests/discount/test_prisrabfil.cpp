// The discount-letter window's files, on both engines: a text file or a
// workbook read in place of the supplier's letters (only when it was read
// whole, in one transaction), and the letters written to a text file or
// added to a workbook as a new sheet.
#include "arbetsboksfixtur.h"
#include "discount/Arbetsbok.h"
#include "discount/Rabattbrevbyte.h"
#include "rabattfixtur.h"

#include "platform/Teckentabell.h"

#include <QFileInfo>

namespace {

const QStringList kSampel{"A|10|5|0|0|0", "B|15|0|0|0|0", "K|20|10|2|0|0"};

class PrisRabFil : public Rabattfixtur {
protected:
    // The file dialog answers with this file of the data folder (cancel when empty).
    void väljFil(const QString& namn)
    {
        seam::filDialogSvar = [this, namn](const seam::FilDialog& d) -> std::optional<QString> {
            dialoger << d;
            if (namn.isEmpty()) return std::nullopt;
            return data.fil(namn);
        };
    }
    // Reads the file through the button, answering the message boxes in order.
    QVector<seam::Meddelande> läs(const QString& namn, QVector<int> svar = {1})
    {
        väljFil(namn);
        Meddelandelogg logg(svar);
        väljFil(namn);
        fönster->LäsFil->click();
        return logg.visade;
    }
    QVector<seam::Meddelande> skriv(const QString& namn, QVector<int> svar = {1})
    {
        Meddelandelogg logg(svar);
        väljFil(namn);
        fönster->SkapaFil->click();
        return logg.visade;
    }
    QVector<seam::FilDialog> dialoger;
};

TEST_P(PrisRabFil, TextfilErsatterLeverantorensBrev)
{
    öppna();
    // CR LF and a CR alone end a line, a LF alone does not; an empty line is a
    // letter with an empty code; fields beyond the columns are ignored.
    data.skriv("brev.txt", "X1\t10\t5\r\nX2\t20,5\rX3\nY\t1\r\n\r\nX4\t1\t2\t3\t4\t5\textra\tmer\r\nX1\t7");
    const auto visade = läs("brev.txt");
    ASSERT_EQ(visade.size(), 1) << visade.value(1).text.toStdString();  // the question before the letters are replaced
    EXPECT_EQ(visade[0].text, "Leverantörens rabattbrev ersätts av rabattbreven i filen. Vill du fortsätta?");
    EXPECT_EQ(visade[0].rubrik, "Läs in rabattbrev");
    EXPECT_EQ(dialoger.value(0).rubrik, "Läs in rabattbrev");
    EXPECT_FALSE(dialoger.value(0).spara);
    EXPECT_EQ(dialoger.value(0).filter, "Excel-arbetsbok (*.xls)|*.xls|Textfil (*.txt)|*.txt|Alla filer (*.*)|*.*");
    EXPECT_EQ(dialoger.value(0).filterIndex, 2);   // the text files shown first
    EXPECT_EQ(brev(), QStringList({"|-|-|-|-|-", "X1|10|5|-|-|-", "X1|7|-|-|-|-", "X2|20.5|-|-|-|-",
                                   "X3\nY|1|-|-|-|-", "X4|1|2|3|4|5"}));
    EXPECT_EQ(fönster->Lista->listCount(), 6);
    EXPECT_EQ(brev("1002"), QStringList({"10|12.5|0|0|0|0", "20|25|3|0|0|0"}));

    // A UTF-8 file is read in the Windows character set, byte by byte.
    data.skriv("utf8.txt", "\xC3\x85" "1\t5\r\n");
    läs("utf8.txt");
    EXPECT_EQ(brev(), QStringList({QStringLiteral("Ã\u2026") + "1|5|-|-|-|-"}));
}

TEST_P(PrisRabFil, FilSomInteKanLasasLamnarBrevenSomDeVar)
{
    öppna();
    // Cancel in the dialog, and Cancel on the question.
    data.skriv("brev.txt", "Z\t1\r\n");
    EXPECT_TRUE(läs("").isEmpty());
    EXPECT_EQ(läs("brev.txt", {2}).size(), 1);
    EXPECT_EQ(brev(), kSampel);

    // Lines that cannot be added are named; Cancel keeps the letters.
    data.skriv("trasig.txt", "Z1\t10\r\nZ2\tabc\r\nZ3\t1.5\r\nZ4\t5\r\n");
    auto visade = läs("trasig.txt", {2});
    ASSERT_EQ(visade.size(), 1);
    EXPECT_TRUE(visade[0].text.startsWith("2 rader i filen kan inte läsas in:\r\nrad 2: Rabatt1 \"abc\"\r\n"
                                          "rad 3: Rabatt1 \"1.5\"")) << visade[0].text.toStdString();
    EXPECT_EQ(brev(), kSampel);
    // OK reads the others, after the replace question.
    EXPECT_EQ(läs("trasig.txt", {1, 1}).size(), 2);
    EXPECT_EQ(brev(), QStringList({"Z1|10|-|-|-|-", "Z4|5|-|-|-|-"}));

    // A file of nothing readable, an empty file and a missing file change nothing.
    data.skriv("binär.txt", QByteArray("\x00\x01\x02\tx\x03\r\n\xff\xfe\t\xfd", 12));
    visade = läs("binär.txt");
    ASSERT_EQ(visade.size(), 1);
    EXPECT_TRUE(visade[0].text.endsWith("Leverantörens rabattbrev är oförändrade."));
    data.skriv("tom.txt", "");
    visade = läs("tom.txt");
    ASSERT_EQ(visade.size(), 1);
    EXPECT_EQ(visade[0].text, "Filen innehåller inga rabattbrev. Leverantörens rabattbrev är oförändrade.");
    visade = läs("saknas.txt");
    ASSERT_EQ(visade.size(), 1);
    EXPECT_EQ(visade[0].text, "Filen kan inte öppnas " + data.fil("saknas.txt") + ".");
    // A damaged workbook.
    data.skriv("trasig.xls", "Z1\t10\r\n");
    visade = läs("trasig.xls");
    ASSERT_EQ(visade.size(), 1);
    EXPECT_TRUE(visade[0].text.startsWith("Arbetsboken kan inte öppnas.\r\n\r\n-"));
    EXPECT_EQ(brev(), QStringList({"Z1|10|-|-|-|-", "Z4|5|-|-|-|-"}));
}

TEST_P(PrisRabFil, TextfilSkrivsOchLasesTillbaka)
{
    PrisRab& f = öppna();
    data.skriv("Rabattbrev1.txt", "gammal");
    data.skriv("Rabattbrev3.txt", "gammal");
    // The proposed name is free; the file written in the Windows set with CR LF.
    EXPECT_TRUE(skriv("ut.txt").isEmpty());
    ASSERT_EQ(dialoger.size(), 1);
    EXPECT_EQ(dialoger[0].filnamn, "Rabattbrev4.txt");
    EXPECT_TRUE(dialoger[0].spara);
    EXPECT_EQ(dialoger[0].rubrik, "Spara rabattbrev");
    EXPECT_EQ(dialoger[0].filterIndex, 2);
    QStringList rader = QString::fromLatin1(data.läs("ut.txt")).split("\r\n");
    EXPECT_EQ(rader.takeLast(), "");
    rader.sort();
    EXPECT_EQ(rader, QStringList({"A\t10\t5\t0\t0\t0", "B\t15\t0\t0\t0\t0", "K\t20\t10\t2\t0\t0"}));

    // A file that exists is replaced only on Yes.
    data.skriv("finns.txt", "gammal");
    auto visade = skriv("finns.txt", {7});
    ASSERT_EQ(visade.size(), 1);
    EXPECT_EQ(visade[0].text, "Filen " + data.fil("finns.txt") + " finns redan. Vill du ersätta den?");
    EXPECT_EQ(data.läs("finns.txt"), "gammal");
    EXPECT_EQ(skriv("finns.txt", {6}).size(), 1);
    EXPECT_EQ(data.läs("finns.txt"), data.läs("ut.txt"));

    // Another supplier's letters with decimals, written and read back.
    väljLeverantör("1002");
    skriv("1002.txt");
    EXPECT_TRUE(data.läs("1002.txt").contains("10\t12,5\t0\t0\t0\t0\r\n"));
    // No letters: text 16 and no dialog.
    dialoger.clear();
    väljLeverantör("2002");
    EXPECT_EQ(f.Lista->listCount(), 0);
    visade = skriv("x.txt");
    ASSERT_EQ(visade.size(), 1);
    EXPECT_EQ(visade[0].text, "Det finns inga rabattbrev att spara.");
    EXPECT_TRUE(dialoger.isEmpty());
    // Read into a supplier without letters: no question.
    EXPECT_TRUE(läs("1002.txt").isEmpty());
    EXPECT_EQ(brev("2002"), brev("1002"));
}

TEST_P(PrisRabFil, ArbetsbokLasesOchSkrivs)
{
    öppna();
    using namespace arbetsboksfixtur;
    // A workbook with a header row; the code "007" is a text cell.
    ASSERT_TRUE(skapa(data.fil("lev.xls"), {{"Brev", {{"Kod", "R1", "R2", "R3", "R4", "R5", "Mer"},
                                                      {"007", "=12.5", "=2", "", "", "", "x"},
                                                      {"B", "=-3", "", "", "", "", ""}}},
                                            {"Annat", {{"q"}}}}));
    läs("lev.xls");
    EXPECT_EQ(brev(), QStringList({"007|12.5|2|-|-|-", "B|-3|-|-|-|-"}));

    // Export into a workbook with two sheets: both kept, the new sheet named by the count.
    ASSERT_TRUE(skapa(data.fil("bok.xls"), {{"Priser", {{"Art"}, {"X-1"}}}, {"Kunder", {{"Namn"}, {"Åsa"}}}}));
    const auto före = sheets(data.fil("bok.xls"));
    EXPECT_TRUE(skriv("bok.xls").isEmpty());
    EXPECT_TRUE(skriv("bok.xls").isEmpty());   // a second export gets a sheet of its own
    EXPECT_EQ(ArkNamn(data.fil("bok.xls"), nullptr), QStringList({"Priser", "Kunder", "Rabattbrev2", "Rabattbrev3"}));
    const auto efter = sheets(data.fil("bok.xls"));
    EXPECT_EQ(efter["Priser"], före["Priser"]);
    EXPECT_EQ(efter["Kunder"], före["Kunder"]);
    QStringList rader = efter["Rabattbrev2"].split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rader.takeFirst(), "Rabattgrupp,Rabatt1,Rabatt2,Rabatt3,Rabatt4,Rabatt5");
    rader.sort();
    EXPECT_EQ(rader, QStringList({"007,12.5,2,,,", "B,-3,,,,"}));
    EXPECT_EQ(efter["Rabattbrev3"], efter["Rabattbrev2"]);

    // A new workbook: the letters read back through the program are the same.
    EXPECT_TRUE(skriv("ny.XLS").isEmpty());
    EXPECT_EQ(ArkNamn(data.fil("ny.XLS"), nullptr), QStringList({"Rabattbrev1"}));
    const QStringList förut = brev();
    läs("ny.XLS");
    EXPECT_EQ(brev(), förut);

    // prices.xlsx is a text file.
    EXPECT_TRUE(skriv("prices.xlsx").isEmpty());
    EXPECT_TRUE(data.läs("prices.xlsx").contains("007\t12,5\t2\t\t\t\r\n"));

    // A failed export says so and leaves the file as it was.
    data.skriv("text.xls", "inte en arbetsbok");
    const auto visade = skriv("text.xls");
    ASSERT_EQ(visade.size(), 1);
    EXPECT_TRUE(visade[0].text.startsWith("Rabattbreven kunde inte sparas i arbetsboken " + data.fil("text.xls")));
    EXPECT_EQ(data.läs("text.xls"), "inte en arbetsbok");
}

// The replacement is one transaction: a letter the engine refuses halfway
// leaves every letter as it was.
TEST_P(PrisRabFil, ErsattningIEnTransaktion)
{
    db::Databas& d = företagsdb();
    auto rs = d.openRecordset("SELECT * FROM Levrabattbrev WHERE Leverantör = ?", db::dbOpenDynaset, 0, {"1001"});
    const QVector<db::FältDef> kolumner = Filkolumner(*rs);
    ASSERT_EQ(kolumner.size(), 6);
    EXPECT_EQ(kolumner[0].namn.toLower(), "rabattgrupp");
    const QVector<QVariantList> trasiga{{"N1", 1.0}, {"N2", QStringLiteral("inget tal")}};
    EXPECT_THROW(ErsättRabattbrev(d, *rs, "1001", kolumner, trasiga), db::Fel);
    EXPECT_EQ(brev(), kSampel);
    EXPECT_FALSE(d.iTransaktion());
    auto nytt = d.openRecordset("SELECT * FROM Levrabattbrev WHERE Leverantör = ?", db::dbOpenDynaset, 0, {"1001"});
    ErsättRabattbrev(d, *nytt, "1001", kolumner, {{"N1", 1.0}, {"N1", 2.0, 3.0}});
    EXPECT_EQ(brev(), QStringList({"N1|1|-|-|-|-", "N1|2|3|-|-|-"}));
    EXPECT_EQ(brev("1002").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motorer, PrisRabFil, ::testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
