#pragma once
// The business system's user file KXUser.kxl as the business system would
// leave it, for the stand-in tool and for tests: 600-byte records (layout in
// foundation/PrisUser.h), the password scrambled with KodaText, every field
// the program does not read left blank.

#include <QString>
#include <QVector>

struct AnvändarRad {
    QString signatur;      // at most 3 characters
    QString namn;          // at most 50 characters
    QString lösen;         // plain text, at most 5 characters, stored as given
    bool harRätt = true;   // false: "N" in ProgramRätt
    bool spärrad = false;  // true: "J" in Spärrad
};

// The records of a user file (pure). Throws std::runtime_error when a value
// does not fit its field (a cut signature or password would be another one).
QByteArray AnvändarPoster(const QVector<AnvändarRad>& rader);

// Replaces `fil` with the user file of `rader`. Throws std::runtime_error.
void SkrivAnvändarfil(const QString& fil, const QVector<AnvändarRad>& rader);

// The sample's users: users with and without the right to the price-list
// import, a blocked user, and full names that a login name such as
// anna.bergstrom or per_lunden finds. Their signatures and passwords are
// given in the README.
QVector<AnvändarRad> ExempelAnvändare();

// KXUser.kxl of the sample in `datamapp`.
void SkrivExempelAnvändarfil(const QString& datamapp);
