#pragma once
// The local time of a moment, converted once per millisecond: the clock of
// the running program (seam::nu) stamps many records within one.

#include <QDateTime>

// The local time of a moment (milliseconds since the epoch) exactly as
// QDateTime::currentDateTime makes it of that moment. The conversion is done
// once per millisecond and TZ setting: an import stamps many records within
// one millisecond, and converting costs far more than reading the clock. No
// offset is carried from one millisecond to the next, so a change of the
// offset (daylight saving time) or of TZ shows at once.
QDateTime LokalTid(qint64 ms);
