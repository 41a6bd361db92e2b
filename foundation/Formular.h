#pragma once
// Showing forms, the Tahoma font of a form's controls, and the control arrays
// of forms: a member of an array is a child widget whose objectName is the
// array's name and whose int property "Index" is its index.

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;

// Shows a form: 1 modal (returns when the form has been hidden or closed; a
// test's seam::modalVisning stands in for the window system's modal loop),
// 0 modeless. The pointer is the hourglass while the form opens and the
// default afterwards. False only when the form could not be shown for want of
// memory (the user is told).
bool VisaFormulär(QWidget& form, int16_t läge);

// When AnvändTahoma: every control of the form gets the font "Tahoma" (the
// system's sans-serif font where Tahoma is not installed); the form's own font
// stays.
void SättTahomaFormulär(QWidget& form);
// When AnvändTahoma: the control's font becomes "Tahoma".
void SättTahomaKontroll(QWidget& kontroll);

// Twips of a form as designed in pixels (15 twips to a pixel, rounded).
inline int pixlar(int twips) { return (twips + 7) / 15; }
// A label and a push button of a form, named and placed as designed. A
// button is never the form's default by focus alone (Enter is a form's own
// key).
QLabel* etikett(QWidget* förälder, const QString& namn, const QString& text, const QRect& plats);
QPushButton* knapp(QWidget* förälder, const QString& namn, const QString& text, const QRect& plats);

// The index of a member of a control array; -1 for a control outside an array.
int KontrollIndex(const QObject& kontroll);
// Marks a control as member `index` of the array named by its objectName.
void SättKontrollIndex(QObject& kontroll, int index);

// The form's control named `namn` (with index >= 0: that member of the array
// `namn`); nullptr when there is none of that type.
template <class T>
T* Kontroll(QWidget& form, const QString& namn, int index = -1)
{
    const QList<T*> alla = form.findChildren<T*>(namn);
    for (T* k : alla) {
        if (index < 0 || KontrollIndex(*k) == index) return k;
    }
    return nullptr;
}
