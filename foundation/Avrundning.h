#pragma once
// Rounding of amounts. Prices are kept as binary doubles that stand for decimal
// amounts (a list price in hundredths less 14.5 %), so a price such as 2.675 is
// really 2.67499999999999982236431605997495353221893310546875 in the machine.
// Rounding such a value by its binary digits would round every "half" the wrong
// way; these functions round the decimal number the double stands for.
//
// The decimal reading of a double: its value to 15 significant digits (the
// precision that every double carries exactly through a decimal round trip).
// 2.675, 1.125 and a product such as 100 * 0.855 * 1.25 are thus read as the
// decimal halves they stand for. Where the requested decimal lies beyond those
// 15 digits, the shortest decimal text that reads back as the same double is
// the reading instead, so that rounding far out never changes a value's leading
// digits (a double that needs no rounding comes back unchanged).
//
// Round and the integer conversions send an exact half to the even neighbour
// (banker's rounding); FormatTal sends it away from zero.

#include <QString>
#include <cstdint>
#include <stdexcept>

// The runtime's "Overflow" error of a conversion to a 16- or 32-bit integer.
class Överflödsfel : public std::overflow_error {
public:
    Överflödsfel() : std::overflow_error("Overflow") {}
};

// x rounded to d decimals (d < 0 counts as 0), an exact half to the even
// neighbour: Round(2.5, 0) = 2, Round(3.5, 0) = 4, Round(2.675, 2) = 2.68,
// Round(1.125, 2) = 1.12. NaN and infinities come back unchanged; a result of
// zero is +0.
double Round(double x, int d);

// The decimal number x stands for (its 15-digit reading, above) as the nearest
// double: 90.90 plus 10 % computes to 99.99000000000001 and reads as 99.99. For
// comparing a computed amount with a bound entered as a decimal. NaN,
// infinities and zero come back unchanged.
double Decimalvärde(double x);

// Conversion to a 32-bit / 16-bit integer, rounded as Round(x, 0). A result
// outside the type's range (and NaN) throws Överflödsfel.
int32_t CLng(double x);
int16_t CInt(double x);

// x written by a number pattern: "0" a digit always written, "#" a digit written
// only when significant, "." the user's locale decimal separator, "," (in the
// integer part) grouping by the locale's group separator; characters before the
// first and after the last placeholder are written as they stand (a character
// after "\" and text in double quotes literally). The value is rounded to the
// pattern's decimals with halves away from zero (FormatTal(2.5, "0") = "3",
// FormatTal(2.675, "0.00") = "2.68" with "." as the decimal separator). A value
// that rounds to zero is written without a minus sign. An empty pattern writes
// the number in general form (up to 15 significant digits, locale separator).
QString FormatTal(double x, const QString& mönster);
