#pragma once
// The discount-letter text file, as suppliers send it and as the window
// writes it: lines of the Windows (ANSI) character set ending in CR LF, no
// header line, one letter per line, fields separated by one TAB each with no
// quoting. Field k (from 1) is column ordinal k + 1 of Levrabattbrev: the
// discount code, the five percentages, then any further columns. These are
// pure functions from bytes to fields and back; the database is written
// elsewhere (discount/Rabattbrevbyte.h).

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// The format of a letter file by its name: a workbook when the name's last
// three characters hold "XL" in any case (a.xls, b.XLS), otherwise a text
// file (c.xlsx, d.txt).
bool ÄrArbetsbok(const QString& filnamn);

// The lines of a text file: CR LF ends a line, so does a CR alone; a LF alone
// is part of the line. A last line without a line end is a line; the end of
// the last line starts no further, empty line.
QList<QByteArray> DelaIRader(const QByteArray& fil);

// The fields of one line, read in the Windows character set: cut at every
// TAB, at most `antal` of them (the rest of the line is ignored). An empty
// line has one empty field.
QStringList TolkaRabattbrevRad(const QByteArray& rad, int antal);

// One line of the file: the fields in the Windows character set, TAB between
// them, CR LF at the end. A character the set lacks is written as "?", and a
// TAB, CR or LF inside a field (which the format cannot carry) as a blank.
QByteArray SkrivRabattbrevRad(const QStringList& fält);

// The name proposed for a new letter file in the folder: the prefix, a number
// and ".txt". The number starts at one more than the count of the folder's
// files named prefix*.txt and is raised until no file has that name (names
// compared without regard to case), so the proposal never names a file that
// exists.
QString FrittFilnamn(const QDir& mapp, const QString& prefix);

// The name of the sheet that an export adds to a workbook: "Rabattbrev"
// followed by the count of sheets the workbook has (1 when it has none),
// raised until no sheet has that name (compared without regard to case).
QString NyttArkNamn(const QStringList& befintligaArk);
