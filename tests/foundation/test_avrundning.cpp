// Rounding of amounts: halves to even on the decimal the double stands for,
// integer conversions with overflow, and number patterns rounding halves away
// from zero.
#include "foundation/Avrundning.h"
#include "testutil.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One row of the table: x rounded to d decimals must give väntat.
struct RundFall {
    const char* namn;
    double x;
    int d;
    double väntat;
};

// Each row also names why it is there; the computed rows are doubles that
// are not the decimal they stand for (1.10 * 0.855 lies above 0.9405 in binary,
// 2.675 below 2.675).
const RundFall rundFall[] = {
    {"half to even down", 2.5, 0, 2.0},
    {"half to even up", 3.5, 0, 4.0},
    {"half to even at zero", 0.5, 0, 0.0},
    {"one and a half", 1.5, 0, 2.0},
    {"below half", 2.4999, 0, 2.0},
    {"above half", 2.5001, 0, 3.0},
    {"2.675 is a decimal half (binary below)", 2.675, 2, 2.68},
    {"1.125 exact half to even", 1.125, 2, 1.12},
    {"0.125 to two decimals", 0.125, 2, 0.12},
    {"100 x 0.855 x 1.25 half", 100 * 0.855 * 1.25, 2, 106.88},
    {"0.855 x 1.25 x 100 (binary above) half", 0.855 * 1.25 * 100, 2, 106.88},
    {"list price less 14.5 % (binary above) half to even down", 1.10 * 0.855, 3, 0.940},
    {"list price less 14.5 % half to even up", 3.10 * 0.855, 3, 2.650},
    {"1.005 x 1000 stands for 1005", 1.005 * 1000, 0, 1005.0},
    {"0.285 x 100 (binary below) is the half 28.5: to even", 0.285 * 100, 0, 28.0},
    {"0.1 x 3 is 0.3", 0.1 * 3, 2, 0.3},
    {"negative half to even", -2.5, 0, -2.0},
    {"negative 3.5", -3.5, 0, -4.0},
    {"negative decimal half", -2.675, 2, -2.68},
    {"negative 1.125", -1.125, 2, -1.12},
    {"carry through nines", 9.995, 2, 10.0},
    {"carry at integer", 99.5, 0, 100.0},
    {"tens of 25 by caller's /10", 25.0 / 10, 0, 2.0},
    {"far below the cut", 0.0004, 2, 0.0},
    {"first dropped digit is a half", 0.005, 2, 0.0},
    {"first dropped digit above half", 0.006, 2, 0.01},
    {"no decimals needed", 7.25, 5, 7.25},
    {"negative decimals count as 0", 2.5, -1, 2.0},
    {"a 15-digit integer part rounds", 123456789012345.67, 0, 123456789012346.0},
    {"large value is unchanged", 1.2345678901234567e20, 0, 1.2345678901234567e20},
    {"small but significant", 1.5e-10, 10, 2e-10},
};

TEST(Round, TabellAvFall) {
    for (const auto& f : rundFall) {
        SCOPED_TRACE(f.namn);
        // The comparison is exact, with no tolerance: the result must be the very double that the
        // expected decimal is written as. EXPECT_EQ takes -0 and +0 as equal, so the sign of a
        // zero is tested separately.
        EXPECT_EQ(Round(f.x, f.d), f.väntat) << "x=" << f.x << " d=" << f.d;
    }
}

// Values a little below and above a decimal's half way, over a range of
// prices and each number of decimals: the nearer neighbour, as the decimal
// k·10^-d reads, with either sign.
TEST(Round, UtanförHalvanTillNärmasteGranne) {
    // Powers of ten indexed by the number of decimals; the loop below must not go past the last
    // one.
    static constexpr double tio[] = {1, 10, 100, 1000, 10000};
    for (int d = 0; d <= 4; ++d) {
        // With two decimals every step is tried, which covers each amount from 0.00 up to 1999.99;
        // the other precisions take every seventh to save time.
        for (int i = 0; i < 200000; i += (d == 2 ? 1 : 7)) {
            for (const double del : {0.01, 0.3, 0.4999, 0.5001, 0.7, 0.99}) {
                const double x = (i + del) / tio[d];
                // No offset is exactly 0.5, so the even rule never decides here. With d = 2 and i
                // = 267, the offset 0.4999 gives 2.674999 and must go to 2.67, while 0.5001 must
                // go to 2.68.
                const double k = del < 0.5 ? i : i + 1;
                // Both operands are exact, so the division gives the double nearest to the
                // decimal, the same one a literal would give. That is what allows an exact
                // comparison.
                const double väntat = k / tio[d];
                ASSERT_EQ(Round(x, d), väntat) << "x=" << x << " d=" << d;
                ASSERT_EQ(Round(-x, d), k == 0 ? 0.0 : -väntat) << "x=" << -x << " d=" << d;
            }
        }
    }
}

TEST(Round, DubbelSomInteBehöverAvrundasKommerTillbakaOförändrad) {
    const double tredjedel = 1.0 / 3.0;
    // When more decimals are asked for than the double carries, the value must come back bit for
    // bit and not as its 15-digit reading, which Decimalvärde would give.
    EXPECT_EQ(Round(tredjedel, 20), tredjedel);
    EXPECT_EQ(Round(tredjedel, 255), tredjedel);
    EXPECT_EQ(Round(0.1 + 0.2, 255), 0.1 + 0.2);
    // The smallest positive double must survive, and so must a decimal count as large as an int
    // can hold.
    EXPECT_EQ(Round(5e-324, 400), 5e-324);
    EXPECT_EQ(Round(12.5, std::numeric_limits<int>::max()), 12.5);
}

TEST(Decimalvärde, DenDecimalaLäsningenSomDouble) {
    EXPECT_EQ(Decimalvärde(90.9 * 10 / 100 + 90.9), 99.99);   // 99.99000000000001
    EXPECT_EQ(Decimalvärde(0.285 * 100), 28.5);               // 28.499999999999996
    EXPECT_EQ(Decimalvärde(-(0.1 + 0.2)), -0.3);
    EXPECT_EQ(Decimalvärde(1.0 / 3.0), 0.333333333333333);
    EXPECT_EQ(Decimalvärde(1e300), 1e300);
    EXPECT_EQ(Decimalvärde(0.0), 0.0);
    EXPECT_TRUE(std::isnan(Decimalvärde(std::nan(""))));
    // The largest doubles' 15 digits read as more than any double holds:
    // such a number is its own decimal, never 0.
    constexpr double störst = std::numeric_limits<double>::max();
    EXPECT_EQ(Decimalvärde(störst), störst);
    EXPECT_EQ(Decimalvärde(-störst), -störst);
    EXPECT_EQ(Decimalvärde(std::nextafter(störst, 0.0)), std::nextafter(störst, 0.0));
}

// Prices as typed, their binary neighbours and prices computed from them
// (markups, discounts, currency rates): each is the double read from its
// 15 significant digits, as printf and strtod give them.
TEST(Decimalvärde, VarjeTalÄrDetSomDessFemtonSiffrorLäsesSom) {
    const auto femtonSiffror = [](double x) {
        char b[64];
        std::snprintf(b, sizeof b, "%.14e", x);
        return std::strtod(b, nullptr);
    };
    std::vector<double> tal;
    for (int k = -2000; k <= 200000; k += 13) {
        const double x = k / 100.0;
        tal.insert(tal.end(), {x, std::nextafter(x, 1e300), std::nextafter(x, -1e300), x * 1.25, x * 1.1 + x,
                               x - x * 0.35, x * 10.8437 / 1.0, x / 3.0, x * 1e-9, x * 1e9});
    }
    for (double x : {1e15, 999999999999999.0, 9999999999999998.0, 0.1 + 0.2, 1e-300, 5e-324,
                     123456789012.3456, 0.000123456789, 1e10 + 0.5, 4503599627370497.0})
        tal.insert(tal.end(), {x, -x});
    int fel = 0;
    for (double x : tal) {
        const double v = Decimalvärde(x);
        if (v != femtonSiffror(x) && fel++ < 10)
            ADD_FAILURE() << std::hexfloat << x << " gave " << v << ", its 15 digits read as " << femtonSiffror(x);
    }
    EXPECT_EQ(fel, 0);
}

TEST(Round, SärskildaVärden) {
    EXPECT_TRUE(std::isnan(Round(std::nan(""), 2)));
    EXPECT_EQ(Round(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
    // -0.0 == 0.0 holds, so only the sign bit can show that no negative zero comes out.
    EXPECT_FALSE(std::signbit(Round(-0.0, 2)));
    EXPECT_FALSE(std::signbit(Round(-0.4, 0)));   // a zero result is +0
    EXPECT_EQ(Round(std::numeric_limits<double>::max(), 0), std::numeric_limits<double>::max());
}

TEST(Heltal, CLngOchCIntRundarSomRound) {
    struct F {
        double x;
        int32_t l;
    };
    // Halves go to even here as well: 2.675 * 100 stands for 267.5 and gives 268, and 1000000000.5
    // gives 1000000000.
    for (const F f : {F{2.5, 2}, F{3.5, 4}, F{-2.5, -2}, F{-3.5, -4}, F{0.4999, 0}, F{2.675 * 100, 268},
                      F{1.005 * 1000, 1005}, F{-0.5, 0}, F{1e9 + 0.5, 1000000000}}) {
        SCOPED_TRACE(f.x);
        EXPECT_EQ(CLng(f.x), f.l);
        // CInt has a 16-bit range, so the row with 1000000000 is tested with CLng alone.
        if (f.l >= -32768 && f.l <= 32767) {
            EXPECT_EQ(CInt(f.x), f.l);
        }
    }
}

TEST(Heltal, Gränser) {
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    // The limit applies to the rounded value, not to the argument: 2147483647.4 lies above the
    // largest integer but rounds down onto it.
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<int32_t>::min());   // half to the even -2147483648
    EXPECT_THROW(CLng(2147483647.5), Överflödsfel);                        // half to the even 2147483648
    EXPECT_THROW(CLng(-2147483649.0), Överflödsfel);
    EXPECT_THROW(CLng(1e300), Överflödsfel);
    // Round lets NaN and infinity through, but an integer has no room for them, so they count as
    // overflow.
    EXPECT_THROW(CLng(std::nan("")), Överflödsfel);
    EXPECT_THROW(CLng(std::numeric_limits<double>::infinity()), Överflödsfel);

    EXPECT_EQ(CInt(32767.0), 32767);
    EXPECT_EQ(CInt(32767.4), 32767);
    // The half goes to the even -32768, which still fits, whereas 32767.5 goes to 32768 and does
    // not.
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_THROW(CInt(32767.5), Överflödsfel);
    EXPECT_THROW(CInt(-32769.0), Överflödsfel);
    EXPECT_THROW(CInt(70000.0), Överflödsfel);
}

// Sets the default locale for one test and restores it.
class MedLokal {
public:
    // The old default is saved in the initialiser, before the body replaces it. The object must
    // have a name in the test, since a temporary would put the old locale back at once.
    explicit MedLokal(QLocale l) : m_förra(QLocale()) { QLocale::setDefault(l); }
    // Runs also when an ASSERT leaves the test early, so the locale never leaks into the next
    // test.
    ~MedLokal() { QLocale::setDefault(m_förra); }

private:
    QLocale m_förra;
};

TEST(FormatTal, MönsterMedPunkt) {
    MedLokal lokal(QLocale(QLocale::English, QLocale::UnitedStates));
    struct F {
        double x;
        const char* mönster;
        const char* väntat;
    };
    // A # shows a digit only where there is one, so 0 with "#" gives an empty text, and "0.##"
    // keeps its decimal point even without decimals: 5 gives "5.". An empty pattern writes the
    // plain decimal reading, so 0.1 + 0.2 gives 0.3.
    const F fall[] = {
        {2.5, "0", "3"},                 // half away from zero, where Round gives 2
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {2.675, "0.00", "2.68"},         // the decimal half, not the binary digits
        {1.125, "0.00", "1.13"},
        {-1.125, "0.00", "-1.13"},
        {1.10 * 0.855, "0.000", "0.941"},
        {1.0, "0.0", "1.0"},
        {0.0, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"},        // rounds to zero: no minus
        {14.5, "##########0.00", "14.50"},
        {100.0, "##########0.00", "100.00"},
        {-10.0, "##########0.00", "-10.00"},
        {12345678901.0, "##########0.00", "12345678901.00"},   // more digits than places
        {0.5, "#.00", ".50"},
        {0.0, "#", ""},
        {5.0, "0.##", "5."},
        {5.25, "0.##", "5.25"},
        {5.2, "0.##", "5.2"},
        {9.995, "0.00", "10.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.5, "#,##0", "1,000"},
        {12.0, "0000", "0012"},
        {45.0, "\"kr \"0", "kr 45"},
        {7.0, "0\\%", "7%"},
        {0.6, "0", "1"},
        {0.285 * 100, "0", "29"},        // 28.499999999999996 stands for 28.5: away from zero
        {1.5, "", "1.5"},
        {-0.25, "", "-0.25"},
        {0.1 + 0.2, "", "0.3"},
        {1e20, "", "100000000000000000000"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.mönster) + " " + std::to_string(f.x));
        EXPECT_EQ(FormatTal(f.x, QString::fromUtf8(f.mönster)), QString::fromUtf8(f.väntat));
    }
}

TEST(FormatTal, LokalensDecimaltecken) {
    MedLokal lokal(QLocale(QLocale::Swedish, QLocale::Sweden));
    // The point in a pattern only marks the place of the decimal sign; the sign itself comes from
    // the default locale.
    EXPECT_EQ(FormatTal(1, "0.0"), "1,0");
    EXPECT_EQ(FormatTal(14.5, "##########0.00"), "14,50");
    EXPECT_EQ(FormatTal(-10, "##########0.00"), "-10,00");
    EXPECT_EQ(FormatTal(2.5, ""), "2,5");
    // The group separator is asked of the locale instead of written out, because its character
    // depends on the locale data. The value rounds to 1234568 before it is grouped.
    EXPECT_EQ(FormatTal(1234567.5, "#,##0"), QString("1") + QLocale().groupSeparator() + "234" +
                                                  QLocale().groupSeparator() + "568");
}

}  // namespace
