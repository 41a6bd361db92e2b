#pragma once
// The fixture of the company-database tests: a data folder of its own, made
// the program's data folder, with no company open before or after a test, and
// a maker of small company files.

#include "foundation/Globala.h"
#include "platform/Listruta.h"
#include "platform/db/Databas.h"
#include "testutil.h"

#include <gtest/gtest.h>

class Företagsmapp : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_förra = DataKatalog;
        DataKatalog = mapp.medSnedstreck();
        FöretagsDb.reset();
        SQLServerLäge = false;
    }
    void TearDown() override
    {
        FöretagsDb.reset();
        SQLServerLäge = false;
        DataKatalog = m_förra;
    }

    // A company file with a settings table holding one row with the name
    // (none when `medRad` is false).
    void skapaFöretag(const QString& fil, const QVariant& namn, bool medRad = true) const
    {
        std::unique_ptr<db::Databas> d = db::skapaSQLite(mapp.fil(fil));
        db::TabellDef t;
        t.namn = QStringLiteral("Syinställningar");
        t.fält = {{QStringLiteral("ID"), db::dbLong, 4, true}, {QStringLiteral("Företagsnamn"), db::dbText, 50, false}};
        t.index = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true}};
        db::skapaTabeller(*d, {t});
        if (medRad) d->execute(QStringLiteral("INSERT INTO Syinställningar (Företagsnamn) VALUES (?)"), {namn});
        d->close();
    }

    // The rows of a company list as shown.
    QStringList rader(const Listruta& l) const
    {
        QStringList r;
        for (int i = 0; i < l.listCount(); ++i) r << l.list(i);
        return r;
    }

    Arbetsmapp mapp;

private:
    QString m_förra;
};
