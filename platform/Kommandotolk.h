#pragma once
// The command interpreter: a command line run by /bin/sh as a child process
// in a given folder, while the program keeps processing its window events.
// The caller waits for the child itself; its error output is kept for the
// message that tells the user why the command failed.

#include <QString>
#include <functional>

struct Kommandoresultat {
    bool startad = false;      // the shell could be started
    bool avbruten = false;     // the wait was ended by the cancel test
    int slutkod = 0;           // the shell's exit code (when it ended by itself)
    QString felutdata;         // the error output, or why it could not start
    bool lyckades() const { return startad && !avbruten && slutkod == 0; }
};

// Runs "/bin/sh -c kommando" in `mapp`. While it runs, window events are
// processed (the wait sleeps in the event loop; it does not spin) and
// `avbryt` is asked a few times a second; when it answers true the child is
// stopped and the wait ends.
Kommandoresultat KörKommando(const QString& kommando, const QString& mapp, const std::function<bool()>& avbryt);

// Tests replace the interpreter here: when set, KörKommando calls it instead.
inline std::function<Kommandoresultat(const QString& kommando, const QString& mapp,
                                      const std::function<bool()>& avbryt)>
    KommandotolkKrok;
