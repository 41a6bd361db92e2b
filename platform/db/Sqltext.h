#pragma once
// SQL text as callers write it ([bracketed] names, "?" parameters) turned into
// the engine's: names quoted, and text comparisons folded so that they ignore
// case as the Access engine does.
//
// The folding rule, the same for seeks, finds and ordering:
//  - SQLite: text columns are declared COLLATE NOCASE (built in, so every tool
//    reads the file), which folds ASCII in comparisons and index probes. A
//    key with a non-ASCII letter that has two cases (å, Ä, é ...) is compared
//    with "IN" the list of its spellings (still an index probe); beyond 64
//    spellings it falls back to nv_vik(col) = nv_vik(?), a function registered
//    on our connection only (a scan). Range comparisons use the smallest or
//    largest spelling of the key, so "Åsa" and "åsa" count as one key; the
//    order among non-ASCII letters is by code point after that.
//  - PostgreSQL (a database made with a UTF-8 locale, whose lower() folds all
//    letters): text index fields are indexed on lower(col), and comparisons
//    and orderings are written lower(col) op lower(?).

#include "platform/db/Anslutning.h"

#include <functional>

namespace db {

// The type of a column by its name (any case), or 0 when there is none.
using FältTypFör = std::function<int(const QString&)>;

// Quotes [names]; with `typ` also folds comparisons of text columns with a
// parameter or a literal (after the first WHERE when `baraEfterWhere`), and
// rewrites the parameters to match. Literals are left as they stand.
QString översättSql(const QString& sql, const Anslutning& a, const FältTypFör* typ, QVariantList* parametrar,
                    bool baraEfterWhere);

// The table of a simple "SELECT ... FROM table [WHERE|ORDER BY ...]" (no join,
// grouping or second table); empty otherwise.
QString enkelTabell(const QString& select);

}  // namespace db
