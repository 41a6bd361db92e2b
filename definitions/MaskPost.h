#pragma once
// MaskPost: one mask, a 614-byte record of PRISMASK.TXT in the data folder,
// read and written through the one buffer AktMaskPost (foundation/Globala.h).
// A mask lays out a supplier's price file: how the file is cut into records,
// its character set, what an import may create and update; its positions are
// MaskPosPost records of PRISMPOS.TXT that name the mask by record number.

#include "platform/Postfil.h"

#include <QString>
#include <cstdint>

namespace MaskPost {
constexpr PostFält MaskNamn{0, 100};       // written as typed, read trimmed; not unique
constexpr PostFält Filstruktur{100, 1};    // "F" lines per record, "T" tab-separated, other: fixed length
constexpr PostFält Teckentabell{101, 1};   // "J": DOS (OEM) text, converted before fields are cut
constexpr PostFält NyaProdukter{102, 1};   // "J": the import creates products it does not find
constexpr PostFält UppdatLevPris{103, 1};  // "J": the import updates the supplier's price rows
constexpr PostFält RaderPerPost{104, 4};   // structure F
constexpr PostFält Postlängd{108, 4};      // structure P
constexpr PostFält AntalKolumner{112, 4};  // structure T: columns of the sample's first line
constexpr PostFält Reserv{116, 496};
constexpr PostFält RadSlut{612, 2};  // CR LF
constexpr int Längd = 614;
inline const QString Fil = QStringLiteral("PRISMASK.TXT");
}  // namespace MaskPost

// How a price file is cut into records.
enum class Filstruktur { FastaRader, Tabbar, Postlängd };

// The fields of a mask record as the editor writes them and the import reads
// them. The three counts are kept as the texts the record holds; the import
// reads them as numbers (`Maskinställningar`).
struct Maskdata {
    QString namn;
    QChar filstruktur = u'P';
    bool dosAscii = false;
    bool nyaProdukter = false;
    bool uppdatLevPris = false;
    QString raderPerPost = QStringLiteral("10");
    QString postlängd = QStringLiteral("100");
    QString antalKolumner = QStringLiteral("0");
};

// The record's fields, trimmed. Every letter but "F" and "T" counts as "P";
// only "J" (upper case) is yes.
Maskdata LäsMaskdata(const Postbuffert& post);
// Sets the fields that the editor owns; Reserv and RadSlut stay as the buffer holds them.
void SättMaskdata(Postbuffert& post, const Maskdata& mask);

// The mask's settings as the import uses them: the structure and the three
// counts, each the number that its trimmed text begins with, rounded to a
// 16-bit integer (an unreadable text gives 0).
struct Maskinställningar {
    Filstruktur struktur = Filstruktur::Postlängd;
    bool dosAscii = false;
    bool nyaProdukter = false;
    bool uppdatLevPris = false;
    int16_t raderPerPost = 0;
    int16_t postlängd = 0;
    int16_t antalKolumner = 0;
};
Maskinställningar TolkaMaskinställningar(const Maskdata& mask);

// The number a record file's count field begins with, as a 16-bit integer
// (0 for an unreadable text and for a number beyond the 16-bit range).
int16_t TalIPostfält(const QString& text);
