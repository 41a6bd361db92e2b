#include "foundation/Vanta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

int64_t Tickräkning()
{
    // A monotonic clock started once: it never runs backwards nor wraps, so a
    // wait always ends after about the time asked for.
    static QElapsedTimer klocka = [] {
        QElapsedTimer k;
        k.start();
        return k;
    }();
    return klocka.elapsed();
}

void Vänta(double ms)
{
    if (!(ms > 0)) return;
    const int64_t slut = Tickräkning() + int64_t(std::nearbyint(ms));
    while (Tickräkning() < slut) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A millisecond's rest between rounds keeps the wait from holding a
        // processor core at full load; events still run at once.
        if (Tickräkning() < slut) QThread::msleep(1);
    }
}
