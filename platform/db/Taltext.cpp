#include "platform/db/Taltext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace db {

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t tiopotens[] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};

// 10^k for k in 0..20.
u128 tio(int k) { return k < 20 ? u128(tiopotens[k]) : u128(tiopotens[19]) * 10u; }

// The value m * 2^e times 10^k rounded to a whole number, half to even (the
// rounding of printf and of to_chars); the product fits in 128 bits for the
// numbers taken here (m < 2^53, k <= 20, 0 <= -e < 128 or e small).
std::uint64_t avrundat(std::uint64_t m, int e, int k)
{
    const u128 a = u128(m) * tio(k);
    if (e >= 0) return std::uint64_t(a << e);
    const int s = -e;
    const u128 hel = a >> s;
    const u128 rest = a - (hel << s);
    const u128 halv = u128(1) << (s - 1);
    std::uint64_t n = std::uint64_t(hel);
    if (rest > halv || (rest == halv && (n & 1u))) ++n;
    return n;
}

// The 17 digits of n (10^16 <= n < 10^17), two at a time, the eight-digit
// halves each split in four-digit parts that do not wait on each other.
void skrivSiffror(char* ut, std::uint64_t n)
{
    const auto fyra = [](char* p, std::uint32_t v) {   // v < 10^4
        std::memcpy(p, tvåSiffror + 2 * (v / 100), 2);
        std::memcpy(p + 2, tvåSiffror + 2 * (v % 100), 2);
    };
    const std::uint64_t hög = n / 100000000u;   // 9 digits
    const std::uint32_t låg = std::uint32_t(n % 100000000u), mitt = std::uint32_t(hög % 100000000u);
    ut[0] = char('0' + hög / 100000000u);
    fyra(ut + 1, mitt / 10000);
    fyra(ut + 5, mitt % 10000);
    fyra(ut + 9, låg / 10000);
    fyra(ut + 13, låg % 10000);
}

}  // namespace

char* sjuttonSiffror(char* första, char* sista, double d)
{
    const auto långa = [&] { return std::to_chars(första, sista, d, std::chars_format::general, 17).ptr; };
    const double a = std::fabs(d);
    // Written in fixed form with digits to the 17th: 10^-4 <= |d| < 10^17.
    // Everything else (zero, the smallest and largest numbers, written with
    // an exponent) goes the long way.
    if (!(a >= 1e-4 && a < 1e17)) return långa();
    const std::uint64_t bitar = std::bit_cast<std::uint64_t>(d);
    const int exponent = int((bitar >> 52) & 0x7ff);
    const std::uint64_t m = (bitar & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int e = exponent - 1075;
    // X, the exponent of the first of 17 digits after rounding: the digits
    // are d * 10^(16 - X) rounded, 10^16 <= n < 10^17.
    // From the binary exponent: X itself or one less.
    int x = ((exponent - 1023) * 78913) >> 18;
    std::uint64_t n = 0;
    for (int försök = 0;; ++försök) {
        if (försök == 3 || x < -4 || x > 16) return långa();
        n = avrundat(m, e, 16 - x);
        if (n >= tiopotens[17]) {
            ++x;
        } else if (n < tiopotens[16]) {
            --x;
        } else {
            break;
        }
    }
    // Fixed form: X + 1 digits before the point (a "0." and -X - 1 zeros
    // before the digits when X < 0); the trailing zeros of the fraction and
    // a point with nothing after it left out.
    char* p = första;
    if (d < 0) *p++ = '-';
    if (x >= 0) {
        // The digits one place on, the first X + 1 moved back before the point.
        skrivSiffror(p + 1, n);
        for (int i = 0; i <= x; ++i) p[i] = p[i + 1];
        p[x + 1] = '.';
        p += 18;
        while (p[-1] == '0') --p;
        if (p[-1] == '.') --p;
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -x - 1; ++i) *p++ = '0';
        skrivSiffror(p, n);
        p += 17;
        while (p[-1] == '0') --p;
    }
    return p;
}

}  // namespace db
