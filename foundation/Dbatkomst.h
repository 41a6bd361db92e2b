#pragma once
// The recordset layer: opens, orders, searches, counts and executes on the
// company database FöretagsDb so that the same calling code works on an
// Access company (table-type recordsets, named indexes, indexed seeks) and on
// a SQL Server company (SQLServerLäge: dynasets with see-changes, an index
// turned into its field list, a seek turned into a criterion or a fresh query,
// statements passed through).
//
// Values for searches reach the engine as bound parameters: SökPost,
// SökPostUrval and ClsKXDBSQLTable::SQLSeek build their criteria with "?" in
// place of each key. The literal builders (SQLText, SQLVärde, ByggWhere, ...)
// remain for statement texts that the program writes itself.

#include "platform/db/Databas.h"
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>

using Postmängd = std::unique_ptr<db::Recordset>;

// The SQL text built last (callers also put their own query texts here).
inline QString SQLFråga;

// A recordset of a table name or an SQL text. SQL Server: options + 512 and
// type 1 (table) becomes 2 (dynaset). Errors (db::Fel) go to the caller.
// `parametrar` are bound to the "?" of an SQL text.
Postmängd ÖppnaRs(const QString& källa, int typ = db::dbOpenDynaset, int alternativ = 0,
                  const QVariantList& parametrar = {});
// A table ordered by an index: Access a table-type recordset with the index
// current; SQL Server with SQL ordering a query "SELECT * FROM t ORDER BY
// fields" (left in SQLFråga), without it a dynaset with the field list as its
// sort text.
Postmängd ÖppnaTabell(const QString& tabell, const QString& index, int alternativ, bool sqlSortering);
// SQL Server: options + 64 (passed through unparsed, no 512).
Postmängd ÖppnaPassThrough(const QString& sql, int typ = db::dbOpenDynaset, int alternativ = 0,
                           const QVariantList& parametrar = {});

// Access: the recordset's current index; SQL Server: its sort text becomes
// the index's field list.
void SättIndex(db::Recordset& rs, const QString& index);
QString SorteringFrånIndex(const db::Recordset& rs, const QString& index);
// The field list of an index of a table, "A, B"; "ID" for "PrimaryKey" (any
// case); "" when the index cannot be read.
QString IndexFält(const QString& tabell, const QString& index);

// The name of a recordset opened by this layer: the table name or the SQL
// text it was opened from ("" for one opened elsewhere); and its sort text.
QString PostNamn(const db::Recordset& rs);
QString PostSortering(const db::Recordset& rs);
void SättPostSortering(db::Recordset& rs, const QString& sortering);

// A seek with an operator ("=", ">=", ">", "<=", "<") and one key per index
// field (at most five). Access: indexed seek on the current index; SQL
// Server: find-first in the recordset's order. Errors are ignored; the caller
// reads rs.noMatch().
void SökPost(db::Recordset& rs, const QString& op, const QVariantList& nycklar);
// As SökPost on Access; SQL Server: the recordset is replaced by a fresh query
// "SELECT * FROM t WHERE ... ORDER BY fields" (a dynaset with see-changes
// only). True when nothing matches. Errors go to the caller.
bool SökPostUrval(Postmängd& rs, const QString& op, const QVariantList& nycklar);

// Executes a statement, errors ignored. SQL Server: TRUE/FALSE/# outside text
// literals are converted first (KonverteraSQL), and the converted text is left
// in the caller's variable. The result is an empty value.
QVariant KörSQL(QString& sql);
// The conversion of KörSQL: outside single-quoted literals "FALSE" -> "0",
// "TRUE" -> "1", "#" -> "'".
QString KonverteraSQL(const QString& sql);

// 0 for a recordset without records; otherwise the full count after a move to
// the last and back to the first record. Errors give 0 or the count reached.
int32_t AntalPoster(db::Recordset& rs);
// Closes the recordset (errors ignored) and empties the variable.
void StängPost(Postmängd& rs);
// SQL Server: a recordset with records is moved to the last and back to the
// first record so that its count is complete. Nothing on Access.
void FyllRsAntal(db::Recordset& rs);

// Literals of the engine's SQL dialect. The numbers are written with "." as
// the decimal point whatever the user's locale, without group separators
// (CStr's form: up to 7 significant digits for a single, 15 for a double).
QString SQLText(const QString& text);
QString SingleTillSQL(float tal);
QString DoubleTillSQL(double tal);
// Access: the OLE day number, rounded to a whole day; SQL Server: "#" + the
// ISO date (yyyy-MM-dd) + "#" (KörSQL turns the "#" into quotes).
QString SQLDatum(const QVariant& datum);
// The literal of a value for a column of the given DAO type. For single and
// double columns Null (94) and a text that is no number (13) are errors.
QString SQLVärde(const QVariant& värde, int fältTyp);
// The value converted for binding to a column of the given DAO type (yes/no
// as 1/0, integers, floating point, dates, otherwise its text form).
QVariant BundetVärde(const QVariant& värde, int fältTyp);

// The criterion "F1 op lit1 AND F2 op lit2 ..." for the fields of an index
// field list (at most five), literals by the fields' types in FöretagsDb.
// When `tabell` is a SELECT text that TolkaSQL parses, its table and order
// list are used instead.
QString ByggWhere(const QString& tabell, const QString& op, const QString& fältlista, const QVariantList& nycklar);

// The same criterion with "?" in place of each literal; the bound values (by
// the fields' types) are appended to `parametrar`. `def` when given is the
// table's definition (saves a lookup per search).
QString ByggWhereParam(const QString& tabell, const QString& op, const QString& fältlista,
                       const QVariantList& nycklar, QVariantList& parametrar, const db::TabellDef* def = nullptr);

// Parses "SELECT ... FROM t [WHERE ...] ORDER BY list": true and table/order
// list set; false (outputs unchanged) without FROM or without ORDER BY.
bool TolkaSQL(const QString& sql, QString& tabell, QString& ordning);
