#include "platform/Lokaltid.h"

#include <cstdlib>
#include <string>

QDateTime LokalTid(qint64 ms)
{
    // The last millisecond converted, under the TZ it was converted under
    // (unset: the system's zone, which the conversion itself reads).
    thread_local qint64 senastMs = 0;
    thread_local QDateTime senast;
    thread_local std::string senastTz;
    thread_local bool harTz = false;
    const char* tz = std::getenv("TZ");
    if (!senast.isValid() || ms != senastMs || (tz != nullptr) != harTz || (tz && senastTz != tz)) {
        senast = QDateTime::fromMSecsSinceEpoch(ms);
        senastMs = ms;
        harTz = tz != nullptr;
        senastTz = tz ? tz : "";
    }
    return senast;
}
