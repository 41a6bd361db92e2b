#pragma once
// The records of the trade's FINFO price file, cut into their fields. A
// record is one line laid into exactly 555 characters (a shorter line padded
// with blanks, a longer one cut after character 555) and converted from the
// DOS code page to the Windows set; its fields are cut by fixed 1-based
// columns and trimmed of blanks. Nothing here looks anything up.

#include <QByteArray>
#include <QString>

constexpr int FINFOPostlängd = 555;

struct FINFORad {
    QString levKod;          // 1-10: the supplier's code in the fixed supplier list
    QString levArtikelnr;    // 11-28
    QString produktnr;       // 29-46
    // 29-36, trimmed and upper-cased within the Windows code page, as bytes of
    // that set: the key the definition's group range is compared with.
    QByteArray gruppnyckel;
    QString grupp;           // the first five characters of the trimmed group key (29-36)
    QString micronic;        // 65-70
    QString ean;             // 71-85
    QString benämning;       // 116-150
    double listpris = 0;     // 246-253, in hundredths
    QString enhet;           // 254-256
    QString datumtext;       // 264-271 (the caller normalises it with TolkaDatum)
    float antal = 0;         // 296-306, in millionths, single precision
    QString rubrik;          // 307-309: the heading text of the quantity
    double utpris = 0;       // 329-336, in hundredths
};

// The line as read from the file, in the DOS code page, without its line end.
FINFORad TolkaFINFO(const QByteArray& rad);

// The definition's group range: från <= key <= till, byte by byte by the
// codes of the Windows set (both bounds upper-cased as the key is). An empty
// lower bound admits every key from below; an empty upper bound admits only
// an empty key.
bool IGruppintervall(const QByteArray& nyckel, const QByteArray& från, const QByteArray& till);
