// The company list and the supplier grid that the definition editor and the
// discount-letter window share, driven as a form drives them.

#include "redigerarfixtur.h"

#include "definitions/Foretagspanel.h"
#include "definitions/Leverantorsrutnat.h"
#include "platform/Listruta.h"

#include <QFile>
#include <QLabel>

namespace {

class Panelform : public Redigerarfixtur {
protected:
    void SetUp() override
    {
        Redigerarfixtur::SetUp();
        form.setObjectName(QStringLiteral("PrisStyr"));
        lista = new Listruta(&form);
        lista->setObjectName(QStringLiteral("FTG_Lista"));
        rubrik = new QLabel(&form);
        rubrik->setObjectName(QStringLiteral("Lbl_Lev"));
        rutnät = new Leverantörsrutnät(&form);
        panel.emplace(*lista, *rubrik);
        QObject::connect(lista, &Listruta::currentRowChanged, &form, [this] {
            ++val;
            if (panel->öppnaValt() == Företagspanel::Val::Öppnat) rutnät->visaLeverantörer();
        });
        panel->fyll();
    }
    void TearDown() override
    {
        rutnät->töm();
        Redigerarfixtur::TearDown();
    }
    QStringList nummer() const
    {
        QStringList n;
        for (int r = 0; r < rutnät->antalRader(); ++r)
            n << rutnät->model()->index(r, 0).data().toString();
        return n;
    }

    QWidget form;
    Listruta* lista = nullptr;
    QLabel* rubrik = nullptr;
    Leverantörsrutnät* rutnät = nullptr;
    std::optional<Företagspanel> panel;
    int val = 0;
};

TEST_F(Panelform, ChoosingACompanyOpensItNamesItAndTheGridFollows)
{
    ASSERT_EQ(lista->listCount(), 2);
    EXPECT_TRUE(lista->list(0).startsWith(QStringLiteral("Andra & Co AB\tFTG002.MDB")));
    EXPECT_EQ(lista->listIndex(), -1);

    panel->väljEfterFilnamn(QStringLiteral(" ftg001.mdb "));
    EXPECT_EQ(val, 1);
    EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG001.MDB"));
    EXPECT_EQ(panel->företagsnamn(), Exempelföretag::Företagsnamn);
    EXPECT_EQ(rubrik->text(), QStringLiteral("Från &leverantör i Exempelbolaget i Norrby AB (Ftg001.mdb)"));
    EXPECT_EQ(nummer(), (QStringList{"1001", "1002", "1003", "2001", "2002"}));
    EXPECT_EQ(rutnät->text(0), QStringLiteral("1001"));
    EXPECT_EQ(rutnät->text(1), QStringLiteral("ELGROSS"));
    EXPECT_EQ(rutnät->columnWidth(0), 200);
    EXPECT_EQ(rutnät->columnWidth(1), 400);
    EXPECT_TRUE(rutnät->isColumnHidden(2));

    // A search moves the current row and the recordset with it; a miss leaves both.
    EXPECT_TRUE(rutnät->sökNummer(QStringLiteral("2001")));
    EXPECT_EQ(rutnät->aktuellRad(), 3);
    EXPECT_EQ(rutnät->postmängd()->value(QStringLiteral("Söknamn")).toString(), QStringLiteral("NORDELEKTRO"));
    EXPECT_FALSE(rutnät->sökNummer(QStringLiteral("1001' OR '1'='1")));
    EXPECT_EQ(rutnät->text(0), QStringLiteral("2001"));
    // The user's row is the recordset's record.
    rutnät->setCurrentIndex(rutnät->model()->index(1, 0));
    EXPECT_EQ(rutnät->postmängd()->value(QStringLiteral("Nummer")).toString(), QStringLiteral("1002"));

    // The ampersand of a company name is doubled in the label.
    lista->setListIndex(0);
    EXPECT_EQ(rubrik->text(), QStringLiteral("Från &leverantör i Andra && Co AB (Ftg002.mdb)"));
    EXPECT_EQ(nummer(), (QStringList{"1002", "3001"}));
    EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG002.MDB"));
    EXPECT_TRUE(meddelanden.isEmpty());
}

// A company that cannot be opened is reported, and the form goes on with the
// company it showed: its row, label, FöretagsDbFil, the open database and the
// grid's recordset, which keeps working.
TEST_F(Panelform, AFailedOpenBringsThePreviousCompanyBack)
{
    panel->väljEfterFilnamn(QStringLiteral("FTG001.MDB"));
    const QString förraRubrik = rubrik->text();
    ASSERT_TRUE(QFile::remove(data.fil(QStringLiteral("FTG002.mdb"))));

    lista->setListIndex(0);
    ASSERT_EQ(meddelanden.size(), 1);
    EXPECT_TRUE(meddelanden[0].text.contains(QStringLiteral("FTG002.MDB"))) << meddelanden[0].text.toStdString();
    EXPECT_EQ(FöretagsDbFil, QStringLiteral("FTG001.MDB"));
    EXPECT_EQ(rubrik->text(), förraRubrik);
    EXPECT_EQ(lista->listIndex(), 1);
    EXPECT_EQ(panel->databas(), QStringLiteral("FTG001.MDB"));
    ASSERT_TRUE(FöretagsDb);
    EXPECT_EQ(nummer().size(), 5);
    EXPECT_TRUE(rutnät->sökNummer(QStringLiteral("1003")));
    EXPECT_EQ(rutnät->text(1), QStringLiteral("BYGGMAT"));

    // With no earlier company, nothing stays chosen.
    rutnät->töm();
    FöretagsDb.reset();
    Företagspanel ny(*lista, *rubrik);
    lista->blockSignals(true);
    lista->setListIndex(0);
    lista->blockSignals(false);
    EXPECT_EQ(ny.öppnaValt(), Företagspanel::Val::Misslyckat);
    EXPECT_EQ(FöretagsDbFil, QString());
    EXPECT_EQ(lista->listIndex(), -1);
    EXPECT_FALSE(FöretagsDb);
}

// Another form opening another company in FöretagsDb leaves the grid's
// recordset working.
TEST_F(Panelform, TheGridOutlivesAnotherCompanyOpened)
{
    panel->väljEfterFilnamn(QStringLiteral("FTG001.MDB"));
    FöretagsDb = db::öppnaSQLite(data.fil(QStringLiteral("FTG002.mdb")));
    EXPECT_TRUE(rutnät->sökNummer(QStringLiteral("2002")));
    EXPECT_EQ(rutnät->text(1), QStringLiteral("EUROTOOLS"));
}

}  // namespace
