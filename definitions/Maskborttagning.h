#pragma once
// The definition editor's side of the mask records: the names for its mask
// list, and deleting the masks of a name after the user has confirmed it.

#include <QString>
#include <QVector>

class QWidget;

struct Masknamn {
    int nr;          // record number in PRISMASK.TXT
    QString namn;    // trimmed
};
// Every mask of PRISMASK.TXT in the data folder, in file order; an
// interrupted change of the mask files is completed first. Empty when the
// file cannot be read.
QVector<Masknamn> LäsMasknamn();

// Asks (text 40 of the form with "<VAR1>" = the name, titled text 41, Yes and
// No with No the default, help context 202) and, on Yes, deletes every mask
// of the name with its positions and renumbers the later masks' positions,
// under the hourglass. True when the user confirmed and the files were
// rewritten, also when no mask of the name was left to delete; a failing
// rewrite is reported and leaves both files as they were. On True the caller
// refreshes its list and buttons and resets the pointer.
bool TaBortMaskMedFråga(QWidget& form, const QString& namn);
