#include "platform/Timglas.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// The pointer last set, and whether an override of ours is on the
// application's stack (there is at most one: the pointer is absolute).
int aktuell = PekareStandard;
bool påslagen = false;

Qt::CursorShape form(int pekare)
{
    switch (pekare) {
        case PekareTimglas:
            return Qt::WaitCursor;
        case PekarePilTimglas:
            return Qt::BusyCursor;
        default:
            return Qt::ArrowCursor;
    }
}
}  // namespace

void SättMuspekare(int pekare)
{
    const bool standard = pekare != PekarePil && pekare != PekareTimglas && pekare != PekarePilTimglas;
    aktuell = standard ? PekareStandard : pekare;
    if (standard) {
        if (påslagen) QGuiApplication::restoreOverrideCursor();
        påslagen = false;
        return;
    }
    if (påslagen) {
        QGuiApplication::changeOverrideCursor(QCursor(form(pekare)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(form(pekare)));
        påslagen = true;
    }
}

int Muspekare()
{
    return aktuell;
}
