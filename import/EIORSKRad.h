#pragma once
// The lines of the trade's two price files, EIO and RSK, and of the RSK
// product-group file RKOD.DAT, cut into their fields. Each function takes one
// line as the bytes of the Windows character set (an RSK or RKOD.DAT line is
// converted from the DOS code page first, by the caller) and cuts its fields
// by fixed 1-based columns, each trimmed of blanks. A line shorter than a
// field gives that field empty. Nothing here looks anything up.

#include <QByteArray>
#include <QString>

// Columns från..till of a line (1-based, inclusive; till < 0: to the end of
// the line), blanks trimmed; what lies beyond the line is empty.
QByteArray Radkolumner(const QByteArray& rad, int från, int till);

// The record type: the value of the first character when it is a digit,
// 0 for any other character and for an empty line.
int RadTyp(const QByteArray& rad);

// EIO product line (type 1): product number 2-9 (one leading zero removed),
// name 10-34, price date text from 35 to the end (CR LF pairs removed; the
// caller normalises it with TolkaDatum).
struct EIOProduktRad {
    QString produktnr;
    QString benämning;
    QString datumtext;
};
EIOProduktRad TolkaEIOProdukt(const QByteArray& rad);

// RSK product line (type 1): product number 3-9 (kept as it stands), name
// 10-36, unit 37-39, product group 41-44.
struct RSKProduktRad {
    QString produktnr;
    QString benämning;
    QString enhet;
    QString grupp;
};
RSKProduktRad TolkaRSKProdukt(const QByteArray& rad);

// RSK date line (type 0): the price date text in columns 2-7.
QString TolkaRSKDatumtext(const QByteArray& rad);

// Price line (type 2) of both formats: supplier code 2-3, list price 4-11 in
// hundredths (read as VB's Val reads a number), discount code 13-16 (EIO) or
// 13-18 (RSK).
struct PrisRad {
    QString levKod;
    double listpris = 0;
    QString rabattKod;
};
PrisRad TolkaPrisRad(const QByteArray& rad, bool rsk);

// RKOD.DAT: group number 1-4, group name 5-44.
struct RKODRad {
    QString nummer;
    QString namn;
};
RKODRad TolkaRKOD(const QByteArray& rad);

// Splits a price file into lines: a line ends at CR, CR LF or LF (files
// written on this platform end their lines with LF alone). Reads the file in
// blocks and looks at each byte once, so reading is linear in the file's size
// and memory stays flat whatever the file's or a line's length: of a line
// longer than `längstaRad` only its first `längstaRad` bytes are kept, and
// `avkortad()` says so (no line of the trade's formats comes near it).
class QIODevice;
class Radläsare {
public:
    static constexpr qsizetype längstaRad = qsizetype(1) << 20;

    explicit Radläsare(QIODevice& källa) : m_källa(källa) {}
    // The next line without its end; false at the end of the file.
    bool nästa(QByteArray& rad);
    // The line that nästa gave last was longer than längstaRad and is cut.
    bool avkortad() const { return m_avkortad; }

private:
    bool fyll();
    void läggTill(QByteArray& rad, qsizetype från, qsizetype till);
    QIODevice& m_källa;
    QByteArray m_buffert;
    qsizetype m_pos = 0;
    bool m_slut = false;
    bool m_avkortad = false;
};
