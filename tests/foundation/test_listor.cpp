// The list box of the forms, the list helpers and the record-form helpers,
// the latter against a real database of one record table.
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "foundation/Varden.h"
#include "hjalpfixtur.h"
#include "platform/Listruta.h"
#include "platform/Testsom.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QStringList rader(const Listruta& l)
{
    QStringList ut;
    for (int i = 0; i < l.listCount(); ++i) ut << l.list(i);
    return ut;
}

TEST(Listruta, SortedModeInsertsInTextOrderAndKeepsItemDataWithItsRow)
{
    // Set before the first row goes in, because a sorted list places each row as it is added, and
    // Å and Ö come after Z only in the Swedish order.
    Lokal svensk(Lokal::svensk());
    Listruta l;
    l.setSorted(true);
    // Each number is the row's expected place counted from 1, while the rows are added out of
    // order. After sorting, row i must therefore carry i + 1.
    const std::pair<const char*, int> in[] = {{"beta", 2}, {"Östra", 5}, {"Alfa", 1}, {"Åby", 4}, {"Zeta", 3}};
    for (const auto& [text, data] : in) {
        l.addItem(QString::fromUtf8(text));
        EXPECT_EQ(l.list(l.newIndex()), QString::fromUtf8(text));
        // newIndex() has to be used before the next addItem, which may move the row: "beta" goes
        // in at row 0 and slides to row 1 when "Alfa" arrives.
        l.setItemData(l.newIndex(), data);
    }
    // Without regard to case, Swedish letters after Z.
    EXPECT_EQ(rader(l), (QStringList{"Alfa", "beta", "Zeta", "Åby", "Östra"}));
    for (int i = 0; i < l.listCount(); ++i) EXPECT_EQ(l.itemData(i), i + 1) << i;

    // Removes "beta". "Zeta" moves up from row 2 to row 1 and must bring its 3 along.
    l.removeItem(1);
    EXPECT_EQ(l.list(1), QStringLiteral("Zeta"));
    EXPECT_EQ(l.itemData(1), 3);
}

TEST(Listruta, UnsortedAppendsOrInsertsAndSelectionCanBeNone)
{
    Listruta l;
    l.addItem(QStringLiteral("b"));
    l.addItem(QStringLiteral("a"));
    // An explicit index inserts instead of appending, so the order becomes c, b, a and newIndex()
    // points at row 0, not at the last row.
    l.addItem(QStringLiteral("c"), 0);
    EXPECT_EQ(l.newIndex(), 0);
    EXPECT_EQ(rader(l), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(l.listIndex(), -1);
    EXPECT_EQ(l.text(), QString());

    l.setListIndex(2);
    EXPECT_EQ(l.listIndex(), 2);
    EXPECT_EQ(l.text(), QStringLiteral("a"));
    l.setListIndex(-1);
    EXPECT_EQ(l.listIndex(), -1);
    EXPECT_TRUE(l.selectedItems().isEmpty());
    // An index beyond the three rows gives no selection rather than the last row.
    l.setListIndex(7);
    EXPECT_EQ(l.listIndex(), -1);

    // Row 3 is one past the end: reading there yields an empty text and 0 instead of failing.
    EXPECT_EQ(l.list(3), QString());
    EXPECT_EQ(l.itemData(3), 0);
    l.clear();
    EXPECT_EQ(l.listCount(), 0);
    // Clearing also forgets the last insertion, so newIndex() does not point at a row that is
    // gone.
    EXPECT_EQ(l.newIndex(), -1);
}

TEST(Listruta, TabStopsInDialogUnits)
{
    Listruta l;
    const int b = l.basBredd();
    ASSERT_GT(b, 0);
    // A horizontal dialog unit is a quarter of the base width. Multiplying before dividing keeps
    // the fraction: with a base width of 7, 20 units are 140 / 4 = 35 pixels, while 7 / 4 first
    // would give only 20.
    auto px = [b](int du) { return du * b / 4; };

    l.setTabStops({208});  // one value: a stop every 208 units
    // kolumnStarter gives one x position for each part between tabs, and the first part starts at
    // 0.
    EXPECT_EQ(l.kolumnStarter(QStringLiteral("Företag\tFTG001.MDB")), (QVector<int>{0, px(208)}));
    // The empty part between the two tabs uses up a stop as well, so "b" starts at the second one,
    // 2 * 208 = 416 units.
    EXPECT_EQ(l.kolumnStarter(QStringLiteral("a\t\tb")), (QVector<int>{0, px(208), px(416)}));

    // Several values are positions from the left edge, not distances: the third part starts at 60
    // units, not at 80.
    l.setTabStops({20, 60});
    EXPECT_EQ(l.kolumnStarter(QStringLiteral("a\tb\tc")), (QVector<int>{0, px(20), px(60)}));
    // A part that runs past a stop moves the next part to the following stop.
    QString lång;
    while (l.fontMetrics().horizontalAdvance(lång) <= px(20)) lång += u'W';
    // The long part must end between the two stops. If it also passed 60 units, the next part
    // would belong at a later stop and the check below would be wrong.
    ASSERT_LT(l.fontMetrics().horizontalAdvance(lång), px(60));
    EXPECT_EQ(l.kolumnStarter(lång + QStringLiteral("\tb")), (QVector<int>{0, px(60)}));
    // Past the last stop the default interval goes on.
    EXPECT_EQ(l.kolumnStarter(QStringLiteral("a\tb\tc\td")).at(3), px(92));

    l.setTabStops({});  // the default: every 32 units
    EXPECT_EQ(l.kolumnStarter(QStringLiteral("\tx")), (QVector<int>{0, px(32)}));
}

TEST(Listruta, DrawsTheTextAfterATabFromTheStop)
{
    Listruta l;
    l.setFocusPolicy(Qt::NoFocus);  // no focus frame on the current row
    l.resize(400, 100);
    l.setTabStops({100});
    l.addItem(QStringLiteral("WWWW"));
    // The same text as in row 0 behind a tab. Margins and the blank edge of the first letter are
    // equal in both rows, so the distance between their first inked columns is exactly the tab
    // stop.
    l.addItem(QStringLiteral("\tWWWW"));
    l.show();
    // The window has to be exposed before the grab, so that the rows are laid out and painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    const QImage bild = l.viewport()->grab().toImage();
    // The first column in which the row has ink.
    auto förstaBläck = [&](int rad) {
        const QRect r = l.visualItemRect(l.item(rad));
        // The background is taken near the right edge at mid-height, beyond the end of the short
        // text. It is read for each row by itself, so the rows may have different backgrounds.
        const QColor bakgrund = bild.pixelColor(r.right() - 1, r.center().y());
        // Columns run in the outer loop, so the first differing pixel is the leftmost ink whatever
        // its height.
        for (int x = r.left(); x < r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (bild.pixelColor(x, y) != bakgrund) return x;
        return -1;
    };
    const int utanTab = förstaBläck(0);
    const int medTab = förstaBläck(1);
    // förstaBläck gives -1 for a row without ink, which would make the difference below
    // meaningless, so the test stops here in that case.
    ASSERT_GE(utanTab, 0) << "the text was drawn";
    EXPECT_EQ(medTab - utanTab, 100 * l.basBredd() / 4);
}

TEST(VäljListRadEfterPrefix, FirstRowBeginningWithThePrefixCaseSensitive)
{
    Listruta l;
    for (const char* t : {"Alfa", "beta", "Beta 2", "Gamma"}) l.addItem(QString::fromUtf8(t));
    // "Be" passes over "beta" in row 1 and finds row 2, while the empty prefix fits the first row.
    // "Gamma!" is longer than the row it resembles and finds nothing.
    const std::pair<const char*, int> fall[] = {
        {"Be", 2}, {"be", 1}, {"", 0}, {"Gamma", 3}, {"Gamma!", -1}, {"X", -1}, {"alfa", -1},
    };
    for (const auto& [prefix, rad] : fall) {
        // Row 3 is selected before each case, so an expected -1 shows that a failed search removes
        // the selection.
        l.setListIndex(3);
        VäljListRadEfterPrefix(l, QString::fromUtf8(prefix));
        EXPECT_EQ(l.listIndex(), rad) << prefix;
    }
    Listruta tom;
    // Even the empty prefix, which fits any row, has no row to select in an empty list.
    VäljListRadEfterPrefix(tom, QString());
    EXPECT_EQ(tom.listIndex(), -1);

    QComboBox kombi;
    kombi.addItems({"U - skriv", "S - skriv om tom", "I - skriv inte"});
    VäljListRadEfterPrefix(kombi, QStringLiteral("I"));
    EXPECT_EQ(kombi.currentIndex(), 2);
    VäljListRadEfterPrefix(kombi, QStringLiteral("Q"));
    EXPECT_EQ(kombi.currentIndex(), -1);
}

TEST(VäljListRadEfterFilnamn, ComparesThePartAfterTheFirstTabTrimmedIgnoringCase)
{
    // The third row has no tab, so its whole text is compared. In the fourth only the first tab
    // divides, which makes "SQL;Kobrax\tx" with its second tab the part to match.
    Listruta l;
    l.addItem(QStringLiteral("Företag A\tFTG001.MDB"));
    l.addItem(QStringLiteral("Företag B\tFTG002.MDB   "));
    l.addItem(QStringLiteral("FTG003.MDB"));
    l.addItem(QStringLiteral("Server\tSQL;Kobrax\tx"));
    const std::pair<const char*, int> fall[] = {
        {"ftg002.mdb", 1}, {"FTG001.MDB", 0}, {"ftg003.mdb", 2}, {"SQL;Kobrax\tx", 3}, {"Företag A", -1},
    };
    for (const auto& [namn, rad] : fall) {
        // A failed search leaves the selection alone, so each case has to start without one.
        // Otherwise "Företag A", which stands before the tab and must not match, would show the
        // row of the case before it.
        l.setListIndex(-1);
        VäljListRadEfterFilnamn(l, QString::fromUtf8(namn));
        EXPECT_EQ(l.listIndex(), rad) << namn;
    }
    l.setListIndex(1);
    VäljListRadEfterFilnamn(l, QStringLiteral("FTG999.MDB"));
    EXPECT_EQ(l.listIndex(), 1) << "no match leaves the selection";
}

TEST(SorteraListKolumn, SameColumnReversesAnotherSortsAscending)
{
    QTreeWidget lista;
    lista.setColumnCount(2);
    // The two columns call for different row orders: sorted by the second the first reads "cba",
    // sorted by the first it reads "abc". A sort on the wrong column therefore shows.
    for (const auto& [a, b] : {std::pair{"b", "2"}, {"c", "1"}, {"a", "3"}})
        new QTreeWidgetItem(&lista, QStringList{a, b});
    auto kolumn = [&](int k) {
        QString s;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) s += lista.topLevelItem(i)->text(k);
        return s;
    };
    // The column argument counts from 1 while Qt counts from 0, hence 2 here and sortColumn() 1
    // below.
    SorteraListKolumn(lista, 2);
    EXPECT_EQ(lista.sortColumn(), 1);
    EXPECT_EQ(lista.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(kolumn(1), QStringLiteral("123"));
    SorteraListKolumn(lista, 2);
    EXPECT_EQ(lista.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(kolumn(1), QStringLiteral("321"));
    // The previous sort was descending. Another column starts over in ascending order instead of
    // taking that direction along.
    SorteraListKolumn(lista, 1);
    EXPECT_EQ(lista.sortColumn(), 0);
    EXPECT_EQ(lista.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(kolumn(0), QStringLiteral("abc"));
}

TEST(Listvyrad, SortsByTextIgnoringCaseInTheLocalesOrderOfLetters)
{
    // A default-constructed QLocale is a copy of the current default. It is kept here and put back
    // once the rows are read, since the default applies to the whole process.
    const QLocale förra;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QTreeWidget lista;
    // By character code "Zeta" would come before "abc", and "Äpple" before "Åra". The expected
    // order has both pairs the other way round, so a plain comparison of codes fails.
    for (const char* namn : {"Öl", "Zeta", "Åra", "abc", "Äpple", "egen"})
        new Listvyrad(&lista, QStringList{QString::fromUtf8(namn)});
    SorteraListKolumn(lista, 1);
    QStringList ordning;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) ordning << lista.topLevelItem(i)->text(0);
    QLocale::setDefault(förra);
    EXPECT_EQ(ordning, (QStringList{"abc", "egen", "Zeta", "Åra", "Äpple", "Öl"}));
}

// A record form: boxes F(0) to F(4) for the fields of table Rabatt, and the
// list Lista of its records keyed by ID.
class Postformulär : public ::testing::Test {
protected:
    void SetUp() override
    {
        databas = db::skapaSQLite(mapp.fil(QStringLiteral("FTG.mdb")));
        db::TabellDef t;
        t.namn = QStringLiteral("Rabatt");
        t.fält = {{QStringLiteral("ID"), db::dbLong, 4, true},
                  {QStringLiteral("Rabattgrupp"), db::dbText, 10},
                  {QStringLiteral("Rabatt1"), db::dbDouble, 8},
                  {QStringLiteral("Antal"), db::dbLong, 4},
                  {QStringLiteral("Förändringsdatum"), db::dbDate, 8}};
        t.index = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                   {QStringLiteral("Grupp"), {QStringLiteral("Rabattgrupp")}, false, false}};
        db::skapaTabeller(*databas, {t});
        // ID is left out and filled in by the database in the order of insertion, so the tests can
        // count on 1 for A1, 2 for O'B and 3 for C7.
        const QString sql = QStringLiteral("INSERT INTO Rabatt (Rabattgrupp, Rabatt1, Antal) VALUES (?, ?, ?)");
        databas->execute(sql, {QStringLiteral("A1"), 12.5, 3});
        // Carries two edge cases at once: an apostrophe that must be doubled in a criterion, and a
        // Null in Antal.
        databas->execute(sql, {QStringLiteral("O'B"), 5.0, QVariant()});
        databas->execute(sql, {QStringLiteral("C7"), 0.25, 40});
        rs = databas->openRecordset(QStringLiteral("Rabatt"), db::dbOpenDynaset);

        form.setObjectName(QStringLiteral("PrisRab"));
        auto* lager = new QVBoxLayout(&form);
        for (int i = 0; i < 5; ++i) {
            // Each box starts with a text of its own, x0 to x4, so a box that a helper should have
            // left alone can be recognised afterwards.
            auto* f = new QLineEdit(QStringLiteral("x%1").arg(i), &form);
            f->setObjectName(QStringLiteral("F"));
            SättKontrollIndex(*f, i);
            lager->addWidget(f);
            F[i] = f;
        }
        lista = new Listruta(&form);
        lista->setObjectName(QStringLiteral("Lista"));
        lista->setSorted(true);
        // Sorted, the rows are A1, C7, O'B with the IDs 1, 3, 2. Row number and ID thus differ,
        // and a helper has to go by the item data to find the right row.
        for (const auto& [text, id] : {std::pair{"C7", 3}, {"A1", 1}, {"O'B", 2}}) {
            lista->addItem(QString::fromUtf8(text));
            lista->setItemData(lista->newIndex(), id);
        }
        lager->addWidget(lista);
        SökVillkor.clear();
    }
    void TearDown() override
    {
        // The recordset was opened from the database and is let go before it.
        rs.reset();
        databas.reset();
        seam::återställ();
    }
    QStringList rutor() const
    {
        QStringList s;
        for (auto* f : F) s << f->text();
        return s;
    }
    void gåTill(int id)
    {
        rs->findFirst(QStringLiteral("[ID] = ?"), {id});
        // A failing ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with whatever record is current.
        ASSERT_FALSE(rs->noMatch());
    }

    // Declared first and so destroyed last: the folder outlives the database file kept in it.
    Arbetsmapp mapp;
    std::unique_ptr<db::Databas> databas;
    std::unique_ptr<db::Recordset> rs;
    QWidget form;
    QLineEdit* F[5] = {};
    Listruta* lista = nullptr;
};

TEST_F(Postformulär, RensaFältEmptiesTheRangeAndFocusesTheFirst)
{
    form.show();
    form.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the check of the focus
    // could not succeed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    RensaFält(1, 3, form);
    EXPECT_EQ(rutor(), (QStringList{"x0", "", "", "", "x4"}));
    EXPECT_EQ(QApplication::focusWidget(), F[1]);
    RensaFält(4, 9, form);  // boxes that do not exist are passed over
    EXPECT_EQ(F[4]->text(), QString());
}

TEST_F(Postformulär, FyllFältFrånPostCopiesTheFieldsAsText)
{
    // Numbers become text by the locale, and the expected "0.25" needs a decimal point.
    Lokal punkt(Lokal::engelsk());
    gåTill(2);
    // Box number and field number are the same: F(1) takes Rabattgrupp, F(2) Rabatt1 and F(3)
    // Antal.
    FyllFältFrånPost(1, 3, *rs, form);
    EXPECT_EQ(rutor(), (QStringList{"x0", "O'B", "5", "", "x4"}));  // Null gives ""
    gåTill(3);
    // The range ends at 2, so F(3) keeps the "" from the fill before instead of showing the 40 of
    // this record.
    FyllFältFrånPost(0, 2, *rs, form);
    EXPECT_EQ(rutor(), (QStringList{"3", "C7", "0.25", "", "x4"}));
}

TEST_F(Postformulär, ListRowsByTheRecordsKey)
{
    gåTill(2);
    VäljListRadEfterNyckel(*rs, form);
    EXPECT_EQ(lista->text(), QStringLiteral("O'B"));
    TaBortListRadEfterNyckel(*rs, form);
    EXPECT_EQ(rader(*lista), (QStringList{"A1", "C7"}));

    // A record without a row: selection and rows stay.
    lista->setListIndex(1);
    // The recordset still stands on record 2, whose row was just removed.
    VäljListRadEfterNyckel(*rs, form);
    TaBortListRadEfterNyckel(*rs, form);
    EXPECT_EQ(lista->listIndex(), 1);
    EXPECT_EQ(lista->listCount(), 2);
}

TEST(SökVillkorFör, CriterionByTheColumnsType)
{
    // Each apostrophe in the value is doubled before the quotes go round it: the two after B
    // become four, and the closing quote makes five.
    EXPECT_EQ(SökVillkorFör("Rabattgrupp", db::dbText, "O'B''"), QStringLiteral("[Rabattgrupp] = 'O''B'''''"));
    EXPECT_EQ(SökVillkorFör("Rabattgrupp", db::dbText, "A1"), QStringLiteral("[Rabattgrupp] = 'A1'"));
    EXPECT_EQ(SökVillkorFör("Antal", db::dbLong, "40"), QStringLiteral("[Antal] = 40"));
    EXPECT_EQ(SökVillkorFör("Giltig", db::dbDate, "2024-01-05"), QStringLiteral("[Giltig] = 2024-01-05"));
}

TEST_F(Postformulär, SökPostEfterFältFindsFillsAndSelects)
{
    Lokal punkt(Lokal::engelsk());
    F[1]->setText(QStringLiteral("o'b"));  // the engine compares text without regard to case
    // The first number chooses both the box to search by and the start of the range to fill. F(1)
    // therefore ends up with the stored spelling "O'B" in place of the typed one.
    SökPostEfterFält(1, 3, *rs, form);
    EXPECT_EQ(SökVillkor, QStringLiteral("[Rabattgrupp] = 'o''b'"));
    EXPECT_EQ(rutor(), (QStringList{"x0", "O'B", "5", "", "x4"}));
    EXPECT_EQ(lista->text(), QStringLiteral("O'B"));

    F[3]->setText(QStringLiteral("40"));
    SökPostEfterFält(3, 4, *rs, form);
    EXPECT_EQ(SökVillkor, QStringLiteral("[Antal] = 40"));
    EXPECT_EQ(lista->text(), QStringLiteral("C7"));
}

TEST_F(Postformulär, SökPostEfterFältLeavesTheFormWhenNothingIsFound)
{
    F[1]->setText(QString());
    // A marker value: if it is still there after the call, no criterion was built at all.
    SökVillkor = QStringLiteral("earlier");
    SökPostEfterFält(1, 3, *rs, form);
    EXPECT_EQ(SökVillkor, QStringLiteral("earlier")) << "an empty box does nothing";

    lista->setListIndex(0);
    F[1]->setText(QStringLiteral("ZZ"));
    SökPostEfterFält(1, 3, *rs, form);
    // Unlike with an empty box, the criterion is stored even though no record matches it.
    EXPECT_EQ(SökVillkor, QStringLiteral("[Rabattgrupp] = 'ZZ'"));
    EXPECT_EQ(rutor(), (QStringList{"x0", "ZZ", "x2", "x3", "x4"}));
    EXPECT_EQ(lista->listIndex(), 0);

    // Text that is no number in a number column, and a field the recordset
    // lacks: silent.
    F[3]->setText(QStringLiteral("4x"));
    SökPostEfterFält(3, 4, *rs, form);
    auto* utanför = new QLineEdit(QStringLiteral("1"), &form);
    utanför->setObjectName(QStringLiteral("F"));
    // The recordset has the fields 0 to 4, so a box with index 9 has no column to search in.
    SättKontrollIndex(*utanför, 9);
    SökPostEfterFält(9, 9, *rs, form);
    EXPECT_EQ(rutor(), (QStringList{"x0", "ZZ", "x2", "4x", "x4"}));
    EXPECT_EQ(lista->listIndex(), 0);
}

TEST_F(Postformulär, SättFörändringsdatumStampsTheCurrentRecord)
{
    const QDateTime nu(QDate(2026, 3, 14), QTime(9, 26, 53));
    seam::klocka = [nu] { return nu; };
    gåTill(3);
    // The stamp is written into the record being edited, so the call belongs between edit() and
    // update().
    rs->edit();
    SättFörändringsdatum(*rs);
    rs->update();
    // Finds the record anew, so that the value compared is the one that was saved.
    gåTill(3);
    EXPECT_EQ(rs->value(QStringLiteral("Förändringsdatum")).toDateTime(), nu);
}

TEST(MarkeraText, SelectsTheWholeTextWithOrWithoutTheFocus)
{
    QWidget form;
    auto* lager = new QVBoxLayout(&form);
    auto* a = new QLineEdit(QStringLiteral("först"), &form);
    auto* b = new QLineEdit(QStringLiteral("123,50"), &form);
    lager->addWidget(a);
    lager->addWidget(b);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    a->setFocus();

    // With the cursor at position 2, a selection made from the cursor onward would hold only
    // "3,50".
    b->setCursorPosition(2);
    MarkeraText(*b, false);
    EXPECT_EQ(b->selectedText(), QStringLiteral("123,50"));
    EXPECT_EQ(QApplication::focusWidget(), a);

    // Cleared so that the selection checked below can only come from the second call.
    b->deselect();
    MarkeraText(*b, true);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(b->selectedText(), QStringLiteral("123,50"));
}

}  // namespace
