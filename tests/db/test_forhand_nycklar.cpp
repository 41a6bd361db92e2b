// Seeded random sequences of writes on the server (NELVIND_PG_ODBC) to a
// table whose index holds many rows of keys the server takes for the same
// (they differ in case only, in ASCII and beyond it): after each step a
// seek in the recordset that read keys ahead finds the same record, with
// the same values, as a seek of a recordset of its own. New records and
// edits (of keys too) set fields to values, to their column's default and
// to Null, held and written at once, with the fields held changed between
// runs.
#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool lika(const QVariant& a, const QVariant& b)
{
    if (a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    return a == b;
}

TEST(FörhandNycklar, SlumpadeSkrivningarFinnerDetEnEgenSökningFinner)
{
    KRÄV_PG();
    for (int frö = 0; frö < 6; ++frö) {
        SCOPED_TRACE(frö);
        std::mt19937 slump(frö);
        auto r = [&](int n) { return int(slump() % unsigned(n)); };
        PgTestdatabas pg(u("nelvind_fn"));
        auto d = pg.öppna();
        TabellDef t;
        t.namn = u("Frad");
        t.fält = {{u("ID"), dbLong, 4, true},
                  {u("Nummer"), dbText, 20},
                  {u("Namn"), dbText, 20, false, u("egen")},
                  {u("Pris"), dbDouble, 8, false, 1.5},
                  {u("Antal"), dbLong, 4, false, 3},
                  {u("Belopp"), dbCurrency, 8},
                  {u("Enkel"), dbSingle, 4, false, 0.5f},
                  {u("Flagga"), dbBoolean, 1, false, true}};
        t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, false, false}};
        skapaTabeller(*d, {t});
        const QStringList nycklar = {u("a1"), u("A1"), u("b2"), u("B2 "), u("c3"), u("Å4"), u("å4"), u("d5"),
                                     u("D5"), u("e6"), u("x"),  u("X"),   u("ÄbC"), u("äBc"), u("abc")};
        const auto nyckel = [&] { return nycklar.at(r(int(nycklar.size()))); };
        const QVector<int> fält = {2, 3, 4, 5, 6, 7};
        // A value, the column's default or Null.
        const auto värde = [&](int f) -> QVariant {
            switch (r(5)) {
            case 0: return QVariant();
            case 1: return t.fält.at(f).standard;
            default: break;
            }
            switch (f) {
            case 2: return nyckel() + (r(2) ? u(" ") : QString());
            case 3: return double(r(2000)) / 8.0 - 100;
            case 4: return r(1000) - 500;
            case 5: return double(r(200000)) / 1000.0;
            case 6: return QVariant(float(r(100)) / 4.0f);
            default: return QVariant(bool(r(2)));
            }
        };
        const auto sätt = [&](Recordset& rs) {
            for (int f : fält)
                if (r(2)) rs.setValue(f, värde(f));
        };
        {
            auto rs = d->openRecordset(u("Frad"), dbOpenTable);
            for (int i = 0; i < 6; ++i) {
                rs->addNew();
                rs->setValue(u("Nummer"), nyckel());
                sätt(*rs);
                rs->update();
            }
        }
        d->samlaÄndringar(frö % 3 != 2);
        auto rs = d->openRecordset(u("Frad"), dbOpenTable);
        rs->setIndex(u("Nummer"));
        if (frö % 2) rs->holdFields({3, 6});
        auto egen = d->openRecordset(u("Frad"), dbOpenTable);
        egen->setIndex(u("Nummer"));
        d->beginTrans();
        for (int steg = 0; steg < 120; ++steg) {
            SCOPED_TRACE(steg);
            const int slag = r(10);
            if (slag == 0) {
                QVector<QVariantList> n;
                for (const QString& k : nycklar)
                    if (r(3)) n << QVariantList{k};
                if (!n.isEmpty()) rs->readAhead(n);
            } else if (slag <= 4) {
                rs->addNew();
                rs->setValue(u("Nummer"), nyckel());
                sätt(*rs);
                rs->update();
            } else if (slag <= 6) {
                rs->seek(u("="), {nyckel()});
                if (!rs->noMatch()) {
                    rs->edit();
                    if (r(4) == 0) rs->setValue(u("Nummer"), nyckel());
                    sätt(*rs);
                    rs->update();
                }
            } else if (slag == 7 && r(4) == 0) {
                d->commitTrans();
                d->beginTrans();
            } else {
                const QString k = nyckel();
                rs->seek(u("="), {k});
                const bool fann = !rs->noMatch();
                QVector<QVariant> a;
                if (fann)
                    for (int f = 0; f < t.fält.size(); ++f) a << rs->value(f);
                egen->seek(u("="), {k});   // sends what is held first
                ASSERT_EQ(fann, !egen->noMatch()) << k.toStdString();
                if (fann) {
                    for (int f = 0; f < t.fält.size(); ++f)
                        EXPECT_TRUE(lika(a.at(f), egen->value(f)))
                            << k.toStdString() << ' ' << f << ' ' << a.at(f).toString().toStdString() << " / "
                            << egen->value(f).toString().toStdString();
                }
            }
        }
        d->commitTrans();
        rs.reset();
        egen.reset();
        d->close();
    }
}

}  // namespace
