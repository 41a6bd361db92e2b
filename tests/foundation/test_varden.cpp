// Conversions of database values, reading numbers from text, and the small
// text, name and path helpers.
#include "foundation/Varden.h"
#include "platform/Lokaltid.h"
#include "hjalpfixtur.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct TalFall {
    const char* text;
    double väntat;
};

TEST(TalFrånText, ReadsTheNumberAtTheStartOfTheText)
{
    const TalFall fall[] = {
        {"12abc", 12},  {"  42", 42},  {"1 2 3", 123},                // blanks inside the number are skipped
        {"\t-\n7", -7},                                               // and tabs and line feeds, also after the sign
        {"+3", 3},      {"2.5", 2.5},  {"2,5", 2},                    // "," is no decimal point, whatever the locale
        {"1.2.3", 1.2},                                               // one decimal point only
        {".5", 0.5},    {"1E3", 1000}, {"1e-2", 0.01}, {"2D2", 200},  // "D" is an exponent too
        {"1E", 1},                                                    // an exponent without digits is left out
        {"1E+", 1},     {"abc", 0},    {"", 0},        {"-", 0},     {".", 0}, {"- .", 0}, {"007", 7},
    };
    for (const auto& f : fall) EXPECT_DOUBLE_EQ(TalFrånText(QString::fromUtf8(f.text)), f.väntat) << f.text;
}

TEST(VärdeTillLong, FormatsThenReadsThenRoundsHalvesToEven)
{
    Lokal punkt(Lokal::engelsk());
    EXPECT_EQ(VärdeTillLong(QVariant()), 0);
    EXPECT_EQ(VärdeTillLong(QStringLiteral("12abc")), 12);
    EXPECT_EQ(VärdeTillLong(QStringLiteral("abc")), 0);
    EXPECT_EQ(VärdeTillLong(2.5), 2);
    EXPECT_EQ(VärdeTillLong(3.5), 4);
    EXPECT_EQ(VärdeTillLong(-2.5), -2);
    EXPECT_EQ(VärdeTillLong(2.51), 3);
    EXPECT_EQ(VärdeTillLong(QStringLiteral("2.5")), 2);
    EXPECT_EQ(VärdeTillLong(QVariant(int(-17))), -17);
    EXPECT_EQ(VärdeTillLong(2147483647.0), 2147483647);
    EXPECT_EQ(VärdeTillLong(-2147483648.0), int32_t(-2147483647 - 1));
    EXPECT_EQ(VärdeTillLong(2147483648.0), 0);  // beyond 32 bits
    EXPECT_EQ(VärdeTillLong(1e300), 0);
}

TEST(VärdeTillLong, DecimalCommaStopsTheReadingAtTheComma)
{
    Lokal komma(Lokal::svensk());
    EXPECT_EQ(VärdeTillLong(2.5), 2);  // "2,5" reads as 2
    EXPECT_EQ(VärdeTillLong(3.7), 3);  // "3,7" reads as 3, no rounding up
    // No grouping in the text: a million stays a million.
    EXPECT_EQ(VärdeTillLong(1234567.0), 1234567);
    // The locale's own minus sign (U+2212) and exponent ("×10^") are no part
    // of a number read from text: negatives and large values must survive.
    EXPECT_EQ(VärdeTillLong(-2.5), -2);
    EXPECT_EQ(VärdeTillLong(-7.0), -7);
    EXPECT_EQ(VärdeTillLong(1e15), 0);  // "1E+15": beyond 32 bits
}

TEST(VärdeTillDouble, NumericUnderTheUsersLocaleOtherwiseZero)
{
    {
        Lokal komma(Lokal::svensk());
        EXPECT_DOUBLE_EQ(VärdeTillDouble(QStringLiteral("1,5")), 1.5);
        EXPECT_DOUBLE_EQ(VärdeTillDouble(QStringLiteral(" 14,50 ")), 14.5);
        EXPECT_DOUBLE_EQ(VärdeTillSingle(QStringLiteral("1,25")), 1.25f);
    }
    Lokal punkt(Lokal::engelsk());
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QStringLiteral("12abc")), 0.0);
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QVariant()), 0.0);
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QVariant(int(7))), 7.0);
    EXPECT_DOUBLE_EQ(VärdeTillDouble(QDate(2024, 1, 5)), 0.0);  // a date is no number
    EXPECT_FLOAT_EQ(VärdeTillSingle(QStringLiteral("x")), 0.0f);
    EXPECT_FLOAT_EQ(VärdeTillSingle(QVariant()), 0.0f);
    EXPECT_FLOAT_EQ(VärdeTillSingle(0.1), 0.1f);
    EXPECT_FLOAT_EQ(VärdeTillSingle(1e300), 0.0f);  // beyond a single
}

TEST(VärdeTillStr, NullEmptyNumbersAndDatesByLocale)
{
    Lokal komma(Lokal::svensk());
    EXPECT_EQ(VärdeTillStr(QVariant()), QString());
    EXPECT_EQ(VärdeTillStr(QStringLiteral("A1 ")), QStringLiteral("A1 "));
    EXPECT_EQ(VärdeTillStr(QVariant(int(42))), QStringLiteral("42"));
    EXPECT_EQ(VärdeTillStr(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(VärdeTillStr(0.1 + 0.2), QStringLiteral("0,3"));          // 15 significant digits
    EXPECT_EQ(VärdeTillStr(1234567.25), QStringLiteral("1234567,25"));  // no grouping
    // The runtime's number text: an ASCII minus and an "E" exponent, only
    // the decimal separator by the locale.
    EXPECT_EQ(VärdeTillStr(-2.5), QStringLiteral("-2,5"));
    EXPECT_EQ(VärdeTillStr(1e15), QStringLiteral("1E+15"));
    EXPECT_EQ(VärdeTillStr(-1.5e-5), QStringLiteral("-1,5E-05"));
    EXPECT_EQ(VärdeTillStr(QVariant(-0.25f)), QStringLiteral("-0,25"));
    EXPECT_EQ(VärdeTillStr(QDate(2024, 1, 5)), QLocale().toString(QDate(2024, 1, 5), QLocale::ShortFormat));
    const QDateTime t(QDate(2024, 1, 5), QTime(13, 4, 5));
    EXPECT_EQ(VärdeTillStr(t), QLocale().toString(t.date(), QLocale::ShortFormat) + QStringLiteral(" 13:04:05"));
    EXPECT_EQ(VärdeTillStr(QDateTime(QDate(2024, 1, 5), QTime(0, 0))),
              QLocale().toString(QDate(2024, 1, 5), QLocale::ShortFormat));
}

TEST(BytTecken, OverwritesEveryHitAndTrimsTheArgumentToo)
{
    QString text = QStringLiteral("1,50 ");
    EXPECT_EQ(BytTecken(text, u',', u'.'), QStringLiteral("1.50"));
    EXPECT_EQ(text, QStringLiteral("1.50"));

    QString flera = QStringLiteral(" a,b,,c ");
    EXPECT_EQ(BytTecken(flera, u',', u';'), QStringLiteral("a;b;;c"));
    // Replacing a character by itself ends (the search goes on after each hit).
    QString samma = QStringLiteral("x.x");
    EXPECT_EQ(BytTecken(samma, u'x', u'x'), QStringLiteral("x.x"));
}

TEST(VänsterfyllTal, TwoBlanksPerMissingCharacterOneMoreForMinus)
{
    struct Fall {
        const char* text;
        int bredd;
        const char* resultat;
        const char* argumentet;
    };
    const Fall fall[] = {
        {"5", 3, "    5", "    5"},         {"-5", 4, "     -5", "    -5"},  // the caller's text lacks the extra blank
        {"12345", 3, "12345", "12345"},     {"123", 3, "123", "123"},
        {"-12345", 3, " -12345", "-12345"}, {"", 2, "    ", "    "},
    };
    for (const auto& f : fall) {
        QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(VänsterfyllTal(text, int16_t(f.bredd)), QString::fromUtf8(f.resultat)) << f.text;
        EXPECT_EQ(text, QString::fromUtf8(f.argumentet)) << f.text;
    }
}

TEST(ÄrBranschFormat, OnlyTheThreeBuiltInNamesExactly)
{
    EXPECT_TRUE(ÄrBranschFormat(QStringLiteral("(EIO)")));
    EXPECT_TRUE(ÄrBranschFormat(QStringLiteral("(RSK)")));
    EXPECT_TRUE(ÄrBranschFormat(QStringLiteral("(FINFO)")));
    EXPECT_FALSE(ÄrBranschFormat(QStringLiteral("(eio)")));
    EXPECT_FALSE(ÄrBranschFormat(QStringLiteral("(EIO) ")));
    EXPECT_FALSE(ÄrBranschFormat(QStringLiteral("EIO")));
    EXPECT_FALSE(ÄrBranschFormat(QString()));
}

TEST(KatalogDel, FolderUpToTheLastSeparator)
{
    const std::pair<const char*, const char*> fall[] = {
        {"C:\\Data\\fil.txt", "C:\\Data\\"},
        {"C:fil.txt", "C:"},
        {"fil.txt", "fil.txt"},
        {"\\fil.txt", "\\fil.txt"},  // a separator in the first position is not taken
        {"C:\\Data\\", "C:\\Data\\"},
        {"/srv/pris/EIO.TXT", "/srv/pris/"},
        {"/fil.txt", "/fil.txt"},
        {"data/pris\\fil.txt", "data/pris\\"},
        {"N:\\Pris/fil.txt", "N:\\Pris/"},
        {"", ""},
    };
    for (const auto& [in, ut] : fall) EXPECT_EQ(KatalogDel(QString::fromUtf8(in)), QString::fromUtf8(ut)) << in;
}

TEST(LäggTillSnedstreck, EndsThePathInASeparator)
{
    const std::pair<const char*, const char*> fall[] = {
        {"C:\\Data", "C:\\Data\\"},
        {"C:\\Data  ", "C:\\Data\\"},
        {"C:\\Data\\ ", "C:\\Data\\ "},  // unchanged, blank included
        {"C:/Data/", "C:/Data/"},
        {"", "\\"},
        {"/srv/kobrax", "/srv/kobrax/"},
        {"/srv/kobrax ", "/srv/kobrax/"},
        {"/srv/kobrax/", "/srv/kobrax/"},
        {"/srv\\kobrax", "/srv\\kobrax\\"},  // a backslash makes it a Windows path
        {"data", "data\\"},
    };
    for (const auto& [in, ut] : fall) {
        QString s = QString::fromUtf8(in);
        LäggTillSnedstreck(s);
        EXPECT_EQ(s, QString::fromUtf8(ut)) << in;
    }
}

// The wall clock of a local time to the millisecond, and its offset.
std::string väggklocka(const QDateTime& t)
{
    return (t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(" %1").arg(t.offsetFromUtc()))
        .toStdString();
}

// Each millisecond's local time is the one QDateTime makes of it, around
// both changes of summer time (asked in either order and again), and a
// change of TZ within one millisecond shows at once.
TEST(LokalTid, IsTheLocalTimeOfEachMillisecondAcrossAChangeOfOffsetOrZone)
{
    const Tidszon zon("Europe/Stockholm");
    std::vector<qint64> ögonblick;
    for (const QDateTime& byte : {QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC),      // 02:00 -> 03:00
                                  QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC)}) {  // 03:00 -> 02:00
        const qint64 ms = byte.toMSecsSinceEpoch();
        for (qint64 d : {-60000, -1001, -1000, -999, -1, 0, 0, 1, 999, 1000, 59999, 60000})
            ögonblick.push_back(ms + d);
    }
    for (int varv = 0; varv < 2; ++varv) {
        for (qint64 ms : ögonblick)
            EXPECT_EQ(väggklocka(LokalTid(ms)), väggklocka(QDateTime::fromMSecsSinceEpoch(ms))) << ms;
        std::reverse(ögonblick.begin(), ögonblick.end());
    }

    const qint64 ms = QDateTime(QDate(2024, 7, 1), QTime(10, 15, 30, 250), Qt::UTC).toMSecsSinceEpoch();
    Tidszon::sätt("UTC");
    EXPECT_EQ(väggklocka(LokalTid(ms)), "2024-07-01 10:15:30.250 0");
    Tidszon::sätt("Asia/Tokyo");
    EXPECT_EQ(väggklocka(LokalTid(ms)), "2024-07-01 19:15:30.250 32400");
    Tidszon::sätt("Europe/Stockholm");
    EXPECT_EQ(väggklocka(LokalTid(ms)), "2024-07-01 12:15:30.250 7200");
    Tidszon::sätt(nullptr);
    EXPECT_EQ(väggklocka(LokalTid(ms)), väggklocka(QDateTime::fromMSecsSinceEpoch(ms)));
}

}  // namespace
