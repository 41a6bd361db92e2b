// A double's "%.17g" text written from whole numbers (platform/db/Taltext.h)
// against the library's own formatting of it: the same text for every
// number, in fixed form and where it goes the long way.
#include "platform/db/Taltext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

using db::sjuttonSiffror;

namespace {

std::string ny(double d)
{
    char b[40];
    return std::string(b, sjuttonSiffror(b, b + sizeof b, d));
}

std::string bibliotekets(double d)
{
    char b[40];
    return std::string(b, std::to_chars(b, b + sizeof b, d, std::chars_format::general, 17).ptr);
}

// Both signs of d: the same text as the library's; the first difference
// found is told.
::testing::AssertionResult somBiblioteket(double d)
{
    for (const double x : {d, -d}) {
        const std::string a = ny(x), b = bibliotekets(x);
        if (a != b) return ::testing::AssertionFailure() << "bits " << std::bit_cast<std::uint64_t>(x) << ": " << a << " against " << b;
    }
    return ::testing::AssertionSuccess();
}

TEST(Taltext, SjuttonSiffrorSomBibliotekets)
{
    struct Fall {
        double tal;
        const char* text;
    };
    const Fall fall[] = {
        {1.25, "1.25"},
        {600.5, "600.5"},
        {-2.5, "-2.5"},
        {0.1, "0.10000000000000001"},
        {12.34, "12.34"},
        {1.1, "1.1000000000000001"},
        {double(1.1f), "1.1000000238418579"},
        {123456.789, "123456.789"},
        {0.0625, "0.0625"},
        {1e-4, "0.0001"},
        {0.000123, "0.00012300000000000001"},
        {99999999999999984.0, "99999999999999984"},
        {1234567890123456.25, "1234567890123456.2"},   // halfway: to the even digit
        {1234567890123456.75, "1234567890123456.8"},
        {0.500003814697265625, "0.50000381469726562"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e17, "1e+17"},
        // The classes either side of the whole numbers' and the fixed
        // form's edges: 2^53 and beyond, 10^16, a power of two and the
        // numbers next to 10^-4, a 17-digit text ending in a 5 of its own,
        // the smallest normal number and beyond 10^17.
        {9007199254740992.0, "9007199254740992"},
        {9007199254740994.0, "9007199254740994"},
        {1e16, "10000000000000000"},
        {99999999999999968.0, "99999999999999968"},
        {0.0001220703125, "0.0001220703125"},
        {0.000099999999999999991, "9.9999999999999991e-05"},
        {0.00010000000000000002, "0.00010000000000000002"},
        {1234567890123.4375, "1234567890123.4375"},
        {0.3, "0.29999999999999999"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {1152921504606846976.0, "1.152921504606847e+18"},
        {5e-324, "4.9406564584124654e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const Fall& f : fall) {
        EXPECT_EQ(ny(f.tal), f.text) << f.text;
        EXPECT_EQ(bibliotekets(f.tal), f.text) << f.text;
    }
}

TEST(Taltext, SjuttonSiffrorSomBiblioteketsÖverStoraMängder)
{
    std::mt19937_64 slump(20270101);
    // Every bit pattern with the exponents of the fixed form and either side
    // of it (10^-6 to 10^19).
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t(1) << 52) - 1);
    std::uniform_int_distribution<int> exponent(1023 - 20, 1023 + 63);
    for (int i = 0; i < 200000; ++i) {
        const double d = std::bit_cast<double>((std::uint64_t(exponent(slump)) << 52) | mantissa(slump));
        ASSERT_TRUE(somBiblioteket(d));
    }
    // Prices: up to 15 digits with 0 to 6 decimals, and as a float holds them.
    std::uniform_int_distribution<std::int64_t> siffror(0, 999999999999999);
    std::uniform_int_distribution<int> decimaler(0, 6), längd(1, 15);
    for (int i = 0; i < 200000; ++i) {
        const std::int64_t m = siffror(slump) % std::int64_t(std::pow(10.0, längd(slump)));
        const double d = double(m) / std::pow(10.0, decimaler(slump));
        ASSERT_TRUE(somBiblioteket(d));
        ASSERT_TRUE(somBiblioteket(double(float(d))));
    }
    // Numbers whose 18th significant digit is their last, a 5: each halfway
    // case of the fraction 2^-18, and of a 16-digit whole number and a
    // quarter.
    for (std::uint64_t q = 1u << 17; q < (1u << 18); ++q) ASSERT_TRUE(somBiblioteket(double(q) / 262144.0));
    std::uniform_int_distribution<std::uint64_t> hel(1000000000000000ull, (std::uint64_t(1) << 51) - 1);
    for (int i = 0; i < 20000; ++i) {
        const double h = double(hel(slump));
        ASSERT_TRUE(somBiblioteket(h + 0.25));
        ASSERT_TRUE(somBiblioteket(h + 0.75));
    }
    // Either side of each power of ten, and of the edges of the fixed form.
    for (int k = -8; k <= 20; ++k) {
        double d = std::pow(10.0, k);
        for (int j = 0; j < 40; ++j) d = std::nextafter(d, 0.0);
        for (int j = 0; j < 80; ++j, d = std::nextafter(d, 1e300)) ASSERT_TRUE(somBiblioteket(d));
    }
}

}  // namespace
