// The definition editor, opened from the main window and driven offscreen
// through its controls and keys, with the file dialog and the message boxes
// answered through the seam: a new user definition made and run, the checks
// of saving, an existing definition changed, the company choice, a cancel,
// and the faults the editor guards against (a failed write, a stale record
// number, no supplier row, the mask editor's return).

#include "redigerarfixtur.h"
#include "../import/maskfixtur.h"

#include "definitions/Leverantorsrutnat.h"
#include "definitions/Maskregister.h"
#include "definitions/PrisStyr.h"
#include "foundation/Formular.h"
#include "import/PrisMain.h"
#include "import/ProduktStandard.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class Redigerare : public Redigerarfixtur {
protected:
    void SetUp() override
    {
        Redigerarfixtur::SetUp();
        GörAktuell(DataKatalog);
        Maskdata m;
        m.namn = QStringLiteral("Grossistmask");
        m.filstruktur = u'T';
        m.antalKolumner = QStringLiteral("3");
        m.nyaProdukter = true;
        m.uppdatLevPris = true;
        SparaMask(0, m, {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, 6), pos(3, ProduktKolumn::Inpris, u'U', u'2')});
        m.namn = QStringLiteral("Grossistmask 2");
        SparaMask(0, m, {pos(1, ProduktKolumn::Nummer, u'U', u'S')});
        skrivPrisfil(QStringLiteral("pris.txt"), {"P100\tKabel EKK\t12500", "P300\tRör 15 mm\t990"});
    }

    // Opens the editor from the main window (the button `knapp`, after
    // selecting the definition `val`), shows it as the modal show would and
    // runs the steps on it.
    void redigera(PrisMain& fönster, const QString& knapp, const QString& val, std::function<void(PrisStyr&)> steg)
    {
        if (!val.isEmpty()) {
            auto* lista = fönster.findChild<QTreeWidget*>("Lista");
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                if (lista->topLevelItem(i)->text(0) == val) lista->setCurrentItem(lista->topLevelItem(i));
        }
        bool visad = false;
        seam::modalVisning = [&](QWidget& w) {
            auto* f = qobject_cast<PrisStyr*>(&w);
            ASSERT_NE(f, nullptr);
            visad = true;
            f->show();
            steg(*f);
        };
        fönster.findChild<QPushButton*>(knapp)->click();
        seam::modalVisning = nullptr;
        EXPECT_TRUE(visad);
    }

    static void välj(Listruta* l, const QString& början)
    {
        for (int i = 0; i < l->listCount(); ++i)
            if (l->list(i).startsWith(början)) return l->setListIndex(i);
        FAIL() << "no row " << början.toStdString();
    }
    static void skriv(QLineEdit* r, const QString& text)
    {
        r->setFocus();
        r->selectAll();
        QTest::keyClicks(r, text);
    }
    QByteArray nelvind() const { return data.läs(NelvindPost::Fil); }
    Postbuffert post(int nr) const
    {
        Postbuffert b(NelvindPost::Längd);
        b.bytes() = nelvind().mid((nr - 1) * NelvindPost::Längd, NelvindPost::Längd);
        return b;
    }
    QStringList valdaTexter(const PrisMain& f) const
    {
        QStringList t;
        for (auto* i : f.findChild<QTreeWidget*>("Lista")->selectedItems()) t << i->text(0);
        return t;
    }
};

TEST_F(Redigerare, ANewUserDefinitionIsSavedSelectedAndRuns)
{
    PrisMain fönster;
    fönster.Form_Load();
    redigera(fönster, QStringLiteral("Ny"), QString(), [&](PrisStyr& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ny inläsning"));
        EXPECT_FALSE(f.BakLev->isVisibleTo(&f));
        // The default company is chosen, and its suppliers fill the grid.
        EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG001.MDB"));
        EXPECT_EQ(f.Lev_Lista->antalRader(), 5);
        EXPECT_EQ(f.Lbl_Lev->text(), QStringLiteral("Från &leverantör i Exempelbolaget i Norrby AB (Ftg001.mdb)"));
        EXPECT_FALSE(f.Ny->isEnabled());
        skriv(f.Namn, QStringLiteral("Grossist"));
        // The price file through the dialog.
        seam::filDialogSvar = [&](const seam::FilDialog& d) -> std::optional<QString> {
            EXPECT_EQ(d.rubrik, QStringLiteral("Sökväg och filnamn vid inläsning"));
            EXPECT_TRUE(d.filter.startsWith(QStringLiteral("Prisfiler")));
            return filer(QStringLiteral("pris.txt"));
        };
        f.VisaFilDlg->click();
        EXPECT_EQ(f.FilNamn->text(), filer(QStringLiteral("pris.txt")));
        EXPECT_TRUE(f.Ny->isEnabled());
        EXPECT_FALSE(f.Öppna->isEnabled());
        välj(f.Mask_Lista, QStringLiteral("Grossistmask 2"));
        EXPECT_TRUE(f.Öppna->isEnabled());
        välj(f.Mask_Lista, QStringLiteral("Grossistmask"));
        f.Lev_Lista->setCurrentIndex(f.Lev_Lista->model()->index(0, 0));
        EXPECT_TRUE(f.Lev_Lista->sökNummer(QStringLiteral("1001")));
        f.Spara->click();
        EXPECT_TRUE(f.isHidden());
    });
    EXPECT_TRUE(meddelanden.isEmpty()) << meddelanden.value(0).text.toStdString();
    EXPECT_TRUE(DialogOK);
    EXPECT_EQ(DefinitionNr, 3);
    EXPECT_EQ(nelvind().size(), 3 * NelvindPost::Längd);
    const Postbuffert p = post(3);
    EXPECT_EQ(p.fält(NelvindPost::DefNamn), QStringLiteral("Grossist"));
    EXPECT_EQ(p.fält(NelvindPost::MaskNamn), QStringLiteral("Grossistmask"));
    EXPECT_EQ(p.fält(NelvindPost::LevNr), QStringLiteral("1001"));
    EXPECT_EQ(FöretagsDbNamn(p), QStringLiteral("FTG001.MDB"));
    EXPECT_EQ(p.råFält(NelvindPost::DefTyp), QStringLiteral(" "));
    EXPECT_EQ(valdaTexter(fönster), QStringList{QStringLiteral("Grossist")});
    EXPECT_FALSE(FöretagsDb);   // closing the editor closes the company

    // What was saved is what the run reads.
    kör(QStringLiteral("Grossist"), &fönster);
    EXPECT_TRUE(meddelanden.isEmpty()) << meddelanden.value(0).text.toStdString();
    EXPECT_EQ(värde(QStringLiteral("SELECT Benämning FROM Produkt WHERE Nummer = 'P300'")).toString(),
              QStringLiteral("Rör 15 mm"));
    EXPECT_EQ(värde(QStringLiteral("SELECT Leverantör FROM Levprislista WHERE Produktnr = 'P300'")).toString(),
              QStringLiteral("1001"));
}

// The checks of saving report one at a time, in their order, and move the focus.
TEST_F(Redigerare, SavingChecksReportInOrder)
{
    const struct {
        const char* namn;
        const char* fil;
        bool mask;
        bool företag;
        int text;
        const char* fokus;
    } fall[] = {
        {"", "", false, false, 32, "Namn"},
        {"  (EIO) ", "x", true, true, 33, "Namn"},
        {"   ", "", true, true, 30, "FilNamn"},
        {"(eio)", "x", false, true, 34, "Mask_Lista"},
        {"Egen", "x", true, false, 31, "FTG_Lista"},
    };
    StandardFöretagsFil = QStringLiteral("FTG999.MDB");   // not in the list: no company chosen
    for (const auto& c : fall) {
        meddelanden.clear();
        DefinitionNr = 0;
        PrisStyr f;
        f.Form_Load();
        f.show();
        EXPECT_EQ(f.FTG_Lista->listIndex(), -1);
        EXPECT_EQ(f.Lev_Lista->antalRader(), 0);
        f.Namn->setText(QString::fromUtf8(c.namn));
        f.FilNamn->setText(QString::fromUtf8(c.fil));
        if (c.mask) välj(f.Mask_Lista, QStringLiteral("Grossistmask"));
        if (c.företag) välj(f.FTG_Lista, QStringLiteral("Exempel"));
        const QByteArray före = nelvind();
        f.Spara->click();
        ASSERT_EQ(meddelanden.size(), 1) << c.text;
        EXPECT_EQ(meddelanden[0].text, f.HämtaText(int16_t(c.text)));
        EXPECT_EQ(meddelanden[0].hjälpKontext, 202);
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromUtf8(c.fokus));
        EXPECT_FALSE(f.isHidden());
        EXPECT_FALSE(DialogOK);
        EXPECT_EQ(nelvind(), före);
    }
}

// An existing definition: the stored company, mask and supplier come up; a
// change of company makes the grid follow; a failed company open brings the
// shown company back; what is saved is what the form shows.
TEST_F(Redigerare, AnExistingDefinitionIsChangedInPlace)
{
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), ""}, {"Egen", "", filer("pris.txt"), "unzip x"}});
    {
        // The user definition's mask and supplier.
        Postfil fil(NelvindPost::Fil, NelvindPost::Längd);
        Postbuffert b(NelvindPost::Längd);
        fil.läs(2, b);
        b.sättFält(NelvindPost::MaskNamn, QStringLiteral("Grossistmask 2"));
        b.sättFält(NelvindPost::LevNr, QStringLiteral("1003"));
        b.sättFält(NelvindPost::Reserv, QStringLiteral("eget"));
        fil.skriv(2, b);
    }
    PrisMain fönster;
    fönster.Form_Load();
    redigera(fönster, QStringLiteral("Öppna"), QStringLiteral("Egen"), [&](PrisStyr& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Inläsning - Egen"));
        EXPECT_EQ(f.KompFilNamn->text(), QStringLiteral("unzip x"));
        EXPECT_EQ(f.Mask_Lista->text(), QStringLiteral("Grossistmask 2"));
        EXPECT_EQ(f.Lev_Lista->text(0), QStringLiteral("1003"));

        // Another company: the grid follows.
        välj(f.FTG_Lista, QStringLiteral("Andra"));
        EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG002.MDB"));
        EXPECT_EQ(f.Lev_Lista->antalRader(), 2);
        EXPECT_EQ(f.Lev_Lista->text(0), QStringLiteral("1002"));
        f.Lev_Lista->setCurrentIndex(f.Lev_Lista->model()->index(1, 0));

        // A company that fails to open: reported, and FTG002 stands.
        ASSERT_TRUE(QFile::remove(data.fil(QStringLiteral("FTG001.mdb"))));
        välj(f.FTG_Lista, QStringLiteral("Exempel"));
        EXPECT_EQ(meddelanden.size(), 1);
        EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG002.MDB"));
        EXPECT_TRUE(f.FTG_Lista->text().startsWith(QStringLiteral("Andra")));
        EXPECT_TRUE(f.Lbl_Lev->text().endsWith(QStringLiteral("(Ftg002.mdb)")));
        EXPECT_EQ(f.Lev_Lista->text(0), QStringLiteral("3001"));

        // The compressed-file dialog starts from the price file's name; a cancel changes nothing.
        QString start, rubrik;
        seam::filDialogSvar = [&](const seam::FilDialog& d) -> std::optional<QString> {
            start = d.filnamn;
            rubrik = d.rubrik;
            return std::nullopt;
        };
        f.VisaFilDlg->click();
        f.VisaFilKomp->click();
        EXPECT_EQ(rubrik, QStringLiteral("Komprimerad fil"));
        EXPECT_EQ(start, filer(QStringLiteral("pris.txt")));
        EXPECT_EQ(f.KompFilNamn->text(), QStringLiteral("unzip x"));
        // A chosen path longer than the field is refused, not cut.
        seam::filDialogSvar = [&](const seam::FilDialog&) -> std::optional<QString> {
            return QStringLiteral("/") + QString(120, u'x');
        };
        f.VisaFilDlg->click();
        EXPECT_EQ(meddelanden.size(), 2);
        EXPECT_EQ(meddelanden.last().text, f.HämtaTextMedVar(37, QStringLiteral("100")));
        EXPECT_EQ(f.FilNamn->text(), filer(QStringLiteral("pris.txt")));
        // So is a path with a character the record cannot hold, chosen or typed.
        seam::filDialogSvar = [&](const seam::FilDialog&) -> std::optional<QString> {
            return QStringLiteral("/tmp/Прайс.txt");
        };
        f.VisaFilDlg->click();
        EXPECT_EQ(meddelanden.size(), 3);
        EXPECT_EQ(meddelanden.last().text, f.HämtaText(39));
        EXPECT_EQ(f.FilNamn->text(), filer(QStringLiteral("pris.txt")));
        f.KompFilNamn->setText(QStringLiteral("unzip Прайс.zip"));
        const QByteArray före = nelvind();
        f.Spara->click();
        EXPECT_EQ(meddelanden.size(), 4);
        EXPECT_EQ(meddelanden.last().text, f.HämtaText(39));
        EXPECT_EQ(f.focusWidget(), f.KompFilNamn);
        EXPECT_EQ(nelvind(), före);
        EXPECT_FALSE(f.isHidden());
        f.KompFilNamn->setText(QStringLiteral("unzip x"));

        // Keys of the fixed list do nothing here; Esc does not close the form.
        QTest::keyClick(f.Namn, Qt::Key_Escape);
        QTest::keyClick(f.Namn, Qt::Key_F9);
        EXPECT_FALSE(f.isHidden());
        QTest::keyClick(f.Namn, Qt::Key_Apostrophe);
        EXPECT_EQ(f.Namn->text(), QStringLiteral("Egen"));
        QTest::keyClick(f.Namn, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(f.focusWidget(), f.Lev_Lista);
        f.Spara->click();
    });
    EXPECT_TRUE(DialogOK);
    EXPECT_EQ(DefinitionNr, 2);
    EXPECT_EQ(nelvind().size(), 2 * NelvindPost::Längd);
    const Postbuffert p = post(2);
    EXPECT_EQ(FöretagsDbNamn(p), QStringLiteral("FTG002.MDB"));
    EXPECT_EQ(p.fält(NelvindPost::LevNr), QStringLiteral("3001"));
    EXPECT_EQ(p.fält(NelvindPost::MaskNamn), QStringLiteral("Grossistmask 2"));
    EXPECT_EQ(p.fält(NelvindPost::Reserv), QStringLiteral("eget"));   // carried over
    EXPECT_EQ(valdaTexter(fönster), QStringList{QStringLiteral("Egen")});
}

TEST_F(Redigerare, ACancelLeavesTheFileByteForByte)
{
    const QByteArray före = nelvind();
    PrisMain fönster;
    fönster.Form_Load();
    for (const char* sätt : {"Avbryt", "close"}) {
        redigera(fönster, QStringLiteral("Öppna"), QStringLiteral("(EIO)"), [&](PrisStyr& f) {
            f.FilNamn->setText(QStringLiteral("annan.txt"));
            if (QString::fromUtf8(sätt) == QStringLiteral("close")) f.close();
            else f.Avbryt->click();
            EXPECT_TRUE(f.isHidden()) << sätt;
        });
        EXPECT_FALSE(DialogOK);
        EXPECT_EQ(nelvind(), före);
    }
}

// A write that fails is reported and the form stays open; a record number
// that another copy of the program made stale is not written over.
TEST_F(Redigerare, AFailedOrStaleSaveIsReportedAndWritesNothing)
{
    DefinitionNr = 1;
    BranschDefinition = true;
    {
        PrisStyr f;
        f.Form_Load();
        f.show();
        f.FilNamn->setText(QStringLiteral("ny.txt"));
        const QByteArray före = nelvind();
        seam::filfel = [](const QString& steg) { return steg == QStringLiteral("write"); };
        f.Spara->click();
        seam::filfel = nullptr;
        ASSERT_EQ(meddelanden.size(), 1);
        EXPECT_TRUE(meddelanden[0].text.startsWith(QStringLiteral("Inläsningen kunde inte sparas")));
        EXPECT_FALSE(DialogOK);
        EXPECT_FALSE(f.isHidden());
        EXPECT_EQ(nelvind(), före);

        // Meanwhile the file was rewritten: record 1 is now "(RSK)".
        skrivDefinitioner({{"(RSK)", "R", filer("RSK.TXT"), ""}});
        const QByteArray ändrad = nelvind();
        f.Spara->click();
        ASSERT_EQ(meddelanden.size(), 2);
        EXPECT_EQ(meddelanden[1].text, f.HämtaText(36));
        EXPECT_EQ(nelvind(), ändrad);
        EXPECT_FALSE(DialogOK);
    }
}

// No current row in the grid (a company without suppliers) saves no supplier,
// not the buffer's number of another definition.
TEST_F(Redigerare, NoSupplierRowSavesNoSupplier)
{
    auto d = db::öppnaSQLite(data.fil(QStringLiteral("FTG002.mdb")));
    d->execute(QStringLiteral("DELETE FROM Leverantör"));
    d.reset();
    AktNelvindPost.sättFält(NelvindPost::LevNr, QStringLiteral("1001"));
    PrisStyr f;
    f.Form_Load();
    f.show();
    f.Namn->setText(QStringLiteral("Utan leverantör"));
    f.FilNamn->setText(filer(QStringLiteral("pris.txt")));
    välj(f.Mask_Lista, QStringLiteral("Grossistmask"));
    välj(f.FTG_Lista, QStringLiteral("Andra"));
    EXPECT_EQ(f.Lev_Lista->aktuellRad(), -1);
    f.Spara->click();
    EXPECT_TRUE(DialogOK);
    EXPECT_EQ(post(DefinitionNr).fält(NelvindPost::LevNr), QString());
}

// The mask panel: the sample file is checked before the mask editor opens;
// the mask editor gets the hand-over variables and its return keeps the
// user's supplier row; a new mask is selected by its own name; the delete
// removes every mask of the name.
TEST_F(Redigerare, TheMaskPanelHandsOverAndReadsBack)
{
    skrivDefinitioner({{"Egen", "", filer("pris.txt"), ""}});
    {
        Postfil fil(NelvindPost::Fil, NelvindPost::Längd);
        Postbuffert b(NelvindPost::Längd);
        fil.läs(1, b);
        b.sättFält(NelvindPost::MaskNamn, QStringLiteral("Grossistmask"));
        b.sättFält(NelvindPost::LevNr, QStringLiteral("1003"));
        fil.skriv(1, b);
    }
    DefinitionNr = 1;
    PrisStyr f;
    f.Form_Load();
    f.show();
    ASSERT_EQ(f.Lev_Lista->text(0), QStringLiteral("1003"));
    f.Lev_Lista->sökNummer(QStringLiteral("2002"));

    // A sample file that does not exist: warned, nothing opened.
    f.FilNamn->setText(QStringLiteral("saknas.txt"));
    f.Öppna->click();
    ASSERT_EQ(meddelanden.size(), 1);
    EXPECT_EQ(meddelanden[0].rubrik, f.HämtaText(21));
    EXPECT_TRUE(meddelanden[0].text.contains(QStringLiteral("saknas.txt")));

    // The mask editor gets the hand-over variables; closed without saving,
    // nothing is read back and the user's supplier row stays.
    int öppnad = 0;
    std::function<void()> redigeraren = [] {};
    seam::modalVisning = [&](QWidget& w) {
        ++öppnad;
        EXPECT_EQ(w.objectName(), QStringLiteral("PrisMTyp"));
        redigeraren();
    };
    f.FilNamn->setText(QStringLiteral("Filer/pris.txt"));   // relative: in the data folder
    QTest::keyClick(f.Mask_Lista, Qt::Key_Return);
    EXPECT_EQ(öppnad, 1);
    EXPECT_EQ(meddelanden.size(), 1);
    EXPECT_EQ(MaskNr, 1);
    EXPECT_EQ(ProvFil, QStringLiteral("Filer/pris.txt"));
    EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG001.MDB"));
    EXPECT_FALSE(DialogOK);
    EXPECT_EQ(f.Lev_Lista->text(0), QStringLiteral("2002"));

    // A new mask saved under a name that another mask's name begins with:
    // the saved mask itself is selected.
    Maskdata m;
    m.namn = QStringLiteral("Gross");
    m.filstruktur = u'T';
    redigeraren = [&] {
        EXPECT_EQ(MaskNr, 0);
        GörAktuell(DataKatalog);
        SparaMask(0, m, {});
        SparadMask = QStringLiteral("Gross");
        DialogOK = true;
    };
    f.Mask_Lista->setListIndex(-1);
    f.Ny->click();
    EXPECT_EQ(öppnad, 2);
    EXPECT_EQ(f.Mask_Lista->listCount(), 3);
    EXPECT_EQ(f.Mask_Lista->text(), QStringLiteral("Gross"));
    EXPECT_EQ(f.Lev_Lista->text(0), QStringLiteral("2002"));
    // With another row selected, that row stays.
    välj(f.Mask_Lista, QStringLiteral("Grossistmask 2"));
    f.Ny->click();
    EXPECT_EQ(f.Mask_Lista->text(), QStringLiteral("Grossistmask 2"));
    // A third "Gross" with no row selected: the one just saved (record 5),
    // not the first row of that name.
    f.Mask_Lista->setListIndex(-1);
    f.Ny->click();
    EXPECT_EQ(f.Mask_Lista->text(), QStringLiteral("Gross"));
    EXPECT_EQ(f.Mask_Lista->itemData(f.Mask_Lista->listIndex()), 5);
    seam::modalVisning = nullptr;
    // The grid's recordset still reads, whatever the mask editor did with FöretagsDb.
    EXPECT_TRUE(f.Lev_Lista->sökNummer(QStringLiteral("1001")));

    // Deleting asks, and removes every mask of the name.
    välj(f.Mask_Lista, QStringLiteral("Gross"));
    svar = {7};
    f.Tabort->click();
    EXPECT_EQ(f.Mask_Lista->listCount(), 5);
    svar = {6};
    välj(f.Mask_Lista, QStringLiteral("Gross"));
    f.Tabort->click();
    EXPECT_EQ(meddelanden.last().text, f.HämtaTextMedVar(40, QStringLiteral("Gross")));
    EXPECT_EQ(f.Mask_Lista->listCount(), 2);
    EXPECT_EQ(SökMask(QStringLiteral("Gross")), 0);
}

}  // namespace
