#pragma once
// The business system's scrambling of the secret text fields of its files:
// the two fields of the password file KXDefLog.bin and the password field of
// the user file KXUser.kxl.
//
// The rule. A text is scrambled character by character; character i (counted
// from 0 at the first character of the stored field, padding included) is
// moved forward by the shift s(i) = 7 + 3 * i within its own range, wrapping
// round at the range's end:
//   - printable ASCII  U+0021 ... U+007E  (94 characters): c' = 0x21 + (c - 0x21 + s) mod 94
//   - Latin-1 letters  U+00A1 ... U+00FF  (95 characters): c' = 0xA1 + (c - 0xA1 + s) mod 95
//   - every other character (the blank, controls, U+007F ... U+00A0, the
//     CP1252 characters above U+00FF) is stored as it is.
// Both ranges are the same bytes in CP1252 as in Unicode, so the rule reads
// the same on the bytes of a file and on text. The blank stays a blank and no
// other character becomes one: a blank-padded field stays blank-padded, and
// trimming the stored field never changes what the rest decodes to. A
// scrambled text has as many characters as its plain text.

#include <QString>

// Stored (scrambled) text -> plain text of the same length.
QString AvkodaText(const QString& lagrad);

// Plain text -> stored (scrambled) text of the same length; the inverse of
// AvkodaText (used where the program's own tools write these files).
QString KodaText(const QString& klartext);
