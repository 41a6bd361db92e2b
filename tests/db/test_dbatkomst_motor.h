#pragma once
// A company database made from the company schema on one of the two engines,
// installed as the program's FöretagsDb for a test: an SQLite file in a
// scratch folder (Access mode), or a fresh database on the PostgreSQL server
// of NELVIND_PG_ODBC (SQL Server mode), dropped again afterwards.
//
// The test body is the same for both; what differs is written beside it.
// Opens of the layer pass through a recorder that keeps the source, type and
// options that reached the engine (the engine itself is real).

#include "foundation/Globala.h"
#include "kobrax/lib/Schema.h"
#include "platform/db/Databas.h"
#include "testutil.h"

#include <QVector>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

struct Öppning {
    QString källa;
    int typ = 0;
    int alternativ = 0;
    QVariantList parametrar;
};

// Passes every call to the real engine and records the opens.
class Inspelning final : public db::Databas {
public:
    explicit Inspelning(std::unique_ptr<db::Databas> m) : m(std::move(m)) {}
    bool ärServer() const override { return m->ärServer(); }
    std::unique_ptr<db::Recordset> openRecordset(const QString& k, int t, int a, const QVariantList& p) override
    {
        öppningar.push_back({k, t, a, p});
        return m->openRecordset(k, t, a, p);
    }
    int execute(const QString& sql, const QVariantList& p) override { return m->execute(sql, p); }
    QStringList tabeller() const override { return m->tabeller(); }
    db::TabellDef tabellDef(const QString& t) const override { return m->tabellDef(t); }
    void beginTrans() override { m->beginTrans(); }
    void commitTrans() override { m->commitTrans(); }
    void rollback() override { m->rollback(); }
    bool iTransaktion() const override { return m->iTransaktion(); }
    void close() override { m->close(); }

    Öppning sista() const { return öppningar.isEmpty() ? Öppning{} : öppningar.last(); }

    std::unique_ptr<db::Databas> m;
    QVector<Öppning> öppningar;
};

class Företagsdatabas {
public:
    // The PostgreSQL case needs the server (SKAPA_FÖRETAGSDB checks for it).
    void skapa(Motor motor)
    {
        if (motor == Motor::SQLite) {
            auto d = db::skapaSQLite(m_mapp.fil(QStringLiteral("FTG001.mdb")));
            db::skapaTabeller(*d, KobraxSchema());
            installera(std::move(d), false);
            return;
        }
        m_pg.emplace(QStringLiteral("nelvind"));
        auto d = m_pg->öppna();
        db::skapaTabeller(*d, KobraxSchema());
        installera(std::move(d), true);
    }

    ~Företagsdatabas()
    {
        if (FöretagsDb) {
            try {
                FöretagsDb->close();
            } catch (...) {
            }
        }
        FöretagsDb.reset();
        SQLServerLäge = false;
    }

    Inspelning& inspelning() { return *m_inspelning; }
    db::Databas& motor() { return *m_inspelning->m; }

private:
    void installera(std::unique_ptr<db::Databas> d, bool server)
    {
        auto rec = std::make_unique<Inspelning>(std::move(d));
        m_inspelning = rec.get();
        FöretagsDb = std::move(rec);
        SQLServerLäge = server;
    }

    Arbetsmapp m_mapp;
    std::optional<PgTestdatabas> m_pg;   // dropped once the destructor has closed FöretagsDb
    Inspelning* m_inspelning = nullptr;
};

// Skips (or fails in CI) a PostgreSQL case without a server.
#define SKAPA_FÖRETAGSDB(fdb, motor)                                                                  \
    do {                                                                                              \
        if ((motor) == Motor::PostgreSQL) KRÄV_PG();                                                  \
        (fdb).skapa(motor);                                                                           \
    } while (0)
