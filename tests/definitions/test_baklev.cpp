// The fixed supplier list of a built-in definition in the definition editor,
// driven through its boxes, buttons and keys: lines added, replaced, the main
// supplier moved, a line deleted with the renumbering of PRISLEV.TXT, and the
// "(FINFO)" group range and headings saved with the record.

#include "redigerarfixtur.h"
#include "snabbtangenter.h"

#include "definitions/Leverantorsrutnat.h"
#include "definitions/PrisStyr.h"
#include "platform/Listruta.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

class FastLista : public Redigerarfixtur {
protected:
    void öppna(int nr)
    {
        DefinitionNr = nr;
        BranschDefinition = true;
        f = std::make_unique<PrisStyr>();
        f->Form_Load();
        f->show();
        // Active, so that leaving a box is a loss of focus as for the user.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void TearDown() override
    {
        f.reset();
        Redigerarfixtur::TearDown();
    }
    QStringList rader() const
    {
        QStringList r;
        for (int i = 0; i < f->LevFastLista->listCount(); ++i)
            r << QString::number(f->LevFastLista->itemData(i)) + u':' + f->LevFastLista->list(i);
        return r;
    }
    // PRISLEV.TXT as "definition|code|number|mark" per record.
    QStringList fil() const
    {
        QStringList r;
        const QByteArray b = data.läs(LevListPost::Fil);
        for (int i = 0; i + LevListPost::Längd <= b.size(); i += LevListPost::Längd) {
            Postbuffert p(LevListPost::Längd);
            p.bytes() = b.mid(i, LevListPost::Längd);
            r << QStringList{p.fält(LevListPost::DefNamn), p.fält(LevListPost::LevKod), p.fält(LevListPost::LevNr),
                             p.fält(LevListPost::HuvudLevKod)}
                     .join(u'|');
        }
        return r;
    }
    void typ(int i, const QString& text)
    {
        f->F[i]->setFocus();
        f->F[i]->selectAll();
        QTest::keyClicks(f->F[i], text);
    }
    std::unique_ptr<PrisStyr> f;
};

TEST_F(FastLista, TheLinesAreShownWithNamesAndTheFormIsInFixedListMode)
{
    öppna(1);
    EXPECT_FALSE(f->Namn->isEnabled());
    EXPECT_FALSE(f->Mask_Lista->isVisibleTo(f.get()));
    EXPECT_FALSE(f->Lev_Lista->isVisibleTo(f.get()));
    EXPECT_TRUE(f->BakLev->isVisibleTo(f.get()));
    EXPECT_TRUE(f->HuvudLev->isVisibleTo(f.get()));
    EXPECT_FALSE(f->FromGrp->isVisibleTo(f.get()));
    EXPECT_EQ(f->FTG_Lista->y(), f->Mask_Lista->y());
    EXPECT_EQ(f->LevFastLista->height(), 160);
    EXPECT_EQ(f->LevFastLista->tabStops(), (QVector<int>{90, 104, 186, 196}));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Inläsning - (EIO)"));
    EXPECT_EQ(f->Lbl_LedtextLev->text(), QStringLiteral("Koppla leverantörer för (EIO) till Exempelbolaget i Norrby AB"));
    EXPECT_EQ(rader(), (QStringList{"1:EL\t-->\t1001\tH\tELGROSS", "2:VV\t-->\t1002\t\tVVSPARTNER",
                                    "3:ZZ\t-->\t9999\t\t(ej funnen i FTG001.MDB)"}));

    // A line selected loads its fields.
    f->LevFastLista->setListIndex(0);
    EXPECT_EQ(f->F[1]->text(), QStringLiteral("EL"));
    EXPECT_EQ(f->F[2]->text(), QStringLiteral("1001"));
    EXPECT_EQ(f->Lbl_LevSöknamn->text(), QStringLiteral("ELGROSS"));
    EXPECT_TRUE(f->HuvudLev->isChecked());
    // Esc and F8 clear them; the form stays.
    QTest::keyClick(f->F[2], Qt::Key_Escape);
    EXPECT_EQ(f->F[1]->text(), QString());
    EXPECT_FALSE(f->HuvudLev->isChecked());
    EXPECT_FALSE(f->isHidden());
    QTest::keyClick(f->F[1], Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(f->focusWidget(), f->LevFastLista);

    // The company's not in the list: the heading names Kobrax, no names are shown.
    f.reset();
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), "", "FTG777.MDB"}});
    öppna(1);
    EXPECT_EQ(f->Lbl_LedtextLev->text(), QStringLiteral("Koppla leverantörer för (EIO) till Kobrax"));
    EXPECT_EQ(rader().value(0), QStringLiteral("1:EL\t-->\t1001\tH\t"));
}

TEST_F(FastLista, SavingAddsReplacesAndMovesTheMainSupplier)
{
    öppna(1);
    // A new code with the main-supplier mark: the mark leaves EL, on disk and in the list.
    typ(1, QStringLiteral("NY"));
    typ(2, QStringLiteral("1003"));
    EXPECT_EQ(f->Lbl_LevSöknamn->text(), QString());
    QTest::keyClick(f->F[2], Qt::Key_Tab);
    EXPECT_EQ(f->Lbl_LevSöknamn->text(), QStringLiteral("BYGGMAT"));
    f->HuvudLev->setChecked(true);
    QTest::keyClick(f->F[2], Qt::Key_F7);
    EXPECT_EQ(fil(), (QStringList{"(EIO)|EL|1001|", "(EIO)|VV|1002|", "(EIO)|ZZ|9999|", "(RSK)|EL|1001|H",
                                  "(RSK)|VV|1002|", "(EIO)|NY|1003|H"}));
    EXPECT_EQ(rader(), (QStringList{"1:EL\t-->\t1001\t\tELGROSS", "6:NY\t-->\t1003\tH\tBYGGMAT",
                                    "2:VV\t-->\t1002\t\tVVSPARTNER", "3:ZZ\t-->\t9999\t\t(ej funnen i FTG001.MDB)"}));
    EXPECT_EQ(f->F[1]->text(), QString());   // cleared after the save

    // Typing an existing code in another case loads that line; saving replaces it in place.
    typ(1, QStringLiteral("vv"));
    QTest::keyClick(f->F[1], Qt::Key_Tab);
    EXPECT_EQ(f->F[1]->text(), QStringLiteral("VV"));
    EXPECT_EQ(f->F[2]->text(), QStringLiteral("1002"));
    typ(2, QStringLiteral("2001"));
    f->SparaLev->click();
    EXPECT_EQ(fil().value(1), QStringLiteral("(EIO)|VV|2001|"));
    EXPECT_EQ(fil().size(), 6);

    // Saving without the mark for the main supplier's code leaves no main supplier.
    typ(1, QStringLiteral("NY"));
    QTest::keyClick(f->F[1], Qt::Key_Tab);
    EXPECT_TRUE(f->HuvudLev->isChecked());
    f->HuvudLev->setChecked(false);
    QTest::keyClick(f->F[1], Qt::Key_F7);
    EXPECT_EQ(fil().value(5), QStringLiteral("(EIO)|NY|1003|"));
    EXPECT_EQ(fil().value(3), QStringLiteral("(RSK)|EL|1001|H"));   // other definitions keep their marks

    // An empty code saves nothing.
    const QStringList före = fil();
    QTest::keyClick(f->F[1], Qt::Key_F7);
    EXPECT_EQ(fil(), före);
    // Cancel of the editor does not undo the lines.
    f->Avbryt->click();
    EXPECT_EQ(fil(), före);
}

// Five lines, of which 1, 2, 3 and 5 belong to "(EIO)": deleting the line of
// record 2 leaves four records and the lines of the old 1, 3 and 5 as 1, 2, 4.
TEST_F(FastLista, DeletingRenumbersThroughTheBufferFile)
{
    skrivLevlista({{"(EIO)", "AA", "1001", ""},
                   {"(EIO)", "BB", "1002", ""},
                   {"(EIO)", "CC", "1003", "H"},
                   {"(RSK)", "DD", "1001", ""},
                   {"(EIO)", "EE", "2001", ""}});
    öppna(1);
    // The buffer holds another line than the one selected for the delete.
    f->LevFastLista->setListIndex(2);
    f->LevFastLista->setListIndex(1);
    svar = {7};
    QTest::keyClick(f->LevFastLista, Qt::Key_F9);
    ASSERT_EQ(meddelanden.size(), 1);
    EXPECT_EQ(meddelanden[0].text, f->HämtaTextMedVar(50, QStringLiteral("BB")));
    EXPECT_EQ(fil().size(), 5);

    svar = {6};
    f->LevFastLista->setListIndex(1);
    f->TabortLev->click();
    EXPECT_EQ(fil(), (QStringList{"(EIO)|AA|1001|", "(EIO)|CC|1003|H", "(RSK)|DD|1001|", "(EIO)|EE|2001|"}));
    EXPECT_EQ(rader(), (QStringList{"1:AA\t-->\t1001\t\tELGROSS", "2:CC\t-->\t1003\tH\tBYGGMAT",
                                    "4:EE\t-->\t2001\t\tNORDELEKTRO"}));
    EXPECT_FALSE(QFile::exists(data.fil(QStringLiteral("BUFFER.TXT"))));

    // A rewrite that fails keeps every line and says so.
    seam::filfel = [](const QString& steg) { return steg == QStringLiteral("rename"); };
    svar = {6};
    f->LevFastLista->setListIndex(0);
    f->TabortLev->click();
    seam::filfel = nullptr;
    EXPECT_EQ(fil().size(), 4);
    EXPECT_EQ(rader().size(), 3);
    EXPECT_TRUE(meddelanden.last().text.startsWith(QStringLiteral("Leverantörslistan kunde inte sparas")));
}

TEST_F(FastLista, FinfoSavesItsGroupsAndHeadings)
{
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), ""}, {"(FINFO)", "F", filer("FINFO.TXT"), ""}});
    {
        Postfil fil(NelvindPost::Fil, NelvindPost::Längd);
        Postbuffert b(NelvindPost::Längd);
        fil.läs(2, b);
        b.sättFält(NelvindPost::FrånGrupp, QStringLiteral("10"));
        b.sättFält(NelvindPost::TillGrupp, QStringLiteral("20"));
        b.sättFält(NelvindPost::MicronicRubrik, QStringLiteral("2"));
        b.sättFält(NelvindPost::EANRubrik, QStringLiteral("42"));   // no such heading
        fil.skriv(2, b);
    }
    öppna(2);
    EXPECT_FALSE(f->HuvudLev->isVisibleTo(f.get()));
    EXPECT_TRUE(f->FINFOAltprodNr->isVisibleTo(f.get()));
    EXPECT_EQ(f->LevFastLista->height(), 134);
    EXPECT_EQ(f->FromGrp->text(), QStringLiteral("10"));
    QComboBox* mi = f->CmbAltprodnr[1];
    ASSERT_EQ(mi->count(), 4);
    EXPECT_EQ(mi->itemText(0), f->HämtaText(15));
    EXPECT_EQ(mi->itemText(1), QStringLiteral(" 1 EAN-kod"));
    EXPECT_EQ(mi->currentIndex(), 2);
    EXPECT_EQ(f->MicronicNr, 2);
    EXPECT_EQ(f->CmbAltprodnr[2]->currentIndex(), 0);
    EXPECT_EQ(f->EANNr, 0);

    f->CmbAltprodnr[2]->setCurrentIndex(3);
    f->TomGrp->setText(QStringLiteral("30"));
    f->Spara->click();
    EXPECT_TRUE(DialogOK);
    EXPECT_EQ(DefinitionNr, 2);
    Postbuffert b(NelvindPost::Längd);
    b.bytes() = data.läs(NelvindPost::Fil).mid(NelvindPost::Längd, NelvindPost::Längd);
    EXPECT_EQ(b.råFält(NelvindPost::MicronicRubrik), QStringLiteral("2 "));
    EXPECT_EQ(b.råFält(NelvindPost::EANRubrik), QStringLiteral("3 "));
    EXPECT_EQ(b.fält(NelvindPost::TillGrupp), QStringLiteral("30"));
    EXPECT_EQ(b.fält(NelvindPost::DefNamn), QStringLiteral("(FINFO)"));
    EXPECT_EQ(b.fält(NelvindPost::DefTyp), QStringLiteral("F"));
}

// In English every control the form shows has an access key of its own in
// both modes, so that Alt and a letter presses or reaches that control at
// once (a letter shared by two controls only moves between them).
TEST_F(FastLista, InEnglishEachShownControlHasAnAccessKeyOfItsOwn)
{
    SpråkKod = QStringLiteral("EN");
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), ""}, {"(FINFO)", "F", filer("FINFO.TXT"), ""}});
    {
        DefinitionNr = 0;
        BranschDefinition = false;
        PrisStyr ny;
        ny.Form_Load();
        EXPECT_EQ(ny.Spara->text(), QStringLiteral("&Save"));
        EXPECT_EQ(DeladeSnabbtangenter(ny), "");
    }
    for (int nr : {1, 2}) {
        öppna(nr);
        EXPECT_EQ(DeladeSnabbtangenter(*f), "") << nr;
        f.reset();
    }
    SpråkKod = QStringLiteral("SE");
}

// Enter moves to the next control and Shift+Enter to the previous one, in
// the boxes and on the buttons, without pressing a button or closing the form;
// leaving a code box by Enter looks the code up as Tab does.
TEST_F(FastLista, EnterAndShiftEnterMoveBetweenTheControls)
{
    bool dialog = false;
    seam::filDialogSvar = [&](const seam::FilDialog&) -> std::optional<QString> {
        dialog = true;
        return std::nullopt;
    };
    öppna(1);
    f->FilNamn->setFocus();
    QTest::keyClick(f->FilNamn, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->VisaFilDlg);
    QTest::keyClick(f->VisaFilDlg, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->KompFilNamn);
    QTest::keyClick(f->KompFilNamn, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(f->focusWidget(), f->VisaFilDlg);
    QTest::keyClick(f->VisaFilDlg, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f->focusWidget(), f->FilNamn);
    EXPECT_FALSE(dialog);

    typ(1, QStringLiteral("vv"));
    QTest::keyClick(f->F[1], Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->F[2]);
    EXPECT_EQ(f->F[1]->text(), QStringLiteral("VV"));
    EXPECT_EQ(f->F[2]->text(), QStringLiteral("1002"));
    f->Spara->setFocus();
    QTest::keyClick(f->Spara, Qt::Key_Return);
    EXPECT_FALSE(f->isHidden());
    EXPECT_FALSE(DialogOK);
    seam::filDialogSvar = nullptr;
}

// No control the form shows covers another, in either mode: the company list
// that fixed-list mode moves up stays clear of the fixed list's panel, and
// every control lies inside the form.
TEST_F(FastLista, NoShownControlCoversAnother)
{
    skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), ""}, {"(FINFO)", "F", filer("FINFO.TXT"), ""}});
    const auto täckta = [](PrisStyr& form) {
        QList<QWidget*> kontroller;
        for (QWidget* w : form.findChildren<QWidget*>()) {
            const QWidget* p = w->parentWidget();
            if (w->isVisibleTo(&form) && (p == &form || p == form.BakLev || p == form.FINFOAltprodNr)) kontroller << w;
        }
        const auto plats = [&form](QWidget* w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
        QStringList fel;
        for (QWidget* a : kontroller) {
            if (!form.rect().contains(plats(a))) fel << a->objectName() + QStringLiteral(" outside");
            for (QWidget* b : kontroller)
                if (a < b && !a->isAncestorOf(b) && !b->isAncestorOf(a) && plats(a).intersects(plats(b)))
                    fel << a->objectName() + u'/' + b->objectName();
        }
        return fel.join(u' ').toStdString();
    };
    {
        PrisStyr ny;
        ny.Form_Load();
        EXPECT_EQ(täckta(ny), "");
    }
    for (int nr : {1, 2}) {
        öppna(nr);
        EXPECT_EQ(täckta(*f), "") << nr;
        f.reset();
    }
}

}  // namespace
