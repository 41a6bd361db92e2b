#pragma once
// The exchange of a supplier's discount letters with a file, without a
// window: the file's columns, the conversion of a file's field or cell to its
// column, the check of a whole file before anything is changed, the
// replacement of the letters in one transaction, and the values the export
// writes. The window (discount/PrisRabFil.cpp) and the tests call the same
// code.

#include "platform/db/Databas.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>

// The columns a letter file carries: ordinal 2 (Rabattgrupp) of the letters'
// recordset to its last column, in table order.
QVector<db::FältDef> Filkolumner(const db::Recordset& rs);

// A field of a text file (text) or a cell of a workbook (text, number, date
// or Null) as the value of its column: text goes to a text column as it
// stands, and is refused when it is longer than the column; an empty field
// is Null in any other column; a number column takes a number, or a text that
// is a number in the program's number format (the locale's decimal
// separator); a date column a date or a date text; a yes/no column a truth
// value. nullopt, with the reason in *fel, for a value the column does not take.
std::optional<QVariant> KolumnVärde(const QVariant& värde, const db::FältDef& kolumn, QString* fel);

// A line or row of a file that cannot be added: its number in the file, and
// the first column whose value it does not take, with that value.
struct Radfel {
    int nummer = 0;
    QString kolumn;
    QString värde;
};

// The letters of a whole file, checked: one value list per line or row that
// can be added (its values by Filkolumner, missing fields Null), and one
// Radfel per line or row that cannot.
struct Kontrollerade {
    QVector<QVariantList> brev;
    QVector<Radfel> fel;
};

// `poster` are the records of the file in order, each its fields from the
// first (the discount code) on; `förstaNummer` is the number of the first
// record in the file (1 for a text file's first line, 2 for a workbook's
// first row under its header).
Kontrollerade KontrolleraBrev(const QVector<QVariantList>& poster, const QVector<db::FältDef>& kolumner,
                              int förstaNummer);

// Replaces the supplier's letters by `brev`, in one transaction of the
// database: every letter of the supplier levNr is deleted, then each new
// letter is added through the recordset (a recordset of the letters' table,
// opened anew by the caller afterwards) with Leverantör = levNr and its
// values in the file's columns. Anything that fails rolls the whole change back and is
// thrown (db::Fel) to the caller; the letters are then as they were.
void ErsättRabattbrev(db::Databas& databas, db::Recordset& rs, const QString& levNr,
                      const QVector<db::FältDef>& kolumner, const QVector<QVariantList>& brev);

// The letters of the recordset from the first to the last, each its values of
// the file's columns (the recordset stands behind its last letter afterwards).
QVector<QVariantList> BrevVärden(db::Recordset& rs, const QVector<db::FältDef>& kolumner);

// The text file's fields of one letter: each value's text form in the
// program's locale (a number with its decimal separator, Null as nothing).
QStringList TextFält(const QVariantList& värden);
