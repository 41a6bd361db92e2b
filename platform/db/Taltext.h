#pragma once
// A double as the driver writes it for the server: "%.17g", seventeen
// significant digits. The library's general formatting of a precision works
// out every digit the long way; the numbers a price list holds are written
// here from one product of whole numbers instead, to the same text.

namespace db {

// The text of std::to_chars(första, sista, d, std::chars_format::general, 17)
// (printf's "%.17g") written at första; its end is returned. sista - första
// must be at least 32. d is finite.
char* sjuttonSiffror(char* första, char* sista, double d);

// The two digits of every number 0-99 in turn ("00" "01" ... "99"): the
// digits of n are at tvåSiffror + 2 * n.
inline constexpr char tvåSiffror[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace db
