// The discount-letter window driven through its controls and keys, on both
// engines: the definition's company and supplier preselected, the letter
// list and its total, a letter added, changed, found and deleted, the keys,
// and a company that cannot be opened.
#include "rabattfixtur.h"
#include "snabbtangenter.h"

#include "platform/Meddelanderuta.h"
#include "platform/Testsom.h"

namespace {

TEST(TotalRabatt, SammansattRabattMedTvaDecimaler)
{
    QLocale förra;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const struct {
        std::array<float, 5> rab;
        const char* total;
    } fall[] = {
        {{10, 5, 0, 0, 0}, "14,50"},   {{50, 50, 0, 0, 0}, "75,00"}, {{-10, 0, 0, 0, 0}, "-10,00"},
        {{100, 0, 0, 0, 0}, "100,00"}, {{0, 0, 0, 0, 0}, "0,00"},    {{10, 0, 5, 0, 0}, "14,50"},
        {{20, 10, 2, 0, 0}, "29,44"},  {{12.5, 0, 0, 0, 0}, "12,50"}, {{33.333f, 0, 0, 0, 0}, "33,33"},
        {{1, 1, 1, 1, 1}, "4,90"},     {{150, 0, 0, 0, 0}, "150,00"},
    };
    for (const auto& f : fall) EXPECT_EQ(TotalRabattText(f.rab), QString::fromUtf8(f.total)) << f.total;
    QLocale::setDefault(förra);
}

class PrisRabFönster : public Rabattfixtur {};

TEST_P(PrisRabFönster, DefinitionensForetagOchLeverantorValjs)
{
    PrisRab& f = öppna();
    ASSERT_GE(f.FTG_Lista->listIndex(), 0);
    EXPECT_TRUE(f.FTG_Lista->text().endsWith(företag));
    EXPECT_EQ(f.Lev_Lista->text(0), "1001");
    EXPECT_EQ(f.ValtLevNamn, "ELGROSS");
    const QString namn = GetParam() == Motor::PostgreSQL ? QStringLiteral("Servern AB") : Exempelföretag::Företagsnamn;
    EXPECT_EQ(f.windowTitle(), "Rabattbrev - " + namn + " - ELGROSS");
    EXPECT_EQ(f.Lbl_Lev->text(), "&Från leverantör i " + namn + " (" +
                                     (GetParam() == Motor::PostgreSQL ? "Sql;pgrab" : "Ftg001.mdb") + ")");
    // One line per letter: code, TAB, the five percentages right-aligned, TAB, the total.
    const QString blank12(12, u' ');
    EXPECT_EQ(listrader(),
              QStringList({"A\t" + QString(10, u' ') + "10,00" + blank12 + "5,00" + blank12 + "0,00" + blank12 + "0,00" +
                               blank12 + "0,00\t  14,50",
                           "B\t" + QString(10, u' ') + "15,00" + blank12 + "0,00" + blank12 + "0,00" + blank12 + "0,00" +
                               blank12 + "0,00\t  15,00",
                           "K\t" + QString(10, u' ') + "20,00" + QString(10, u' ') + "10,00" + blank12 + "2,00" +
                               blank12 + "0,00" + blank12 + "0,00\t  29,44"}));
    // The lines carry their letters' keys: selecting one shows it.
    f.Lista->setListIndex(2);
    EXPECT_EQ(rutor(), QStringList({"K", "20", "10", "2", "0", "0"}));
    EXPECT_EQ(f.TotalRabatt->text(), "29,44");
    // Another supplier in the grid shows its letters.
    väljLeverantör("1002");
    EXPECT_EQ(listkoder(), QStringList({"10", "20"}));
    EXPECT_EQ(f.ValtLevNr, "1002");
}

TEST_P(PrisRabFönster, LaggTillAndraSokOchTaBort)
{
    PrisRab& f = öppna();
    // A new letter: F7 saves it, the boxes empty, the focus back in the code box.
    skriv(2, "N'1");   // the apostrophe is swallowed
    EXPECT_EQ(f.F[2]->text(), "N1");
    skriv(3, "12,5");
    EXPECT_EQ(f.TotalRabatt->text(), "");
    skriv(4, "3");
    tangent(Qt::Key_Tab);
    EXPECT_EQ(f.TotalRabatt->text(), "15,13");
    tangent(Qt::Key_F7);
    EXPECT_EQ(brev(), QStringList({"A|10|5|0|0|0", "B|15|0|0|0|0", "K|20|10|2|0|0", "N1|12.5|3|-|-|-"}));
    EXPECT_EQ(listkoder(), QStringList({"A", "B", "K", "N1"}));
    EXPECT_EQ(f.Lista->listIndex(), 3);   // the new letter's line is selected
    EXPECT_EQ(rutor(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(f.TotalRabatt->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), f.F[2]);

    // The code typed in another case finds the letter when the box is left.
    skriv(2, "n1");
    tangent(Qt::Key_Return);   // Enter moves on like Tab
    EXPECT_EQ(QApplication::focusWidget(), f.F[3]);
    EXPECT_EQ(rutor(), QStringList({"N1", "12,5", "3", "", "", ""}));
    EXPECT_EQ(f.TotalRabatt->text(), "15,13");
    EXPECT_EQ(f.Lista->listIndex(), 3);

    // Saving it changed: an emptied box keeps the stored value, the code takes the typed form.
    skriv(3, "20");
    skriv(4, "");
    skriv(5, "-5");
    skriv(2, "n1");
    tangent(Qt::Key_F7);
    EXPECT_EQ(brev(), QStringList({"A|10|5|0|0|0", "B|15|0|0|0|0", "K|20|10|2|0|0", "n1|20|3|-5|-|-"}));
    EXPECT_EQ(listkoder(), QStringList({"A", "B", "K", "n1"}));

    // F9 asks about the current letter, named by its code; No keeps it.
    {
        Meddelandelogg logg({7});
        skriv(2, "x");
        tangent(Qt::Key_F9);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].text, "Vill du ta bort rabattbrevet n1?");
        EXPECT_EQ(logg.visade[0].hjälpKontext, 204);
        EXPECT_EQ(logg.visade[0].stil & mbAndraStandard, mbAndraStandard);
    }
    EXPECT_EQ(brev().size(), 4);
    {
        Meddelandelogg logg({6});
        tangent(Qt::Key_F9);
        ASSERT_EQ(logg.visade.size(), 1);
    }
    EXPECT_EQ(brev(), QStringList({"A|10|5|0|0|0", "B|15|0|0|0|0", "K|20|10|2|0|0"}));
    EXPECT_EQ(listkoder(), QStringList({"A", "B", "K"}));
    EXPECT_EQ(rutor(), QStringList({"", "", "", "", "", ""}));

    // A letter shown from the list and deleted with the button.
    f.Lista->setListIndex(1);
    {
        Meddelandelogg logg({6});
        f.TaBort->click();
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].text, "Vill du ta bort rabattbrevet B?");
    }
    EXPECT_EQ(brev(), QStringList({"A|10|5|0|0|0", "K|20|10|2|0|0"}));
    // The other supplier's letters are untouched.
    EXPECT_EQ(brev("1002"), QStringList({"10|12.5|0|0|0|0", "20|25|3|0|0|0"}));
}

TEST_P(PrisRabFönster, TextSomInteArTalSparasInte)
{
    PrisRab& f = öppna();
    const struct {
        const char* text;
        bool sparas;
    } fall[] = {{"1.5", false}, {"-", false}, {"1 000", false}, {"1,5", true}};
    for (const auto& c : fall) {
        Meddelandelogg logg;
        f.F[2]->setText("T");
        f.F[3]->setText(QString::fromUtf8(c.text));
        f.Spara->click();
        EXPECT_EQ(logg.visade.isEmpty(), c.sparas) << c.text;
        if (!c.sparas) {
            ASSERT_EQ(logg.visade.size(), 1);
            EXPECT_TRUE(logg.visade[0].text.startsWith(QString::fromUtf8(c.text) + " är inget tal")) << c.text;
            EXPECT_EQ(f.F[2]->text(), "T");   // the letter stays in the boxes
        }
        EXPECT_EQ(brev().contains("T|1.5|-|-|-|-"), c.sparas) << c.text;
        f.Avbryt->click();
    }
}

TEST_P(PrisRabFönster, EscOchF8RensarF12Stanger)
{
    PrisRab& f = öppna();
    f.Lista->setListIndex(0);
    EXPECT_EQ(rutor().value(0), "A");
    f.F[3]->setFocus();
    tangent(Qt::Key_Escape);
    EXPECT_EQ(rutor(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(f.TotalRabatt->text(), "");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.F[2]);
    f.Lista->setListIndex(1);
    tangent(Qt::Key_F8);
    EXPECT_EQ(rutor(), QStringList({"", "", "", "", "", ""}));
    // Alt+L moves to the letter list; a letter typed into a percentage box is swallowed.
    tangent(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Lista);
    skriv(3, "1a2,5,");
    EXPECT_EQ(f.F[3]->text(), "12,5");
    EXPECT_EQ(brev().size(), 3);
    tangent(Qt::Key_F12);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.RabattbrevRs);
    EXPECT_FALSE(FöretagsDb);
}

TEST_P(PrisRabFönster, ForetagSomInteKanOppnasLamnarDetForraValt)
{
    // A second company on a server that does not answer.
    QVector<SQLServerRad> servrar{{"SQL;FEL", "Borta AB", "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;"
                                                          "Database=x;Uid=x;Pwd=;"}};
    if (pg) servrar << SQLServerRad{"SQL;PGRAB", "Servern AB", pg->anslutning()};
    SkrivKXSQLSvr(data.fil("KXSQLSvr.ini"), servrar);
    PrisRab& f = öppna();
    const QString rubrik = f.Lbl_Lev->text();
    int borta = -1;
    for (int i = 0; i < f.FTG_Lista->listCount(); ++i)
        if (f.FTG_Lista->list(i).endsWith("SQL;FEL")) borta = i;
    ASSERT_GE(borta, 0);
    {
        Meddelandelogg logg;
        f.FTG_Lista->setListIndex(borta);
        EXPECT_EQ(logg.visade.size(), 1);
    }
    // The label, the suppliers, the letters and the open company are the previous company's.
    EXPECT_EQ(f.Lbl_Lev->text(), rubrik);
    EXPECT_TRUE(f.FTG_Lista->text().endsWith(företag));
    EXPECT_EQ(FöretagsDbFil, företag);
    EXPECT_EQ(listkoder(), QStringList({"A", "B", "K"}));
    EXPECT_EQ(f.Lev_Lista->text(0), "1001");
    // F7 writes into the company shown.
    Meddelandelogg logg;
    skriv(2, "Z9");
    skriv(3, "7");
    tangent(Qt::Key_F7);
    EXPECT_TRUE(brev().contains("Z9|7|-|-|-|-"));
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
}

TEST_P(PrisRabFönster, TabbordningOchEnter)
{
    PrisRab& f = öppna();
    EXPECT_EQ(QApplication::focusWidget(), f.F[2]);   // the code box when the window opens
    const QList<QWidget*> ordning{f.Lev_Lista, f.Lista, f.F[2], f.F[3], f.F[4], f.F[5], f.F[6], f.F[7],
                                  f.Spara,     f.Avbryt, f.TaBort, f.Stäng, f.LäsFil, f.SkapaFil};
    f.FTG_Lista->setFocus();
    for (QWidget* nästa : ordning) {
        tangent(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), nästa) << nästa->objectName().toStdString();
    }
    // Enter moves on as Tab does, Shift+Enter back.
    f.F[4]->setFocus();
    tangent(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.F[5]);
    tangent(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.F[4]);
}

TEST_P(PrisRabFönster, UtanDefinitionValjsIngenting)
{
    DefinitionNr = 0;
    PrisRab& f = öppna();
    EXPECT_EQ(f.FTG_Lista->listIndex(), -1);
    EXPECT_EQ(f.Lev_Lista->antalRader(), 0);
    EXPECT_EQ(f.Lista->listCount(), 0);
    Meddelandelogg logg;
    f.SkapaFil->click();   // nothing to write: text 16, no dialog
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(logg.visade[0].text, "Det finns inga rabattbrev att spara.");
    // Reading with no company chosen opens no dialog and adds nothing.
    bool dialog = false;
    seam::filDialogSvar = [&](const seam::FilDialog&) -> std::optional<QString> {
        dialog = true;
        return std::nullopt;
    };
    f.LäsFil->click();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(f.Lista->listCount(), 0);
}

// A click on a letter's line shows that letter, also when the line is
// already the selected one (after a cancel or a save the boxes are empty and
// the line stays selected).
TEST_P(PrisRabFönster, KlickPaValdRadVisarBrevet)
{
    PrisRab& f = öppna();
    const auto klicka = [&](int rad) {
        QTest::mouseClick(f.Lista->viewport(), Qt::LeftButton, {},
                          f.Lista->visualItemRect(f.Lista->item(rad)).center());
    };
    klicka(1);
    EXPECT_EQ(rutor(), QStringList({"B", "15", "0", "0", "0", "0"}));
    tangent(Qt::Key_F8);
    EXPECT_EQ(rutor(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(f.Lista->listIndex(), 1);
    klicka(1);
    EXPECT_EQ(rutor(), QStringList({"B", "15", "0", "0", "0", "0"}));
    EXPECT_EQ(f.TotalRabatt->text(), "15,00");
    skriv(3, "16");
    tangent(Qt::Key_F7);
    EXPECT_EQ(rutor(), QStringList({"", "", "", "", "", ""}));
    klicka(f.Lista->listIndex());
    EXPECT_EQ(rutor(), QStringList({"B", "16", "0", "0", "0", "0"}));
}

// The boxes limit what is typed (6 characters for the code, 14 for a
// percentage), not what a letter holds: a letter read from a file with a
// longer code or a percentage of more digits is shown whole and saved as
// it is.
TEST_P(PrisRabFönster, LangKodVisasHelOchSparasPaSammaBrev)
{
    auto rs = företagsdb().openRecordset("SELECT * FROM Levrabattbrev", db::dbOpenDynaset);
    rs->addNew();
    rs->setValue(1, QStringLiteral("1001"));
    rs->setValue(2, QStringLiteral("LANGKOD1"));
    rs->setValue(3, 100.0 / 3.0);
    rs->update();
    rs.reset();
    PrisRab& f = öppna();
    const int rad = listkoder().indexOf("LANGKOD1");
    ASSERT_GE(rad, 0);
    f.Lista->setListIndex(rad);
    EXPECT_EQ(f.F[2]->text(), "LANGKOD1");
    EXPECT_EQ(f.F[3]->text(), "33,3333333333333");
    // A change of another box saves that letter, not a new one with a cut code.
    skriv(4, "2");
    f.F[2]->setFocus();
    tangent(Qt::Key_F7);
    QStringList lång;
    for (const QString& b : brev())
        if (b.startsWith("LANG")) lång << b;
    EXPECT_EQ(lång, QStringList({"LANGKOD1|33.3333|2|-|-|-"}));

    // Typing stops at the limit; a shown code longer than it can be shortened but not lengthened.
    skriv(2, "ABCDEFGH");
    EXPECT_EQ(f.F[2]->text(), "ABCDEF");
    skriv(3, "123456789012345678");
    EXPECT_EQ(f.F[3]->text(), "12345678901234");
    f.Lista->setListIndex(-1);
    f.Lista->setListIndex(listkoder().indexOf("LANGKOD1"));
    ASSERT_EQ(f.F[2]->text(), "LANGKOD1");
    f.F[2]->setFocus();
    f.F[2]->end(false);
    QTest::keyClick(f.F[2], Qt::Key_X);
    EXPECT_EQ(f.F[2]->text(), "LANGKOD1");
    QTest::keyClick(f.F[2], Qt::Key_Backspace);
    EXPECT_EQ(f.F[2]->text(), "LANGKOD");
    QTest::keyClick(f.F[2], Qt::Key_Backspace);
    QTest::keyClicks(f.F[2], "XY");
    EXPECT_EQ(f.F[2]->text(), "LANGKO");
}

// A code with an apostrophe (pasted: typing swallows it) is saved, found in
// another case and deleted like any other code.
TEST_P(PrisRabFönster, KodMedApostrofSparasOchHittas)
{
    PrisRab& f = öppna();
    f.F[2]->setFocus();
    f.F[2]->setText("O'K");
    skriv(3, "5");
    tangent(Qt::Key_F7);
    EXPECT_TRUE(brev().contains("O'K|5|-|-|-|-"));
    EXPECT_TRUE(listkoder().contains("O'K"));
    f.F[2]->setFocus();
    f.F[2]->setText("o'k");
    tangent(Qt::Key_Tab);
    EXPECT_EQ(rutor(), QStringList({"O'K", "5", "", "", "", ""}));
    {
        Meddelandelogg logg({6});
        tangent(Qt::Key_F9);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].text, "Vill du ta bort rabattbrevet O'K?");
    }
    EXPECT_EQ(brev(), QStringList({"A|10|5|0|0|0", "B|15|0|0|0|0", "K|20|10|2|0|0"}));
    EXPECT_FALSE(listkoder().contains("O'K"));
}

// A definition whose supplier the company lacks: the letters shown, and a
// letter saved, are those of the supplier in the grid's current row.
TEST_P(PrisRabFönster, LeverantorSomSaknasGerRutnatetsAktuellaRad)
{
    skrivDefinition(företag, QStringLiteral("9999"));
    PrisRab& f = öppna();
    ASSERT_GE(f.Lev_Lista->aktuellRad(), 0);
    const QString lev = f.Lev_Lista->text(0);
    EXPECT_NE(lev, "9999");
    EXPECT_EQ(f.ValtLevNr, lev);
    EXPECT_EQ(f.Lista->listCount(), brev(lev).size());
    skriv(2, "Q");
    skriv(3, "4");
    tangent(Qt::Key_F7);
    EXPECT_TRUE(brev(lev).contains("Q|4|-|-|-|-"));
    EXPECT_TRUE(brev("9999").isEmpty());
}

// In English the whole window is translated: its caption, every label and
// button, the supplier label's word "in", the question of F9, the file
// dialog's title and proposed name; every control keeps an access key of its
// own, in both languages.
TEST_P(PrisRabFönster, PaEngelskaOversattMedEgnaSnabbtangenter)
{
    EXPECT_EQ(DeladeSnabbtangenter(öppna()), "");
    fönster.reset();

    SpråkKod = QStringLiteral("EN");
    InitSpråkOrd();
    PrisRab& f = öppna();
    const QString namn = GetParam() == Motor::PostgreSQL ? QStringLiteral("Servern AB") : Exempelföretag::Företagsnamn;
    EXPECT_EQ(f.windowTitle(), "Discount letters - " + namn + " - ELGROSS");
    EXPECT_TRUE(f.Lbl_Lev->text().startsWith("&From supplier in " + namn + " (")) << f.Lbl_Lev->text().toStdString();
    const QStringList texter{f.Lbl_Ftg->text(), f.Label17->text(), f.LblRab[1]->text(), f.LblRab[5]->text(),
                             f.LblSaRab->text(), f.Spara->text(),  f.Avbryt->text(),    f.TaBort->text(),
                             f.Stäng->text(),    f.LäsFil->text(), f.SkapaFil->text()};
    EXPECT_EQ(texter, QStringList({"&To company", "&Discount code", "Disc. % &1", "Disc. % &5", "Discount %",
                                   "F7 - Save", "F8 - Cancel", "F9 - Delete", "F12 - Close", "Read te&xt file...",
                                   "&Save as text file... "}));
    EXPECT_EQ(f.SaTecken->text(), QString(QChar(0x03A3)));
    EXPECT_EQ(DeladeSnabbtangenter(f), "");
    {
        f.Lista->setListIndex(0);
        Meddelandelogg logg({7});
        tangent(Qt::Key_F9);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].text, "Do you want to delete the discount letter A?");
    }
    {
        QVector<seam::FilDialog> dialoger;
        seam::filDialogSvar = [&](const seam::FilDialog& d) -> std::optional<QString> {
            dialoger << d;
            return std::nullopt;
        };
        f.SkapaFil->click();
        f.LäsFil->click();
        ASSERT_EQ(dialoger.size(), 2);
        EXPECT_EQ(dialoger[0].rubrik, "Save discount letters");
        EXPECT_EQ(dialoger[0].filnamn, "Discountletters1.txt");
        EXPECT_EQ(dialoger[1].rubrik, "Read discount letters");
        EXPECT_TRUE(dialoger[1].filter.startsWith("Excel workbook (*.xls)|*.xls|"));
    }
    EXPECT_EQ(brev().size(), 3);
    fönster.reset();
    SpråkKod = QStringLiteral("SE");
    InitSpråkOrd();
}

INSTANTIATE_TEST_SUITE_P(Motorer, PrisRabFönster, ::testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
