// Nelvind: reads suppliers' price lists into the company database of the
// Kobrax business system. The executable only starts the program; everything
// else lives in the libraries.
#include "foundation/Uppstart.h"
#include "import/PrisMain.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const DatabaserStängsVidSlut stängs;

    // The main window is the program's only top-level window: closing it ends
    // the program, and Qt deletes it when it closes.
    SkapaHuvudfönster = [&app]() -> QWidget* {
        auto* huvud = new PrisMain;
        huvud->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(huvud, &QObject::destroyed, &app, &QCoreApplication::quit);
        return huvud;
    };
    if (!Uppstart()) return 0;  // the login was not completed
    // As when the start has loaded no form at all: nothing to wait for.
    const QWidgetList fönster = QApplication::topLevelWidgets();
    if (std::none_of(fönster.begin(), fönster.end(), [](const QWidget* w) { return w->isVisible(); })) return 0;
    const int kod = app.exec();
    // A main window closed just before the loop ended is deleted here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return kod;
}
