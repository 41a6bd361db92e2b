#pragma once
// The system colours of the Windows platform, as the program's own drawn
// controls read them, and the Windows colour value (red + 256 x green +
// 65536 x blue) in which the business system's colours are given. The colours
// come from the application's palette, so they follow the desktop's scheme.

#include <QColor>
#include <cstdint>

// Windows system colour indexes used by the program.
namespace Systemfärgindex {
constexpr int AktivRubrik = 2;          // active window caption
constexpr int InaktivRubrik = 3;        // inactive window caption
constexpr int Knappskugga = 16;         // button shadow
constexpr int Knapptext = 18;           // button text
constexpr int InaktivRubriktext = 19;   // inactive caption text
constexpr int Highlight3D = 20;         // three-dimensional highlight
}  // namespace Systemfärgindex

// The colour of a system colour index as a Windows colour value (0 for an
// index without a colour here).
uint32_t Systemfärg(int index);

constexpr uint32_t RGB(int r, int g, int b) { return uint32_t(r) + 256u * uint32_t(g) + 65536u * uint32_t(b); }
QColor FrånWinFärg(uint32_t färg);
uint32_t TillWinFärg(const QColor& färg);
