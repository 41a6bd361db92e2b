#pragma once
// Excel 97-2003 workbooks (.xls) of discount letters. A workbook is read with
// libfreexl; it is written by gnumeric's ssconvert, run as a child process
// with an argument vector (no shell), into a temporary file beside the
// workbook that takes the workbook's place only when the conversion
// succeeded, so a failed export leaves the workbook as it was. The sheets a
// workbook already has are kept with their contents.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>

// A failure: a number (libfreexl's code, or the exit status of ssconvert) and
// a description.
struct Arbetsboksfel {
    int nummer = 0;
    QString text;
};

// The first sheet of a workbook: its first row as column names, then one
// value list per further row. A cell is Null when empty, a double for a
// number, text, or a QDate/QDateTime/QTime for a date or time cell.
struct Arkinnehåll {
    QStringList kolumnnamn;
    QVector<QVariantList> rader;
};

// The outcome of reading: the sheet, or which step failed. `arbetsbok` is
// false when the file is no readable workbook, true when the workbook opened
// but its first sheet could not be read.
struct Arkläsning {
    std::optional<Arkinnehåll> ark;
    Arbetsboksfel fel;
    bool arbetsbok = false;
};

Arkläsning LäsFörstaArket(const QString& fil);

// The names of the workbook's sheets in order; nullopt (with the reason in
// *fel) when the file is no readable workbook.
std::optional<QStringList> ArkNamn(const QString& fil, Arbetsboksfel* fel);

// A column of a sheet to write: its name in the header row and the database
// type of its values (db::FältTyp): text is written as text, so a code with
// leading zeros keeps them, numbers as numbers, dates as dates.
struct Arkkolumn {
    QString namn;
    int typ = 0;
};

// Adds the sheet `ark` (a header row of the column names, then one row per
// value list) to the workbook `fil`, or makes a new workbook of it when the
// file does not exist. False, with the reason in *fel and the file as it
// was, when the file is no workbook, ssconvert is missing or fails, or the
// result does not read back with the new sheet.
bool LäggTillArk(const QString& fil, const QString& ark, const QVector<Arkkolumn>& kolumner,
                 const QVector<QVariantList>& rader, Arbetsboksfel* fel);

// The gnumeric XML text of a workbook of that one sheet (what ssconvert is
// given to convert or merge); a pure function, tested on its own.
QByteArray GnumericArk(const QString& ark, const QVector<Arkkolumn>& kolumner, const QVector<QVariantList>& rader);
