#pragma once
// PostgreSQL's text of a row split into its values again: a block of rows
// read ahead comes as one text per row, which the driver hands over at the
// cost of one value instead of one per column.

#include "platform/db/Anslutning.h"

#include <QStringView>

namespace db {

// The text of a row as the server writes a record ("(v1,v2,...)": a value
// in double quotes where it needs them, with "" and \\ inside the quotes for
// " and \, nothing at all for NULL) as the values of columns of the DAO types
// `typer`, each as the driver's own reading of that column gives it, into
// ut[från], ut[från + 1] ... False when the text does not hold one value per
// type, or a value cannot be told from its text for certain: a date that is
// not of the ISO form "YYYY-MM-DD HH:MM:SS[.fraction]", a number that is not
// finite, bytes or a type not listed.
bool delaPostgresRad(QStringView text, const QVector<int>& typer, Rad& ut, qsizetype från);

}  // namespace db
