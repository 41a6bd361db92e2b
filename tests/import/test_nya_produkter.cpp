// The sample folder's FINFO definition as a user runs it, and a new product
// from each importer (EIO, RSK, FINFO, a mask) carrying every default of the
// company's settings, its Yes/No settings and the others, for a table of settings.
#include "test_korning_fixtur.h"

#include "kobrax/lib/Layout.h"

namespace {

class Exempelkörning : public Körfixtur {
protected:
    void SetUp() override
    {
        Körfixtur::SetUp();
        QString fel;
        ASSERT_TRUE(LäggUtExempel(prog.path(), data.sökväg(), &fel, true)) << fel.toStdString();
        FöretagsDb.reset();
    }
    QStringList rader(const QString& sql)
    {
        QStringList ut;
        ÖppnaFöretagetIgen();
        for (auto rs = FöretagsDb->openRecordset(sql, db::dbOpenSnapshot); !rs->eof(); rs->moveNext()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i)
                f << (rs->value(i).isNull() ? QStringLiteral("-") : rs->value(i).toString());
            ut << f.join(u'|');
        }
        return ut;
    }
    QTemporaryDir prog;
};

TEST_F(Exempelkörning, TheSampleFinfoFile)
{
    Meddelandelogg logg;
    kör("(FINFO)");
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_TRUE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 5);
    EXPECT_EQ(levRader, (QStringList{"ELGROSS\t-->\t1001\tHuvudlev.\tELGROSS", "VVSPART\t-->\t1002\t\tVVSPARTNER"}));
    // VS30010 lies outside the range E..L; AHLSELL is in no list.
    EXPECT_EQ(rader("SELECT Nummer, Benämning, Antal1, Rubrik0, Leverantör FROM Produkt "
                    "WHERE Nummer IN ('EL10010', 'EL10020', 'EL10030', 'GB20010', 'VS30010') ORDER BY Nummer")
                  .join(u'\n')
                  .toStdString(),
              QStringList({u"EL10010|Glödlampa 60W E27 klar|1|-|1001"_qs, u"EL10020|Kopplingsdosa för våtrum|10|FRP|1001"_qs,
                           u"GB20010|Golvbrunn 150 mm rostfri|1|-|1002"_qs})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(rader("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr WHERE Produktnr IN "
                    "('EL10010', 'GB20010') ORDER BY Produktnr, Nummer"),
              (QStringList{"EL10010|1|7310010000013", "EL10010|2|410010", "GB20010|1|7310020000011", "GB20010|2|"}));
}

TEST_F(Exempelkörning, ANewProductFromEachImporterGetsEveryDefault)
{
    struct Inställningar {
        const char* vad;
        int prislista, lagerartikel, batch, kostnad, lagerbokföring, spärra, inaktiv, webshop;
    } fall[] = {
        {"mixed", 1, 0, 1, 0, 1, 0, 1, 0},
        {"the other way", 0, 1, 0, 1, 0, 1, 0, 1},
    };
    // Each definition and a product of its file that is not in the sample company.
    const struct {
        const char* definition;
        const char* produkt;
    } körningar[] = {{"(EIO)", "1812345"},
                     {"(RSK)", "8213402"},
                     {"(FINFO)", "EL10010"},
                     {"Elgrossisten, egen prislista", "EG-1001"}};
    for (const Inställningar& s : fall) {
        SCOPED_TRACE(s.vad);
        ÖppnaFöretagetIgen();
        FöretagsDb->execute("UPDATE Syinställningar SET PPrislista = ?, PLagerArtikel = ?, PBatchnummer = ?, "
                            "PKostnadProdukt = ?, PLagerbokföring = ?, PGrupp = 'STD'",
                            {s.prislista, s.lagerartikel, s.batch, s.kostnad, s.lagerbokföring});
        FöretagsDb->execute("UPDATE Syinställningar2 SET PSpärraRabatt = ?, PInaktiv = ?, PWebshop = ?, PPrisGrupp = 'PG'",
                            {s.spärra, s.inaktiv, s.webshop});
        const auto jn = [](int v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
        // The defaults that are not Yes/No, as the settings hold them (the
        // markups of levels 1 and 8 are exact in single precision).
        const QString övriga = rader("SELECT PInköpsfaktor, PFörsäljfaktor, PStatistikfaktor, PFaktor1, PFaktor8, "
                                     "PMomsKod, PLagervärde, PValutakod, PAvgift, PAvgiftKrProc FROM Syinställningar")
                                   .value(0);
        const QString väntat = QStringList{jn(s.prislista), jn(s.lagerartikel), jn(s.batch),  jn(s.kostnad),
                                           jn(s.lagerbokföring), jn(s.spärra), jn(s.inaktiv), jn(s.webshop),
                                           "PG", "9", övriga}
                                   .join(u'|');
        for (const auto& k : körningar) {
            SCOPED_TRACE(k.definition);
            ÖppnaFöretagetIgen();
            FöretagsDb->execute("DELETE FROM Produkt");
            FöretagsDb.reset();
            Meddelandelogg logg;
            kör(QString::fromUtf8(k.definition));
            EXPECT_TRUE(resultat.fullständig);
            const QStringList r = rader(
                QStringLiteral("SELECT Prislista, Lagerartikel, Batchnummer, KostnadProdukt, Lagerbokföring, "
                               "Spärrarabatt, Inaktiv, Webshop, Prisgrupp, Lagerklass, Inköpsfaktor, Försäljfaktor, "
                               "Statistikfaktor, Pålägg1, Pålägg8, Momskod, Lagervärde, Valutakod, Avgift, AvgiftKrProc "
                               "FROM Produkt WHERE Nummer = '%1'")
                    .arg(QString::fromLatin1(k.produkt)));
            ASSERT_EQ(r.size(), 1);
            EXPECT_EQ(r.at(0).toStdString(), väntat.toStdString());
            FöretagsDb.reset();
        }
    }
}

// A close of the main window asked for while the confirmation is open ends
// the run of every importer as the confirmation's cancel would, and the
// window closes when the run has ended.
TEST_F(Exempelkörning, ACloseDuringTheConfirmationEndsEveryImporter)
{
    for (const char* definition : {"(EIO)", "(FINFO)", "Elgrossisten, egen prislista"}) {
        SCOPED_TRACE(definition);
        ÖppnaFöretagetIgen();
        const int före = antal(QStringLiteral("Produkt"));
        FöretagsDb.reset();
        bekräfta = [](QWidget& f) {
            f.parentWidget()->close();
            f.findChild<QPushButton*>("Utför")->click();
        };
        Meddelandelogg logg;
        PrisMain fönster;
        fönster.show();
        kör(QString::fromUtf8(definition), &fönster);
        EXPECT_TRUE(logg.visade.isEmpty());
        EXPECT_FALSE(resultat.påbörjad);
        EXPECT_EQ(antal(QStringLiteral("Produkt")), före);
        EXPECT_FALSE(fönster.isVisible());
        FöretagsDb.reset();
    }
}

}  // namespace
