#pragma once
// The screen's mouse pointer. The pointer is set absolutely: setting the
// hourglass twice and the default once leaves the default, as the program
// leaves the hourglass on across calls and resets it in one place.

// Pointer values of the forms toolkit.
constexpr int PekareStandard = 0;
constexpr int PekarePil = 1;
constexpr int PekareTimglas = 11;
constexpr int PekarePilTimglas = 13;

// Sets the application's pointer (0 default, 11 hourglass; 1 arrow and 13
// arrow with hourglass as well; any other value counts as the default).
void SättMuspekare(int pekare);

// The pointer last set.
int Muspekare();
