#pragma once
// The company databases of the business system: the company list that the
// definition editor and the discount-letter window choose from, and the
// opening of one company database into FöretagsDb (foundation/Globala.h),
// either an Access file FTG*.mdb of the data folder (SQLite on this platform)
// or a SQL Server company reached through ODBC under a "SQL;" key of
// KXSQLSvr.ini (foundation/mSQLServer.h).

#include "platform/Postfil.h"

#include <QString>

class Listruta;

// KOBRAX.FTG, the company-name cache: 120-byte records, no line end. Written
// only by the company list (appended), read only by it.
namespace FöretagsCachePost {
constexpr PostFält DbFil{0, 20};          // the file name, upper case, cut to 20
constexpr PostFält Företagsnamn{20, 50};  // the company name from Syinställningar
constexpr PostFält Reserv{70, 50};        // not interpreted
constexpr int Längd = 120;
}  // namespace FöretagsCachePost

// KXDefLog.bin, the password file of the Access companies: 30-byte records,
// no line end, both fields scrambled (foundation/MLosen.h). Only read.
namespace DbLösenPost {
constexpr PostFält DbFil{0, 20};
constexpr PostFält Lösen{20, 10};
constexpr int Längd = 30;
}  // namespace DbLösenPost

// The one buffer per record type through which the two files are read.
inline Postbuffert AktFöretagsCachePost{FöretagsCachePost::Längd};
inline Postbuffert AktDbLösenPost{DbLösenPost::Längd};

// Opens the named company database (a file name of the data folder, or a key
// beginning "SQL;" in any case) into FöretagsDb and sets SQLServerLäge. True
// when a database is open; False after the failure message, with FöretagsDb
// empty and SQLServerLäge False. A "SQL;" key is only ever opened on its
// server: when that fails the message gives the server's own error, and no
// file of that name is looked for.
bool ÖppnaFöretagsDb(const QString& namn);

// Appends one row "company name TAB FILE NAME" per FTG*.mdb of the data folder
// to the list (it does not clear it first) and gives it its tab stop (208
// dialog units). Names come from the cache KOBRAX.FTG, or from the database's
// Syinställningar (and are then cached). Leaves the hourglass pointer on.
void FyllFöretagsLista(Listruta& lista);

// The plain password of an Access company database from KXDefLog.bin ("" when
// the file or the entry is missing); makes the data folder current.
QString HämtaDbLösenord(const QString& namn);

// True when the file can be opened for reading (it is closed again).
bool FilFinns(const QString& sökväg);

// True when the name's first four characters are exactly "SQL;" (the caller
// passes it in upper case).
bool ÄrSQLSökväg(const QString& namn);
