#pragma once
// Key handling of the dialog forms: the characters that are swallowed in
// typing, Enter as a move to the next control, and the filter of number boxes.

#include <cstdint>

class QLineEdit;

// Enter (13), Esc (27) and the apostrophe (39) become 0; the new code is
// returned and left in the argument.
int16_t FiltreraTangent(int16_t& tecken);

// Enter (key code 13) with shift state 0 sends Tab to the focused control
// (the next control gets the focus), with shift state 1 Shift+Tab; any other
// key or shift state sends nothing.
void EnterSomTab(int16_t tangent, int16_t skift);

// The filter of a number box: digits pass; the decimal separator DecimalTecken
// when decimals are allowed and the box holds none yet; "-" when a minus is
// allowed and the box holds none yet (wherever the caret stands); Backspace,
// Tab and Enter pass; anything else gives 0.
int16_t FiltreraSifferTangent(QLineEdit& ruta, int16_t tecken, bool decimalTillåten, bool minusTillåtet);
