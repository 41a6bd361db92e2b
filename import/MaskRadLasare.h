#pragma once
// Reading a masked price file record by record, streamed in blocks so that
// memory stays flat whatever the file's size.
//
// Structures F and T read lines. A line ends at CR LF or CR, as the business
// system's text files do; a line feed alone then stays part of the line (a
// memo value may hold one). A file whose first line ends at a bare line feed
// is a file of LF-ended lines and is read as such.
//
// Structure P reads records of `postlängd` characters lying `postlängd` + 1
// characters apart: the one character after each record is skipped (the
// layout masks have always been made for). The last record may be shorter;
// a pass that finds no character at all is no record.

#include "definitions/MaskPost.h"
#include "import/MaskRad.h"

#include <QFile>
#include <QString>

class MaskRadLäsare {
public:
    MaskRadLäsare(const Maskinställningar& mask, QVector<Maskposition> positioner);
    MaskRadLäsare(const MaskRadLäsare&) = delete;
    MaskRadLäsare& operator=(const MaskRadLäsare&) = delete;

    // Opens the price file for reading; false with the error's text in `fel`.
    bool öppna(const QString& fil, QString* fel = nullptr);
    void stäng();

    // Reads the next record into `ut`; false at the end of the file.
    bool läsPost(Källvärden& ut);

    // The number of source values of every record: lines per record (F),
    // columns (T) or positions (P).
    int antalKällvärden() const;

private:
    bool läsRad(QByteArray& rad);
    // The next line where it lies in the block read, or gathered in m_rad
    // when it goes on into the next block: valid until the next read.
    bool läsRad(QByteArrayView& rad);
    bool fyll();
    bool slut();

    Maskinställningar m_mask;
    QVector<Maskposition> m_positioner;
    QFile m_fil;
    QByteArray m_block;
    QByteArray m_rad;
    qsizetype m_pos = 0;
    bool m_filSlut = false;
    int m_radSlut = 0;   // 0 not yet known, '\r' or '\n'
};
