#pragma once
// NelvindPost: one import definition, a 534-byte record of NELVIND.TXT in the
// data folder, read and written through the one buffer AktNelvindPost
// (foundation/Globala.h). A writer sets only the fields it owns; the others go
// to disk as the buffer holds them from the record read or written last.
//
// The company database's name is kept in two fields: its first 12 characters
// in FöretagsDbDel1 and the next 48 in FöretagsDbDel2 (at most 60 in all).

#include "platform/Postfil.h"

#include <QString>
#include <functional>

namespace NelvindPost {
constexpr PostFält DefNamn{0, 100};          // "(EIO)", "(RSK)", "(FINFO)" or a user's name
constexpr PostFält PrisFil{100, 100};        // path and name of the price file
constexpr PostFält MaskNamn{200, 100};       // the mask of a user definition
constexpr PostFält FöretagsDbDel1{300, 12};  // company database name, characters 1-12
constexpr PostFält LevNr{312, 20};           // the company's supplier number
constexpr PostFält KompFil{332, 100};        // expansion command of a compressed price file
constexpr PostFält DefTyp{432, 1};           // "E", "R", "F" on the built-ins; blank otherwise
constexpr PostFält FrånGrupp{433, 8};        // "(FINFO)": first product group
constexpr PostFält TillGrupp{441, 8};        // "(FINFO)": last product group
constexpr PostFält MicronicRubrik{449, 2};   // "(FINFO)": heading of the Micronic number
constexpr PostFält EANRubrik{451, 2};        // "(FINFO)": heading of the EAN number
constexpr PostFält FöretagsDbDel2{453, 48};  // company database name, characters 13-60
constexpr PostFält Reserv{501, 31};
constexpr PostFält RadSlut{532, 2};  // CR LF
constexpr int Längd = 534;
inline const QString Fil = QStringLiteral("NELVIND.TXT");
}  // namespace NelvindPost

// The company database's name: field 4 followed by field 12, trimmed of blanks.
QString FöretagsDbNamn(const Postbuffert& post);
// Up to 12 characters go whole into field 4 with field 12 blank; a longer
// name puts its first 12 characters into field 4 and the next 48 into field 12.
void SättFöretagsDbNamn(Postbuffert& post, const QString& namn);

// NELVIND.TXT in the current folder, through AktNelvindPost.
int AntalNelvindPoster();
int LäsAllaNelvindPoster(const std::function<void(int nr, const Postbuffert&)>& varjePost);
void LäsNelvindPost(int nr);
void SkrivNelvindPost(int nr);
int LäggTillNelvindPost();
// Removes every record whose trimmed DefNamn equals `namn` exactly (case
// matters). Returns the number removed.
int TaBortNelvindPoster(const QString& namn);
