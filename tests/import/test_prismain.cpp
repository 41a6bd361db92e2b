// The main window offscreen: the definition list built from a NELVIND.TXT
// fixture (keys, kinds, icons, price-file states), sorting by header clicks,
// the buttons by selection, deleting with the question answered through the
// seam, the selection remembered across two windows, and Enter in the list.
#include "testutil.h"

#include "definitions/NelvindPost.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "import/PrisMain.h"
#include "kobrax/lib/Texter.h"
#include "platform/Enheter.h"
#include "platform/Installningar.h"
#include "platform/db/Databas.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Pads a value with blanks to a fixed field of bredd bytes. Latin-1 gives one byte per character,
// so å, ä and ö do not shift the fields after them. The value must fit: nothing is cut, and a
// longer one would move the rest of the record.
QByteArray f(const QString& värde, int bredd)
{
    const QByteArray b = värde.toLatin1();
    return b + QByteArray(bredd - b.size(), ' ');
}

// A NELVIND.TXT record: name, price file and kind; the rest blank.
QByteArray post(const QString& namn, const QString& prisfil, const QString& typ = QString())
{
    // The fields add up to 100 + 100 + 232 + 1 + 99 = 532 bytes, and the line end makes it 534.
    // The deletion tests cut the file by that length, so a changed width here must be followed
    // there.
    return f(namn, 100) + f(prisfil, 100) + f(QString(), 232) + f(typ, 1) + f(QString(), 99) + "\r\n";
}

// One expected row of the list. nyckel is the item's hidden key, "x" followed by the record's
// number in the file counted from 1.
struct Rad {
    QString namn, typ, prisfil, status, nyckel;
};

// Gives each test its own data and program folders, a drive table, a language database and known
// values in the globals that the window reads or sets. No definition file is written here: a test
// that wants the seven records calls skrivLista before it creates the window.
class PrisMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(data.sökväg()).mkpath(QStringLiteral("Filer"));
        QDir(data.sökväg()).mkpath(QStringLiteral("diskett/PRIS"));
        // The record for (EIO) names this file as FILER/EIO.TXT. Its row is expected to show this
        // date, so the lookup has to succeed although the case differs.
        skapaFil(QStringLiteral("Filer/eio.txt"), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
        // The removable drive holds the file, so a state other than text 12
        // would show that the drive was looked at.
        skapaFil(QStringLiteral("diskett/PRIS/LEV.TXT"), QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        // Letter, root folder and drive kind. A path on kind 2 is expected to show as "Flyttbar
        // enhet" and one on kind 5 as "CD-ROM"; the fixture makes no cd folder, so that state
        // cannot come from finding the file.
        SättEnhetstabell({{u'C', QStringLiteral("/"), 3, {}},
                          {u'A', data.fil(QStringLiteral("diskett")), 2, {}},
                          {u'D', data.fil(QStringLiteral("cd")), 5, {}}});

        DataKatalog = data.medSnedstreck();
        ProgramKatalog = program.path() + QLatin1Char('/');
        SkapaSpråkdatabas(ProgramKatalog + QStringLiteral("KXLang.sys"));
        SpråkKod = QStringLiteral("SE");
        ÖppnaSpråkfil();

        // An empty remembered name makes a new window fall back on its first item, whatever an
        // earlier test left in the settings.
        SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Nelvind"), QString());
        // The default locale is shared by the whole process, so it is kept here and put back in
        // TearDown. The tests expect file dates in the Swedish form, such as 2026-03-05.
        förraLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        // The tests see 0 for a new definition and the record number for an existing one, so a
        // remaining -1 shows that nothing was opened.
        DefinitionNr = -1;
        BranschDefinition = false;
    }
    // Runs before the members are destroyed, so the language database is closed before the
    // temporary folder that holds it is removed.
    void TearDown() override
    {
        StängSpråkfil();
        ÅterställEnhetstabell();
        QLocale::setDefault(förraLocale);
        seam::återställ();
    }

    // Creates a small file with a given modification time. A failed ASSERT leaves this helper but
    // not the calling test, which goes on with its own checks.
    void skapaFil(const QString& namn, const QDateTime& ändrad)
    {
        QFile fil(data.fil(namn));
        ASSERT_TRUE(fil.open(QIODevice::ReadWrite | QIODevice::Truncate));
        fil.write("1234567 Rad\r\n");
        // The buffered bytes must reach the file before its time is set; written at close, they
        // would give it the current time again.
        fil.flush();
        ASSERT_TRUE(fil.setFileTime(ändrad, QFileDevice::FileModificationTime));
    }

    // The fixture of most cases: built-ins of every kind, user definitions
    // with each state, and a name that two records share.
    void skrivLista()
    {
        // The order matters, as the tests refer to rows and keys by position: row 0 is record 1
        // with key x1, and row 6 is record 7 with key x7. Rows 0, 3 and 5 have a kind letter and
        // count as built in; the blank ones are the user's own.
        data.skriv(QStringLiteral("NELVIND.TXT"),
                   post(QStringLiteral("(EIO)"), data.fil(QStringLiteral("FILER/EIO.TXT")), QStringLiteral("E")) +
                       post(QStringLiteral("Tom prisfil"), QString()) +
                       post(QStringLiteral("Diskett"), QStringLiteral("A:\\PRIS\\LEV.TXT")) +
                       post(QStringLiteral("(RSK)"), QStringLiteral("D:\\RSK\\RSK.DAT"), QStringLiteral("R")) +
                       post(QStringLiteral("Dubbel"), data.fil(QStringLiteral("Filer/saknas.txt"))) +
                       post(QStringLiteral("(FINFO)"), QString(), QStringLiteral("F")) +
                       post(QStringLiteral("Dubbel"), data.fil(QStringLiteral("Filer/eio.txt"))));
    }

    // The child is looked up by object name and dereferenced unchecked, so a renamed widget
    // crashes the test instead of failing an expectation.
    static QTreeWidget& lista(PrisMain& w) { return *w.findChild<QTreeWidget*>(QStringLiteral("Lista")); }
    static QPushButton& knapp(PrisMain& w, const char* namn)
    {
        // The names are UTF-8 literals with letters such as Ö, hence the explicit conversion.
        return *w.findChild<QPushButton*>(QString::fromUtf8(namn));
    }
    static QStringList kolumn(PrisMain& w, int k)
    {
        QStringList texter;
        for (int i = 0; i < lista(w).topLevelItemCount(); ++i) texter << lista(w).topLevelItem(i)->text(k);
        return texter;
    }
    // Gives an empty string when nothing is selected. Two rows are both named "Dubbel", so tests
    // that must tell them apart compare items instead of this text.
    static QString vald(PrisMain& w)
    {
        const QList<QTreeWidgetItem*> valda = lista(w).selectedItems();
        return valda.isEmpty() ? QString() : valda.first()->text(0);
    }
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself. The window must be shown first and the row be in view.
    static void klickaRad(PrisMain& w, int rad)
    {
        QTreeWidget& l = lista(w);
        const QRect r = l.visualItemRect(l.topLevelItem(rad));
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, r.center());
    }
    // Clicks five pixels inside the section's left edge, at half the header's height. The
    // section's position is relative to the header's viewport, which is therefore the click's
    // target.
    static void klickaRubrik(PrisMain& w, int kolumn)
    {
        QHeaderView* h = lista(w).header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kolumn) + 5, h->height() / 2));
    }
    // Brings an icon to one size and pixel format, so that == compares the pixels. Icons and
    // pixmaps have no such comparison of their contents.
    static QImage bild(const QIcon& ikon)
    {
        return ikon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    Arbetsmapp data;
    QTemporaryDir program;
    QLocale förraLocale;
};

}  // namespace

TEST_F(PrisMainTest, ListShowsEveryRecordWithKeyKindIconAndPriceFileState)
{
    skrivLista();
    PrisMain w;
    w.show();
    QTreeWidget& l = lista(w);

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inläsning av prislistor och produkter till Kobrax"));
    EXPECT_FALSE(l.rootIsDecorated());
    const QStringList rubriker = {"Inläsning", "Typ", "Prisfil", "Status"};
    // At 15 twips to the pixel, 3180 gives 212 and 1800 gives 120; 610 / 15 = 40.67 and 1270 / 15
    // = 84.67 are rounded up to 41 and 85.
    const int bredder[] = {212, 41, 120, 85};  // 3180, 610, 1800 and 1270 twips
    ASSERT_EQ(l.columnCount(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(l.headerItem()->text(k), rubriker[k]);
        EXPECT_EQ(l.columnWidth(k), bredder[k]);
    }

    const QVector<Rad> väntat = {
        {"(EIO)", "Bransch", data.fil("FILER/EIO.TXT"), "2026-03-05", "x1"},
        {"Tom prisfil", "Egen", "", "Saknas", "x2"},
        {"Diskett", "Egen", "A:\\PRIS\\LEV.TXT", "Flyttbar enhet", "x3"},
        {"(RSK)", "Bransch", "D:\\RSK\\RSK.DAT", "CD-ROM", "x4"},
        {"Dubbel", "Egen", data.fil("Filer/saknas.txt"), "Saknas", "x5"},
        {"(FINFO)", "Bransch", "", "Saknas", "x6"},
        {"Dubbel", "Egen", data.fil("Filer/eio.txt"), "2026-03-05", "x7"},
    };
    ASSERT_EQ(l.topLevelItemCount(), väntat.size());
    QLabel* användarbild = nullptr;
    QLabel* branschbild = nullptr;
    // Both pictures share one object name and are told apart by their Index property: 1 is the
    // user's picture, any other value the built-in one.
    for (QLabel* b : w.findChildren<QLabel*>(QStringLiteral("ImInläsning"))) {
        (b->property("Index").toInt() == 1 ? användarbild : branschbild) = b;
    }
    ASSERT_TRUE(användarbild && branschbild);
    // The two pictures must differ, or the icon check on each row below would pass with the wrong
    // kind of icon.
    EXPECT_NE(bild(QIcon(användarbild->pixmap())), bild(QIcon(branschbild->pixmap())));
    for (int i = 0; i < väntat.size(); ++i) {
        const QTreeWidgetItem* item = l.topLevelItem(i);
        const Rad& r = väntat[i];
        EXPECT_EQ(item->text(0), r.namn) << i;
        EXPECT_EQ(item->text(1), r.typ) << i;
        EXPECT_EQ(item->text(2), r.prisfil) << i;
        EXPECT_EQ(item->text(3), r.status) << i;
        EXPECT_EQ(item->data(0, Qt::UserRole).toString(), r.nyckel) << i;
        const QLabel* väntadBild = r.typ == "Bransch" ? branschbild : användarbild;
        EXPECT_EQ(bild(item->icon(0)), bild(QIcon(väntadBild->pixmap()))) << i;
    }

    // Nothing remembered: the first item is selected; it is built in.
    EXPECT_EQ(vald(w), QStringLiteral("(EIO)"));
    EXPECT_TRUE(knapp(w, "Öppna").isEnabled());
    EXPECT_TRUE(knapp(w, "Utför").isEnabled());
    EXPECT_FALSE(knapp(w, "Tabort").isEnabled());
    EXPECT_EQ(w.FramstegsText, QStringLiteral("Läser in "));
}

TEST_F(PrisMainTest, ControlsOfTheWindowAsDesigned)
{
    skrivLista();
    // The clock is replaced before the window is created, because DagensDatum is expected to hold
    // the replaced day once the window is up.
    seam::klocka = [] { return QDateTime(QDate(2024, 1, 1), QTime(9, 0)); };
    PrisMain w;
    w.show();
    EXPECT_EQ(DagensDatum, 45292);  // days since 30 December 1899
    EXPECT_EQ(w.objectName(), QStringLiteral("PrisMain"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("&Välj inläsning"));
    const QVector<QPair<const char*, QString>> knappar = {
        {"Ny", "&Ny inläsning..."}, {"Öppna", "&Öppna inläsning..."},    {"Tabort", "&Ta bort inläsning"},
        {"Utför", "&Utför..."},     {"CmdRabattbrev", "&Rabattbrev..."}, {"Avsluta", "&Avsluta"},
        {"Avbryt", "Avbryt"},
    };
    for (const auto& [namn, rubrik] : knappar) {
        QPushButton& k = knapp(w, namn);
        EXPECT_EQ(k.text(), rubrik) << namn;
        // isVisible is true only when the parent window is shown too, which is why w.show() comes
        // first. The cancel button is the one that starts hidden.
        EXPECT_EQ(k.isVisible(), QByteArray(namn) != "Avbryt") << namn;
    }
    const QWidget* panel = w.findChild<QWidget*>(QStringLiteral("Meddelande"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    QList<int> index;
    for (const QLabel* b : w.findChildren<QLabel*>(QStringLiteral("ImInläsning")))
        index << b->property("Index").toInt();
    // Sorted so that the check does not depend on the order in which the labels were created.
    std::sort(index.begin(), index.end());
    EXPECT_EQ(index, (QList<int>{1, 2}));
    EXPECT_EQ(w.FormBredd, w.width());
    EXPECT_EQ(w.FormHöjd, w.height());

    EXPECT_FALSE(w.Avbruten);
    // A programmatic click works on a hidden button as long as it is enabled, so the flag can be
    // tested without starting an import.
    knapp(w, "Avbryt").click();
    EXPECT_TRUE(w.Avbruten);
}

TEST_F(PrisMainTest, CaptionsAreEnglishWhenTheLanguageIsEnglish)
{
    skrivLista();
    SpråkKod = QStringLiteral("EN");
    PrisMain w;
    // Swedish is set again before anything is read, so the English texts below must have been
    // fetched while the window was being constructed.
    SpråkKod = QStringLiteral("SE");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Import of price lists and products into Kobrax"));
    EXPECT_EQ(knapp(w, "Ny").text(), QStringLiteral("&New import..."));
    EXPECT_EQ(knapp(w, "Öppna").text(), QStringLiteral("&Open import..."));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("&Select import"));
    EXPECT_EQ(lista(w).topLevelItem(1)->text(3), QStringLiteral("Missing"));
    EXPECT_EQ(lista(w).topLevelItem(0)->text(1), QStringLiteral("Trade"));
}

TEST_F(PrisMainTest, SelectingAnItemEnablesDeleteOnlyForUserDefinitions)
{
    skrivLista();
    PrisMain w;
    w.show();
    // The window starts on row 0 with delete disabled. Each of the first four clicks therefore has
    // to flip the button, and the last one has to leave it disabled.
    const QVector<QPair<int, bool>> fall = {{1, true}, {3, false}, {2, true}, {5, false}, {0, false}};
    for (const auto& [rad, kanTasBort] : fall) {
        klickaRad(w, rad);
        EXPECT_EQ(vald(w), lista(w).topLevelItem(rad)->text(0));
        EXPECT_EQ(knapp(w, "Tabort").isEnabled(), kanTasBort) << rad;
        EXPECT_TRUE(knapp(w, "Öppna").isEnabled());
    }

    // A built-in refuses deletion even when asked directly: no question.
    Meddelandelogg logg({6});
    // Row 0, a built-in, is still selected from the loop. The log has a Yes (6) ready, so a
    // question asked by mistake would show both in the log and in the row count.
    w.Tabort_Click();
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_EQ(lista(w).topLevelItemCount(), 7);
}

TEST_F(PrisMainTest, HeaderClicksSortAscendingThenReverse)
{
    skrivLista();
    PrisMain w;
    w.show();
    klickaRubrik(w, 0);
    EXPECT_EQ(kolumn(w, 0), (QStringList{"(EIO)", "(FINFO)", "(RSK)", "Diskett", "Dubbel", "Dubbel", "Tom prisfil"}));
    klickaRubrik(w, 0);
    EXPECT_EQ(kolumn(w, 0), (QStringList{"Tom prisfil", "Dubbel", "Dubbel", "Diskett", "(RSK)", "(FINFO)", "(EIO)"}));
    klickaRubrik(w, 3);  // another column: ascending again
    // Compares with a sorted copy of the column, so the order among rows with equal status is left
    // open.
    const QStringList status = kolumn(w, 3);
    QStringList sorterad = status;
    std::sort(sorterad.begin(), sorterad.end());
    EXPECT_EQ(status, sorterad);
    // Guards the check above: a column of equal texts would count as sorted whatever the click
    // did.
    EXPECT_NE(status.first(), status.last());

    // The keys travel with their items, and a rebuilt list keeps the order.
    klickaRubrik(w, 0);
    // The status column was sorted last, so the first click on the name column sorts ascending and
    // this second one reverses it.
    klickaRubrik(w, 0);
    EXPECT_EQ(lista(w).topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("x2"));
    int16_t ingen = 0;
    w.FyllLista(ingen);
    EXPECT_EQ(kolumn(w, 0), (QStringList{"Tom prisfil", "Dubbel", "Dubbel", "Diskett", "(RSK)", "(FINFO)", "(EIO)"}));
    // With no record number and no remembered name, the first item as displayed is selected, not
    // record 1 of the file.
    EXPECT_EQ(vald(w), QStringLiteral("Tom prisfil"));
}

TEST_F(PrisMainTest, DeleteAsksAndOnYesRemovesEveryRecordOfTheName)
{
    skrivLista();
    const QByteArray före = data.läs(QStringLiteral("NELVIND.TXT"));
    PrisMain w;
    w.show();
    // Row 6 is the second "Dubbel". Deleting it must also take row 4, since removal goes by name.
    klickaRad(w, 6);
    ASSERT_EQ(vald(w), QStringLiteral("Dubbel"));
    {
        // The log answers the question with 7, which is No; 6 further down is Yes.
        Meddelandelogg logg({7});
        knapp(w, "Tabort").click();
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].text, QStringLiteral("Ta bort inläsningen Dubbel ?"));
        EXPECT_EQ(logg.visade[0].rubrik, QStringLiteral("Ta bort inläsningen"));
        // The sum is 4 (Yes and No) + 32 (question icon) + 256 (second button is default) + 16384
        // (Help button).
        EXPECT_EQ(logg.visade[0].stil, 16676);  // Yes, No (default), Help
        EXPECT_EQ(logg.visade[0].hjälpKontext, PrisMain::HjälpKontext);
    }
    EXPECT_EQ(data.läs(QStringLiteral("NELVIND.TXT")), före);
    EXPECT_EQ(lista(w).topLevelItemCount(), 7);
    EXPECT_EQ(vald(w), QStringLiteral("Dubbel"));

    Meddelandelogg logg({6});
    knapp(w, "Tabort").click();
    EXPECT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(kolumn(w, 0), (QStringList{"(EIO)", "Tom prisfil", "Diskett", "(RSK)", "(FINFO)"}));
    const QByteArray efter = data.läs(QStringLiteral("NELVIND.TXT"));
    // Records 1 to 4 followed by record 6, byte for byte; records 5 and 7 were the two named
    // "Dubbel".
    EXPECT_EQ(efter, före.left(4 * 534) + före.mid(5 * 534, 534));
    // (FINFO) was x6. Keys are record numbers, so they are given anew when the list is rebuilt and
    // must not be kept across a deletion.
    EXPECT_EQ(lista(w).topLevelItem(4)->data(0, Qt::UserRole).toString(), QStringLiteral("x5"));
    EXPECT_EQ(vald(w), QStringLiteral("(EIO)"));
}

TEST_F(PrisMainTest, DeleteKeepsAPartialLastRecordAndSaysWhenTheRewriteFails)
{
    skrivLista();
    // The file cut short inside its last record ("Dubbel", 7 bytes missing).
    const QByteArray hel = data.läs(QStringLiteral("NELVIND.TXT"));
    // The seven missing bytes are the line end and the last five blanks of the final field, so the
    // name and the price file are still whole.
    const QByteArray kort = hel.left(hel.size() - 7);
    data.skriv(QStringLiteral("NELVIND.TXT"), kort);
    PrisMain w;
    w.show();
    // Selects by name without a mouse click. With a shared name the last match would win, so it is
    // used here for a name that occurs once.
    const auto välj = [&](const QString& namn) {
        for (int i = 0; i < lista(w).topLevelItemCount(); ++i)
            if (lista(w).topLevelItem(i)->text(0) == namn) lista(w).setCurrentItem(lista(w).topLevelItem(i));
        ASSERT_EQ(vald(w), namn);
    };

    // A rewrite that cannot be made after the user said Yes is reported,
    // and the file is left as it was.
    välj(QStringLiteral("Tom prisfil"));
    {
        Meddelandelogg logg({6});
        // Makes just the step named "write" fail. The user has already said Yes by then, so the
        // log should hold two messages: the question and the error.
        seam::filfel = [](const QString& steg) { return steg == QLatin1String("write"); };
        knapp(w, "Tabort").click();
        ASSERT_EQ(logg.visade.size(), 2);
        EXPECT_TRUE(logg.visade[1].text.startsWith(
            QStringLiteral("Inläsningen Tom prisfil kunde inte tas bort: NELVIND.TXT kunde inte skrivas om")))
            << logg.visade[1].text.toStdString();
        EXPECT_EQ(logg.visade[1].hjälpKontext, PrisMain::HjälpKontext);
    }
    EXPECT_EQ(data.läs(QStringLiteral("NELVIND.TXT")), kort);
    EXPECT_TRUE(kolumn(w, 0).contains(QStringLiteral("Tom prisfil")));

    // The rewrite keeps the partial record's bytes, padded to a whole record.
    välj(QStringLiteral("Tom prisfil"));
    {
        Meddelandelogg logg({6});
        knapp(w, "Tabort").click();
        EXPECT_EQ(logg.visade.size(), 1);
    }
    const QByteArray efter = data.läs(QStringLiteral("NELVIND.TXT"));
    // Record 1, records 3 to 6, and the 527 bytes left of record 7 with seven blanks added. That
    // is 534 + 2136 + 534 = 3204 bytes, or six whole records; the lost line end is replaced by
    // blanks too.
    EXPECT_EQ(efter, hel.left(534) + hel.mid(2 * 534, 4 * 534) + hel.mid(6 * 534, 534 - 7) + QByteArray(7, ' '));
    // Read again, it is a definition of the list.
    EXPECT_EQ(kolumn(w, 0).count(QStringLiteral("Dubbel")), 2);
}

TEST_F(PrisMainTest, SelectionIsRememberedWhenTheWindowClosesAndRestoredByTheNext)
{
    skrivLista();
    {
        PrisMain första;
        första.show();
        klickaRad(första, 2);
        knapp(första, "Avsluta").click();
        EXPECT_FALSE(första.isVisible());
    }
    EXPECT_EQ(HämtaInställning("Kobrax", "Start", "Nelvind"), QStringLiteral("Diskett"));
    EXPECT_EQ(SpråkDb, nullptr);  // the language database closes with the window

    // Closing the first window closed the language database, so it must be opened again before the
    // next window is created.
    ÖppnaSpråkfil();
    PrisMain andra;
    andra.show();
    EXPECT_EQ(vald(andra), QStringLiteral("Diskett"));
    EXPECT_EQ(lista(andra).currentItem(), lista(andra).topLevelItem(2));
    EXPECT_TRUE(knapp(andra, "Tabort").isEnabled());

    // The first of two items with the name; a name no longer there leaves the
    // first item selected with the buttons enabled.
    SparaInställning("Kobrax", "Start", "Nelvind", "Dubbel");
    int16_t ingen = 0;
    andra.FyllLista(ingen);
    // The name alone cannot tell the two apart, so record 5 in row 4 is chosen and not record 7.
    EXPECT_EQ(lista(andra).selectedItems().value(0), lista(andra).topLevelItem(4));
    // Names are matched with regard to case, so this spelling counts as a name that is no longer
    // there.
    SparaInställning("Kobrax", "Start", "Nelvind", "dubbel");
    andra.FyllLista(ingen);
    EXPECT_EQ(vald(andra), QStringLiteral("(EIO)"));
    EXPECT_TRUE(knapp(andra, "Öppna").isEnabled());
    EXPECT_TRUE(knapp(andra, "Utför").isEnabled());

    // A record number wins over the setting.
    int16_t nr = 7;
    andra.FyllLista(nr);
    // Row 6 is the second "Dubbel", which a remembered name cannot reach; only the record number
    // leads to it.
    EXPECT_EQ(lista(andra).selectedItems().value(0), lista(andra).topLevelItem(6));
}

TEST_F(PrisMainTest, EnterAndDoubleClickOpenTheSelectedDefinition)
{
    skrivLista();
    // The definition editor that each of them opens is closed at once.
    int öppnade = 0;
    QStringList visade;
    // Takes the place of the modal display. A real modal window would wait for a user and stop the
    // test.
    seam::modalVisning = [&](QWidget& f) {
        ++öppnade;
        visade << f.objectName();
        f.close();
    };
    PrisMain w;
    w.show();
    klickaRad(w, 3);
    QTest::keyClick(&lista(w), Qt::Key_Return);
    // Row 3 is record 4, (RSK), so the built-in flag is set as well.
    EXPECT_EQ(DefinitionNr, 4);
    EXPECT_TRUE(BranschDefinition);

    // A double click begins with a click (the offscreen test sends the two apart).
    klickaRad(w, 6);
    const QRect r = lista(w).visualItemRect(lista(w).topLevelItem(6));
    QTest::mouseDClick(lista(w).viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(DefinitionNr, 7);
    EXPECT_FALSE(BranschDefinition);

    // The discount-letter window opens modally for the selected definition.
    klickaRad(w, 1);
    knapp(w, "CmdRabattbrev").click();
    EXPECT_EQ(DefinitionNr, 2);
    // The first two windows came from Enter and the double click, so the third entry is the
    // discount letter. value() gives an empty string if fewer were opened, which fails the check
    // without stopping the test.
    EXPECT_EQ(visade.value(2), "PrisRab");
    knapp(w, "Ny").click();
    EXPECT_EQ(DefinitionNr, 0);
    EXPECT_FALSE(BranschDefinition);
    // Enter, double click, discount letter and new definition make four. A plain click on a row
    // that opened something would raise the count.
    EXPECT_EQ(öppnade, 4);
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    seam::modalVisning = nullptr;
}

TEST_F(PrisMainTest, MissingDefinitionFileGivesAnEmptyListWhereEnterDoesNothing)
{
    PrisMain w;
    w.show();
    EXPECT_EQ(lista(w).topLevelItemCount(), 0);
    // No definition file was written for this test, so the window itself must have created it.
    EXPECT_TRUE(QFile::exists(data.fil(QStringLiteral("NELVIND.TXT"))));
    for (const char* namn : {"Öppna", "Tabort", "Utför"}) EXPECT_FALSE(knapp(w, namn).isEnabled()) << namn;

    Meddelandelogg logg;
    QTest::keyClick(&lista(w), Qt::Key_Return);
    // The handlers are called directly because a disabled button ignores clicks; they have to
    // check for an empty selection themselves.
    w.Öppna_Click();
    w.Tabort_Click();
    knapp(w, "CmdRabattbrev").click();
    EXPECT_EQ(DefinitionNr, -1);
    EXPECT_TRUE(logg.visade.isEmpty());

    // Closing with nothing selected leaves the remembered name alone.
    SparaInställning("Kobrax", "Start", "Nelvind", "Förra");
    // There is no selected name to store here, and storing an empty one would lose the name set
    // just above.
    w.close();
    EXPECT_EQ(HämtaInställning("Kobrax", "Start", "Nelvind"), QStringLiteral("Förra"));
}
