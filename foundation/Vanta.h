#pragma once
// A busy wait that keeps the windows alive.

#include <cstdint>

// Milliseconds of a monotonic clock (the system's tick count).
int64_t Tickräkning();

// Waits the given milliseconds (rounded to whole ones) processing pending
// window events meanwhile; 0 or less returns at once.
void Vänta(double ms);
