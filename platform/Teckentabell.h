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

// Text to CP1252 bytes, one byte per character; a character that the set
// cannot hold is written as "?".
QByteArray TillAnsi(const QString& text);

// OemToChar: CP850 bytes to CP1252 bytes, in place of the same length. The
// Swedish letters are the same bytes in CP437 and CP850. A character that
// CP1252 does not hold (box drawing, a few symbols) becomes its nearest look-alike.
QByteArray OemTillAnsi(const QByteArray& oem);
void OemTillAnsiPåPlats(char* data, int längd);
