#pragma once
// The database and recordset objects of both engines, written once on top of
// an Anslutning, and the layer's own catalogue of table definitions.
//
// The catalogue: index names are per table in Access but global in SQLite and
// PostgreSQL, and PostgreSQL folds names to lower case, so the layer keeps
// each table's fields (names as written, DAO types, text sizes, in table
// order) and indexes (fields in index order) in two tables of its own,
// "KxFalt" and "KxIndex", which skapaTabeller fills. A table outside the
// catalogue is read from the engine's own description ("PrimaryKey" only).
// Physical index names are table + "_" + index.

#include "platform/db/Anslutning.h"

#include <QHash>
#include <memory>
#include <unordered_map>

namespace db {

inline const QString katalogFält = QStringLiteral("KxFalt");
inline const QString katalogIndex = QStringLiteral("KxIndex");

struct TabellInfo {
    TabellDef def;
    QString citerad;            // the quoted physical table name
    QStringList citeradeFält;   // quoted physical column names, table order
    QString kolumner;           // them joined by ","
    int id = -1;                // ordinal of ID (the bookmark), -1 when none
    // A column other than ID has a default that is no plain value (a
    // function): a new row's other columns cannot be told without reading it.
    bool okändaStandarder = false;
    // Per column: a new row that leaves it out stores exactly the field's
    // default value (FältDef::standard), as if the insert had written it.
    QVector<bool> standardLämnas;
    QHash<QString, int> ordinal;   // vikText(name) -> ordinal

    int typ(const QString& namn) const
    {
        QString n = namn;
        const int punkt = n.lastIndexOf(QLatin1Char('.'));
        if (punkt >= 0)
            n = n.mid(punkt + 1);
        auto it = ordinal.constFind(vikText(n));
        return it == ordinal.constEnd() ? 0 : def.fält.at(*it).typ;
    }
    const IndexDef* index(const QString& namn) const
    {
        for (const IndexDef& i : def.index)
            if (vikText(i.namn) == vikText(namn))
                return &i;
        return nullptr;
    }
};

// What a database and its recordsets share. Each recordset holds a share, so
// the connection lives as long as the database object or any recordset of it;
// after an explicit close every call throws.
class Samling;

struct Delat {
    std::unique_ptr<Anslutning> a;
    // The connection as the holder of changes sent together, when the engine
    // asks for it (then `a` is it).
    Samling* samling = nullptr;
    int djup = 0;   // transaction depth
    // Counts every change made through this connection (writes, statements,
    // rollbacks, raw access): a recordset's own picture of a record it just
    // wrote holds only while the count is unchanged.
    quint64 ändringar = 0;
    // The rollbacks: the rows a recordset read before one may hold what it undid.
    quint64 återställningar = 0;
    // Of them, the writes of table recordsets, and those per table: what a
    // recordset's read-ahead rows stay true under.
    quint64 tabellskrivningar = 0;
    // (A node map: a recordset keeps a pointer to its table's count.)
    std::unordered_map<QString, quint64> skrivningarPerTabell;
    Anslutning& anslutning() const
    {
        if (!a)
            throw Fel(felOgiltigOperation, QStringLiteral("Databasen är stängd."));
        return *a;
    }
    // A change; on the server inside a transaction behind a savepoint of its
    // own, so that a failed statement (a duplicate key) does not abort the
    // whole transaction as PostgreSQL otherwise would.
    int skriv(int sats, const QVariantList& p);
    qint64 infoga(int sats, const QVariantList& p);
    qint64 infogaRad(int sats, const QVariantList& p, Rad& rad, int idKolumn, const QVector<int>* typer);
    int skriv(int sats, const Fältparametrar& p);
    qint64 infoga(int sats, const Fältparametrar& p);
    qint64 infogaRad(int sats, const Fältparametrar& p, Rad& rad, int idKolumn, const QVector<int>* typer);
};

std::shared_ptr<TabellInfo> byggTabellInfo(const Anslutning& a, TabellDef def);

// For the schema tool: the connection behind a database of this layer, and a
// fresh read of the catalogue after the schema changed.
Anslutning& anslutningFör(Databas& d);
void glömKatalog(Databas& d);

}  // namespace db
