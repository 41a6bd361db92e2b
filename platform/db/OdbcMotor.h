#pragma once
// The ODBC engine of the database layer, on Qt SQL's QODBC driver (the SQL
// Server companies; tested against PostgreSQL through psqlODBC).

#include "platform/db/Anslutning.h"

#include <memory>

namespace db {

std::unique_ptr<Anslutning> odbcAnslutning(const QString& anslutning);

}  // namespace db
