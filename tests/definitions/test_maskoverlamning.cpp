// The definition editor and the mask editor together, both real forms driven
// through their controls: a new definition's "Ny mask..." lays a mask out in
// the mask editor on the definition's price file and company, the saved mask
// comes back selected, "Öppna mask..." shows it again, and the definition
// saved with it runs through the mask import as the mask was laid out,
// leaving the mask's records as the editor wrote them.

#include "redigerarfixtur.h"
#include "../import/maskfixtur.h"

#include "definitions/MaskPosPost.h"
#include "definitions/MaskPost.h"
#include "definitions/Leverantorsrutnat.h"
#include "definitions/Maskregister.h"
#include "definitions/PrisMTyp.h"
#include "definitions/PrisStyr.h"
#include "foundation/Listor.h"
#include "import/PrisMain.h"
#include "import/ProduktStandard.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

QStringList rader(const Listruta& l)
{
    QStringList r;
    for (int i = 0; i < l.listCount(); ++i) r << l.list(i);
    return r;
}

class Maskoverlamning : public Redigerarfixtur {
protected:
    // Relates source item `källa` (from 1) to target code `mål` with the
    // write mode and role whose texts begin with the letters given.
    static void relatera(PrisMTyp& f, int källa, int mål, const char* kod1, const char* kod2)
    {
        f.FrånLista->setListIndex(källa - 1);
        f.TillLista->setListIndex(f.SökMålIndex(mål));
        VäljListRadEfterPrefix(*f.TypKod, QString::fromUtf8(kod1));
        VäljListRadEfterPrefix(*f.Division, QString::fromUtf8(kod2));
        QTest::mouseClick(f.Skapa, Qt::LeftButton);
    }
};

TEST_F(Maskoverlamning, AMaskLaidOutFromTheDefinitionEditorIsRunAsLaidOut)
{
    skrivPrisfil(QStringLiteral("egen.txt"), {"E100\tKabel EKK 3G1,5\t1250", "E200\tRör Å 15\t799"});
    const QString prisfil = filer(QStringLiteral("egen.txt"));

    // A mask already in the files: the new one is appended after it.
    GörAktuell(DataKatalog);
    Maskdata annan;
    annan.namn = QStringLiteral("Annan");
    annan.filstruktur = u'T';
    SparaMask(0, annan, {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, 6)});
    const int masker0 = int(data.läs(MaskPost::Fil).size() / MaskPost::Längd);
    ASSERT_EQ(masker0, 1);
    std::function<void(PrisMTyp&)> maskeditorn;
    int maskeditorVisad = 0;
    QStringList sparadeRelationer;
    int sparadPost = 0;
    PrisMain fönster;
    fönster.Form_Load();
    seam::modalVisning = [&](QWidget& w) {
        if (auto* m = qobject_cast<PrisMTyp*>(&w)) {
            ++maskeditorVisad;
            m->show();
            maskeditorn(*m);
            return;
        }
        auto* f = qobject_cast<PrisStyr*>(&w);
        ASSERT_NE(f, nullptr);
        f->show();
        f->Namn->setText(QStringLiteral("Egen"));
        f->FilNamn->setText(prisfil);
        ASSERT_EQ(FöretagsDbFil, QStringLiteral("FTG001.MDB"));
        ASSERT_TRUE(f->Ny->isEnabled());
        f->Mask_Lista->setListIndex(-1);

        // "Ny mask...": the mask editor opens on the price file and the company.
        maskeditorn = [&](PrisMTyp& m) {
            EXPECT_EQ(MaskNr, 0);
            EXPECT_EQ(ProvFil, prisfil);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Ny mask för ") + prisfil);
            EXPECT_EQ(m.TillLista->list(ProduktKolumn::Nummer), QStringLiteral("1.\tNummer"));
            m.FilTyp[2]->setChecked(true);
            EXPECT_EQ(rader(*m.FrånLista),
                      (QStringList{QStringLiteral(" 1.\tE100"), QStringLiteral(" 2.\tKabel EKK 3G1,5"),
                                   QStringLiteral(" 3.\t1250")}));
            relatera(m, 1, ProduktKolumn::Nummer, "U", "S");
            relatera(m, 2, 6, "U", "I");
            relatera(m, 3, ProduktKolumn::Inpris, "U", "2");
            m.SkapaNya[2]->setChecked(true);
            m.UppdatLev->setChecked(true);
            sparadeRelationer = rader(*m.Relationer);
            m.Namn->setText(QStringLiteral("Egen mask"));
            QTest::mouseClick(m.Spara, Qt::LeftButton);
            EXPECT_FALSE(m.isVisible());
        };
        f->Ny->click();
        EXPECT_EQ(maskeditorVisad, 1);
        EXPECT_TRUE(DialogOK);
        EXPECT_EQ(SparadMask, QStringLiteral("Egen mask"));
        ASSERT_EQ(f->Mask_Lista->text(), QStringLiteral("Egen mask"));   // the saved mask is selected
        sparadPost = f->Mask_Lista->itemData(f->Mask_Lista->listIndex());
        EXPECT_EQ(sparadPost, masker0 + 1);   // appended

        // "Öppna mask...": the same mask, with its relations, on the same file.
        maskeditorn = [&](PrisMTyp& m) {
            EXPECT_EQ(MaskNr, sparadPost);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Mask Egen mask för ") + prisfil);
            EXPECT_EQ(m.Namn->text(), QStringLiteral("Egen mask"));
            EXPECT_TRUE(m.FilTyp[2]->isChecked());
            EXPECT_TRUE(m.SkapaNya[2]->isChecked());
            EXPECT_TRUE(m.UppdatLev->isChecked());
            EXPECT_EQ(rader(*m.Relationer), sparadeRelationer);
            QTest::mouseClick(m.Avbryt, Qt::LeftButton);
        };
        f->Öppna->click();
        EXPECT_EQ(maskeditorVisad, 2);
        EXPECT_FALSE(DialogOK);
        EXPECT_EQ(f->Mask_Lista->text(), QStringLiteral("Egen mask"));

        // The definition is saved with the new mask and a supplier.
        ASSERT_TRUE(f->Lev_Lista->sökNummer(QStringLiteral("1001")));
        f->Spara->click();
        EXPECT_TRUE(f->isHidden());
    };
    fönster.findChild<QPushButton*>(QStringLiteral("Ny"))->click();
    seam::modalVisning = nullptr;
    EXPECT_TRUE(meddelanden.isEmpty()) << meddelanden.value(0).text.toStdString();
    ASSERT_EQ(maskeditorVisad, 2);
    ASSERT_EQ(sparadeRelationer.size(), 3);

    Postbuffert def(NelvindPost::Längd);
    def.bytes() = data.läs(NelvindPost::Fil).mid(2 * NelvindPost::Längd, NelvindPost::Längd);
    EXPECT_EQ(def.fält(NelvindPost::DefNamn), QStringLiteral("Egen"));
    EXPECT_EQ(def.fält(NelvindPost::MaskNamn), QStringLiteral("Egen mask"));

    // The run reads the file through the mask as saved, and leaves its records alone.
    const QByteArray masker = data.läs(MaskPost::Fil);
    const QByteArray positioner = data.läs(MaskPosPost::Fil);
    kör(QStringLiteral("Egen"), &fönster);
    EXPECT_TRUE(meddelanden.isEmpty()) << meddelanden.value(0).text.toStdString();
    EXPECT_EQ(värde(QStringLiteral("SELECT Benämning FROM Produkt WHERE Nummer = 'E100'")).toString(),
              QStringLiteral("Kabel EKK 3G1,5"));
    EXPECT_EQ(värde(QStringLiteral("SELECT Benämning FROM Produkt WHERE Nummer = 'E200'")).toString(),
              QStringLiteral("Rör Å 15"));
    EXPECT_DOUBLE_EQ(värde(QStringLiteral("SELECT Inpris FROM Produkt WHERE Nummer = 'E100'")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(värde(QStringLiteral("SELECT Inpris FROM Produkt WHERE Nummer = 'E200'")).toDouble(), 7.99);
    EXPECT_EQ(värde(QStringLiteral("SELECT Leverantör FROM Levprislista WHERE Produktnr = 'E200'")).toString(),
              QStringLiteral("1001"));
    EXPECT_EQ(data.läs(MaskPost::Fil), masker);
    EXPECT_EQ(data.läs(MaskPosPost::Fil), positioner);
    GörAktuell(DataKatalog);
    EXPECT_EQ(LäsPositioner(1).size(), 2);   // the other mask keeps its positions
    EXPECT_EQ(LäsPositioner(sparadPost).size(), 3);
}

}  // namespace

// A confirmed delete always ends as the definition editor expects it to: the
// list read again, the default pointer, even when another user's change left
// no mask of the name to delete.
TEST_F(Maskoverlamning, AConfirmedDeleteOfANameNoLongerThereRefreshesTheList)
{
    GörAktuell(DataKatalog);
    Maskdata m;
    m.namn = QStringLiteral("Borta");
    m.filstruktur = u'T';
    SparaMask(0, m, {pos(1, ProduktKolumn::Nummer, u'U', u'S')});
    m.namn = QStringLiteral("Kvar");
    SparaMask(0, m, {pos(1, ProduktKolumn::Nummer, u'U', u'S')});
    DefinitionNr = 0;
    PrisStyr f;
    f.Form_Load();
    f.show();
    ASSERT_EQ(rader(*f.Mask_Lista), (QStringList{QStringLiteral("Borta"), QStringLiteral("Kvar")}));
    GörAktuell(DataKatalog);
    ASSERT_EQ(TaBortMask(QStringLiteral("Borta")), 1);   // removed meanwhile, elsewhere
    f.Mask_Lista->setListIndex(0);
    svar = {6};
    f.Tabort->click();
    EXPECT_EQ(meddelanden.size(), 1);
    EXPECT_EQ(Muspekare(), PekareStandard);
    EXPECT_EQ(rader(*f.Mask_Lista), QStringList{QStringLiteral("Kvar")});
}
