#pragma once
// The SQL Server companies of the business system: KXSQLSvr.ini lists them
// (key "SQL;...", display name, ODBC connect string), and a company of that
// list is opened through the ODBC engine of the database layer.

#include "platform/Postfil.h"

#include <QString>
#include <cstdint>

class Listruta;

// KXSQLSvr.ini: 400-byte records, no line end. Only read; the business
// system writes it.
namespace SQLServerPost {
constexpr PostFält Nyckel{0, 50};        // the company key, beginning "SQL;"
constexpr PostFält Namn{50, 50};         // the display name
constexpr PostFält Anslutning{100, 100}; // the ODBC connect string
constexpr PostFält Reserv{200, 198};
constexpr PostFält Reserv2{398, 2};
constexpr int Längd = 400;
}  // namespace SQLServerPost

inline Postbuffert AktSQLServerPost{SQLServerPost::Längd};

// The connect string found last by LäsSQLServerIni.
inline QString SQLServerAnslutning;

// Appends one row "name TAB key" per record of KXSQLSvr.ini in the data
// folder; nothing when the file does not exist. Sets no tab stop.
void FyllSQLServerLista(Listruta& lista);

// Finds the name (its first 50 characters, without regard to case) among the
// keys of KXSQLSvr.ini and sets SQLServerAnslutning; True when found.
bool LäsSQLServerIni(const QString& namn);

// Opens SQLServerAnslutning into FöretagsDb and proves the connection with a
// test-open of Syinställningar, retried up to three times one second apart
// while the server refuses it. True when the last test-open succeeded. When
// given, `felNummer`/`felText` receive the error that remained (the server's
// own), or 0 and "" on success.
bool ÖppnaSQLServerDB(int32_t* felNummer = nullptr, QString* felText = nullptr);
