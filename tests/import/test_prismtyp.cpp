// The mask editor driven through its controls on the sample company: T, F
// and P masks laid out on a sample file, saved, and run through the mask
// import; a mask reopened shows the same relations; the option-code lists
// per target; and the editor's guards (no company, full slots, numbers above
// 999, a target's relation replaced, slots kept in order in structure P).
#include "test_korning_fixtur.h"

#include "definitions/MaskPosPost.h"
#include "definitions/Maskborttagning.h"
#include "definitions/Maskregister.h"
#include "definitions/PrisMTyp.h"
#include "definitions/VisaPrisMTyp.h"
#include "foundation/Listor.h"
#include "foundation/UCLinjer.h"
#include "foundation/UCUppNer.h"
#include "foundation/XPStil.h"
#include "import/LasInMedMask.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Systemfarger.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Copies the rows out as strings so that a test can compare a whole list at once; a difference in
// count, order or text fails the same check.
QStringList rader(const Listruta& l)
{
    QStringList r;
    for (int i = 0; i < l.listCount(); ++i) r << l.list(i);
    return r;
}
QStringList rader(const QComboBox& l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i) r << l.itemText(i);
    return r;
}

// Tests set ProvFil, and MaskNr when they reopen a mask, then call redigera; the saved mask is run
// with definition followed by körMask. These are globals that the editor reads when it opens:
// MaskNr 0 gives a new mask, and a positive number opens that record of the mask file.
class Maskeditor : public Körfixtur {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the company file name and mask number given here are the
        // ones in force when the test starts.
        Körfixtur::SetUp();
        FöretagsDbFil = QStringLiteral("FTG001.MDB");
        MaskNr = 0;
    }
    void TearDown() override
    {
        // The globals outlive the test object, so they are cleared here; a MaskNr left at 1 would
        // make the next test open an existing mask instead of a new one.
        MaskNr = 0;
        ProvFil.clear();
        FöretagsDbFil.clear();
        Körfixtur::TearDown();
    }

    // Opens the editor as the definition editor does, with `steg` driving it.
    void redigera(const std::function<void(PrisMTyp&)>& steg)
    {
        // The seam stands in for the modal loop: the steps run while VisaPrisMTyp is still on the
        // stack. The cast holds only if the widget shown is the editor, so a step that made
        // another form come up through this seam would be miscast.
        seam::modalVisning = [&](QWidget& w) {
            auto& f = static_cast<PrisMTyp&>(w);
            // Shown for real because the tests use isVisible afterwards to tell an accepted save,
            // which closes the form, from a refused one, which leaves it open.
            f.show();
            steg(f);
        };
        // Returns once the steps are done; DialogOK and SparadMask then tell how the editor was
        // left.
        VisaPrisMTyp(nullptr);
        // The lambda holds references to this call's arguments, so it must not stay installed
        // after the return.
        seam::modalVisning = nullptr;
    }

    // Relates source item `källa` (from 1) to target code `mål` with the
    // write mode and role whose texts begin with the letters given.
    static void relatera(PrisMTyp& f, int källa, int mål, const char* kod1 = nullptr, const char* kod2 = nullptr)
    {
        // Source and target come before the codes, because choosing a target refills the TypKod
        // and Division lists; a code picked earlier would be lost. Sources count from 1 and rows
        // from 0, so source 3 is row 2.
        f.FrånLista->setListIndex(källa - 1);
        f.TillLista->setListIndex(f.SökMålIndex(mål));
        // With null the code stays as the editor proposed it for the target, which lets a test
        // check the proposals as well.
        if (kod1) VäljListRadEfterPrefix(*f.TypKod, QString::fromUtf8(kod1));
        if (kod2) VäljListRadEfterPrefix(*f.Division, QString::fromUtf8(kod2));
        // The relation goes through the button and thus through the editor's guards. It may be
        // refused and nothing is returned, so callers check the number of rows in Relationer.
        QTest::mouseClick(f.Skapa, Qt::LeftButton);
    }
    // Structure P: the next field of `längd` characters from the rest of the record.
    static void nästaFält(PrisMTyp& f, int längd, int mål, const char* kod1 = nullptr, const char* kod2 = nullptr)
    {
        // The last row is the part of the record no field has taken yet. Selecting it proposes a
        // slice reaching to the end of the record, of which only the length is then changed: a
        // rest of 5+6 given length 2 becomes 5+2.
        f.FrånLista->setListIndex(f.FrånLista->listCount() - 1);
        f.F[2]->setText(QString::number(längd));
        // This selects the same last row once more, and the length just typed has to survive that.
        relatera(f, f.FrånLista->listCount(), mål, kod1, kod2);
    }
    static void spara(PrisMTyp& f, const QString& namn)
    {
        // Clicks only; whether the mask was stored is for the caller to check by DialogOK or by
        // the form's visibility.
        f.Namn->setText(namn);
        QTest::mouseClick(f.Spara, Qt::LeftButton);
    }

    // NELVIND.TXT with one user definition naming the mask, on the price file.
    void definition(const QString& mask, const QString& prisfil)
    {
        Postbuffert post(NelvindPost::Längd);
        // The record is of fixed width, so it is blanked before the fields are set; those not set
        // below then read as spaces rather than zero bytes.
        post.bytes().fill(' ');
        post.sättFält(NelvindPost::DefNamn, QStringLiteral("Grossist"));
        post.sättFält(NelvindPost::PrisFil, prisfil);
        post.sättFält(NelvindPost::MaskNamn, mask);
        SättFöretagsDbNamn(post, QStringLiteral("FTG001.MDB"));
        post.sättFält(NelvindPost::LevNr, QStringLiteral("1001"));
        post.sättRadSlut();
        data.skriv(NelvindPost::Fil, post.bytes());
    }
    void körMask()
    {
        // The connection is let go before the run and opened again by ÖppnaFöretagetIgen after it,
        // so that the queries that follow read what the run has stored.
        FöretagsDb.reset();
        PrisMain fönster;
        // A day number counted from the OLE day zero, here 46375. It is fixed so that the run
        // doesn't depend on the clock.
        DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
        // Number 1 is the single record that definition wrote, so that must be called first.
        DefinitionNr = 1;
        // Forms shown during the run are answered by bekräfta. The seam is shared with redigera,
        // so the two can't be nested, and it is emptied again because the lambda captures this.
        seam::modalVisning = [this](QWidget& f) { bekräfta(f); };
        QString namn = QStringLiteral("Grossist");
        LäsInMedMask(fönster, namn);
        seam::modalVisning = nullptr;
        ÖppnaFöretagetIgen();
    }
    QString text(const QString& sql) { return värde(sql).toString(); }
    int sökMask(const QString& namn)
    {
        // The data folder is made current before the mask functions are used, here and in the
        // tests that call them directly.
        GörAktuell(DataKatalog);
        return SökMask(namn);
    }
};

}  // namespace

TEST_F(Maskeditor, ATabSeparatedMaskIsLaidOutSavedRunAndReopened)
{
    // Two records of four columns with a decimal comma and letters outside ASCII, so the run
    // checks number and character conversion too.
    skrivPrisfil(QStringLiteral("t.txt"), {"P100\tKabel EKK\t125,50\tx", "P101\tRör Å\t7\ty"});
    ProvFil = filer(QStringLiteral("t.txt"));
    QStringList sparade;
    Meddelandelogg logg;
    redigera([&](PrisMTyp& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ny mask för ") + ProvFil);
        EXPECT_TRUE(f.FilTyp[1]->isChecked());   // a new mask reads the sample as lines
        // Ten rows although the sample has only two lines: the list follows the number of lines
        // per record, not what the file holds.
        EXPECT_EQ(f.FrånLista->listCount(), 10);
        f.FilTyp[2]->setChecked(true);
        // Only the first record is listed, and its values stand as written in the file, decimal
        // comma included.
        EXPECT_EQ(rader(*f.FrånLista),
                  (QStringList{" 1.\tP100", " 2.\tKabel EKK", " 3.\t125,50", " 4.\tx"}));
        EXPECT_EQ(f.ProvKolumner, 4);
        // Row 0 means no target, which is why SökMålIndex answers 0 for a code that is not in the
        // list.
        EXPECT_EQ(f.TillLista->list(0), QStringLiteral("««\tInget mål   »»"));
        EXPECT_EQ(f.TillLista->list(1), QStringLiteral("1.\tNummer"));
        relatera(f, 1, 1, "U", "S");
        relatera(f, 2, 6);
        relatera(f, 3, 21, "U", "I");
        // A relation to no target still takes a row and is stored, so four relations are expected
        // below.
        relatera(f, 4, 0);
        // This choice is stored as nyaProdukter, as the test of three-line records reads back.
        f.SkapaNya[2]->setChecked(true);
        // Taken before the save, while the form is still filled; the reopened mask must give
        // exactly these rows.
        sparade = rader(*f.Relationer);
        spara(f, QStringLiteral("T-mask"));
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_TRUE(DialogOK);
    EXPECT_EQ(SparadMask, QStringLiteral("T-mask"));
    ASSERT_EQ(sparade.size(), 4);
    // The row holds source number, sample text ending in two dots, target number and name, then
    // both codes, with tabs between them.
    EXPECT_EQ(sparade[0], QStringLiteral(" 1.\tP100..\t-->  1.\tNummer\tU - Uppdatera alltid\tS - Sökbegrepp"));

    definition(QStringLiteral("T-mask"), filer(QStringLiteral("t.txt")));
    körMask();
    EXPECT_EQ(text("SELECT Benämning FROM Produkt WHERE Nummer = 'P100'"), QStringLiteral("Kabel EKK"));
    EXPECT_EQ(text("SELECT Benämning FROM Produkt WHERE Nummer = 'P101'"), QStringLiteral("Rör Å"));
    // The file's 125,50 was related with I, no decimals to divide away, so the value is stored as
    // 125.5.
    EXPECT_DOUBLE_EQ(värde("SELECT Inpris FROM Produkt WHERE Nummer = 'P100'").toDouble(), 125.5);

    MaskNr = sökMask(QStringLiteral("T-mask"));
    // The mask was the first one saved, so it stands in record 1; LäsPositioner below is called
    // with the same number.
    ASSERT_EQ(MaskNr, 1);
    redigera([&](PrisMTyp& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Mask T-mask för ") + ProvFil);
        EXPECT_TRUE(f.FilTyp[2]->isChecked());
        EXPECT_EQ(rader(*f.Relationer), sparade);
        // The relation shown again: its source, target and codes selected.
        f.Relationer->setListIndex(2);
        EXPECT_EQ(f.FrånLista->listIndex(), 2);
        // The target is checked by the code in the item's data, since codes have gaps and don't
        // match row numbers.
        EXPECT_EQ(f.TillLista->itemData(f.TillLista->listIndex()), 21);
        EXPECT_TRUE(f.Division->currentText().startsWith(u'I'));
        QTest::mouseClick(f.Tabort, Qt::LeftButton);
        EXPECT_EQ(f.Relationer->listCount(), 3);
        // No name is typed this time: the one loaded with the mask serves, and the save goes back
        // over record 1.
        QTest::mouseClick(f.Spara, Qt::LeftButton);
    });
    GörAktuell(DataKatalog);
    const auto p = LäsPositioner(1);
    ASSERT_EQ(p.size(), 3);
    // The deletion is checked in the stored positions, not just in the form's list.
    for (const Maskposition& x : p) EXPECT_NE(x.målNr, 21);
}

TEST_F(Maskeditor, AFixedLinesMaskReadsRecordsOfThreeLines)
{
    // Six lines make two records at three lines each, so P301 is found only if the import steps
    // three lines at a time.
    skrivPrisfil(QStringLiteral("f.txt"), {"P300", "Dosa", "4,25", "P301", "Lock", "1,5"});
    ProvFil = filer(QStringLiteral("f.txt"));
    redigera([&](PrisMTyp& f) {
        // Structure F is what a new mask starts with, so no file type is chosen; the changed
        // number alone must cut the source list from ten rows to three.
        f.F[3]->setText(QStringLiteral("3"));
        EXPECT_EQ(rader(*f.FrånLista), (QStringList{" 1.\tP300", " 2.\tDosa", " 3.\t4,25"}));
        relatera(f, 1, 1, "U", "S");
        relatera(f, 2, 6);
        relatera(f, 3, 24, "U", "I");
        f.SkapaNya[2]->setChecked(true);
        spara(f, QStringLiteral("F-mask"));
    });
    ASSERT_TRUE(DialogOK);
    definition(QStringLiteral("F-mask"), filer(QStringLiteral("f.txt")));
    körMask();
    EXPECT_EQ(text("SELECT Benämning FROM Produkt WHERE Nummer = 'P301'"), QStringLiteral("Lock"));
    EXPECT_DOUBLE_EQ(värde("SELECT Utpris1 FROM Produkt WHERE Nummer = 'P300'").toDouble(), 4.25);
    GörAktuell(DataKatalog);
    const Maskdata m = LäsMask(1);
    EXPECT_EQ(m.filstruktur, u'F');
    EXPECT_EQ(m.raderPerPost, QStringLiteral("3"));
    // Nothing in this test touches the record length, yet 100 is stored for it along with the
    // structure that doesn't need it.
    EXPECT_EQ(m.postlängd, QStringLiteral("100"));
    EXPECT_TRUE(m.nyaProdukter);
}

// Twelve fields of a DOS record: the relation list sorts " 1." .. " 9."
// before "10.", so the positions, and with them the slices, stand in field
// order, and every value lands in its column.
TEST_F(Maskeditor, AFixedLengthDosMaskOfTwelveFieldsIsRunAsLaidOut)
{
    // One field of the layout: its length, target and codes, with its content in the first and
    // second record.
    struct Fält {
        int längd, mål;
        const char *kod1, *kod2;
        QByteArray a, b;
    };
    // Each text must fill its length in bytes. The byte 8f is Å in the DOS character set, and the
    // space after it also ends the hex escape. Target 21 has code 2, divide by 100, so 012550 must
    // become 125.50.
    const Fält fält[] = {
        {6, 1, "U", "S", "P500  ", "P501  "},   {8, 6, nullptr, nullptr, "Kabel \x8f ", "Rör    "},
        {5, 7, nullptr, nullptr, "B2a  ", "B2b  "}, {5, 8, nullptr, nullptr, "B3a  ", "B3b  "},
        {6, 21, "U", "2", "012550", "000700"},  {6, 24, "U", "I", "199.00", "  9.50"},
        {4, 2, nullptr, "I", "SOKA", "SOKB"},   {5, 14, nullptr, nullptr, "ST   ", "M    "},
        {5, 15, nullptr, nullptr, "FST  ", "FM   "}, {6, 18, nullptr, nullptr, "Rub0a ", "Rub0b "},
        {6, 19, nullptr, nullptr, "Rub1a ", "Rub1b "}, {7, 82, nullptr, nullptr, "Tillv A", "Tillv B"},
    };
    QByteArray a, b;
    int L = 0;
    for (const Fält& x : fält) {
        a += x.a;
        b += x.b;
        L += x.längd;
    }
    // A text of the wrong size would shift every field after it. The lengths add up to 69, which
    // the first record's size is held against; the second record is not checked.
    ASSERT_EQ(a.size(), L);
    // The line feed after each record is not part of the record length entered below.
    data.skriv(QStringLiteral("Filer/p.txt"), a + "\n" + b + "\n");
    ProvFil = filer(QStringLiteral("p.txt"));
    QStringList sparade;
    redigera([&](PrisMTyp& f) {
        f.FilTyp[3]->setChecked(true);
        EXPECT_TRUE(f.Positioner->isVisibleTo(&f));
        // Chosen before the fields are made, so that the sample texts, and the relation rows built
        // from them, show the byte 8f as Å.
        f.Tecken[2]->setChecked(true);
        f.F[4]->setText(QString::number(L));
        // With no field taken yet the list has a single row, the whole record.
        ASSERT_EQ(f.FrånLista->listCount(), 1);
        EXPECT_EQ(f.F[2]->text(), QString::number(L));
        // The order of the table matters: each call takes its characters from the front of what is
        // left. The first takes 1+6, the second 7+8, the third 15+5, and so on until nothing
        // remains.
        for (const Fält& x : fält) nästaFält(f, x.längd, x.mål, x.kod1, x.kod2);
        EXPECT_EQ(f.AntalRelationer, 12);
        EXPECT_EQ(f.FrånLista->list(1), QStringLiteral(" 2.\tKabel Å "));
        EXPECT_EQ(f.FrånLista->listCount(), 13);   // the fields and the empty rest
        f.SkapaNya[2]->setChecked(true);
        sparade = rader(*f.Relationer);
        spara(f, QStringLiteral("P-mask"));
    });
    ASSERT_TRUE(DialogOK);
    EXPECT_TRUE(sparade[9].startsWith(QStringLiteral("10.")));
    definition(QStringLiteral("P-mask"), filer(QStringLiteral("p.txt")));
    körMask();
    // The field is eight characters with a blank at the end; the value stored has lost that blank.
    EXPECT_EQ(text("SELECT Benämning FROM Produkt WHERE Nummer = 'P500'"), QStringLiteral("Kabel Å"));
    EXPECT_EQ(text("SELECT Benämning3 FROM Produkt WHERE Nummer = 'P501'"), QStringLiteral("B3b"));
    EXPECT_DOUBLE_EQ(värde("SELECT Inpris FROM Produkt WHERE Nummer = 'P500'").toDouble(), 125.5);
    // Leading blanks and a decimal point in "  9.50" must read as 9.5, while the tab-separated
    // test covers the decimal comma.
    EXPECT_DOUBLE_EQ(värde("SELECT Utpris1 FROM Produkt WHERE Nummer = 'P501'").toDouble(), 9.5);
    EXPECT_EQ(text("SELECT Söknamn FROM Produkt WHERE Nummer = 'P501'"), QStringLiteral("SOKB"));
    EXPECT_EQ(text("SELECT Rubrik1 FROM Produkt WHERE Nummer = 'P500'"), QStringLiteral("Rub1a"));
    EXPECT_EQ(text("SELECT Tillverkare FROM Produkt WHERE Nummer = 'P501'"), QStringLiteral("Tillv B"));

    MaskNr = sökMask(QStringLiteral("P-mask"));
    redigera([&](PrisMTyp& f) {
        EXPECT_TRUE(f.Tecken[2]->isChecked());
        EXPECT_EQ(rader(*f.Relationer), sparade);
        EXPECT_EQ(f.FrånLista->listCount(), 13);
        // Leaving by Avbryt must set DialogOK to false, although the save before it left it true.
        f.Avbryt->click();
    });
    EXPECT_FALSE(DialogOK);
}

TEST_F(Maskeditor, RecordLengthSlicesAndTheProposalForTheNextField)
{
    // Fourteen characters and no line end: with a record length of 10, KLMN must not show.
    data.skriv(QStringLiteral("Filer/p.txt"), "ABCDEFGHIJKLMN");
    ProvFil = filer(QStringLiteral("p.txt"));
    redigera([&](PrisMTyp& f) {
        f.FilTyp[3]->setChecked(true);
        f.F[4]->setText(QStringLiteral("10"));
        EXPECT_EQ(rader(*f.FrånLista), QStringList{" 1.\tABCDEFGHIJ"});
        EXPECT_EQ(f.F[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(f.F[2]->text(), QStringLiteral("10"));
        // Typing in the start or length box reads nothing.
        f.FrånLista->setListIndex(0);
        f.F[1]->setText(QStringLiteral("1"));
        f.F[2]->setText(QStringLiteral("4"));
        // The slice typed above, 1+4, is used although this call selects the row again; the rest
        // becomes a row of its own, 5+6.
        relatera(f, 1, 6);
        EXPECT_EQ(rader(*f.FrånLista), (QStringList{" 1.\tABCD", " 2.\tEFGHIJ"}));
        f.FrånLista->setListIndex(1);
        // The proposal starts after the last field, 1+4 = 5, and takes what remains of the record,
        // 10-4 = 6.
        EXPECT_EQ(f.F[1]->text(), QStringLiteral("5"));
        EXPECT_EQ(f.F[2]->text(), QStringLiteral("6"));
        nästaFält(f, 2, 7);
        nästaFält(f, 3, 8);
        // The fields are now 1+4, 5+2 and 7+3, which leaves position 10, the single J.
        EXPECT_EQ(rader(*f.FrånLista), (QStringList{" 1.\tABCD", " 2.\tEF", " 3.\tGHI", " 4.\tJ"}));
        // Deleting the middle field: the later field moves down a slot and
        // keeps its slice; the proposal still follows the last field.
        for (int i = 0; i < f.Relationer->listCount(); ++i)
            if (f.Relationer->list(i).startsWith(QStringLiteral(" 2."))) f.Relationer->setListIndex(i);
        QTest::mouseClick(f.Tabort, Qt::LeftButton);
        EXPECT_EQ(rader(*f.FrånLista), (QStringList{" 1.\tABCD", " 2.\tGHI", " 3.\tJ"}));
        // RelPos holds starts under 0 and lengths under 1, with the source number as second index.
        // GHI, now source 2, is still 7+3, and the rest, source 3, is 10+1; characters 5 and 6
        // belong to no field.
        EXPECT_EQ(f.RelPos[0][2], 7);
        EXPECT_EQ(f.RelPos[1][2], 3);
        EXPECT_EQ(f.RelPos[0][3], 10);
        EXPECT_EQ(f.RelPos[1][3], 1);
        ASSERT_EQ(f.Relationer->listCount(), 2);
        // The relation's source number moved from 3 to 2 together with the slot, while its target
        // is still 8.
        EXPECT_TRUE(f.Relationer->list(1).startsWith(QStringLiteral(" 2.\tGHI..\t-->  8.")));
        f.Avbryt->click();
    });
}

// Structure P: a target's relation given new codes by selecting it and
// making the relation again keeps its slice; the other fields keep theirs.
TEST_F(Maskeditor, ARelationRemadeWithNewCodesKeepsItsSlice)
{
    data.skriv(QStringLiteral("Filer/p.txt"), "ABCDEFGHIJKLMNOPQRST");
    ProvFil = filer(QStringLiteral("p.txt"));
    redigera([&](PrisMTyp& f) {
        f.FilTyp[3]->setChecked(true);
        f.F[4]->setText(QStringLiteral("20"));
        // Three fields of four characters out of twenty leave a rest of 13+8, eight letters from M
        // to T.
        nästaFält(f, 4, 1, "U", "S");
        nästaFält(f, 4, 6);
        nästaFält(f, 4, 7);
        ASSERT_EQ(rader(*f.FrånLista), (QStringList{" 1.\tABCD", " 2.\tEFGH", " 3.\tIJKL", " 4.\tMNOPQRST"}));
        // The relation of target 6 selected shows its field; made again with
        // "never write" it replaces itself on the same characters.
        for (int i = 0; i < f.Relationer->listCount(); ++i)
            if (f.Relationer->list(i).contains(QStringLiteral("-->  6."))) f.Relationer->setListIndex(i);
        ASSERT_EQ(f.FrånLista->listIndex(), 1);
        EXPECT_EQ(f.F[1]->text(), QStringLiteral("5"));
        EXPECT_EQ(f.F[2]->text(), QStringLiteral("4"));
        VäljListRadEfterPrefix(*f.TypKod, QStringLiteral("I"));
        // Only the write mode has changed, and the button is clicked directly: relatera would
        // select source and target again, and the slice brought up by the relation itself is what
        // is under test.
        QTest::mouseClick(f.Skapa, Qt::LeftButton);
        // Still three: the old relation gave up its place. Had the remade one been added as a next
        // field, the rest would have shrunk too.
        EXPECT_EQ(f.AntalRelationer, 3);
        EXPECT_EQ(rader(*f.FrånLista), (QStringList{" 1.\tABCD", " 2.\tEFGH", " 3.\tIJKL", " 4.\tMNOPQRST"}));
        QStringList rel = rader(*f.Relationer);
        ASSERT_EQ(rel.size(), 3);
        EXPECT_TRUE(rel[1].startsWith(QStringLiteral(" 2.\tEFGH..\t-->  6.\tBenämning\tI - Skriv aldrig"))) << rel[1].toStdString();
        spara(f, QStringLiteral("P-mask"));
    });
    GörAktuell(DataKatalog);
    const auto p = LäsPositioner(1);
    ASSERT_EQ(p.size(), 3);
    QStringList skivor;
    // Written as target:start+length and write mode, so 6:5+4I is target 6 on characters 5 to 8,
    // never written. The U of target 7 was not chosen by the test; it is the editor's proposal.
    for (const Maskposition& x : p) skivor << QStringLiteral("%1:%2+%3%4").arg(x.målNr).arg(x.från).arg(x.längd).arg(x.kod1);
    EXPECT_EQ(skivor, (QStringList{"1:1+4U", "6:5+4I", "7:9+4U"}));
}

TEST_F(Maskeditor, OptionCodesFollowTheTarget)
{
    {
        // The rows must be in place before the editor opens and fills its target list, and the
        // inner block closes this connection first. Kind 5 gets code 137+5 = 142; kind 100 would
        // get 237, which must not be offered.
        auto d = db::öppnaSQLite(data.fil(QStringLiteral("FTG001.mdb")));
        d->execute(QStringLiteral("INSERT INTO Prodaltrubrik (Nummer, Rubrik) VALUES (5, 'Femte'), (100, 'Hundra')"));
    }
    skrivPrisfil(QStringLiteral("t.txt"), {"a\tb"});
    ProvFil = filer(QStringLiteral("t.txt"));
    redigera([&](PrisMTyp& f) {
        const auto välj = [&f](int mål) { f.TillLista->setListIndex(f.SökMålIndex(mål)); };
        välj(24);   // Utpris1, a Double
        // A number offers VAT modes and the test for 0; a text target, further down, offers the
        // test for empty instead.
        EXPECT_EQ(rader(*f.TypKod), (QStringList{"U - Uppdatera alltid", "1 - Lägg på moms 1", "2 - Lägg på moms 2",
                                                  "3 - Lägg på moms 3", "S - Skriv endast om 0", "I - Skriv aldrig"}));
        EXPECT_EQ(rader(*f.Division),
                  (QStringList{"I - Inga decimaler", "1 - Dividera med 10", "2 - Dividera med 100", "3 - Dividera med 1000"}));
        välj(1);   // Nummer, text: a key
        EXPECT_EQ(rader(*f.TypKod), (QStringList{"U - Uppdatera alltid", "S - Skriv endast om tomt", "I - Skriv aldrig"}));
        EXPECT_EQ(rader(*f.Division), (QStringList{"S - Sökbegrepp", "I - Inte sökbegrepp"}));
        EXPECT_EQ(f.Division->currentIndex(), 0);
        välj(0);
        // Without a target nothing can be written, so "never" is the single mode.
        EXPECT_EQ(rader(*f.TypKod), QStringList{"I - Skriv aldrig"});
        välj(82);   // Tillverkare, text: discount code or not
        EXPECT_EQ(rader(*f.Division), (QStringList{"I - Inte rabattkod", "R - Rabattkod"}));
        // The alternative-number kinds under the code the import reads: 137 + Nummer.
        EXPECT_EQ(f.TillLista->list(f.SökMålIndex(138)), QStringLiteral("138.\tEAN-kod"));
        EXPECT_EQ(f.TillLista->list(f.SökMålIndex(142)), QStringLiteral("142.\tFemte"));
        // Code 141 would be kind 4, which has no heading here; 0 is the row for no target and thus
        // means not found.
        EXPECT_EQ(f.SökMålIndex(141), 0);
        EXPECT_EQ(f.SökMålIndex(237), 0);
        välj(138);
        EXPECT_EQ(rader(*f.Division), (QStringList{"S - Sökbegrepp", "I - Inte sökbegrepp"}));
        // The extended columns: 143 and 144 are no targets.
        EXPECT_EQ(f.TillLista->list(f.SökMålIndex(201)), QStringLiteral("201.\tExtra1"));
        EXPECT_EQ(f.SökMålIndex(206), 0);
        EXPECT_EQ(f.TillLista->list(f.SökMålIndex(208)), QStringLiteral("208.\tExtradatum1"));
        // A key relation shown makes "not the key" the first choice after it.
        relatera(f, 1, 1, "U", "S");
        välj(2);
        EXPECT_EQ(f.Division->currentIndex(), 1);
        f.Avbryt->click();
    });
}

TEST_F(Maskeditor, ATargetsRelationIsReplacedOnlyByItsOwn)
{
    skrivPrisfil(QStringLiteral("t.txt"), {"a\tb\tc"});
    ProvFil = filer(QStringLiteral("t.txt"));
    redigera([&](PrisMTyp& f) {
        f.FilTyp[2]->setChecked(true);
        relatera(f, 1, 1, "U", "S");
        relatera(f, 2, 6);
        // A double click on a target makes the relation as the button does.
        f.FrånLista->setListIndex(2);
        f.TillLista->setListIndex(f.SökMålIndex(7));
        emit f.TillLista->itemDoubleClicked(f.TillLista->currentItem());
        EXPECT_EQ(f.Relationer->listCount(), 3);
        f.Relationer->setListIndex(f.Relationer->listCount() - 1);
        QTest::mouseClick(f.Tabort, Qt::LeftButton);
        // The deletion selects no other relation: a second click deletes nothing.
        EXPECT_EQ(f.Relationer->listIndex(), -1);
        EXPECT_EQ(f.F[1]->text(), QString());
        QTest::mouseClick(f.Tabort, Qt::LeftButton);
        EXPECT_EQ(f.Relationer->listCount(), 2);
        // Target 1 already belongs to source 1. With no relation selected the request is turned
        // down and the count stays at two.
        relatera(f, 3, 1);   // nothing selected: the target keeps its relation, nothing is made
        EXPECT_EQ(f.Relationer->listCount(), 2);
        f.Relationer->setListIndex(1);   // the other target's relation
        relatera(f, 3, 1, "U", "S");
        QStringList mål;
        // Parts 0 to 3 stop after the target's name, which leaves the codes out of the comparison.
        for (int i = 0; i < f.Relationer->listCount(); ++i) mål << f.Relationer->list(i).section(u'\t', 0, 3);
        // The new relation takes the source chosen, not that of the relation selected.
        EXPECT_EQ(mål, (QStringList{" 2.\tb..\t-->  6.\tBenämning", " 3.\tc..\t-->  1.\tNummer"}));
        EXPECT_EQ(f.AntalRelationer, 2);
        f.Avbryt->click();
    });
}

TEST_F(Maskeditor, FullSlotsAndNumbersAbove999AreRefused)
{
    QString lång;
    for (int i = 1; i <= 1000; ++i) lång += QStringLiteral("k%1\t").arg(i);
    // The last tab would otherwise start a 1001st, empty column.
    lång.chop(1);
    skrivPrisfil(QStringLiteral("t.txt"), {lång});
    ProvFil = filer(QStringLiteral("t.txt"));
    Meddelandelogg logg;
    redigera([&](PrisMTyp& f) {
        f.FilTyp[2]->setChecked(true);
        ASSERT_EQ(f.FrånLista->listCount(), 1000);
        // Column 1000 can be listed but not related: numbers in a mask stop at 999. The message
        // comes and no slot is used.
        relatera(f, 1000, 6);
        EXPECT_EQ(f.Relationer->listCount(), 0);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].text, QStringLiteral("Fält och mål med nummer över 999 kan inte användas i en mask."));
        // The one relation per target rule doesn't hold for target 0, so a hundred sources can all
        // be related to it and fill every slot.
        for (int i = 1; i <= 100; ++i) relatera(f, i, 0);
        EXPECT_EQ(f.Relationer->listCount(), 100);
        relatera(f, 101, 0);
        EXPECT_EQ(f.Relationer->listCount(), 100);
        // The log runs on through the whole session, so this refusal is the second message, at
        // index 1.
        ASSERT_EQ(logg.visade.size(), 2);
        EXPECT_EQ(logg.visade[1].text, QStringLiteral("En mask kan ha högst 100 relationer."));
        f.Avbryt->click();
    });
}

TEST_F(Maskeditor, NoSaveWithoutANameOrOverAMaskTheEditorCouldNotShow)
{
    skrivPrisfil(QStringLiteral("t.txt"), {"a\tb"});
    ProvFil = filer(QStringLiteral("t.txt"));
    redigera([&](PrisMTyp& f) {
        f.FilTyp[2]->setChecked(true);
        relatera(f, 1, 1, "U", "S");
        spara(f, QStringLiteral("Behålls"));
    });
    ASSERT_TRUE(DialogOK);
    // Both files are kept byte for byte, so that any write by the refused saves below shows up,
    // even one that leaves the same relations.
    const QByteArray masker = data.läs(QStringLiteral("PRISMASK.TXT"));
    const QByteArray positioner = data.läs(QStringLiteral("PRISMPOS.TXT"));

    Meddelandelogg logg;
    MaskNr = 1;
    redigera([&](PrisMTyp& f) {
        f.Namn->clear();
        QTest::mouseClick(f.Spara, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The refused save leaves the editor open, so the steps have to close it themselves.
        f.Avbryt->click();
    });
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(logg.visade[0].text, QStringLiteral("Ange ett namn på masken."));
    EXPECT_EQ(logg.visade[0].hjälpKontext, 203);

    // With a company that can't be found there are no targets and the stored relation can't be
    // shown; a save would replace it with an empty list.
    FöretagsDbFil = QStringLiteral("FTG999.MDB");
    redigera([&](PrisMTyp& f) {
        EXPECT_EQ(f.TillLista->listCount(), 0);
        EXPECT_EQ(f.Relationer->listCount(), 0);
        // A name is given, so the missing name can't be the reason for this refusal.
        spara(f, QStringLiteral("Behålls"));
        EXPECT_TRUE(f.isVisible());
        f.Avbryt->click();
    });
    EXPECT_FALSE(DialogOK);
    EXPECT_EQ(data.läs(QStringLiteral("PRISMASK.TXT")), masker);
    EXPECT_EQ(data.läs(QStringLiteral("PRISMPOS.TXT")), positioner);
    // A lower bound, with only the last message matched: the missing name comes first, the refused
    // save last.
    ASSERT_GE(logg.visade.size(), 3);
    EXPECT_TRUE(logg.visade.back().text.startsWith(QStringLiteral("Masken kan inte sparas")));
}

TEST_F(Maskeditor, EnglishLettersAreStoredAsTheCodes)
{
    // Set before the editor opens, since its texts and code lists are filled in the language then
    // in force.
    SpråkKod = QStringLiteral("EN");
    skrivPrisfil(QStringLiteral("t.txt"), {"a\tb"});
    ProvFil = filer(QStringLiteral("t.txt"));
    redigera([&](PrisMTyp& f) {
        EXPECT_EQ(f.Skapa->text(), QStringLiteral("Make &relation"));
        EXPECT_EQ(f.TillLista->list(f.SökMålIndex(21)), QStringLiteral("21.\tPurchase price"));
        f.FilTyp[2]->setChecked(true);
        // The letters are those of the English texts: A is stored as U, W as S and D as R. The S
        // of the key choice is the same in both languages.
        relatera(f, 1, 1, "A", "S");
        relatera(f, 2, 82, "W", "D");
        // Reopening the relation inside the editor must turn the stored codes back into the
        // English letters.
        f.Relationer->setListIndex(1);
        EXPECT_TRUE(f.TypKod->currentText().startsWith(u'W'));
        EXPECT_TRUE(f.Division->currentText().startsWith(u'D'));
        spara(f, QStringLiteral("E"));
    });
    // The language is a global, so it is put back for the tests that follow; the stored codes are
    // the same whichever is set.
    SpråkKod = QStringLiteral("SE");
    GörAktuell(DataKatalog);
    const auto p = LäsPositioner(1);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].kod1, u'U');
    EXPECT_EQ(p[1].kod1, u'S');
    EXPECT_EQ(p[1].kod2, u'R');
}

// The form's screenshot under visual styles: its frames' controls lie on
// their panels, and the spinners draw their edges in the theme's colour.
TEST_F(Maskeditor, TheFormUnderVisualStyles)
{
    // Style and colours are globals that must be set before the form is built, as it is then that
    // its controls are laid on the panels.
    XPStilAktiv = true;
    XPFärg1 = RGB(127, 157, 185);
    XPFärg2 = RGB(182, 207, 248);
    XPFärg3 = RGB(77, 97, 133);
    XPFärg4 = RGB(59, 97, 156);
    XPFärg7 = RGB(211, 223, 244);
    skrivPrisfil(QStringLiteral("t.txt"), {"a"});
    ProvFil = filer(QStringLiteral("t.txt"));
    redigera([&](PrisMTyp& f) {
        EXPECT_EQ(f.size(), QSize(720, 540));
        EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("XPPic1")));
        EXPECT_EQ(f.F[3]->parentWidget()->objectName(), QStringLiteral("XPPic1"));
        // The spinner steps its box on the panel.
        QTest::mouseClick(f.UCUN[1]->findChild<QLabel*>(QStringLiteral("LblPilUpp")), Qt::LeftButton);
        // One step up from the starting 10, and the source list grows with it to eleven rows.
        EXPECT_EQ(f.F[3]->text(), QStringLiteral("11"));
        EXPECT_EQ(f.FrånLista->listCount(), 11);
        const QImage bild = f.grab().toImage();
        // The spinner's corner is turned into form coordinates, since the picture is of the whole
        // form. Reading pixels at these points presumes a screen scale of 1.
        const QPoint o = f.UCUN[1]->mapTo(&f, QPoint(0, 0));
        EXPECT_EQ(bild.pixelColor(o + QPoint(5, 0)), FrånWinFärg(XPFärg1));   // LinUppTopp
        EXPECT_EQ(bild.pixelColor(o + QPoint(13, 3)), FrånWinFärg(XPFärg7));  // the background
        f.Avbryt->click();
    });
    // Put back so that later tests get the plain form again.
    XPStilAktiv = false;
    XPFärg1 = XPFärg2 = XPFärg3 = XPFärg4 = XPFärg7 = 0;
}

// Deleting a mask from the definition editor: the question has No as its
// default, No changes nothing, Yes removes every mask of the name.
TEST_F(Maskeditor, DeletingAMaskAsksWithNoAsTheDefault)
{
    GörAktuell(DataKatalog);
    Maskdata m;
    m.namn = QStringLiteral("A");
    // Record number 0 adds a mask at the end. A becomes record 1 without positions and B record 2
    // with one, so that deleting A has to renumber B.
    SparaMask(0, m, {});
    m.namn = QStringLiteral("B");
    Maskposition p;
    p.källNr = 1;
    p.målNr = 1;
    SparaMask(0, m, {p});
    QWidget prisStyr;
    prisStyr.setObjectName(QStringLiteral("PrisStyr"));
    {
        // The log answers the question with 7, the Windows value for No; 6 further down is Yes.
        // The block ends this log before the next one takes over.
        Meddelandelogg nej({7});
        EXPECT_FALSE(TaBortMaskMedFråga(prisStyr, QStringLiteral("A")));
        ASSERT_EQ(nej.visade.size(), 1);
        EXPECT_EQ(nej.visade[0].text, QStringLiteral("Vill du ta bort masken A?"));
        EXPECT_EQ(nej.visade[0].rubrik, QStringLiteral("Ta bort mask"));
        EXPECT_EQ(nej.visade[0].stil & 0x300, 0x100);   // the second button, No, is the default
        EXPECT_EQ(nej.visade[0].hjälpKontext, 202);
    }
    // After No both masks are still there, which also gives the second half of the test its
    // starting point.
    EXPECT_EQ(LäsMasknamn().size(), 2);
    Meddelandelogg ja({6});
    EXPECT_TRUE(TaBortMaskMedFråga(prisStyr, QStringLiteral("A")));
    const auto namn = LäsMasknamn();
    ASSERT_EQ(namn.size(), 1);
    EXPECT_EQ(namn[0].namn, QStringLiteral("B"));
    EXPECT_EQ(LäsPositioner(1).size(), 1);   // B's position follows B to record 1
}

// A mask of more positions than the editor has slots (a file not made by the
// editor) is shown with its first 100 and not saved over.
TEST_F(Maskeditor, AMaskOfMoreThan100PositionsIsNotSavedOver)
{
    skrivPrisfil(QStringLiteral("t.txt"), {"a\tb"});
    ProvFil = filer(QStringLiteral("t.txt"));
    // Built by hand as the file's fixed-width record: 100 characters of name, the structure letter
    // T and three flags, three numbers of four characters, then blanks, 612 characters before the
    // line end.
    QByteArray mask = QByteArray("Stor").leftJustified(100, ' ') + "TNJN" + QByteArray("10").leftJustified(4, ' ') +
                      QByteArray("100").leftJustified(4, ' ') + QByteArray("2").leftJustified(4, ' ') +
                      QByteArray(496, ' ') + "\r\n";
    QByteArray pos;
    // One row more than the hundred slots, all alike, each 29 characters before the line end.
    for (int i = 0; i < 101; ++i) pos += "001001000" + QByteArray("00000000UI1") + QByteArray(9, ' ') + "\r\n";
    data.skriv(QStringLiteral("PRISMASK.TXT"), mask);
    data.skriv(QStringLiteral("PRISMPOS.TXT"), pos);
    Meddelandelogg logg;
    MaskNr = 1;
    redigera([&](PrisMTyp& f) {
        EXPECT_EQ(f.Relationer->listCount(), 100);
        // Nothing has been changed, yet the save must be refused: storing the hundred relations
        // shown would drop the last position from the file.
        QTest::mouseClick(f.Spara, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        f.Avbryt->click();
    });
    EXPECT_EQ(data.läs(QStringLiteral("PRISMPOS.TXT")), pos);
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.startsWith(QStringLiteral("Masken kan inte sparas")));
}
