#pragma once
// The sample layout of the business system's stand-in: a program folder
// (KXKlient.ini naming the data folder, the language database KXLang.sys) and
// a data folder (KOBRAX.INI, NELVIND.TXT with the three built-in definitions
// and the user definitions, one of them into the server company "SQL;FTG001",
// sample price files under "Filer").

#include <QString>

// Lays out both folders, creating them when missing. Refuses (false, with the
// reason in *fel) when either folder already holds a file of the layout,
// unless `skrivÖver` is true. False with the reason on any failure.
bool LäggUtExempel(const QString& programmapp, const QString& datamapp, QString* fel, bool skrivÖver = false);

// The connect string of the sample company on a server, as KXSQLSvr.ini lists
// it under "SQL;FTG001": the setting KOBRAX_SQL_ODBC of the environment, or a
// PostgreSQL server on this machine's default port.
QString ExempelServerAnslutning();

// True when `anslutning` fits the connect-string field of KXSQLSvr.ini;
// otherwise false with the reason in *fel (its length, not the string, which
// may hold a password).
bool ServeranslutningRyms(const QString& anslutning, QString* fel);

// Makes the sample company's tables and content in the server database that
// `anslutning` reaches. False with the reason in *fel on any failure.
bool LäggUtServerföretag(const QString& anslutning, QString* fel);

// Points the sample's KXSQLSvr.ini in `datamapp` at the server company that
// `anslutning` reaches ("SQL;FTG001"). False with the reason in *fel when
// the file cannot be written or the connect string does not fit its field.
bool SkrivExempelServeranslutning(const QString& datamapp, const QString& anslutning, QString* fel);
