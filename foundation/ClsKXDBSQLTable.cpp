/*
 * Looks up rows of one table by index, whether the engine seeks in an open table or a query is run
 * for each seek. OpenRs comes first, then StrIndex, then SQLSeek, which reports its outcome in
 * BoolNoMatch; the read methods take their values from the current row of Rs. On SQL Server a seek
 * replaces Rs, so a reference to the former recordset must not be kept across it.
 */
#include "foundation/ClsKXDBSQLTable.h"

#include "foundation/Globala.h"
#include "foundation/Varden.h"

ClsKXDBSQLTable::ClsKXDBSQLTable() = default;

// The open recordset; before OpenRs, and on SQL Server after SQLCloseRs,
// there is none, which is the runtime's "object variable not set".
db::Recordset& ClsKXDBSQLTable::post() const
{
    if (!Rs)
        throw db::Fel(91, QStringLiteral("Tabellen är inte öppnad."));
    return *Rs;
}

ClsKXDBSQLTable::~ClsKXDBSQLTable()
{
    StängPost(Rs);
}

void ClsKXDBSQLTable::OpenRs(const QString& strName, int32_t IntOptions)
{
    m_tabell = strName;
    m_alternativ = IntOptions;
    m_def.reset();
    Rs = ÖppnaRs(strName, SQLServerLäge ? db::dbOpenDynaset : db::dbOpenTable, IntOptions);
    BoolIniterad = true;
}

// On SQL Server the field list is looked up under the name Rs was opened from, which is the table
// name only until a seek puts SQL text there; set the index before seeking.
void ClsKXDBSQLTable::StrIndex(const QString& StrNewIndex)
{
    m_index = StrNewIndex;
    if (SQLServerLäge)
        OrderList = SorteringFrånIndex(post(), StrNewIndex);
    else
        post().setIndex(StrNewIndex);
}

QString ClsKXDBSQLTable::StrIndex() const
{
    return m_index;
}

void ClsKXDBSQLTable::SQLCloseRs()
{
    if (SQLServerLäge)
        StängPost(Rs);
}

void ClsKXDBSQLTable::SQLSeek(const QString& StrComparison, const QVariantList& nycklar)
{
    if (!SQLServerLäge) {
        post().seek(StrComparison, nycklar);
        BoolNoMatch = Rs->noMatch();
        return;
    }
    // A fresh query per seek; the keys are bound, so the text stays the same
    // from seek to seek and the engine reuses its prepared statement.
    QString sql = QStringLiteral(" SELECT ") + (StrSpecKolumner.isEmpty() ? QStringLiteral("*") : StrSpecKolumner) +
                  QStringLiteral(" FROM ") + m_tabell + QStringLiteral(" WHERE ");
    QVariantList parametrar;
    if (BoolUseVarKey1OneString) {
        sql += OrderList + QStringLiteral(" = ?");
        parametrar << VärdeTillStr(nycklar.value(0));
    } else {
        if (!m_def && FöretagsDb)
            m_def = FöretagsDb->tabellDef(m_tabell);
        // With OrderList "A, B" and "=" this adds "A = ? AND B = ?"; a key missing from nycklar is
        // bound as Null, and fields after the fifth are left out.
        sql += ByggWhereParam(m_tabell, StrComparison, OrderList, nycklar, parametrar, m_def ? &*m_def : nullptr);
    }
    if (BoolUseOrderBy)
        sql += QStringLiteral(" ORDER BY ") + OrderList;

    // The new result is opened before the old one is closed, so a query that throws leaves Rs and
    // BoolNoMatch as they were.
    Postmängd ny = BoolUseSQLPassThrough
                       ? ÖppnaPassThrough(sql, db::dbOpenDynaset, m_alternativ, parametrar)
                       : ÖppnaRs(sql, db::dbOpenDynaset, m_alternativ, parametrar);
    StängPost(Rs);
    Rs = std::move(ny);
    BoolNoMatch = Rs->eof();
    if (BoolUseSQLPassThrough && !BoolNoMatch && BoolUsePopCursor)
        FyllRsAntal(*Rs);
}

QString ClsKXDBSQLTable::TxtFmtRs(const QString& StrFält)
{
    // Errors, a missing recordset included, read as empty text here; TxtFmtRsInt and the numeric
    // reads let them through.
    try {
        return VärdeTillStr(post().value(StrFält));
    } catch (...) {
        return QString();
    }
}

QString ClsKXDBSQLTable::TxtFmtRsInt(int16_t IntPosition)
{
    return VärdeTillStr(post().value(int(IntPosition)));
}

double ClsKXDBSQLTable::NumVRs(const QString& StrFält)
{
    return VärdeTillDouble(post().value(StrFält));
}

double ClsKXDBSQLTable::NumVRsInt(int16_t IntPosition)
{
    return VärdeTillDouble(post().value(int(IntPosition)));
}

float ClsKXDBSQLTable::NumSRs(const QString& StrFält)
{
    return VärdeTillSingle(post().value(StrFält));
}
