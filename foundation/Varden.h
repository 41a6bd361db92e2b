#pragma once
// Conversions of database values into text and numbers, and small tests and
// edits of texts, names and paths. The conversions never fail: Null and
// values that are no number give "" or 0. Paths may be Windows paths ("\" and
// ":") or POSIX paths ("/"); "/" separates folders wherever "\" does.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace db {
class Recordset;
}

// The text without blanks at either end, as the runtime's Trim: other white
// space, NUL characters of a never-written record buffer included, is kept.
QString TrimBlanka(const QString& s);

// A Yes/No value as a truth value: a Boolean, the texts "True"/"False" in any
// case, or a number (0 is False), text by the user's locale. Throws
// std::invalid_argument for Null and for a value that is none of these.
bool JaNej(const QVariant& v);

// "" for Null; otherwise the value as text, numbers and dates by the user's locale.
QString VärdeTillStr(const QVariant& värde);
// The value as text by the user's locale, read back as a number from text
// (TalFrånText) and rounded to the nearest integer, halves to even; 0 for
// Null, for text that begins with no number and for a value beyond 32 bits.
int32_t VärdeTillLong(const QVariant& värde);
// The value as a double when it is numeric under the user's locale ("1,5" is
// 1.5 where "," is the decimal separator), otherwise 0.
double VärdeTillDouble(const QVariant& värde);
float VärdeTillSingle(const QVariant& värde);

// Reading a number from text: blanks, tabs and line feeds are skipped wherever
// they stand; a sign, digits, one "." as decimal point whatever the locale,
// and an exponent ("E" or "D", a sign, digits) make the number; reading stops
// at the first character that cannot continue it; no number gives 0.
double TalFrånText(const QString& text);

// Every `sök` in the text overwritten by `ersätt` (the length is kept), then
// the text trimmed of blanks at both ends; the text is also the result.
QString BytTecken(QString& text, QChar sök, QChar ersätt);

// A number right-aligned for a list column in a proportional font: two blanks
// in front for every character that the text lacks of `bredd` (the caller's
// text gets them too), and one blank more in the result for a leading "-".
QString VänsterfyllTal(QString& text, int16_t bredd);

// The text in proper case: the first letter of each word (after a blank)
// upper case, every other letter lower case ("FTG001.MDB" -> "Ftg001.mdb").
QString OrdStorBokstav(const QString& text);

// True for the names of the three built-in import definitions "(EIO)",
// "(RSK)" and "(FINFO)", exactly.
bool ÄrBranschFormat(const QString& namn);

// The folder part of a path, up to and including its last separator ("\" or
// "/", or, without one, the last ":"); the whole path when it has none, or
// when its only separator is its first character.
QString KatalogDel(const QString& sökväg);

// Makes the path end in a separator: when, trimmed, it ends in neither "\"
// nor "/", the path loses its trailing blanks and gets "\" ("/" for a POSIX
// path: one that begins with "/" and holds no "\").
void LäggTillSnedstreck(QString& sökväg);

// The field "Förändringsdatum" of the current record (in edit or add mode)
// becomes now (to the millisecond, local time).
void SättFörändringsdatum(db::Recordset& rs);
