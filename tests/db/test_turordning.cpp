// Turns between two writers of one SQLite file: a connection that waits for
// the lock goes before the holder's next transaction, so that a program
// committing and beginning again at once (an import) does not shut the other
// out.

#include "platform/db/Databas.h"
#include "platform/db/Turordning.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TabellDef räknarTabell()
{
    TabellDef t;
    t.namn = u("Räknare");
    t.fält = {{u("ID"), dbLong, 4, true}, {u("Andra"), dbLong, 4}, {u("Egna"), dbLong, 4}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}};
    return t;
}

// Waits (at most 5 s) until another connection of the file is marked waiting.
bool väntarNågon(const Turordning& iakttagare)
{
    for (int i = 0; i < 5000 && !iakttagare.annanVäntar(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return iakttagare.annanVäntar();
}

}  // namespace

// The holder of the lock commits and begins again at once, five times: the
// waiting writer's change is in before the holder's next transaction reads,
// where without turns the holder would take the lock back every time.
TEST(Turordning, EnVäntandeSkrivareGårFöreInnehavarensNästaTransaktion)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil(u("FTG001.mdb"));
    {
        auto d = skapaSQLite(fil);
        skapaTabeller(*d, {räknarTabell()});
        d->execute(u("INSERT INTO Räknare (Andra, Egna) VALUES (0, 0)"));
        d->close();
    }
    auto innehavare = öppnaSQLite(fil);
    auto annan = öppnaSQLite(fil);
    const Turordning iakttagare(fil);
    ASSERT_TRUE(iakttagare.finns());
    EXPECT_FALSE(iakttagare.annanVäntar());

    innehavare->beginTrans();
    innehavare->execute(u("UPDATE Räknare SET Egna = Egna + 1"));
    std::thread skrivare([&annan] { annan->execute(u("UPDATE Räknare SET Andra = Andra + 1")); });
    ASSERT_TRUE(väntarNågon(iakttagare));

    int sågAndras = -1;
    for (int varv = 0; varv < 5 && sågAndras < 0; ++varv) {
        innehavare->commitTrans();
        innehavare->beginTrans();
        auto rs = innehavare->openRecordset(u("SELECT Andra FROM Räknare"), dbOpenSnapshot);
        if (rs->value(0).toInt() == 1) sågAndras = varv;
        innehavare->execute(u("UPDATE Räknare SET Egna = Egna + 1"));
    }
    innehavare->commitTrans();
    skrivare.join();
    EXPECT_GE(sågAndras, 0) << "the waiting writer did not get in between the holder's transactions";
    // Its mark went with its statement.
    EXPECT_FALSE(iakttagare.annanVäntar());
    auto rs = innehavare->openRecordset(u("SELECT Andra, Egna FROM Räknare"), dbOpenSnapshot);
    EXPECT_EQ(rs->value(0).toInt(), 1);
    EXPECT_GE(rs->value(1).toInt(), 2);
}

// Where the file of turns cannot be opened (here a folder stands in its
// place), the connections wait and write as without turns.
TEST(Turordning, UtanKöfilSkrivsSomFörut)
{
    Arbetsmapp mapp;
    const QString fil = mapp.fil(u("FTG001.mdb"));
    ASSERT_TRUE(QDir().mkdir(fil + u("-kö")));
    {
        auto d = skapaSQLite(fil);
        skapaTabeller(*d, {räknarTabell()});
        d->execute(u("INSERT INTO Räknare (Andra, Egna) VALUES (0, 0)"));
        d->close();
    }
    const Turordning t(fil);
    EXPECT_FALSE(t.finns());
    EXPECT_FALSE(t.annanVäntar());
    auto d = öppnaSQLite(fil);
    auto e = öppnaSQLite(fil);
    d->beginTrans();
    d->execute(u("UPDATE Räknare SET Egna = Egna + 1"));
    std::thread skrivare([&e] { e->execute(u("UPDATE Räknare SET Andra = Andra + 1")); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    d->commitTrans();
    skrivare.join();
    auto rs = d->openRecordset(u("SELECT Andra, Egna FROM Räknare"), dbOpenSnapshot);
    EXPECT_EQ(rs->value(0).toInt(), 1);
    EXPECT_EQ(rs->value(1).toInt(), 1);
}
