#pragma once
// The language of what the platform draws itself: the buttons and dialogs of
// Qt (its own translations), the buttons and notes of the message box, and the
// dates that the windows show and read where the machine's locale is C or
// POSIX, which has no language of its own. Numbers keep the locale's
// conventions, the decimal separator included, whatever the language.

#include <QLocale>
#include <QString>

// Sets the language by the program's language code: "SE" Swedish, "EN"
// English; "" (or any other code) takes back what an earlier call set, leaving
// Qt untranslated and the locale's dates. Qt's translations are read from its
// translations folder; when they are missing Qt's texts stay in English.
void SättSystemspråk(const QString& språkKod);

// The language code last set ("" when none is).
QString Systemspråk();

// The locale that dates are written and read in: the user's locale, except
// where that is C or POSIX: then, with the language Swedish, Sweden's (short
// date 2026-12-31). English keeps the C locale's own dates (31 Dec 2026).
QLocale Datumlokal();
