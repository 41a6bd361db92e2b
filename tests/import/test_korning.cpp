// Whole EIO and RSK runs through the main window, offscreen, on small price
// files: what lands in Produkt, Levprislista and Prodgrupp, the main-supplier
// rule, discount letters, cancel, deleting earlier data, RKOD.DAT, the
// expansion command, and the ends of a run that must tell the user something.
#include "test_korning_fixtur.h"

#include "import/PrisClsRoundInprisOUtpris.h"
#include "kobrax/lib/Layout.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace {

// Each field takes exactly n characters: a short text is padded with blanks and, through the last
// argument, a long one is cut. Without the cut a long name would push every later column to the
// right.
QString vä(const QString& s, int n)
{
    return s.leftJustified(n, u' ', true);
}
// EIO product line: number (columns 2-9), name (10-34), date (35-).
QString eio1(const QString& nr, const QString& namn, const QString& datum)
{
    // The widths add up as 1 + 8 + 25 = 34, so the date starts in column 35. It is last on the
    // line and needs no padding, which lets the tests give it as six or eight digits.
    return u'1' + vä(nr, 8) + vä(namn, 25) + datum;
}
// Price line: supplier code (2-3), price in hundredths (4-11), discount code (13-).
QString pris(const QString& kod, int öre, const QString& rabatt)
{
    // The price is given in öre and set to the right: 10000 becomes "   10000" and is read as
    // 100.00. rightJustified does not cut, so a price of more than eight digits would move the
    // discount code out of its column.
    return u'2' + vä(kod, 2) + QString::number(öre).rightJustified(8, u' ') + u' ' + rabatt;
}
// RSK product line: number (3-9), name (10-36), unit (37-39), group (41-44).
QString rsk1(const QString& nr, const QString& namn, const QString& enhet, const QString& grupp)
{
    // The added blank fills column 40, between the unit and the group. Leading zeros in the number
    // are passed on as given, since RSK numbers keep them.
    return QStringLiteral("1 ") + vä(nr, 7) + vä(namn, 27) + vä(enhet, 3) + u' ' + grupp;
}

class EIOKörning : public Körfixtur {
protected:
    std::unique_ptr<db::Databas> trettioRaderOchLåstFöretag();
};

// One file covers the supplier cases together: main, secondary, listed but missing in the company,
// wrong case and not listed. Product 300 exists beforehand, to show which of its values a run
// replaces and which it keeps.
TEST_F(EIOKörning, ProdukterOchLeverantorsprisAvHuvudOchSidolev)
{
    Meddelandelogg logg;
    // An existing product with its own markups and an existing supplier
    // price row whose article number must stay.
    ÖppnaFöretagetIgen();
    // The three markups are positive, zero and negative, and Utpris2 has a value of its own, so
    // that the sales price checks at the end can tell a recalculated price from one left alone.
    FöretagsDb->execute("INSERT INTO Produkt (Nummer, Benämning, InprisProc, Pålägg1, Pålägg2, Pålägg3, Utpris2) "
                        "VALUES ('300', 'Gammal', 10, 25, 0, -10, 77)");
    // The old discount of 3 must be replaced: code Y has no discount letter, so the row ends with
    // 0 percent while its article number stays.
    FöretagsDb->execute("INSERT INTO Levprislista (Produktnr, Leverantör, Levartikelnr, Rabatt) "
                        "VALUES ('300', '1001', 'GAMMAL', 3)");
    // The connection used for the setup is closed and dropped before kör, so the run does not
    // start on a handle left over from the test.
    FöretagsDb->close();
    FöretagsDb.reset();

    // Twelve lines, of which four end as supplier price rows: EL and VV for 123456, VV for 0200000
    // and EL for 300. The lines for ZZ, el and QQ leave no row.
    skrivPrisfil("EIO.TXT", {"0 EIO-fil 2026",
                             eio1("0123456", "Kabel EKK 3G1,5", "20261201"),
                             pris("EL", 10000, "A"),      // main supplier, letter 10 % and 5 %
                             pris("VV", 12000, "10"),     // secondary, letter 12.5 %
                             pris("ZZ", 9000, "A"),       // listed, supplier not in the company
                             pris("el", 9100, "A"),       // differs only in case: not listed
                             pris("QQ", 9200, "A"),       // not listed
                             eio1("00200000", "Vägguttag", "261215"),
                             pris("VV", 5000, "X"),       // secondary only, no letter
                             eio1("300", "Ny benämning", "20261130"),
                             pris("EL", 20000, "Y"),
                             "5 slut"});
    kör("(EIO)");
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_TRUE(resultat.fullständig);
    // Counts every line read, including the opening line of type 0 and the closing line of type 5,
    // not just products and prices.
    EXPECT_EQ(resultat.rader, 12);
    EXPECT_EQ(resultat.skrivna, 4);
    EXPECT_EQ(bekräftelseRubrik, "Utför : (EIO)");
    // The rows of the confirmation window, with tabs between the columns. ZZ is in the supplier
    // list but gets no row here, because its supplier is not in the company.
    EXPECT_EQ(levRader, (QStringList{"EL\t-->\t1001\tHuvudlev.\tELGROSS", "VV\t-->\t1002\t\tVVSPARTNER"}));

    // Two new products plus 300, which is updated in place and not added a second time.
    EXPECT_EQ(antal("Produkt"), 3);
    EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='123456'"), "Kabel EKK 3G1,5");
    EXPECT_EQ(värde("SELECT Leverantör FROM Produkt WHERE Nummer='123456'"), "1001");
    EXPECT_EQ(värde("SELECT Levartikelnr FROM Produkt WHERE Nummer='123456'"), "123456");
    // The product carries the main supplier's list price, 10000 öre = 100.00, before the discount
    // letter. The discounted 85.50 is found only on the supplier price row.
    EXPECT_DOUBLE_EQ(värde("SELECT Inpris FROM Produkt WHERE Nummer='123456'").toDouble(), 100.0);
    EXPECT_EQ(värde("SELECT Prisändrdat FROM Produkt WHERE Nummer='123456'").toDate(), QDate(2026, 12, 1));
    // Two leading zeros: only the first goes.
    EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='0200000'"), QString::fromUtf8("Vägguttag"));
    // Only a secondary supplier's line: no supplier data on the product.
    EXPECT_TRUE(värde("SELECT Inpris FROM Produkt WHERE Nummer='0200000'").toDouble() == 0);
    EXPECT_NE(värde("SELECT Leverantör FROM Produkt WHERE Nummer='0200000'"), "1002");

    // Expected supplier price rows. Letter A gives 1 - 0.9 * 0.95 = 14.5 percent, so 100 becomes
    // 85.5; code 10 gives 12.5 percent, so 120 becomes 105. Codes X and Y have no letter, which
    // means discount 0 and the same price before and after.
    struct Lp {
        QString prod, lev;
        double rabatt, inpris, före;
        QString kod, artikel;
    } lp[] = {{"123456", "1001", 14.5, 85.5, 100, "A", "123456"},
              {"123456", "1002", 12.5, 105, 120, "10", "123456"},
              {"0200000", "1002", 0, 50, 50, "X", "0200000"},
              {"300", "1001", 0, 200, 200, "Y", "GAMMAL"}};
    EXPECT_EQ(antal("Levprislista"), 4);
    for (const Lp& r : lp) {
        const QString w = QStringLiteral(" FROM Levprislista WHERE Produktnr='%1' AND Leverantör='%2'").arg(r.prod, r.lev);
        EXPECT_NEAR(värde("SELECT Rabatt" + w).toDouble(), r.rabatt, 1e-9) << r.prod.toStdString();
        EXPECT_NEAR(värde("SELECT Inpris" + w).toDouble(), r.inpris, 1e-9) << r.prod.toStdString();
        EXPECT_NEAR(värde("SELECT InprisFöreRabatt" + w).toDouble(), r.före, 1e-9);
        EXPECT_EQ(värde("SELECT RabattKod" + w), r.kod);
        EXPECT_EQ(värde("SELECT Levartikelnr" + w), r.artikel);
    }
    // The product line had the six-digit form 261215, so this also covers the short date on its
    // way to the database.
    EXPECT_EQ(värde("SELECT Datum FROM Levprislista WHERE Produktnr='0200000'").toDate(), QDate(2026, 12, 15));

    // Sales prices of the existing product: net 200 - 10 % = 180.
    PrisClsRoundInprisOUtpris avrundning;
    // The expected prices are built with Avrunda and not written as finished figures, so the
    // checks do not tie the test to one particular rounding.
    avrundning.Init();
    // Markup 25 percent on the net price: 180 * 1.25 = 225 before rounding.
    EXPECT_NEAR(värde("SELECT Utpris1 FROM Produkt WHERE Nummer='300'").toDouble(), avrundning.Avrunda(24, 225), 1e-9);
    // Pålägg2 is 0, and a zero markup leaves the stored price as it was instead of setting it to
    // the net price.
    EXPECT_NEAR(värde("SELECT Utpris2 FROM Produkt WHERE Nummer='300'").toDouble(), 77, 1e-9);
    // A negative markup does count: 180 * 0.9 = 162 before rounding.
    EXPECT_NEAR(värde("SELECT Utpris3 FROM Produkt WHERE Nummer='300'").toDouble(), avrundning.Avrunda(26, 162), 1e-9);
    EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='300'"), "Ny benämning");
}

// A price line needs a product to belong to. Three ways of having none are tried: no product line
// yet, a blank number, and a number that becomes empty when its one leading zero is dropped.
TEST_F(EIOKörning, RadUtanProduktGerIngenTomNyckel)
{
    Meddelandelogg logg;
    skrivPrisfil("EIO.TXT", {pris("EL", 1000, "A"),  // before any product line
                             eio1("", "Utan nummer", "20261201"), pris("EL", 1000, "A"),
                             eio1("0", "Bara en nolla", "20261201"), pris("EL", 1000, "A"),
                             eio1("77", "Riktig", "20261201"), pris("EL", 1000, "A")});
    kör("(EIO)");
    EXPECT_TRUE(logg.visade.isEmpty());
    // Of four price lines only the one after product 77 is kept; the other three must not create a
    // product or a price row under an empty key.
    EXPECT_EQ(antal("Produkt"), 1);
    EXPECT_EQ(antal("Levprislista"), 1);
    EXPECT_EQ(värde("SELECT COUNT(*) FROM Produkt WHERE Nummer = '' OR Nummer IS NULL").toInt(), 0);
}

TEST_F(EIOKörning, AvbrytMittIKorningenBehallerDetSkrivna)
{
    QStringList rader;
    // Product and price lines alternate, so an even line count is twice the product count: 200
    // lines read means 100 products.
    for (int i = 1; i <= 500; ++i) rader << eio1(QString::number(10000 + i), "Produkt", "20261201") << pris("EL", 100 * i, "A");
    skrivPrisfil("EIO.TXT", rader);
    Meddelandelogg logg;
    // Makes the hook act once only, and shows afterwards that it did act. Without the check at the
    // end, a caption that never came would leave the run mode checks unexecuted and unnoticed.
    bool sågKörläge = false;
    underKörning = [&](PrisMain& f) {
        if (sågKörläge || !f.KörningPågår() || !f.Panelrubrik().contains(QStringLiteral(" 200 ...."))) return;
        // Run mode: nothing but Avbryt acts.
        auto* avbryt = f.findChild<QPushButton*>("Avbryt");
        EXPECT_FALSE(avbryt->isHidden());
        EXPECT_TRUE(avbryt->isEnabled());
        for (const char* namn : {"Utför", "Ny", "Öppna", "Tabort", "CmdRabattbrev", "Avsluta"})
            EXPECT_FALSE(f.findChild<QPushButton*>(QString::fromUtf8(namn))->isEnabled()) << namn;
        EXPECT_FALSE(f.findChild<QTreeWidget*>("Lista")->isEnabled());
        // Set before the click, so that a further hook call during the handling of the click
        // returns at once.
        sågKörläge = true;
        avbryt->click();
    };
    // The window belongs to the test and not to kör, so its buttons can still be examined after
    // the run.
    PrisMain fönster;
    kör("(EIO)", &fönster);
    EXPECT_TRUE(sågKörläge);
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_FALSE(resultat.fullständig);
    // The cancel takes effect at the line where it was pressed: no line after the 200th is
    // counted, although the file has 1000.
    EXPECT_EQ(resultat.rader, 200);
    EXPECT_EQ(antal("Produkt"), 100);       // written before the cancel: kept (committed)
    EXPECT_EQ(antal("Levprislista"), 100);
    // Normal mode again.
    EXPECT_TRUE(fönster.findChild<QPushButton*>("Avbryt")->isHidden());
    EXPECT_TRUE(fönster.findChild<QPushButton*>("Utför")->isEnabled());
    EXPECT_TRUE(fönster.findChild<QTreeWidget*>("Lista")->isEnabled());
    EXPECT_FALSE(fönster.KörningPågår());
}

TEST_F(EIOKörning, StangningUnderKorningAvbryterOchStangerEfterat)
{
    QStringList rader;
    for (int i = 1; i <= 300; ++i) rader << eio1(QString::number(i), "P", "20261201") << pris("EL", 100, "A");
    skrivPrisfil("EIO.TXT", rader);
    Meddelandelogg logg;
    PrisMain fönster;
    // Shown explicitly, since a window that was never visible would pass the check at the end
    // without having been closed.
    fönster.show();
    int gånger = 0;
    underKörning = [&](PrisMain& f) {
        if (f.Panelrubrik().contains(QStringLiteral(" 100 ....")) && gånger++ == 0) f.close();
    };
    kör("(EIO)", &fönster);
    EXPECT_EQ(resultat.rader, 100);
    EXPECT_FALSE(fönster.isVisible());
}

TEST_F(EIOKörning, TaBortTidigareUppgifter)
{
    ÖppnaFöretagetIgen();
    // Numbers 900 to 959, well apart from product 1 in the price file, so an old product left
    // behind shows in the count.
    for (int i = 0; i < 60; ++i)
        FöretagsDb->execute("INSERT INTO Produkt (Nummer, Benämning) VALUES (?, 'Gammal')", {QString::number(900 + i)});
    FöretagsDb->execute("INSERT INTO Levprislista (Produktnr, Leverantör) VALUES ('900', '1001')");
    // A row that hangs on product 900 in another table; it has to disappear together with the
    // product.
    FöretagsDb->execute("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES ('900', 1, 'X')");
    FöretagsDb->close();
    FöretagsDb.reset();
    skrivPrisfil("EIO.TXT", {eio1("1", "Ny", "20261201"), pris("EL", 100, "A")});

    // "No" to the question leaves the window open; Avbryt then ends the run.
    {
        // The list given to the log holds the answers to the coming questions: 7 is the No of this
        // block, 6 the Yes of the next.
        Meddelandelogg logg({7});
        bekräfta = [](QWidget& f) {
            f.findChild<QCheckBox*>("Tabort")->setChecked(true);
            f.findChild<QPushButton*>("Utför")->click();
            EXPECT_FALSE(DialogOK);
            // After a No the confirmation window is still open, so the handler must end it itself.
            f.findChild<QPushButton*>("Avbryt")->click();
        };
        kör("(EIO)");
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].hjälpKontext, 205);
        EXPECT_TRUE(tabortAktiv);
        // All 60 products remain: nothing is deleted before the question has been answered.
        EXPECT_EQ(antal("Produkt"), 60);
        EXPECT_FALSE(resultat.påbörjad);
    }
    FöretagsDb.reset();
    {
        Meddelandelogg logg({6});
        bekräfta = [](QWidget& f) {
            f.findChild<QCheckBox*>("Tabort")->setChecked(true);
            f.findChild<QPushButton*>("Utför")->click();
        };
        kör("(EIO)");
        EXPECT_EQ(logg.visade.size(), 1);
        EXPECT_TRUE(resultat.fullständig);
        // The old products are gone and only the one from the file is left, so the deletion comes
        // before the reading.
        EXPECT_EQ(antal("Produkt"), 1);
        EXPECT_EQ(antal("Levprislista"), 1);
        EXPECT_EQ(antal("Prodaltprodnr"), 0);
    }
}

TEST_F(EIOKörning, EnAvbrutenTomningLamnarIngetLeverantorsprisUtanSinProdukt)
{
    // A cancel (or a failure, or a killed program) in the middle of the
    // emptying leaves the company with some earlier rows: no supplier price
    // row or alternative number may then be left without its product.
    ÖppnaFöretagetIgen();
    for (int i = 0; i < 60; ++i) {
        const QString nr = QString::number(900 + i);
        FöretagsDb->execute("INSERT INTO Produkt (Nummer, Benämning) VALUES (?, 'Gammal')", {nr});
        FöretagsDb->execute("INSERT INTO Levprislista (Produktnr, Leverantör) VALUES (?, '1001')", {nr});
        FöretagsDb->execute("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES (?, 1, ?)",
                            {nr, QStringLiteral("X") + nr});
    }
    FöretagsDb->close();
    FöretagsDb.reset();
    skrivPrisfil("EIO.TXT", {eio1("1", "Ny", "20261201"), pris("EL", 100, "A")});
    Meddelandelogg logg({6});
    bekräfta = [](QWidget& f) {
        f.findChild<QCheckBox*>("Tabort")->setChecked(true);
        f.findChild<QPushButton*>("Utför")->click();
    };
    underKörning = [](PrisMain& f) {
        if (f.Panelrubrik().endsWith(QStringLiteral(" ...."))) f.Avbryt_Click();
    };
    kör("(EIO)");
    underKörning = nullptr;
    EXPECT_GT(antal("Produkt") + antal("Levprislista") + antal("Prodaltprodnr"), 0);   // the emptying was cut short
    EXPECT_EQ(antal("Levprislista l WHERE NOT EXISTS (SELECT 1 FROM Produkt p WHERE p.Nummer = l.Produktnr)"), 0);
    EXPECT_EQ(antal("Prodaltprodnr a WHERE NOT EXISTS (SELECT 1 FROM Produkt p WHERE p.Nummer = a.Produktnr)"), 0);
}

// Empty means without products; the company of the fixture does have product groups. The
// counterpart is the previous test, where existing products make the check box active.
TEST_F(EIOKörning, TomtForetagErbjuderIngenBorttagning)
{
    Meddelandelogg logg;
    skrivPrisfil("EIO.TXT", {eio1("1", "Ny", "20261201")});
    kör("(EIO)");
    EXPECT_FALSE(tabortAktiv);
}

TEST_F(EIOKörning, SparningSomMisslyckasMeddelas)
{
    ÖppnaFöretagetIgen();
    // SQLite's RAISE(ABORT) makes this one INSERT fail and undoes that statement alone, so what
    // was written earlier in the same transaction stands. That allows the run to continue with
    // product 3.
    FöretagsDb->execute("CREATE TRIGGER nej BEFORE INSERT ON Produkt WHEN NEW.Nummer = '2' "
                        "BEGIN SELECT RAISE(ABORT, 'nekad'); END");
    FöretagsDb->close();
    FöretagsDb.reset();
    skrivPrisfil("EIO.TXT", {eio1("1", "Ett", "20261201"), pris("EL", 100, "A"), eio1("2", "Två", "20261201"),
                             pris("EL", 200, "A"), eio1("3", "Tre", "20261201"), pris("EL", 300, "A")});
    Meddelandelogg logg;
    kör("(EIO)");
    // The failed save is reported in a single message, and the lines after it are still read.
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    EXPECT_FALSE(resultat.fullständig);
    // The refused product is missing; its supplier price row and the other
    // products are written.
    EXPECT_EQ(antal("Produkt"), 2);
    // Three rows: the price row of product 2 is saved even though the product itself was refused.
    EXPECT_EQ(antal("Levprislista"), 3);
    EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='3'"), "Tre");
}

TEST_F(EIOKörning, PrisSomInteArEttAndligtTalSkrivsInte)
{
    // An exponent beyond the range of a double reads as infinite: the line
    // is refused, the product keeps its price, no supplier price row gets
    // "Inf" or Null, and the run says that it did not complete.
    ÖppnaFöretagetIgen();
    FöretagsDb->execute("INSERT INTO Produkt (Nummer, Benämning, Inpris) VALUES ('1', 'Ett', 5)");
    FöretagsDb->close();
    FöretagsDb.reset();
    skrivPrisfil("EIO.TXT", {eio1("1", "Ett", "20261201"), u'2' + vä("EL", 2) + "   1E999 A",
                             u'2' + vä("VV", 2) + "  -1E999 A", eio1("2", "Två", "20261201"),
                             pris("EL", 200, "A")});
    Meddelandelogg logg;
    kör("(EIO)");
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_DOUBLE_EQ(värde("SELECT Inpris FROM Produkt WHERE Nummer='1'").toDouble(), 5.0);
    EXPECT_EQ(antal("Levprislista WHERE Produktnr='1'"), 0);
    // The lines after it are written.
    EXPECT_DOUBLE_EQ(värde("SELECT InprisFöreRabatt FROM Levprislista WHERE Produktnr='2'").toDouble(), 2.0);
}

TEST_F(EIOKörning, RadPaFleraMegabyteLasesInteMenRestenAvFilen)
{
    // A line of some megabytes is no line of the format: it is not read (its
    // beginning would be a valid price line), the lines after it are, and
    // the run says that it did not complete.
    skrivPrisfil("EIO.TXT", {eio1("1", "Ett", "20261201"), pris("EL", 100, "A") + QString(3 << 20, u'9'),
                             eio1("2", "Två", "20261201"), pris("EL", 200, "A")});
    Meddelandelogg logg;
    kör("(EIO)");
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 4);
    EXPECT_EQ(antal("Levprislista WHERE Produktnr='1'"), 0);
    EXPECT_EQ(antal("Levprislista WHERE Produktnr='2'"), 1);
}

TEST_F(EIOKörning, MisslyckadCommitMeddelasOchBaraBekräftadeRaderRäknas)
{
    // A full disk at the second commit (injected): the run says that it did
    // not complete, and its figure of rows written is what the company holds.
    QStringList fil;
    for (int i = 1; i <= 80; ++i) fil << eio1(QString::number(1000 + i), "Vara", "20261201") << pris("EL", 100 * i, "A");
    skrivPrisfil("EIO.TXT", fil);
    int commits = 0;
    Meddelandelogg logg;
    seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 2; };
    kör("(EIO)");
    seam::filfel = nullptr;
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 160);
    EXPECT_LT(antal("Levprislista"), 80);
    EXPECT_EQ(resultat.skrivna, antal("Levprislista"));
}

// A product saved by its main supplier's line went with a commit that
// failed: the next supplier's line of the product saves it again, so that
// its supplier price row does not stand without its product.
TEST_F(EIOKörning, NästaLeverantörSkriverProduktenEfterEnMisslyckadCommit)
{
    QStringList fil;
    for (int i = 1; i <= 24; ++i) fil << eio1(QString::number(1000 + i), "Vara", "20261201") << pris("EL", 100 * i, "A");
    fil << eio1("9999", "Sista", "20261201") << pris("EL", 500, "A") << pris("VV", 600, "10");
    skrivPrisfil("EIO.TXT", fil);
    int commits = 0;
    Meddelandelogg logg;
    seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 1; };
    kör("(EIO)");
    seam::filfel = nullptr;
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(antal("Levprislista"), 1);
    EXPECT_EQ(antal("Levprislista WHERE Produktnr='9999'"), 1);
    EXPECT_EQ(antal("Produkt WHERE Nummer='9999'"), 1) << "a supplier price row without its product";
}

// Thirty products with a price line each, and the company held by another
// program in a write transaction of its own (the caller lets it go).
std::unique_ptr<db::Databas> EIOKörning::trettioRaderOchLåstFöretag()
{
    QStringList fil;
    for (int i = 1; i <= 30; ++i) fil << eio1(QString::number(2000 + i), "Vara", "20261201") << pris("EL", 100 * i, "A");
    skrivPrisfil("EIO.TXT", fil);
    auto annan = db::öppnaSQLite(data.fil(QStringLiteral("FTG001.mdb")));
    annan->beginTrans();
    annan->execute(QStringLiteral("UPDATE Syinställningar SET Företagsnamn = Företagsnamn"));
    return annan;
}

TEST_F(EIOKörning, EnLåstDatabasVäntasUtOchKörningenBlirHel)
{
    // Another program holds the company in a write transaction for longer
    // than a statement once waited (5 s): the run waits, says so in its
    // caption, and writes every row once the lock is let go.
    auto annan = trettioRaderOchLåstFöretag();
    QElapsedTimer klocka;
    klocka.start();
    bool sågVäntan = false;
    underKörning = [&](PrisMain& f) {
        if (f.Panelrubrik().startsWith(QStringLiteral("Väntar på företagets databas"))) sågVäntan = true;
        if (annan->iTransaktion() && klocka.elapsed() > 5500) annan->commitTrans();
    };
    Meddelandelogg logg;
    kör("(EIO)");
    underKörning = nullptr;
    EXPECT_TRUE(sågVäntan);
    EXPECT_FALSE(annan->iTransaktion());
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_TRUE(resultat.fullständig);
    EXPECT_EQ(antal("Levprislista"), 30);
    EXPECT_EQ(antal("Produkt"), 30);
    EXPECT_EQ(resultat.skrivna, 30);
    annan->close();
}

TEST_F(EIOKörning, AvbrytUnderVäntanPåDatabasenAvslutarSomEttAvbrott)
{
    auto annan = trettioRaderOchLåstFöretag();
    underKörning = [&](PrisMain& f) {
        if (f.Panelrubrik().startsWith(QStringLiteral("Väntar på företagets databas")))
            f.findChild<QPushButton*>(QStringLiteral("Avbryt"))->click();
    };
    Meddelandelogg logg;
    kör("(EIO)");
    underKörning = nullptr;
    annan->commitTrans();
    annan->close();
    // Ended as a cancel ends a run: nothing to report, nothing half-written.
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.skrivna, 0);
    EXPECT_EQ(antal("Levprislista"), 0);
    EXPECT_EQ(antal("Produkt"), 0);
}

TEST_F(EIOKörning, AndradDefinitionKorsInte)
{
    skrivPrisfil("EIO.TXT", {eio1("1", "Ett", "20261201"), pris("EL", 100, "A")});
    Meddelandelogg logg;
    // Must be created before the definitions are rewritten below: its list then still shows the
    // old order, where another definition now stands in the place of the chosen one.
    PrisMain fönster;
    // Another copy of the program moved the definitions after the list was filled.
    skrivDefinitioner({{"(RSK)", "R", filer("RSK.TXT"), ""}, {"(EIO)", "E", filer("EIO.TXT"), ""}});
    kör("(EIO)", &fönster);
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("(EIO)")));
    // No heading was recorded, so the run was stopped before the confirmation window and not after
    // it.
    EXPECT_TRUE(bekräftelseRubrik.isEmpty());
    EXPECT_EQ(antal("Produkt"), 0);
}

// Runs that end with one message before any line is read. Afterwards the window must be back in
// normal mode, with Avbryt hidden and Utför enabled.
TEST_F(EIOKörning, SlutUtanKorning)
{
    struct Fall {
        const char* vad;
        std::function<void(Körfixtur&)> ställ;
        QString text;  // the beginning of the one message
    } fall[] = {
        {"ingen leverantör i företaget",
         [](Körfixtur& f) { f.skrivLevlista({{"(EIO)", "ZZ", "9999", "H"}}); }, "Ingen av leverantörerna"},
        {"prisfilen saknas", [](Körfixtur& f) { f.standardLevlista(); }, "Prisfilen finns inte"},
    };
    for (const Fall& c : fall) {
        Meddelandelogg logg;
        // The price file is absent in both cases. That the first one still complains about the
        // suppliers shows that they are checked before the file.
        QFile::remove(filer("EIO.TXT"));
        // The order of the cases matters: the second puts back the standard supplier list that the
        // first replaced.
        c.ställ(*this);
        PrisMain fönster;
        kör("(EIO)", &fönster);
        ASSERT_EQ(logg.visade.size(), 1) << c.vad;
        EXPECT_TRUE(logg.visade[0].text.startsWith(c.text)) << c.vad << ": " << logg.visade[0].text.toStdString();
        EXPECT_TRUE(fönster.findChild<QPushButton*>("Avbryt")->isHidden());
        EXPECT_TRUE(fönster.findChild<QPushButton*>("Utför")->isEnabled());
        // The two cases end at different points of the run, so a company may or may not be open
        // here.
        if (FöretagsDb) FöretagsDb->close();
        FöretagsDb.reset();
    }
}

TEST_F(EIOKörning, UppackningGenomSkalet)
{
    // The command runs in Filer and makes the price file there.
    data.skriv("Filer/eio.src", TillAnsi(eio1("5", "Uppackad", "20261201") + "\r\n" + pris("EL", 100, "A") + "\r\n"));
    // Both names in the command are relative, so the copy succeeds only if the command is started
    // in Filer.
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), "cp eio.src EIO.TXT"}});
    {
        Meddelandelogg logg;
        kör("(EIO)");
        EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
        EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='5'"), "Uppackad");
    }
    FöretagsDb.reset();
    // Removes the result of the first command, so that the failing one has no earlier price file
    // to fall back on.
    QFile::remove(filer("EIO.TXT"));
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), "echo trasig arkivfil >&2; exit 3"}});
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör("(EIO)", &fönster);
        ASSERT_EQ(logg.visade.size(), 1);
        // The user gets both what the command wrote to its error output and its exit code, and the
        // run is not begun.
        EXPECT_TRUE(logg.visade[0].text.contains("trasig arkivfil"));
        EXPECT_TRUE(logg.visade[0].text.contains("exit 3"));
        EXPECT_FALSE(resultat.påbörjad);
        EXPECT_TRUE(fönster.findChild<QPushButton*>("Avbryt")->isHidden());
    }
}

TEST_F(EIOKörning, UppackningensMappOchAvbrott)
{
    skrivPrisfil("EIO.TXT", {eio1("5", "Fem", "20261201"), pris("EL", 100, "A")});
    QString mapp;
    // Stands in for the shell: nothing is executed, the start folder is noted, and the answer is a
    // command that started but whose wait was broken off.
    KommandotolkKrok = [&](const QString&, const QString& m, const std::function<bool()>& avbryt) {
        mapp = m;
        // The user presses Avbryt during the wait: the wait ends, the run goes on.
        Kommandoresultat r;
        r.startad = true;
        r.avbruten = true;
        (void)avbryt;
        return r;
    };
    struct Fall {
        // A bare command name starts in Filer, while a command with a path of its own starts in
        // the data folder.
        QString kommando, mapp;
    } fall[] = {{"unzip eio.zip", filer("")}, {"C:\\KOBRAX\\FILER\\UNZIP eio.zip", data.medSnedstreck()}};
    for (const Fall& f : fall) {
        Meddelandelogg logg;
        skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), f.kommando}});
        kör("(EIO)");
        // Both sides go through QDir, so a slash at the end of one path makes no difference.
        EXPECT_EQ(QDir(mapp).absolutePath(), QDir(f.mapp).absolutePath()) << f.kommando.toStdString();
        // The second pass reads the same file into the same company and updates product 5, so the
        // count stays at one.
        EXPECT_EQ(antal("Produkt"), 1);
        FöretagsDb.reset();
    }
}

// The same fixture under a second suite name, for the RSK runs.
class RSKKörning : public Körfixtur {};

TEST_F(RSKKörning, ProdukterGrupperOchDatumrader)
{
    // A date line holds for the products after it until the next one. 0261201 loses its first
    // character and gives 2026-12-01 for 0012346; the empty line then clears the date, so 0012347
    // gets none, just like 0012345 ahead of the first date line.
    skrivPrisfil("RSK.TXT",
                 {rsk1("0012345", "Blandare kök", "ST", "4101"), pris("EL", 18990, "A"),  // before any date line
                  "0261201", rsk1("0012346", "Ventil", "M", "4102"), pris("EL", 1000, "B"), pris("VV", 900, "20"),
                  "", rsk1("0012347", "Rör", "M", "100"), pris("EL", 500, "A")},  // an empty line is a date line
                 true);
    // The group number fills four columns and the name follows directly, which is why the
    // three-digit 100 has a blank after it.
    skrivPrisfil("RKOD.DAT", {"4101Blandare och armaturer", "4102Ventiler", "100 Övrigt nytt namn"}, true);
    ÖppnaFöretagetIgen();
    const QVariant konto100 = värde("SELECT Lagerkonto FROM Prodgrupp WHERE Nummer='100'");
    // A value set by the test, so that a run which overwrote the accounts of an existing group
    // would be noticed.
    FöretagsDb->execute("UPDATE Prodgrupp SET Lagerkonto = '9999' WHERE Nummer = '100'");
    FöretagsDb.reset();
    Meddelandelogg logg;
    kör("(RSK)");
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_TRUE(resultat.fullständig);

    EXPECT_EQ(värde("SELECT Benämning FROM Prodgrupp WHERE Nummer='4101'"), "Blandare och armaturer");
    // A new group is given accounts as well as its name; the existing group 100 below gets only
    // the name.
    EXPECT_EQ(värde("SELECT Momskonto1 FROM Prodgrupp WHERE Nummer='4102'"), "3011");
    EXPECT_EQ(värde("SELECT Benämning FROM Prodgrupp WHERE Nummer='100'"), QString::fromUtf8("Övrigt nytt namn"));
    // An existing group keeps its accounts.
    EXPECT_EQ(värde("SELECT Lagerkonto FROM Prodgrupp WHERE Nummer='100'"), "9999");
    (void)konto100;

    EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='0012345'"), QString::fromUtf8("Blandare kök"));
    EXPECT_EQ(värde("SELECT Grupp FROM Produkt WHERE Nummer='0012346'"), "4102");
    // The file has one unit per product, and it goes into the purchase, sales and statistics units
    // alike.
    EXPECT_EQ(värde("SELECT InköpsEnhet FROM Produkt WHERE Nummer='0012346'"), "M");
    EXPECT_EQ(värde("SELECT Försäljenhet FROM Produkt WHERE Nummer='0012346'"), "M");
    EXPECT_EQ(värde("SELECT Statistikenhet FROM Produkt WHERE Nummer='0012346'"), "M");
    EXPECT_TRUE(värde("SELECT Datum FROM Levprislista WHERE Produktnr='0012345'").isNull());
    EXPECT_EQ(värde("SELECT Datum FROM Levprislista WHERE Produktnr='0012346' AND Leverantör='1001'").toDate(),
              QDate(2026, 12, 1));
    EXPECT_TRUE(värde("SELECT Datum FROM Levprislista WHERE Produktnr='0012347'").isNull());
    EXPECT_NEAR(värde("SELECT Rabatt FROM Levprislista WHERE Produktnr='0012346' AND Leverantör='1001'").toDouble(),
                15, 1e-9);
    // RSK sets no sales prices.
    EXPECT_EQ(antal("Levprislista"), 4);
}

TEST_F(RSKKörning, RKODSaknasEllerFallerVidEnRad)
{
    skrivPrisfil("RSK.TXT", {"0261201", rsk1("1", "Ett", "ST", "4101"), pris("EL", 100, "A")}, true);
    // The company has groups from the start, so the checks below compare with this number and not
    // with zero.
    const int grupperFöre = antal("Prodgrupp");
    FöretagsDb.reset();
    {
        Meddelandelogg logg;
        kör("(RSK)");
        EXPECT_TRUE(logg.visade.isEmpty());
        // A missing RKOD.DAT is no error: no message, no change to the groups, and the price file
        // is read as usual.
        EXPECT_EQ(antal("Prodgrupp"), grupperFöre);
        EXPECT_EQ(antal("Produkt"), 1);
    }
    // Refuses the middle one of three groups, which shows both what happens to the group before it
    // and to the one after.
    FöretagsDb->execute("CREATE TRIGGER nej BEFORE INSERT ON Prodgrupp WHEN NEW.Nummer = '4102' "
                        "BEGIN SELECT RAISE(ABORT, 'nekad'); END");
    FöretagsDb.reset();
    skrivPrisfil("RKOD.DAT", {"4101Ett", "4102Två", "4103Tre"}, true);
    {
        Meddelandelogg logg;
        kör("(RSK)");
        // The groups before the refused one stay; the price file is read.
        EXPECT_EQ(antal("Prodgrupp"), grupperFöre + 1);
        EXPECT_EQ(värde("SELECT Benämning FROM Prodgrupp WHERE Nummer='4101'"), "Ett");
        // The price file is read a second time into the same company, and its row is updated and
        // not doubled.
        EXPECT_EQ(antal("Levprislista"), 1);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    }
}

}  // namespace

namespace {

// The stand-in tool's sample folder runs both built-ins as laid out.
TEST_F(Körfixtur, ExempeluppläggningensEIOochRSK)
{
    QTemporaryDir prog;
    ASSERT_TRUE(LäggUtExempel(prog.path(), data.sökväg(), nullptr, true));
    const QString ftg = data.fil(QStringLiteral("FTG001.mdb"));
    {
        Meddelandelogg logg;
        kör("(EIO)");
        EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
        EXPECT_TRUE(resultat.fullständig);
        EXPECT_EQ(resultat.skrivna, 6);  // "XX" is in no list
        EXPECT_EQ(värde("SELECT Leverantör FROM Produkt WHERE Nummer='1812345'"), "1001");
        // List price 1295 less 14.5 percent: 1295 * 0.855 = 1107.225.
        EXPECT_NEAR(värde("SELECT Inpris FROM Levprislista WHERE Produktnr='1812345' AND Leverantör='1001'").toDouble(),
                    1295 * 0.855, 0.005);
        EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='5230110'"),
                  QString::fromUtf8("Vägguttag jordat 1-v vit"));
    }
    // The RSK run follows on the same company, so both sample files have to fit into one set of
    // tables.
    FöretagsDb.reset();
    {
        Meddelandelogg logg;
        kör("(RSK)");
        EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
        EXPECT_TRUE(resultat.fullständig);
        EXPECT_EQ(värde("SELECT Benämning FROM Produkt WHERE Nummer='8213402'"), QString::fromUtf8("Blandare kök krom"));
        EXPECT_EQ(värde("SELECT Grupp FROM Produkt WHERE Nummer='1851023'"), "4210");
        EXPECT_EQ(värde("SELECT Försäljenhet FROM Produkt WHERE Nummer='1851023'"), "M");
        // The main supplier goes with the definition: 1002 here, 1001 in the EIO run above.
        EXPECT_EQ(värde("SELECT Leverantör FROM Produkt WHERE Nummer='8213402'"), "1002");
        EXPECT_EQ(värde("SELECT Benämning FROM Prodgrupp WHERE Nummer='4210'"),
                  QString::fromUtf8("Rör och rördelar av koppar"));
        EXPECT_EQ(värde("SELECT Datum FROM Levprislista WHERE Produktnr='8213402' AND Leverantör='1002'").toDate(),
                  QDate(2026, 12, 1));
    }
}

}  // namespace

namespace {

TEST_F(EIOKörning, FramstegVar50RadOchVid25och50Borttagningar)
{
    ÖppnaFöretagetIgen();
    // 60 is chosen to pass 25 and 50 without reaching 75, so exactly two deletion captions are
    // expected and none for the remainder.
    for (int i = 0; i < 60; ++i)
        FöretagsDb->execute("INSERT INTO Produkt (Nummer, Benämning) VALUES (?, 'Gammal')", {QString::number(900 + i)});
    FöretagsDb.reset();
    QStringList fil;
    for (int i = 1; i <= 60; ++i) fil << eio1(QString::number(i), "P", "20261201") << pris("EL", 100, "A");
    skrivPrisfil("EIO.TXT", fil);  // 120 lines, 60 supplier price rows
    Meddelandelogg logg({6});
    bekräfta = [](QWidget& f) {
        f.findChild<QCheckBox*>("Tabort")->setChecked(true);
        f.findChild<QPushButton*>("Utför")->click();
    };
    QStringList rubriker;
    underKörning = [&](PrisMain& f) {
        // The hook may see the same caption several times, so one is stored only when it differs
        // from the last; the lists below then hold each step once.
        if (f.KörningPågår() && (rubriker.isEmpty() || rubriker.last() != f.Panelrubrik())) rubriker << f.Panelrubrik();
    };
    kör("(EIO)");
    EXPECT_TRUE(resultat.fullständig);
    EXPECT_EQ(rubriker.filter("Borttagna produkter:"),
              (QStringList{"Borttagna produkter: 25 ....", "Borttagna produkter: 50 ...."}));
    // 120 lines give captions at 50 and 100, after the opening one without a number; the last 20
    // lines give none.
    EXPECT_EQ(rubriker.filter("Läser in "), (QStringList{"Läser in prisfilen ...", "Läser in 50 ....", "Läser in 100 ...."}));
    EXPECT_EQ(antal("Produkt"), 60);
}

}  // namespace

namespace {

// Each table of the run is opened on its own: a settings table that is
// missing leaves the suppliers and the other defaults to the run, and a
// supplier table that is missing ends the run even after a run that had one.
TEST_F(EIOKörning, EachTableIsOpenedOnItsOwn)
{
    skrivPrisfil("EIO.TXT", {eio1("1", "Ett", "20261201"), pris("EL", 100, "A")});
    ÖppnaFöretagetIgen();
    FöretagsDb->execute("UPDATE Syinställningar SET PPrislista = 1, PGrupp = 'G1'");
    FöretagsDb->execute("DROP TABLE Syinställningar2");
    FöretagsDb.reset();
    PrisMain fönster;
    {
        Meddelandelogg logg;
        kör("(EIO)", &fönster);
        EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
        EXPECT_EQ(värde("SELECT Grupp FROM Produkt WHERE Nummer = '1'"), "G1");
        EXPECT_EQ(värde("SELECT Prislista FROM Produkt WHERE Nummer = '1'").toInt(), 1);
        EXPECT_EQ(värde("SELECT Lagerklass FROM Produkt WHERE Nummer = '1'").toInt(), 9);
    }
    FöretagsDb->execute("DROP TABLE Leverantör");
    FöretagsDb.reset();
    skrivPrisfil("EIO.TXT", {eio1("2", "Två", "20261201"), pris("EL", 100, "A")});
    {
        Meddelandelogg logg;
        kör("(EIO)", &fönster);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_TRUE(logg.visade[0].text.startsWith("Ingen av leverantörerna"));
        EXPECT_EQ(fönster.AntalLev, 0);
        EXPECT_EQ(antal("Produkt"), 1);
    }
}

}  // namespace
