#pragma once
// The SQLite engine of the database layer (the sqlite3 C API): the
// business system's Access files are SQLite files here.

#include "platform/db/Anslutning.h"

#include <memory>

namespace db {

// Opens an existing file; `skapa` makes a new one (the schema tool only).
std::unique_ptr<Anslutning> sqliteAnslutning(const QString& fil, bool skrivskyddad, bool skapa);

}  // namespace db
