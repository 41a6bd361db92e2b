#pragma once
// Drive letters on Linux. The business system's files name folders by drive
// letter ("N:\Kobrax\Data") or by network name ("\\server\share\Kobrax"); the
// drive table says which local folder each letter stands for, what kind of
// drive it is, and, for a network drive, the share it is mapped to. The table
// is the user's file drives.ini beside the settings store (~/.config/Kobrax):
//
//     [N:]
//     Folder=/mnt/server/share
//     Type=4
//     Network=\\server\share
//
// Drive C: is a fixed drive on "/" unless the file gives C: a section of its own.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVector>
#include <optional>

struct Enhet {
    QChar bokstav;         // upper-case drive letter
    QString mapp;          // the local folder the drive's root stands for
    int typ = 3;           // drive type, as EnhetsTyp reports it
    QString nätverksnamn;  // "\\server\share" of a network drive, no trailing separator
};

// Drive types (the Windows drive-type codes).
namespace Enhetstyp {
constexpr int Okänd = 0;
constexpr int IngenRot = 1;
constexpr int Flyttbar = 2;
constexpr int Fast = 3;
constexpr int Nätverk = 4;
constexpr int Cdrom = 5;
constexpr int Ramdisk = 6;
}  // namespace Enhetstyp

// The drive table of drives.ini text: sections "[X]" or "[X:]" with the keys
// Folder, Type and Network (keys without regard to case, values as written;
// blank lines and lines beginning ";" or "#" are skipped). A section whose name
// is not a drive letter, or that has no Folder, is left out; a later section of
// the same letter replaces an earlier one. Sorted by letter.
QVector<Enhet> TolkaEnhetsfil(const QByteArray& text);

// The path of drives.ini.
QString Enhetsfil();

// The table in force: the one set by SättEnhetstabell, else drives.ini (read
// on first use) with C: on "/" when the file does not name C:.
QVector<Enhet> Enhetstabell();
// Replaces the table in memory (tests; the file is not touched).
void SättEnhetstabell(QVector<Enhet> tabell);
// Forgets the table in memory: the next use reads drives.ini again.
void ÅterställEnhetstabell();

// The drive of a path that begins with a drive letter and a colon, or nullopt.
std::optional<Enhet> EnhetFörSökväg(const QString& sökväg);

// GetDriveTypeA: the type of the drive whose root is given ("N:\", "N:" or "n:");
// 1 (no such root) for a letter not in the table or anything else.
int EnhetsTyp(const QString& rot);

// GetLogicalDriveStringsA: the roots of the table's drives in letter order,
// each "X:\" followed by a NUL character; at most 255 characters.
QString LogiskaEnheter();

// WNetGetConnectionA: the network name of the network drive "X:" (the letter
// may be followed by ":\"), nullopt when the drive is not a network drive.
std::optional<QString> NätverksNamn(const QString& enhet);
