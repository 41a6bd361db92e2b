#pragma once
// Cutting one record of a masked price file into its source values. Pure
// functions from the record's bytes to the values: the bytes are in the
// Windows character set, or in the DOS set when the mask says so, and are
// then converted before any field is cut. A value that the record does not
// supply (a short line, a missing line, a slice beyond the record) is the
// empty text: no value of an earlier record survives into the next.

#include "definitions/MaskPosPost.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

// The source values of one record, numbered from 1.
struct Källvärden {
    QVector<QString> värden;   // value nr at index nr - 1

    int antal() const { return int(värden.size()); }
    // A source number that names a value of the record (1 to antal()).
    bool har(int nr) const { return nr >= 1 && nr <= antal(); }
    // The value of source number nr; the empty text when there is none.
    const QString& värde(int nr) const
    {
        static const QString ingen;
        return har(nr) ? värden[nr - 1] : ingen;
    }
};

// The record's bytes as text: converted from the DOS set first when `oem`.
QString PostText(QByteArray bytes, bool oem);

// Structure T: one line of tab-separated columns into `antalKolumner` values.
// Column c is the text before the c-th tab; the text after the last tab (the
// whole line without a tab) is always the last column, whatever the number
// of tabs; tabbed values beyond the columns before the last are dropped.
Källvärden DelaTabRad(const QByteArray& rad, bool oem, int antalKolumner);
// The same into `ut`, for a reader that goes from record to record: each
// value is written into the text `ut` already holds at its place where no
// other text shares it, so that a record after record allocates nothing.
void DelaTabRad(QByteArrayView rad, bool oem, int antalKolumner, Källvärden& ut);

// Structure F: the record's lines (at most `raderPerPost` of them; fewer at
// the end of the file) as values 1 to raderPerPost.
Källvärden DelaFastaRader(const QVector<QByteArray>& rader, bool oem, int raderPerPost);

// Structure P: the fixed-length record into one value per position: value i
// is the slice of position i (`längd` characters from character `från`,
// counted from 1), shorter at the end of the record, empty beyond it, and
// empty for a slice that starts before character 1 or has no length.
Källvärden DelaPost(const QByteArray& post, bool oem, const QVector<Maskposition>& positioner);
