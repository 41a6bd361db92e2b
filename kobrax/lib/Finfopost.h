#pragma once
// Records of the trade's FINFO price file as a supplier sends them: 555
// characters in the DOS code page, each field at its fixed columns. Writes the
// sample's FINFO.TXT, the benchmark's and the tests' files.

#include <QByteArray>
#include <QString>

struct FINFOPost {
    QString levKod;        // 1-10
    QString levArtikelnr;  // 11-28
    QString produktnr;     // 29-46 (its first eight characters are the group key)
    QString micronic;      // 65-70
    QString ean;           // 71-85
    QString benämning;     // 116-150
    QString listpris;      // 246-253, hundredths, right-aligned
    QString enhet;         // 254-256
    QString datum;         // 264-271, YYYYMMDD
    QString antal;         // 296-306, millionths, right-aligned
    QString rubrik;        // 307-309
    QString utpris;        // 329-336, hundredths, right-aligned
};

// The record in the DOS code page, without a line end.
QByteArray FINFOPostOem(const FINFOPost& p);
