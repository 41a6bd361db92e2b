// The sample data folder's discount-letter files read as the window reads
// them: the text file of supplier 1002 and the workbook of supplier 1003.
#include "discount/Arbetsbok.h"
#include "discount/Rabattbrevfil.h"
#include "kobrax/lib/Layout.h"
#include "testutil.h"
#include "utskrift.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Exempelbrev, TextfilOchArbetsbokILayouten)
{
    QTemporaryDir program, data;
    QString fel;
    ASSERT_TRUE(LäggUtExempel(program.path(), data.path(), &fel)) << fel.toStdString();
    QFile text(data.filePath("Filer/RABATT1002.TXT"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QList<QByteArray> rader = DelaIRader(text.readAll());
    ASSERT_EQ(rader.size(), 3);
    EXPECT_EQ(TolkaRabattbrevRad(rader[1], 6), QStringList({"20", "27"}));

    const Arkläsning bok = LäsFörstaArket(data.filePath("Filer/RABATT1003.XLS"));
    ASSERT_TRUE(bok.ark) << bok.fel.text.toStdString();
    EXPECT_EQ(bok.ark->kolumnnamn, QStringList({"Rabattgrupp", "Rabatt1", "Rabatt2", "Rabatt3", "Rabatt4", "Rabatt5"}));
    ASSERT_EQ(bok.ark->rader.size(), 3);
    EXPECT_EQ(bok.ark->rader[0].value(0), QVariant(QStringLiteral("01")));
    EXPECT_EQ(bok.ark->rader[1].value(2), QVariant(2.5));
}

}  // namespace
