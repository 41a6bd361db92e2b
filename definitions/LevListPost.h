#pragma once
// LevListPost: one line of the fixed supplier list of a built-in definition,
// a 242-byte record of PRISLEV.TXT in the data folder, read and written
// through the one buffer AktLevListPost (foundation/Globala.h). The lines of a
// definition are the records whose trimmed DefNamn equals its name; they may
// stand anywhere in the file.

#include "platform/Postfil.h"

#include <QString>
#include <functional>

namespace LevListPost {
constexpr PostFält DefNamn{0, 100};      // "(EIO)", "(RSK)" or "(FINFO)"
constexpr PostFält LevKod{100, 20};      // the supplier's code in the trade's price file
constexpr PostFält LevNr{120, 20};       // the company's supplier number for the code
constexpr PostFält HuvudLevKod{140, 1};  // "H" = the main supplier of the products
constexpr PostFält Reserv{141, 99};
constexpr PostFält RadSlut{240, 2};  // CR LF
constexpr int Längd = 242;
inline const QString Fil = QStringLiteral("PRISLEV.TXT");
}  // namespace LevListPost

// PRISLEV.TXT in the current folder, through AktLevListPost.
int AntalLevListPoster();
int LäsAllaLevListPoster(const std::function<void(int nr, const Postbuffert&)>& varjePost);
void LäsLevListPost(int nr);
void SkrivLevListPost(int nr);
int LäggTillLevListPost();
// Removes line nr; the lines behind it move up.
void TaBortLevListPost(int nr);
