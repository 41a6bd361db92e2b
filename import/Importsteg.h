#pragma once
// Small steps that the line importers (EIO/RSK, FINFO) take on the company
// tables: a seek that says whether it failed, a column set that leaves the
// column as it was when the value is refused, and the opening of a table by
// its index.

#include "foundation/Dbatkomst.h"
#include "foundation/Globala.h"
#include "platform/db/Databas.h"

#include <exception>

enum class Sökt { Hittad, Saknas, Fel };

// A seek by "=" on the current index. A seek that fails says so: the caller
// must not go on with whatever row the recordset held before.
inline Sökt sök(db::Recordset& rs, const QVariantList& nycklar)
{
    try {
        rs.seek(QStringLiteral("="), nycklar);
        return rs.noMatch() ? Sökt::Saknas : Sökt::Hittad;
    } catch (const std::exception&) {
        return Sökt::Fel;
    }
}

// One column of the row being written; a value the column does not accept
// leaves it as it was.
inline void sätt(db::Recordset& rs, int ordinal, const QVariant& v)
{
    if (ordinal < 0) return;
    try {
        rs.setValue(ordinal, v);
    } catch (const std::exception&) {
    }
}

inline int ordinal(const db::Recordset& rs, const char* namn)
{
    return rs.fieldOrdinal(QString::fromUtf8(namn));
}

// A table of the company ordered by its index; throws when it cannot be opened.
inline Postmängd öppnaTabell(const QString& namn, const QString& index, int alternativ = 0)
{
    auto rs = FöretagsDb->openRecordset(namn, db::dbOpenTable, alternativ);
    rs->setIndex(index);
    return rs;
}

// The recordset that `öppnare` opens, or none when it cannot be opened: each
// table of a run is tried on its own.
template <class F>
Postmängd försökÖppna(F öppnare)
{
    try {
        return öppnare();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The change in progress given up after a write failed.
inline void ångraÄndring(db::Recordset& rs)
{
    try {
        rs.cancelUpdate();
    } catch (const std::exception&) {
    }
}
