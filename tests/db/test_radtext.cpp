// The server's text of a row split into its values (platform/db/Radtext.h):
// quoting, NULL against the empty text, each kind of value as the driver
// gives it, and the texts it refuses so that the row is read column by
// column instead.
#include "platform/db/Radtext.h"
#include "testutil.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(Radtext, VärdenTasUrRadensText)
{
    struct Fall {
        const char* text;
        QVector<int> typer;
        QVariantList väntat;
    };
    const QVariant null;
    const QVector<Fall> fall = {
        {"(1,abc,2.5)", {dbLong, dbText, dbDouble}, {1, u("abc"), 2.5}},
        {"(,,)", {dbLong, dbText, dbDouble}, {null, null, null}},
        {"(\"\",\" \",x)", {dbText, dbText, dbText}, {u(""), u(" "), u("x")}},
        {"(\"a,b\",\"(c)\",\"d\"\"e\",\"f\\\\g\",\"h\\\"i\")", {dbText, dbText, dbText, dbText, dbText},
         {u("a,b"), u("(c)"), u("d\"e"), u("f\\g"), u("h\"i")}},
        {"(NULL,\"NULL\")", {dbText, dbMemo}, {u("NULL"), u("NULL")}},
        {"(Å ä 😀)", {dbText}, {u("Å ä 😀")}},
        {"(-2147483648,2147483647,0)", {dbLong, dbLong, dbBoolean}, {int(-2147483647 - 1), 2147483647, false}},
        {"(1,-32768,7)", {dbBoolean, dbInteger, dbByte}, {true, -32768, 7}},
        {"(1e+300,-0,5e-324,0.1)", {dbDouble, dbDouble, dbDouble, dbDouble}, {1e300, -0.0, 5e-324, 0.1}},
        {"(12345678901.1234,3.4e+38)", {dbCurrency, dbSingle}, {12345678901.1234, 3.4e38f}},
        {"(\"2026-01-02 03:04:05\")", {dbDate}, {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))}},
        {"(\"2026-01-02 03:04:05.123456\")", {dbDate}, {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 123))}},
        {"(\"2026-01-02 03:04:05.5\")", {dbDate}, {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 500))}},
        {"(\"0001-01-01 00:00:00.0009\")", {dbDate}, {QDateTime(QDate(1, 1, 1), QTime(0, 0))}},
    };
    for (const Fall& f : fall) {
        Rad ut(f.typer.size() + 1);
        ut[0] = 42;
        ASSERT_TRUE(delaPostgresRad(u(f.text), f.typer, ut, 1)) << f.text;
        EXPECT_EQ(ut.at(0), QVariant(42)) << f.text;
        for (int i = 0; i < f.typer.size(); ++i) {
            const QVariant& v = ut.at(i + 1);
            EXPECT_EQ(v.isNull(), f.väntat.at(i).isNull()) << f.text << ' ' << i;
            EXPECT_EQ(v.typeId(), f.väntat.at(i).typeId()) << f.text << ' ' << i;
            EXPECT_EQ(v, f.väntat.at(i)) << f.text << ' ' << i;
        }
    }
}

// Local times read from a row's text are the QDateTime made of the same date
// and time, with its offset, around the shifts to and from summer time (a
// time that does not exist, one that exists twice) in the zone the tests run
// in and in Europe/Stockholm, whether the times of a block are made once
// (each time here comes twice) or each on its own. A block after a change of
// the zone gets that zone's times.
TEST(Radtext, TiderKringSommartidensSkiftenÄrDeSammaSomQtsEgna)
{
    const QStringList tider = {u("2026-03-29 01:59:59.999"), u("2026-03-29 02:00:00"), u("2026-03-29 02:30:00.5"),
                               u("2026-03-29 03:00:00"),     u("2026-10-25 01:59:59"), u("2026-10-25 02:00:00"),
                               u("2026-10-25 02:30:00.25"),  u("2026-10-25 03:00:00"), u("2026-03-08 02:30:00"),
                               u("2026-11-01 01:30:00"),     u("2026-06-01 12:00:00"), u("2026-06-01 12:00:00.001"), u("1970-01-01 00:00:00"),
                               u("0001-01-01 00:00:00"),     u("9999-12-31 23:59:59.999")};
    QString text = u("(");
    for (int gång = 0; gång < 2; ++gång)
        for (const QString& t : tider) text += (text.size() > 1 ? u(",\"") : u("\"")) + t + u("\"");
    text += u(")");
    const QVector<int> typer(tider.size() * 2, dbDate);
    Tidminne minne;
    const auto prövad = [&](const char* zon) {
        for (Tidminne* m : {&minne, static_cast<Tidminne*>(nullptr)}) {
            if (m) m->töm();
            Rad ut(typer.size());
            ASSERT_TRUE(delaPostgresRad(text, typer, ut, 0, m)) << zon;
            for (int i = 0; i < typer.size(); ++i) {
                const QString& t = tider.at(i % tider.size());
                const QDateTime väntat(QDate::fromString(t.left(10), Qt::ISODate),
                                       QTime::fromString(t.mid(11), t.size() > 19 ? u("HH:mm:ss.z") : u("HH:mm:ss")));
                ASSERT_EQ(ut.at(i).typeId(), QMetaType::QDateTime) << zon << ' ' << i;
                const QDateTime fått = ut.at(i).toDateTime();
                EXPECT_EQ(fått.timeSpec(), Qt::LocalTime) << zon << ' ' << t.toStdString();
                EXPECT_EQ(fått.date(), väntat.date()) << zon << ' ' << t.toStdString();
                EXPECT_EQ(fått.time(), väntat.time()) << zon << ' ' << t.toStdString();
                // A local time that exists twice is either instant as Qt makes
                // it: which it takes depends on the times the C library read
                // before.
                const qint64 ms = väntat.toMSecsSinceEpoch();
                const bool tvåGånger = QDateTime::fromMSecsSinceEpoch(ms - 3600000).time() == väntat.time() ||
                                       QDateTime::fromMSecsSinceEpoch(ms + 3600000).time() == väntat.time();
                if (tvåGånger) {
                    const qint64 skillnad = fått.toMSecsSinceEpoch() - ms;
                    EXPECT_TRUE(skillnad == 0 || skillnad == 3600000 || skillnad == -3600000)
                        << zon << ' ' << t.toStdString();
                    continue;
                }
                EXPECT_EQ(fått, väntat) << zon << ' ' << t.toStdString();
                EXPECT_EQ(fått.toMSecsSinceEpoch(), ms) << zon << ' ' << t.toStdString();
                EXPECT_EQ(fått.offsetFromUtc(), väntat.offsetFromUtc()) << zon << ' ' << t.toStdString();
            }
        }
    };
    prövad("the tests' own");
    {
        const Tidszon zon("Europe/Stockholm");
        prövad("Europe/Stockholm");
        Tidszon::sätt("America/New_York");
        prövad("America/New_York");
    }
}

TEST(Radtext, EnTextSomInteSägerVärdetSäkertDelasInte)
{
    struct Fall {
        const char* text;
        QVector<int> typer;
    };
    const QVector<Fall> fall = {
        {"", {dbText}},
        {"1,2", {dbLong, dbLong}},
        {"(1,2)", {dbLong}},              // a value too many
        {"(1)", {dbLong, dbLong}},        // one too few
        {"(\"a)", {dbText}},              // never closed
        {"(\"a\"b)", {dbText}},           // more after the quotes
        {"(a\"b\")", {dbText}},           // quotes within
        {"(a\\,b)", {dbText}},            // an escape outside quotes
        {"(1.5)", {dbLong}},
        {"(x)", {dbLong}},
        {"(t)", {dbBoolean}},
        {"(99999999999999999999)", {dbLong}},
        {"(Infinity)", {dbDouble}},
        {"(-Infinity)", {dbSingle}},
        {"(NaN)", {dbCurrency}},
        {"(1e999)", {dbDouble}},
        {"(\"2026-01-02 03:04:05 BC\")", {dbDate}},
        {"(\"2026-01-02 03:04:05+01\")", {dbDate}},
        {"(infinity)", {dbDate}},
        {"(\"12026-01-02 03:04:05\")", {dbDate}},
        {"(\"2026-02-30 03:04:05\")", {dbDate}},
        {"(\"2026-01-02 03:04:05.\")", {dbDate}},
        {"(2026-01-02)", {dbDate}},
        {"(\\\\x00ff)", {dbLongBinary}},
        {"(abc)", {dbGUID}},
    };
    for (const Fall& f : fall) {
        Rad ut(f.typer.size());
        EXPECT_FALSE(delaPostgresRad(u(f.text), f.typer, ut, 0)) << f.text;
    }
}

}  // namespace
