/*
 * Runs a command through /bin/sh and waits in a local event loop, so the caller's events are still
 * handled meanwhile. The loop ends when the process finishes or when `avbryt`, asked every 100 ms,
 * returns true. If KommandotolkKrok is set, it takes over the whole call.
 */
#include "platform/Kommandotolk.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

Kommandoresultat KörKommando(const QString& kommando, const QString& mapp, const std::function<bool()>& avbryt)
{
    if (KommandotolkKrok) return KommandotolkKrok(kommando, mapp, avbryt);

    Kommandoresultat r;
    QProcess process;
    process.setWorkingDirectory(mapp);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kommando});
    if (!process.waitForStarted()) {
        r.felutdata = process.errorString();
        return r;
    }
    r.startad = true;

    QEventLoop loop;
    QTimer kontroll;
    kontroll.setInterval(100);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&kontroll, &QTimer::timeout, &loop, [&] {
        if (avbryt && avbryt()) {
            r.avbruten = true;
            loop.quit();
        }
    });
    kontroll.start();
    // The process may have ended before `finished` was connected; without this check the loop
    // could then wait for a signal that never comes.
    if (process.state() != QProcess::NotRunning) loop.exec();
    kontroll.stop();

    if (r.avbruten && process.state() != QProcess::NotRunning) {
        // Asked to end first and killed after two seconds.
        process.terminate();
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    r.felutdata = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!r.avbruten) {
        // -1 marks a process that did not exit normally.
        r.slutkod = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        if (process.exitStatus() != QProcess::NormalExit && r.felutdata.isEmpty()) r.felutdata = process.errorString();
    }
    return r;
}
