// nelvind-bench PROGRAM_FOLDER DEFINITION_NAME [--delete-earlier]
//
// Starts the program of PROGRAM_FOLDER without a display, selects the named
// definition in the main window, presses "Utför" and answers the confirmation
// with OK (ticking the deletion of earlier data when asked to), exactly as a
// user would. Prints as its last line
//   lines=N rows=N seconds=S lines_per_s=R peak_rss_mb=M
// and exits non-zero when the run did not complete.
#include "foundation/Globala.h"
#include "foundation/Uppstart.h"
#include "import/PrisMain.h"
#include "kobrax/lib/Anvandarfil.h"
#include "platform/Testsom.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

double toppMinneMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& rad : f.readAll().split('\n')) {
        if (rad.startsWith("VmHWM:")) return rad.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own settings (the remembered definition) stay untouched.
    QTemporaryDir inställningar;
    qputenv("XDG_CONFIG_HOME", inställningar.path().toLocal8Bit());
    QApplication app(argc, argv);
    const DatabaserStängsVidSlut stängs;

    const QStringList arg = app.arguments();
    if (arg.size() < 3) {
        std::fprintf(stderr, "usage: nelvind-bench PROGRAM_FOLDER DEFINITION_NAME [--delete-earlier]\n");
        return 2;
    }
    const QString programmapp = QDir(arg[1]).absolutePath();
    const QString definition = arg[2];
    const bool taBort = arg.contains(QStringLiteral("--delete-earlier"));

    HämtaProgrammapp = [programmapp] { return programmapp; };
    PrisMain* huvud = nullptr;
    SkapaHuvudfönster = [&huvud]() -> QWidget* {
        huvud = new PrisMain;
        return huvud;
    };
    bool meddelat = false;
    seam::meddelandeSvar = [&](const seam::Meddelande& m) {
        // The deletion question is answered Yes; any other message is shown
        // here and means that the run did not go as it should.
        if (m.hjälpKontext == 205) return 6;
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.rubrik), qPrintable(m.text));
        meddelat = true;
        return 1;
    };
    // A sample folder asks who is working: the login is answered with
    // NELVIND_SIGNATUR / NELVIND_LOSEN, by default the sample's first user
    // with the right to the program.
    QString signatur = qEnvironmentVariable("NELVIND_SIGNATUR");
    QString lösen = qEnvironmentVariable("NELVIND_LOSEN");
    if (signatur.isEmpty()) {
        for (const AnvändarRad& a : ExempelAnvändare()) {
            if (a.harRätt && !a.spärrad) {
                signatur = a.signatur;
                lösen = a.lösen;
                break;
            }
        }
    }
    seam::modalVisning = [taBort, signatur, lösen](QWidget& f) {
        if (f.objectName() == QLatin1String("Loggain")) {
            if (auto* n = f.findChild<QLineEdit*>(QStringLiteral("Namn"))) n->setText(signatur);
            if (auto* l = f.findChild<QLineEdit*>(QStringLiteral("Lösen"))) l->setText(lösen);
            if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("CmdOK"))) ok->click();
            return;
        }
        if (auto* c = f.findChild<QCheckBox*>(QStringLiteral("Tabort")); c && taBort) c->setChecked(true);
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("Utför"))) ok->click();
    };
    if (!Uppstart() || !huvud) {
        std::fprintf(stderr, "the program did not start\n");
        return 2;
    }
    std::unique_ptr<PrisMain> äga(huvud);

    auto* lista = huvud->findChild<QTreeWidget*>(QStringLiteral("Lista"));
    bool vald = false;
    for (int i = 0; lista && i < lista->topLevelItemCount(); ++i) {
        if (lista->topLevelItem(i)->text(0) == definition) {
            lista->setCurrentItem(lista->topLevelItem(i));
            vald = true;
            break;
        }
    }
    if (!vald) {
        std::fprintf(stderr, "no definition named %s\n", qPrintable(definition));
        return 2;
    }

    QElapsedTimer klocka;
    klocka.start();
    huvud->findChild<QPushButton*>(QStringLiteral("Utför"))->click();
    const double sekunder = klocka.nsecsElapsed() / 1e9;
    const PrisMain::Körresultat r = huvud->SenasteKörning;
    std::printf("lines=%lld rows=%lld seconds=%.3f lines_per_s=%.0f peak_rss_mb=%.1f\n", (long long)r.rader,
                (long long)r.skrivna, sekunder, sekunder > 0 ? r.rader / sekunder : 0.0, toppMinneMB());
    return (r.fullständig && !meddelat) ? 0 : 1;
}
