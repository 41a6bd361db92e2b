#pragma once
// Visual styles: decided once at start (InitXPStil). They are in effect when
// the system reports an XP-or-later version, the program has its manifest
// file beside it and the user's theme is active in the registry store; the
// program's own drawn controls (the spinner) then take the colours of the
// theme's colour scheme, and forms with frames have their frames adjusted
// (XPRamFix). XPStilAktiv itself lives with the other process-wide state in
// foundation/Globala.h.

#include <QString>
#include <cstdint>

class QWidget;

inline bool ÄrWindowsXP = false;
inline bool ÄrWindowsVista = false;
inline bool ManifestFinns = false;
inline bool TemaAktivt = false;
inline QString TemaFärgNamn;
// The theme colours (Windows colour values), 0 until chosen.
inline uint32_t XPFärg1 = 0;
inline uint32_t XPFärg2 = 0;
inline uint32_t XPFärg3 = 0;
inline uint32_t XPFärg4 = 0;
inline uint32_t XPFärg7 = 0;

// The registry path of the theme manager's values (under HKEY_CURRENT_USER).
inline const QString TemaNyckel = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager\\");

// The system's version record as the program reads it.
struct Versionspost {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t plattform = 0;   // 2: the NT family
};
// The version this platform reports: the NT family, 6.1.
Versionspost HämtaVersionspost();
// The manifest file's path: ProgramKatalog, the program's file name without
// extension, ".exe.manifest".
QString ManifestSökväg();

void InitXPStil();
// XP or later for the version; sets ÄrWindowsVista.
bool HämtaWindowsVersion(const Versionspost& v);
bool HämtaWindowsVersion();
void LäsTemaInställning();
void VäljXPFärger();
// Puts the controls of every frame (QGroupBox) of the form onto a borderless
// panel "XPPic<n>" of the frame's colour, at left 30 and top TopMarginal
// twips inside the frame; nothing unless XPStilAktiv.
void XPRamFix(QWidget& form, int16_t& TopMarginal);
