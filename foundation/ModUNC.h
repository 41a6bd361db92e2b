#pragma once
// Network paths and mapped drives: a data folder given by its network name can
// be entered through the drive letter mapped to that share.

#include <QString>

// The path with the network name of a mapped network drive replaced by that
// drive's root ("X:\"), or "" when no mapped drive matches.
QString UNCTillEnhet(const QString& Sökväg);

// For a path on a mapped network drive, the path with its drive ("X:")
// replaced by the drive's network name; any other path unchanged.
QString SökvägTillUNC(const QString& Sökväg);

// The machine's drive roots, each followed by a NUL character (at most 255 characters).
QString HämtaEnheter();
