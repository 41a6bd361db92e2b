// The server's text of a row split into its values (platform/db/Radtext.h):
// quoting, NULL against the empty text, each kind of value as the driver
// gives it, and the texts it refuses so that the row is read column by
// column instead.
#include "platform/db/Radtext.h"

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
