#pragma once
// One table of the company database for keyed lookups (the mask import's
// supplier price list). On Access a table-type recordset with an indexed
// seek; on SQL Server every seek is a fresh query on the index's fields, with
// the keys bound as parameters, optionally narrowed to some columns, ordered,
// or passed through to the server.

#include "foundation/Dbatkomst.h"
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <optional>

class ClsKXDBSQLTable {
public:
    ClsKXDBSQLTable();
    ~ClsKXDBSQLTable();
    ClsKXDBSQLTable(const ClsKXDBSQLTable&) = delete;
    ClsKXDBSQLTable& operator=(const ClsKXDBSQLTable&) = delete;

    Postmängd Rs;                          // the open table, or on SQL Server the last seek's result
    bool BoolNoMatch = false;
    bool BoolIniterad = false;
    bool BoolUseVarKey1OneString = false;  // compare the whole field list with key 1 as one text
    QString StrSpecKolumner;               // column list of the seek's SELECT; "" = all
    bool BoolUseOrderBy = false;
    bool BoolUseSQLPassThrough = false;
    bool BoolUsePopCursor = false;

    void OpenRs(const QString& strName, int32_t IntOptions);
    void StrIndex(const QString& StrNewIndex);
    QString StrIndex() const;
    void SQLCloseRs();
    void SQLSeek(const QString& StrComparison, const QVariantList& nycklar);
    QString TxtFmtRs(const QString& StrFält);
    QString TxtFmtRsInt(int16_t IntPosition);
    double NumVRs(const QString& StrFält);
    double NumVRsInt(int16_t IntPosition);
    float NumSRs(const QString& StrFält);

private:
    db::Recordset& post() const;   // Rs, or db::Fel 91 when there is none

    QString m_tabell;
    int32_t m_alternativ = 0;
    QString m_index;
    QString OrderList;
    std::optional<db::TabellDef> m_def;    // the table's definition, read at the first seek
};
