// The sample folder's user definitions, one price file for each structure a
// mask reads (tab-separated, lines per record, fixed record length in the DOS
// code page), run as a user runs them: laid out by the stand-in tool, selected
// in the main window's list, Utför, the confirmation answered with OK.
#include "test_korning_fixtur.h"

#include "definitions/Maskregister.h"
#include "kobrax/lib/Layout.h"
#include "platform/Sokvag.h"

#include <QFileInfo>

namespace {

struct Exempelfall {
    const char* definition;
    int produkter;          // products the file holds
    const char* nummer;     // one of them, checked column by column
    const char* benämning;
    const char* enhet;
    double inpris;
    double utpris1;         // 0: the mask does not write it
    const char* levNr;      // the supplier price row; nullptr: the mask writes none
    const char* rabattkod;
    double levInpris;       // the supplier price after the discount letter
};

const Exempelfall fall[] = {
    // Letter K of 1001: 20, 10 and 2 percent -> 29.44 %.
    {"Elgrossisten, egen prislista", 3, "EG-1001", "Kopplingsdosa 65 mm", "ST", 12.50, 0, "1001", "K", 8.82},
    {"VVS-Partner, egen prislista", 2, "VP-2002", "Tappvattenrör PEX 16 mm", "M", 18.90, 29.00, nullptr, "", 0},
    // The OEM letters of the file are read back as Windows text.
    {"Byggmaterial Syd, egen prislista", 3, "BS-3002", "Värmeväxlare VVX 200", "ST", 8495.00, 0, "1003", "", 8495.00},
};

class Exempelmasker : public Körfixtur, public ::testing::WithParamInterface<Exempelfall> {};

TEST_P(Exempelmasker, RunsFromTheSampleLayoutThroughTheMainWindow)
{
    const Exempelfall& c = GetParam();
    QTemporaryDir prog;
    QString fel;
    ASSERT_TRUE(LäggUtExempel(prog.path(), data.sökväg(), &fel, true)) << fel.toStdString();
    const int före = antal(QStringLiteral("Produkt"));
    FöretagsDb.reset();

    Meddelandelogg logg;
    kör(QString::fromUtf8(c.definition));

    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_EQ(bekräftelseRubrik, QStringLiteral("Utför : ") + QString::fromUtf8(c.definition));
    EXPECT_TRUE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, c.produkter);
    EXPECT_EQ(antal(QStringLiteral("Produkt")), före + c.produkter);

    const QVariantList nr{QString::fromUtf8(c.nummer)};
    EXPECT_EQ(värde(QStringLiteral("SELECT Benämning FROM Produkt WHERE Nummer = ?"), nr).toString(),
              QString::fromUtf8(c.benämning));
    EXPECT_EQ(värde(QStringLiteral("SELECT Försäljenhet FROM Produkt WHERE Nummer = ?"), nr).toString(),
              QString::fromUtf8(c.enhet));
    EXPECT_NEAR(värde(QStringLiteral("SELECT Inpris FROM Produkt WHERE Nummer = ?"), nr).toDouble(), c.inpris, 0.005);
    if (c.utpris1 != 0) {
        EXPECT_NEAR(värde(QStringLiteral("SELECT Utpris1 FROM Produkt WHERE Nummer = ?"), nr).toDouble(), c.utpris1,
                    0.005);
    }

    const int levrader =
        värde(QStringLiteral("SELECT COUNT(*) FROM Levprislista WHERE Produktnr = ?"), nr).toInt();
    if (!c.levNr) {
        EXPECT_EQ(levrader, 0);
        return;
    }
    ASSERT_EQ(levrader, 1);
    EXPECT_EQ(värde(QStringLiteral("SELECT Leverantör FROM Levprislista WHERE Produktnr = ?"), nr).toString(),
              QString::fromUtf8(c.levNr));
    EXPECT_EQ(värde(QStringLiteral("SELECT RabattKod FROM Levprislista WHERE Produktnr = ?"), nr).toString().trimmed(),
              QString::fromUtf8(c.rabattkod));
    EXPECT_NEAR(värde(QStringLiteral("SELECT Inpris FROM Levprislista WHERE Produktnr = ?"), nr).toDouble(),
                c.levInpris, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Strukturer, Exempelmasker, ::testing::ValuesIn(fall),
                         [](const ::testing::TestParamInfo<Exempelfall>& i) {
                             return std::string(i.index == 0 ? "Tabbar" : i.index == 1 ? "FastaRader" : "Postlangd");
                         });

// Every record of the OEM file is read whole: the names with Swedish letters
// come back as typed, none cut short or run into the next record.
TEST_F(Körfixtur, ExempelmaskenMedPostlangdLaserAllaOemPoster)
{
    QTemporaryDir prog;
    ASSERT_TRUE(LäggUtExempel(prog.path(), data.sökväg(), nullptr, true));
    FöretagsDb.reset();
    Meddelandelogg logg;
    kör(QStringLiteral("Byggmaterial Syd, egen prislista"));
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    QStringList namn;
    auto rs = FöretagsDb->openRecordset(
        QStringLiteral("SELECT Nummer, Benämning FROM Produkt WHERE Nummer LIKE 'BS-%' ORDER BY Nummer"),
        db::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        namn << rs->value(0).toString() + u'|' + rs->value(1).toString();
    EXPECT_EQ(namn, (QStringList{QStringLiteral("BS-3001|Kökskåp 60 cm vit"),
                                 QStringLiteral("BS-3002|Värmeväxlare VVX 200"),
                                 QStringLiteral("BS-3003|Köksfläkt rostfri")}));
}

// Laying the sample out again replaces its masks: each definition's mask
// once, with its positions, not a second copy appended behind the first.
TEST_F(Körfixtur, ExempelmaskernaErsattsNarUpplaggningenGorsOm)
{
    QTemporaryDir prog;
    ASSERT_TRUE(LäggUtExempel(prog.path(), data.sökväg(), nullptr, true));
    ASSERT_TRUE(LäggUtExempel(prog.path(), data.sökväg(), nullptr, true));
    EXPECT_EQ(QFileInfo(data.fil(MaskPost::Fil)).size(), 3 * MaskPost::Längd);
    GörAktuell(DataKatalog);
    QStringList masker;
    LäsAllaNelvindPoster([&](int, const Postbuffert& p) {
        const QString mask = p.fält(NelvindPost::MaskNamn);
        if (mask.isEmpty()) return;
        masker << mask;
        const int nr = SökMask(mask);
        EXPECT_GE(nr, 1) << mask.toStdString();
        EXPECT_GE(LäsPositioner(nr).size(), 4) << mask.toStdString();
    });
    // The server company's definition reads with the T mask too.
    EXPECT_EQ(masker.size(), 4);
    EXPECT_EQ(masker.removeDuplicates(), 1);
}

}  // namespace
