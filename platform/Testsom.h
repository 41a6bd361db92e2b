#pragma once
// The one seam through which everything modal or machine-bound passes, so that
// tests can script it: message boxes, file dialogs, the modal show of a form,
// the command interpreter, the clock, the user names. Each hook is empty in the
// running program (the real dialog, clock or name is used) and set by a test.

#include "platform/Lokaltid.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace seam {

// A message box as the program asks it: the answer is one of 1 OK, 2 Cancel,
// 6 Yes, 7 No, as the box's buttons would give.
struct Meddelande {
    QString text;
    int stil = 0;          // the message-box style value (buttons, icon, default)
    QString rubrik;        // title
    int hjälpKontext = 0;  // help context number
};
inline std::function<int(const Meddelande&)> meddelandeSvar;

// A file dialog: the chosen file's full path, or nullopt for cancel.
struct FilDialog {
    bool spara = false;
    QString rubrik;
    QString filter;
    QString katalog;
    QString filnamn;
    int filterIndex = 1;   // the filter pair shown first, counted from 1
};
inline std::function<std::optional<QString>(const FilDialog&)> filDialogSvar;

// The modal show of a form: when set, it is called with the form in place of
// the window system's modal loop; the form counts as closed when it returns.
inline std::function<void(QWidget&)> modalVisning;

// The clock: the current local date and time.
inline std::function<QDateTime()> klocka;

// The user names: the login name of the process's user and its full name.
inline std::function<QString()> användarnamn;
inline std::function<QString()> fulltNamn;

// Failure injection for file rewrites and database transactions: when set and
// it returns true for a step ("write", "flush", "rename", ..., or "commit" of
// a database's outermost transaction), that step fails as the system would.
inline std::function<bool(const QString& steg)> filfel;

inline QDateTime nu() { return klocka ? klocka() : LokalTid(QDateTime::currentMSecsSinceEpoch()); }
inline bool felVid(const QString& steg) { return filfel && filfel(steg); }

// Clears every hook (tests call this between cases).
inline void återställ()
{
    meddelandeSvar = nullptr;
    filDialogSvar = nullptr;
    modalVisning = nullptr;
    klocka = nullptr;
    användarnamn = nullptr;
    fulltNamn = nullptr;
    filfel = nullptr;
}

}  // namespace seam
