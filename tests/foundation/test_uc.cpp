// The spinner and the fading line: the spinner's steps by type and bounds,
// driven through its arrows (click, double click, held repeat), its edge
// colours under visual styles, and the fading line's tiles and colours.
#include "foundation/Globala.h"
#include "foundation/UCLinjer.h"
#include "foundation/UCUppNer.h"
#include "foundation/XPStil.h"
#include "platform/Systemfarger.h"
#include "uc_bild.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using R = UCUppNer::Riktning;

struct Stegfall {
    int typ;
    float min, max, inc;
    const char* mask;
    const char* text;
    R riktning;
    const char* väntat;   // nullptr: the text is left as it is
};

// A text box with a spinner just to its right, as the forms place them.
struct Värd {
    QWidget form;
    QLineEdit* box;
    UCUppNer* spinn;
    Värd()
    {
        form.resize(200, 60);
        box = new QLineEdit(&form);
        box->setGeometry(10, 10, 40, 19);
        spinn = new UCUppNer(&form);
        spinn->move(50, 10);
        form.show();
    }
    QLabel* pil(bool upp) { return spinn->findChild<QLabel*>(upp ? QStringLiteral("LblPilUpp") : QStringLiteral("LblPilNer")); }
    void skicka(bool upp, QEvent::Type typ)
    {
        QMouseEvent e(typ, QPointF(5, 5), pil(upp)->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pil(upp), &e);
    }
};

}  // namespace

TEST(UCUppNer, StepsByTypeWithinTheBounds)
{
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const Stegfall fall[] = {
        {0, 1, 999, 1, "", "999", R::Upp, nullptr},
        {0, 1, 999, 1, "", "998", R::Upp, "999"},
        {0, 1, 999, 1, "", "1", R::Ner, nullptr},
        {0, 1, 999, 1, "", "", R::Upp, "1"},
        {0, 1, 999, 1, "", "", R::Ner, nullptr},
        {0, 1, 999, 1, "", "1,5", R::Upp, "2,5"},
        {0, 1, 10, 2, "", "2", R::Ner, "0"},        // the bound decides the step, the result is not clamped
        {0, 1, 999, 1, "000", "7", R::Upp, "008"},
        {1, 1, 10, 15, "hh:mm", "10:20", R::Upp, "10:30"},
        {1, 1, 10, 15, "hh:mm", "10:20", R::Ner, "10:15"},
        {1, 1, 10, 15, "hh:mm", "10:15", R::Upp, "10:30"},
        {1, 1, 10, 15, "hh:mm", "10:15", R::Ner, "10:00"},
        {1, 1, 10, 15, "hh:mm", "23:50", R::Upp, "00:00"},   // onto the grid, across midnight
        {1, 1, 10, 15, "hh:mm", "00:00", R::Ner, "23:45"},
        {1, 1, 10, 15, "hh:mm", "ingen tid", R::Upp, "00:15"},
        {2, 1, 26, 1, "", "c", R::Upp, "D"},
        {2, 1, 26, 1, "", "A", R::Ner, nullptr},
        {2, 1, 26, 1, "", "Z", R::Upp, nullptr},
        {2, 1, 26, 1, "", "", R::Upp, "A"},
        {3, 1, 26, 1, "", "5", R::Upp, nullptr},
    };
    for (const Stegfall& f : fall) {
        SCOPED_TRACE(std::string(f.text) + (f.riktning == R::Upp ? " up" : " down") + " typ " + std::to_string(f.typ));
        const auto ut = UCUppNer::StegadText(QString::fromUtf8(f.text), f.riktning, f.typ, f.min, f.max, f.inc,
                                             QString::fromUtf8(f.mask));
        if (!f.väntat)
            EXPECT_FALSE(ut.has_value()) << ut.value_or(QString()).toStdString();
        else
            EXPECT_EQ(ut.value_or(QStringLiteral("(none)")), QString::fromUtf8(f.väntat));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(UCUppNer, PropertiesAndTheTimeMask)
{
    UCUppNer s;
    EXPECT_EQ(s.Max(), 10.0f);
    EXPECT_EQ(s.Min(), 1.0f);
    EXPECT_EQ(s.Increment(), 1.0f);
    EXPECT_EQ(s.Mask(), QString());
    EXPECT_EQ(s.Typ(), 0);
    s.setTyp(1);
    EXPECT_EQ(s.Mask(), QStringLiteral("hh:mm"));
    s.setTyp(0);
    EXPECT_EQ(s.Mask(), QStringLiteral("hh:mm"));
    EXPECT_EQ(s.property("Max").toFloat(), 10.0f);
}

TEST(UCUppNer, AClickStepsTheBoxToItsLeftOnceAndRaisesChangeOnce)
{
    Värd v;
    v.spinn->setMax(999);
    v.box->setText(QStringLiteral("5"));
    QSignalSpy ändrad(v.spinn, &UCUppNer::Change);
    QSignalSpy text(v.box, &QLineEdit::textChanged);
    QTest::mouseClick(v.pil(true), Qt::LeftButton);
    EXPECT_EQ(v.box->text(), QStringLiteral("6"));
    EXPECT_EQ(ändrad.count(), 1);
    EXPECT_EQ(text.count(), 1);   // the box's own change handling runs as for typing
    QTest::mouseClick(v.pil(false), Qt::LeftButton);
    EXPECT_EQ(v.box->text(), QStringLiteral("5"));
    EXPECT_EQ(ändrad.count(), 2);

    // A double click: down, up, double click, up (a window system that also
    // sends the second press steps no more).
    QTest::mouseClick(v.pil(true), Qt::LeftButton);
    QTest::mouseDClick(v.pil(true), Qt::LeftButton);
    QTest::mouseRelease(v.pil(true), Qt::LeftButton);
    EXPECT_EQ(v.box->text(), QStringLiteral("7"));
    v.skicka(true, QEvent::MouseButtonPress);
    v.skicka(true, QEvent::MouseButtonDblClick);
    v.skicka(true, QEvent::MouseButtonRelease);
    EXPECT_EQ(v.box->text(), QStringLiteral("8"));
}

// Holding an arrow: one step at once, and the handler returns (the repeat is
// the timer's); later steps come while events are processed and stop with
// the release.
TEST(UCUppNer, HoldingAnArrowRepeatsUntilReleased)
{
    Värd v;
    v.spinn->setMax(999);
    v.box->setText(QStringLiteral("1"));
    v.skicka(true, QEvent::MouseButtonPress);
    EXPECT_EQ(v.box->text(), QStringLiteral("2"));
    EXPECT_TRUE(v.spinn->hålls());
    QTest::qWait(120);
    EXPECT_EQ(v.box->text(), QStringLiteral("2"));   // the second step waits 200 ms
    QElapsedTimer t;
    t.start();
    while (v.box->text().toInt() < 5 && t.elapsed() < 5000) QTest::qWait(10);
    EXPECT_GE(v.box->text().toInt(), 5);
    v.skicka(true, QEvent::MouseButtonRelease);
    EXPECT_FALSE(v.spinn->hålls());
    const QString vidSläpp = v.box->text();
    QTest::qWait(300);
    EXPECT_EQ(v.box->text(), vidSläpp);
}

TEST(UCUppNer, EdgesUnderVisualStylesAndTheClassicLook)
{
    const auto kant = [](UCUppNer& s, const char* n) {
        return s.findChild<Linje*>(QString::fromUtf8(n))->borderColor();
    };
    XPStilAktiv = true;
    XPFärg1 = RGB(127, 157, 185);
    XPFärg2 = RGB(182, 207, 248);
    XPFärg3 = RGB(77, 97, 133);
    XPFärg4 = RGB(59, 97, 156);
    XPFärg7 = 0;   // not chosen for this scheme
    {
        Värd v;
        for (const char* n : {"LinUppTopp", "LinNerBotten"}) EXPECT_EQ(kant(*v.spinn, n), XPFärg1) << n;
        v.skicka(true, QEvent::MouseButtonPress);
        EXPECT_EQ(kant(*v.spinn, "LinUppTopp"), XPFärg4);
        EXPECT_EQ(kant(*v.spinn, "LinUppVänster"), XPFärg4);
        EXPECT_EQ(kant(*v.spinn, "LinUppHöger"), MellanFärg(XPFärg1, XPFärg2));
        EXPECT_EQ(kant(*v.spinn, "LinNerTopp"), MellanFärg(XPFärg1, XPFärg2));
        v.skicka(true, QEvent::MouseButtonRelease);
        for (const char* n : {"LinUppTopp", "LinUppVänster", "LinUppHöger", "LinNerTopp"})
            EXPECT_EQ(kant(*v.spinn, n), XPFärg1) << n;
        // Without a background colour of the scheme the spinner is not black.
        const QImage bild = v.spinn->grab().toImage();
        EXPECT_FALSE(nära(bild.pixelColor(bild.width() - 1, bild.height() / 2), Qt::black, 30));
    }
    XPStilAktiv = false;
    XPFärg1 = XPFärg2 = XPFärg3 = XPFärg4 = XPFärg7 = 0;
    {
        Värd v;
        const uint32_t ljus = Systemfärg(Systemfärgindex::Highlight3D);
        const uint32_t skugga = Systemfärg(Systemfärgindex::Knappskugga);
        v.skicka(false, QEvent::MouseButtonPress);
        EXPECT_EQ(kant(*v.spinn, "LinNerVänster"), skugga);
        EXPECT_EQ(kant(*v.spinn, "LinNerBotten"), ljus);
        v.skicka(false, QEvent::MouseButtonRelease);
        EXPECT_EQ(kant(*v.spinn, "LinNerVänster"), ljus);
        EXPECT_EQ(kant(*v.spinn, "LinNerHöger"), skugga);
    }
}

TEST(UCLinjer, ColourParts)
{
    EXPECT_EQ(MellanFärg(RGB(255, 0, 100), RGB(0, 255, 50)), RGB(127, 127, 75));
    std::array<int16_t, 3> d{};
    FärgTillRGB(RGB(1, 2, 3), d);
    EXPECT_EQ(d, (std::array<int16_t, 3>{1, 2, 3}));
}

TEST(UCFadeLine, TilesRowsOfTheFadeAcrossTheControl)
{
    const QImage tile = UCFadeLine::Fade();
    EXPECT_EQ(tile.size(), QSize(271, 1));
    EXPECT_EQ(tile.pixelColor(0, 0), QColor(254, 255, 255));
    EXPECT_EQ(tile.pixelColor(135, 0), QColor(128, 182, 227));
    EXPECT_EQ(tile.pixelColor(270, 0), QColor(255, 255, 255));

    QWidget form;
    auto* linje = new UCFadeLine(&form);
    linje->setObjectName(QStringLiteral("UCFadeLine1"));
    linje->setGeometry(0, 0, 5000 / 15, 300 / 15);
    form.resize(600, 40);
    form.show();
    EXPECT_EQ(linje->antalLaddade(), 42);   // 2 columns, 21 rows
    const auto* botten = linje->findChild<Linje*>(QStringLiteral("LineBotten"));
    EXPECT_EQ(botten->Y1, 285);
    EXPECT_EQ(botten->X2, 4995);
    VäntaFadeLinjeIBild(form);
    linje->resize(550, 20);   // 3 columns
    EXPECT_EQ(linje->antalLaddade(), 63);
    linje->resize(100, 20);   // tiles are kept when it shrinks
    EXPECT_EQ(linje->antalLaddade(), 63);
}
