// The message boxes: the five styles of the program through the seam, and
// the dialog itself driven offscreen by its keys and buttons.
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "platform/Meddelanderuta.h"
#include "platform/Systemsprak.h"
#include "platform/db/Databas.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

// Tests the message functions at two levels. The first test catches the call in a Meddelandelogg,
// which records style, texts and help context and supplies the answer, so no window appears. The
// later tests use the real Meddelandedialog; those that ask through a modal call first reset the
// seam and arm a timer, because the call blocks until somebody answers. Answers are numbers: 1 is
// OK, 2 Cancel, 6 Yes and 7 No.
TEST(Meddelanden, TheFiveStylesCarryTextTitleAndHelpContext)
{
    struct Fall {
        std::function<int16_t(const QString&, const QString&, int32_t)> visa;
        int stil;
    };
    const Fall fall[] = {
        {VisaInformation, 16448}, {VisaVarning, 16432},      {FrågaOkAvbryt, 16433},
        {FrågaJaNej, 16420},      {FrågaJaNejStdNej, 16676},
    };
    for (const auto& f : fall) {
        Meddelandelogg logg({7});
        EXPECT_EQ(f.visa(QStringLiteral("Ta bort?"), QStringLiteral("Prislistor"), 202), 7);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(logg.visade[0].stil, f.stil);
        EXPECT_EQ(logg.visade[0].text, QStringLiteral("Ta bort?"));
        EXPECT_EQ(logg.visade[0].rubrik, QStringLiteral("Prislistor"));
        EXPECT_EQ(logg.visade[0].hjälpKontext, 202);
    }
    Meddelandelogg logg({2});
    EXPECT_EQ(VisaMeddelande(QStringLiteral("Fel"), 48, QStringLiteral("T"), 0), 2);
    EXPECT_EQ(logg.visade[0].stil, 48);
}

// Runs `svar` on the message dialog once it is on screen (modal), while the
// code under test waits in it.
void närRutanVisas(std::function<void(Meddelandedialog&)> svar)
{
    // Allocated on the heap because this function returns before the dialog exists. The timer goes
    // on polling inside the dialog's own event loop, which is what lets it act while the caller is
    // blocked.
    auto* klocka = new QTimer;
    klocka->setInterval(5);
    QObject::connect(klocka, &QTimer::timeout, [klocka, svar] {
        if (auto* d = qobject_cast<Meddelandedialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            // Stopped before `svar` runs, since `svar` may process events and a further tick would
            // then run it a second time. deleteLater is used because the timer is still in the
            // middle of its own signal.
            klocka->stop();
            klocka->deleteLater();
            svar(*d);
        }
    });
    klocka->start();
}

void tryckEnter(Meddelandedialog& d)
{
    // The key goes where a real press would land. With nothing in focus the dialog itself gets it.
    QWidget* mål = d.focusWidget() ? d.focusWidget() : &d;
    QTest::keyClick(mål, Qt::Key_Return);
}

TEST(Meddelandedialog, EnterPressesTheDefaultButton)
{
    seam::återställ();
    // The helper must be armed before the question is asked, as the next line does not return
    // until the box is answered.
    närRutanVisas(tryckEnter);
    // The same key gives 7 here and 6 in the next question, so the result depends on the default
    // button alone.
    EXPECT_EQ(FrågaJaNejStdNej(QStringLiteral("Ta bort definitionen?"), QStringLiteral("Prislistor"), 0), 7);
    närRutanVisas(tryckEnter);
    EXPECT_EQ(FrågaJaNej(QStringLiteral("Fortsätta?"), QStringLiteral("Prislistor"), 0), 6);
    närRutanVisas(tryckEnter);
    EXPECT_EQ(FrågaOkAvbryt(QStringLiteral("Fortsätta?"), QStringLiteral("Prislistor"), 0), 1);
}

TEST(Meddelandedialog, ButtonsIconAndDefaultByTheStyleValue)
{
    struct Fall {
        int stil;
        QVector<int16_t> svar;
        int standard;  // index of the default button
        bool hjälp;
        bool ikon;
    };
    // The style is a sum of parts: 16676 is 0x4000 (help) + 256 (second button default) + 32
    // (icon) + 4 (Yes and No), giving answers 6 and 7 with index 1 as default. 512 moves the
    // default to the third button.
    const Fall fall[] = {
        {0, {1}, 0, false, false},           {16448, {1}, 0, true, true},
        {16433, {1, 2}, 0, true, true},      {16420, {6, 7}, 0, true, true},
        {16676, {6, 7}, 1, true, true},      {3 | 512, {6, 7, 2}, 2, false, false},
        {2 | 16, {3, 4, 5}, 0, false, true}, {5 | 256, {4, 2}, 1, false, false},
        {0x4000 | 256, {1}, 1, true, false},  // the second button is Help
    };
    for (const auto& f : fall) {
        Meddelandedialog d(QStringLiteral("text"), f.stil, QStringLiteral("rubrik"));
        QVector<int16_t> svar;
        // Rebuilds the answers in button order by asking which number leads to each button. Help
        // has no answer number, so it is missing from `svar` although it counts in knappar().
        for (auto* k : d.knappar())
            for (int16_t r : {1, 2, 3, 4, 5, 6, 7})
                if (d.knapp(r) == k) svar << r;
        EXPECT_EQ(svar, f.svar) << f.stil;
        EXPECT_EQ(d.hjälpknapp() != nullptr, f.hjälp) << f.stil;
        // Ends the test before the next line would index past the last button.
        ASSERT_LT(f.standard, d.knappar().size());
        EXPECT_TRUE(d.knappar()[f.standard]->isDefault()) << f.stil;
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Ikon")) != nullptr, f.ikon) << f.stil;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("rubrik"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Text"))->text(), QStringLiteral("text"));
    }
}

TEST(Meddelandedialog, HelpShowsTheContextsPageAndLeavesTheBoxOpen)
{
    seam::återställ();
    Arbetsmapp mapp;
    QDir(mapp.sökväg()).mkpath(QStringLiteral("help"));
    mapp.skriv(QStringLiteral("help/202.html"), "<html>Definitioner</html>");
    // The .chm is never created; its path only tells where to look. Context 202 leads to
    // help/202.html in the same folder.
    HjälpFil = mapp.fil(QStringLiteral("Kobrax.chm"));
    QStringList sidor;
    VisaHjälpsida = [&](const QString& sida) { sidor << sida; };

    bool öppenEfterHjälp = false;
    närRutanVisas([&](Meddelandedialog& d) {
        d.hjälpknapp()->click();
        // Lets a pending close take effect before visibility is read, so that a box that closes
        // late is noticed too.
        QApplication::processEvents();
        öppenEfterHjälp = d.isVisible();
        d.knapp(6)->click();
    });
    EXPECT_EQ(FrågaJaNej(QStringLiteral("Spara?"), QStringLiteral("Definition"), 202), 6);
    EXPECT_TRUE(öppenEfterHjälp);
    EXPECT_EQ(sidor, QStringList{mapp.fil(QStringLiteral("help/202.html"))});

    // A context without a page opens nothing and says so in a box of its own,
    // in the program's language, naming the file it looked for; the question
    // stays open for its answer.
    const QString saknad = mapp.fil(QStringLiteral("help/203.html"));
    for (const auto& [språk, text] :
         {std::pair{"SE", QStringLiteral("Det finns ingen hjälpsida för hjälpavsnitt 203.\nFilen %1 finns inte.")},
          std::pair{"EN", QStringLiteral("There is no help page for help context 203.\nThe file %1 does not exist.")}}) {
        SättSystemspråk(QString::fromLatin1(språk));
        QVector<seam::Meddelande> noter;
        bool öppenEfterNoten = false;
        närRutanVisas([&](Meddelandedialog& d) {
            // Set only when the question is already on screen as a real dialog. The note then goes
            // to the log instead of opening a second modal box that nobody would answer.
            seam::meddelandeSvar = [&](const seam::Meddelande& m) {
                noter << m;
                return 1;
            };
            d.hjälpknapp()->click();
            // The seam must be gone again before the next round, whose question has to open a real
            // dialog.
            seam::återställ();
            öppenEfterNoten = d.isVisible();
            d.knapp(6)->click();
        });
        EXPECT_EQ(FrågaJaNej(QStringLiteral("Spara?"), QStringLiteral("Definition"), 203), 6);
        // Still the one page from context 202: no page was opened for 203.
        EXPECT_EQ(sidor.size(), 1);
        EXPECT_TRUE(öppenEfterNoten);
        ASSERT_EQ(noter.size(), 1) << språk;
        EXPECT_EQ(noter[0].text, text.arg(saknad)) << språk;
        EXPECT_EQ(noter[0].stil, mbInformation);
        EXPECT_EQ(noter[0].rubrik, QStringLiteral("Definition"));
    }

    SättSystemspråk(QString());
    VisaHjälpsida = nullptr;
    HjälpFil.clear();
}

// Esc needs an answer that commits to nothing: Cancel where there is one, or OK when it is the
// only button. Yes and No offer neither, so the box stays until one of them is chosen.
TEST(Meddelandedialog, EscAnswersCancelOrOkAloneAndIsIgnoredForYesNo)
{
    seam::återställ();
    närRutanVisas([](Meddelandedialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(Meddelanderuta(QStringLiteral("t"), 16433, QStringLiteral("r")), 2);
    närRutanVisas([](Meddelandedialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(Meddelanderuta(QStringLiteral("t"), 48, QStringLiteral("r")), 1);

    bool öppenEfterEsc = false;
    närRutanVisas([&](Meddelandedialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        // Closing the window is refused in the same way as Esc. The click on 7 below is then what
        // lets Meddelanderuta return.
        d.close();
        QApplication::processEvents();
        öppenEfterEsc = d.isVisible();
        d.knapp(7)->click();
    });
    EXPECT_EQ(Meddelanderuta(QStringLiteral("t"), 16420, QStringLiteral("r")), 7);
    EXPECT_TRUE(öppenEfterEsc);
}

}  // namespace
