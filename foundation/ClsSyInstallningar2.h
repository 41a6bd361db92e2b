#pragma once
// Typed reads of the one-row settings table Syinställningar2. A field that
// cannot be read gives 0, "" or False.

#include "foundation/Dbatkomst.h"
#include <QString>
#include <cstdint>

class ClsSyInställningar_2 {
public:
    // Opens Syinställningar2 as a read-only dynaset; errors (db::Fel) go to the creator.
    ClsSyInställningar_2();
    ~ClsSyInställningar_2();
    ClsSyInställningar_2(const ClsSyInställningar_2&) = delete;
    ClsSyInställningar_2& operator=(const ClsSyInställningar_2&) = delete;

    int32_t LngVal(const QString& fält);
    double DblVal(const QString& fält);
    double SinVal(const QString& fält);
    QString TxtVal(const QString& fält);
    bool BoolVal(const QString& fält);

private:
    Postmängd m_rs;
};
