#pragma once
// The single-byte character sets of the business system's files: the Windows
// (ANSI) set CP1252 in which record files are stored, and the DOS (OEM) set
// CP850 of RSK files and masked files marked as DOS text.

#include <QByteArray>
#include <QString>

// CP1252 bytes to text. Every byte maps to one character; the five bytes that
// CP1252 leaves undefined map to the C1 control with the same number.
QString FrånAnsi(const QByteArray& bytes);
QString FrånAnsi(const char* data, int längd);
// The same into `text`, in the buffer it already has where no other text
// shares it (a reader that goes from record to record allocates nothing).
void FrånAnsiIn(const char* data, int längd, QString& text);

// Text to CP1252 bytes, one byte per character; a character that the set
// cannot hold is written as "?".
QByteArray TillAnsi(const QString& text);

// OemToChar: CP850 bytes to CP1252 bytes, in place of the same length. The
// Swedish letters are the same bytes in CP437 and CP850. A character that
// CP1252 does not hold (box drawing, a few symbols) becomes its nearest look-alike.
QByteArray OemTillAnsi(const QByteArray& oem);
void OemTillAnsiPåPlats(char* data, int längd);

// Upper case within CP1252, as the Windows code page has it: a-z, the
// accented letters 0xE0-0xFE (not 0xF7, the division sign), and š, œ, ž, ÿ
// to Š, Œ, Ž, Ÿ. ß and µ have no capital in the set and stay as they are.
void VersalerAnsiPåPlats(char* data, int längd);
QByteArray VersalerAnsi(const QByteArray& ansi);
// The text upper-cased as its CP1252 bytes are (text the set cannot hold
// becomes "?", as TillAnsi writes it).
QString VersalerSomAnsi(const QString& text);
// Compares CP1252 texts byte by byte by their codes: < 0, 0 or > 0.
int JämförAnsi(const QByteArray& a, const QByteArray& b);

// CharToOem: CP1252 bytes to CP850, the inverse of OemTillAnsi for every
// character both sets hold; one that CP850 lacks becomes "?". Writes price
// files in the DOS code page (the sample, the benchmark, tests).
QByteArray AnsiTillOem(const QByteArray& ansi);
