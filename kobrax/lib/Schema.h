#pragma once
// The company schema of the business system: every table, column and index of
// a company database that this program reads or writes, in table order. One
// source for both engines: the SQLite company files and the server databases
// are made from it (db::skapaTabeller).

#include "platform/db/Databas.h"
#include <QVector>

QVector<db::TabellDef> KobraxSchema();
