// Key handling of the dialog forms: swallowed characters, Enter as Tab, and
// the filter of number boxes.
#include "foundation/Globala.h"
#include "foundation/Tangenter.h"
#include "platform/db/Databas.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

TEST(FiltreraTangent, SwallowsEnterEscAndApostrophe)
{
    const std::pair<int16_t, int16_t> fall[] = {
        {13, 0}, {27, 0}, {39, 0}, {'a', 'a'}, {'"', '"'}, {8, 8}, {9, 9}, {u'Ö', u'Ö'},
    };
    for (const auto& [in, ut] : fall) {
        int16_t kod = in;
        EXPECT_EQ(FiltreraTangent(kod), ut) << in;
        EXPECT_EQ(kod, ut) << "the argument holds the new code too: " << in;
    }
}

class DecimalKomma : public ::testing::Test {
protected:
    void SetUp() override { DecimalTecken = u','; }
    void TearDown() override { DecimalTecken = u'.'; }
};

TEST_F(DecimalKomma, NumberBoxFilter)
{
    struct Fall {
        const char* text;  // the box's text
        char16_t tecken;
        bool decimal;
        bool minus;
        bool passerar;
    };
    const Fall fall[] = {
        {"12", u'7', false, false, true}, {"12,5", u',', true, true, false},  // a second separator
        {"12", u',', true, false, true},  {"12", u',', false, false, false},  // decimals not allowed
        {"12", u'.', true, true, false},                                      // not this locale's separator
        {"12,5", u'-', true, true, true},                                     // minus anywhere, caret after the digits
        {"-12", u'-', true, true, false}, {"12", u'-', true, false, false},  {"12", u'a', true, true, false},
        {"12", u' ', true, true, false},  {"12", 8, true, true, true},  // Backspace
        {"12", 9, false, false, true},                                  // Tab
        {"12", 13, false, false, true},                                 // Enter
        {"12", 27, true, true, false},                                  // Esc
    };
    for (const auto& f : fall) {
        QLineEdit ruta(QString::fromUtf8(f.text));
        ruta.setCursorPosition(int(ruta.text().size()));
        const int16_t kod = int16_t(f.tecken);
        EXPECT_EQ(FiltreraSifferTangent(ruta, kod, f.decimal, f.minus), f.passerar ? kod : int16_t(0))
            << f.text << " + " << int(f.tecken);
    }
}

// A form of three boxes in tab order, active, with the focus in the middle one.
class TreRutor : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* lager = new QVBoxLayout(&form);
        for (auto*& r : rutor) {
            r = new QLineEdit(&form);
            lager->addWidget(r);
        }
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        rutor[1]->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), rutor[1]);
    }
    QWidget form;
    QLineEdit* rutor[3] = {};
};

TEST_F(TreRutor, EnterMovesForwardShiftEnterBack)
{
    EnterSomTab(13, 0);
    EXPECT_EQ(QApplication::focusWidget(), rutor[2]);
    EnterSomTab(13, 1);
    EnterSomTab(13, 1);
    EXPECT_EQ(QApplication::focusWidget(), rutor[0]);
}

TEST_F(TreRutor, OtherKeysAndShiftStatesSendNothing)
{
    EnterSomTab(13, 2);  // Ctrl
    EnterSomTab(13, 4);  // Alt
    EnterSomTab(13, 3);  // Shift+Ctrl
    EnterSomTab(9, 0);
    EnterSomTab(65, 0);
    EXPECT_EQ(QApplication::focusWidget(), rutor[1]);
    EXPECT_EQ(rutor[1]->text(), QString());  // and nothing was typed
}

}  // namespace
