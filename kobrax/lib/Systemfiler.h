#pragma once
// Writers of the business system's own record files, as the business system
// would leave them, for the stand-in tool and for tests: the password file
// KXDefLog.bin, the SQL Server company list KXSQLSvr.ini and the company-name
// cache KOBRAX.FTG. The layouts are those the program reads
// (foundation/Foretagsdb.h, foundation/mSQLServer.h). Each writer replaces the
// whole file and throws std::runtime_error when it cannot write it or when a
// value does not fit its field (a cut connect string or key would silently
// name another database).

#include <QString>
#include <QVector>

struct DbLösenRad {
    QString dbFil;
    QString lösen;
};
struct SQLServerRad {
    QString nyckel;
    QString namn;
    QString anslutning;
};
struct FöretagsCacheRad {
    QString dbFil;
    QString företagsnamn;
};

void SkrivKXDefLog(const QString& fil, const QVector<DbLösenRad>& rader);
void SkrivKXSQLSvr(const QString& fil, const QVector<SQLServerRad>& rader);
void SkrivKOBRAXFTG(const QString& fil, const QVector<FöretagsCacheRad>& rader);

// The sample company's three files in `datamapp`: KXDefLog.bin with its
// (unused) password, KXSQLSvr.ini listing it as a PostgreSQL company under
// Exempelföretag::SQLNyckel with `sqlAnslutning` as its connect string (no
// KXSQLSvr.ini when `sqlAnslutning` is empty), and KOBRAX.FTG with its name.
void SkrivExempelSystemfiler(const QString& datamapp, const QString& sqlAnslutning);
