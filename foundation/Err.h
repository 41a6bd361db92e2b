#pragma once
// The pending error of the runtime: the number and text of the last error
// raised and not yet cleared. Code that reports a failure from the current
// error after looking up its message texts must still find the error it had;
// the language lookups remember it and put it back (foundation/Sprak.h).

#include <QString>
#include <cstdint>

struct VBFel {
    int32_t nummer = 0;
    QString beskrivning;

    void clear()
    {
        nummer = 0;
        beskrivning.clear();
    }
    void raise(int32_t n, QString text)
    {
        nummer = n;
        beskrivning = std::move(text);
    }
};

inline VBFel Err;
