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

}  // namespace db
