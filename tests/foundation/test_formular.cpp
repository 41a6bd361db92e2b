// Showing forms (modal through the seam and for real, modeless), the pointer
// around it, the Tahoma font, control arrays, and the busy wait.
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "foundation/Vanta.h"
#include "platform/Timglas.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <new>

namespace {

// Qt gives a null pointer when no override cursor is set, so the shape is read only after that
// check.
bool timglasPå()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// The seams and the pointer belong to the whole process. TearDown puts both back, since the
// handlers set in these tests capture locals of the test body and an hourglass left on would spoil
// the next test.
class Visning : public ::testing::Test {
protected:
    void TearDown() override
    {
        seam::återställ();
        SättMuspekare(PekareStandard);
    }
};

TEST_F(Visning, ModalThroughTheSeamWithTheHourglassWhileItOpens)
{
    QWidget form;
    QWidget* visad = nullptr;
    bool timglasUnder = false;
    // The handler takes the place of the modal loop and returns at once, so the pointer is sampled
    // at the moment the form is up.
    seam::modalVisning = [&](QWidget& f) {
        visad = &f;
        timglasUnder = timglasPå() && Muspekare() == PekareTimglas;
    };
    // Raised beforehand so that the check for number 0 at the end has something to prove.
    Err.raise(5, QStringLiteral("Invalid procedure call"));
    EXPECT_TRUE(VisaFormulär(form, 1));
    EXPECT_EQ(visad, &form);
    EXPECT_TRUE(timglasUnder);
    EXPECT_EQ(Muspekare(), PekareStandard);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default pointer afterwards";
    EXPECT_EQ(Err.nummer, 0) << "the pending error is cleared";
}

TEST_F(Visning, OutOfMemoryIsReportedAndGivesFalse)
{
    Meddelandelogg logg;
    // Starts at -1, a value the check below does not accept, so a handler that is not called fails
    // the test.
    int pekareVidRutan = -1;
    seam::meddelandeSvar = [&](const seam::Meddelande& m) {
        pekareVidRutan = Muspekare();
        logg.visade.push_back(m);
        return 1;
    };
    seam::modalVisning = [](QWidget&) { throw std::bad_alloc(); };
    QWidget form;
    EXPECT_FALSE(VisaFormulär(form, 1));
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(logg.visade[0].stil, 48);
    EXPECT_EQ(logg.visade[0].rubrik, QCoreApplication::applicationName());
    EXPECT_EQ(logg.visade[0].text, ResText(3001));
    EXPECT_EQ(pekareVidRutan, PekareStandard);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Any other failure is passed over.
    seam::modalVisning = [](QWidget&) { throw std::runtime_error("x"); };
    // The log still holds the message from the first half, so a size of 1 means that nothing more
    // was shown.
    EXPECT_TRUE(VisaFormulär(form, 1));
    EXPECT_EQ(logg.visade.size(), 1);
}

TEST_F(Visning, ModalForRealReturnsWhenTheFormCloses)
{
    QDialog dialog;
    // Set up before the call because VisaFormulär blocks: the timer can only fire from the event
    // loop that runs inside it.
    QTimer::singleShot(20, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        dialog.accept();
    });
    EXPECT_TRUE(VisaFormulär(dialog, 1));
    EXPECT_FALSE(dialog.isVisible());

    // A plain window: until it is hidden.
    QWidget fönster;
    bool modal = false;
    QTimer::singleShot(20, &fönster, [&] {
        // Sampled inside the loop, since the window stops being the active modal one as soon as it
        // is hidden.
        modal = QApplication::activeModalWidget() == &fönster;
        fönster.hide();
    });
    EXPECT_TRUE(VisaFormulär(fönster, 1));
    EXPECT_TRUE(modal);
    EXPECT_FALSE(fönster.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Visning, ModelessReturnsAtOnceWithTheFormShown)
{
    bool modalAnropad = false;
    seam::modalVisning = [&](QWidget&) { modalAnropad = true; };
    QWidget form;
    // With 0 as the second argument the form is shown without the modal seam, so the handler must
    // stay uncalled.
    EXPECT_TRUE(VisaFormulär(form, 0));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(modalAnropad);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Visning, ThePointerIsSetAbsolutely)
{
    SättMuspekare(PekareTimglas);
    // Qt keeps override cursors on a stack where each set needs its own restore. Two sets and one
    // reset must still leave nothing behind, so a plain push for each call would fail here.
    SättMuspekare(PekareTimglas);
    EXPECT_TRUE(timglasPå());
    SättMuspekare(PekareStandard);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one reset undoes any number of sets";
    SättMuspekare(PekareStandard);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SättMuspekare(PekareTimglas);
    SättMuspekare(PekarePilTimglas);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    SättMuspekare(42);  // an unknown value counts as the default
    EXPECT_EQ(Muspekare(), PekareStandard);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

class Tahoma : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form gets a family of its own and its children inherit it, so a control reads Tahoma
        // only if that was set on the control. The button sits inside ram, one level deeper, to
        // show that nested controls are reached too.
        auto* lager = new QVBoxLayout(&form);
        QFont formensTypsnitt = form.font();
        formensTypsnitt.setFamily(QStringLiteral("Serif"));
        form.setFont(formensTypsnitt);
        etikett = new QLabel(QStringLiteral("Lev"), &form);
        ruta = new QLineEdit(&form);
        auto* ram = new QWidget(&form);
        inre = new QPushButton(QStringLiteral("OK"), ram);
        lager->addWidget(etikett);
        lager->addWidget(ruta);
        lager->addWidget(ram);
    }
    // The flag is global and would otherwise carry over into later tests.
    void TearDown() override { AnvändTahoma = false; }
    QWidget form;
    QLabel* etikett = nullptr;
    QLineEdit* ruta = nullptr;
    QPushButton* inre = nullptr;
};

TEST_F(Tahoma, EveryControlButNotTheFormWhenAsked)
{
    AnvändTahoma = true;
    SättTahomaFormulär(form);
    // QFont::family() gives the name asked for, not the font found, so this holds on a machine
    // without Tahoma as well.
    for (QWidget* w : std::initializer_list<QWidget*>{etikett, ruta, inre})
        EXPECT_EQ(w->font().family(), QStringLiteral("Tahoma")) << w->metaObject()->className();
    EXPECT_EQ(form.font().family(), QStringLiteral("Serif"));

    QTreeWidget lista;
    SättTahomaKontroll(lista);
    EXPECT_EQ(lista.font().family(), QStringLiteral("Tahoma"));
}

TEST_F(Tahoma, NothingWithoutTheFlag)
{
    AnvändTahoma = false;
    SättTahomaFormulär(form);
    EXPECT_NE(etikett->font().family(), QStringLiteral("Tahoma"));
    QTreeWidget lista;
    SättTahomaKontroll(lista);
    EXPECT_NE(lista.font().family(), QStringLiteral("Tahoma"));
}

TEST(Kontrollvektor, MembersByNameAndIndex)
{
    QWidget form;
    QLineEdit* f[3];
    for (int i = 0; i < 3; ++i) {
        f[i] = new QLineEdit(&form);
        f[i]->setObjectName(QStringLiteral("F"));
        // The indexes run against the order of creation: f[0] gets 2, f[1] gets 1 and f[2] gets 0.
        // A lookup by position instead of by index would return the wrong box.
        SättKontrollIndex(*f[i], 2 - i);
    }
    auto* ensam = new QLabel(&form);
    ensam->setObjectName(QStringLiteral("Rubrik"));
    EXPECT_EQ(Kontroll<QLineEdit>(form, QStringLiteral("F"), 0), f[2]);
    EXPECT_EQ(Kontroll<QLineEdit>(form, QStringLiteral("F"), 2), f[0]);
    EXPECT_EQ(Kontroll<QLineEdit>(form, QStringLiteral("F"), 3), nullptr);
    EXPECT_EQ(Kontroll<QLabel>(form, QStringLiteral("F"), 0), nullptr) << "of the wrong type";
    EXPECT_EQ(Kontroll<QLabel>(form, QStringLiteral("Rubrik")), ensam);
    EXPECT_EQ(KontrollIndex(*ensam), -1);
    EXPECT_EQ(KontrollIndex(*f[1]), 1);
}

TEST(Vänta, ZeroReturnsAtOnceAndAWaitKeepsTheWindowsAlive)
{
    bool körd = false;
    // Even a timer of 0 ms needs the event loop to fire, so körd tells whether a wait has
    // processed events.
    QTimer::singleShot(0, [&] { körd = true; });
    Vänta(0);
    Vänta(-5);
    EXPECT_FALSE(körd) << "no events are processed by a wait of nothing";

    QElapsedTimer klocka;
    klocka.start();
    const int64_t före = Tickräkning();
    Vänta(60);
    EXPECT_TRUE(körd) << "pending events ran during the wait";
    EXPECT_GE(Tickräkning() - före, 60);
    // elapsed() counts whole milliseconds, so one less than the wait asked for is accepted.
    EXPECT_GE(klocka.elapsed(), 59);
}

}  // namespace
