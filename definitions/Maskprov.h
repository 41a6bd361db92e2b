#pragma once
// The sample of a price file as the mask editor shows it: the first lines
// (structure F), the first line's columns (T) or the first record's
// characters (P). Lines end at CR LF or CR, as the business system's text
// files do (a file whose first line ends at a bare line feed is read as a
// file of LF-ended lines, as the mask import reads it). Text in the DOS (OEM)
// character set is converted before it is cut. A file that cannot be read
// gives empty texts.

#include <QString>
#include <QStringList>

// The first n lines; lines beyond the end of the file are empty texts.
QStringList ProvRader(const QString& fil, int n, bool dos);
// The first line cut at every TAB (a line without TAB is one column).
QStringList ProvKolumner(const QString& fil, bool dos);
// The first `längd` characters of the file (the whole file when shorter).
QString ProvPost(const QString& fil, int längd, bool dos);
