/*
 * Decides what a keystroke in a dialog does. The two filters only answer with a code, where 0
 * means that the character is to be dropped, and leave the box itself untouched, so the caller has
 * to apply the answer. EnterSomTab instead acts at once, by sending key events of its own.
 */
#include "foundation/Tangenter.h"

#include "foundation/Globala.h"
#include "platform/db/Databas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {
constexpr int16_t tangentEnter = 13;
constexpr int16_t tangentEsc = 27;
constexpr int16_t tangentApostrof = 39;
constexpr int16_t tangentBacksteg = 8;
constexpr int16_t tangentTab = 9;
}  // namespace

int16_t FiltreraTangent(int16_t& tecken)
{
    if (tecken == tangentEnter || tecken == tangentEsc || tecken == tangentApostrof) tecken = 0;
    return tecken;
}

void EnterSomTab(int16_t tangent, int16_t skift)
{
    if (tangent != tangentEnter || (skift != 0 && skift != 1)) return;
    QWidget* mål = QApplication::focusWidget();
    if (!mål) mål = QApplication::activeWindow();
    if (!mål) return;
    // The keystroke goes to the focused control as if typed, so the control's
    // own Tab handling moves the focus along the form's tab order.
    QKeyEvent tryck(QEvent::KeyPress, skift == 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                    skift == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    QKeyEvent släpp(QEvent::KeyRelease, skift == 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                    skift == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(mål, &tryck);
    // The press may have moved the focus, so the release goes to the control that has it now; if
    // none has, no release is sent.
    if (QWidget* nu = QApplication::focusWidget()) QApplication::sendEvent(nu, &släpp);
}

int16_t FiltreraSifferTangent(QLineEdit& ruta, int16_t tecken, bool decimalTillåten, bool minusTillåtet)
{
    const QChar c = QChar(char16_t(uint16_t(tecken)));
    if (c >= u'0' && c <= u'9') return tecken;
    // With "," as DecimalTecken, a box holding "12" accepts a comma and one holding "12,5" gives
    // 0; a point then matches no branch and gives 0 too.
    if (c == DecimalTecken) return decimalTillåten && !ruta.text().contains(DecimalTecken) ? tecken : int16_t(0);
    if (c == u'-') return minusTillåtet && !ruta.text().contains(u'-') ? tecken : int16_t(0);
    if (tecken == tangentBacksteg || tecken == tangentTab || tecken == tangentEnter) return tecken;
    return 0;
}
