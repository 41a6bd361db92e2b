#pragma once
// The sample company that the business system's stand-in lays out: suppliers,
// settings, currencies, discount letters, product groups and the headings of
// alternative numbers, written into a database whose tables were made from
// KobraxSchema() (kobrax/lib/Schema.h), on either engine.

#include <QString>

namespace db { class Databas; }

// The sample company's identity, shared by the database and the system files.
namespace Exempelföretag {
inline const QString DbFil = QStringLiteral("FTG001.mdb");
inline const QString Företagsnamn = QStringLiteral("Exempelbolaget i Norrby AB");
inline const QString Lösen = QStringLiteral("EXEMPEL1");   // kept in KXDefLog.bin; SQLite does not use it
inline const QString SQLNyckel = QStringLiteral("SQL;FTG001");
inline const QString SQLNamn = QStringLiteral("Exempelbolaget i Norrby AB (server)");
}  // namespace Exempelföretag

// Writes the sample content into an empty company database (in one transaction).
void FyllExempelföretag(db::Databas& databas);

// Creates the sample company as a new SQLite file `fil` (tables from
// KobraxSchema(), content from FyllExempelföretag). Throws db::Fel.
void SkapaExempelföretag(const QString& fil);
