#pragma once
// Paths of the business system's files on Linux. A path may be a Windows path
// with a drive letter ("N:\Kobrax\Data\FTG001.MDB"), a network path
// ("\\server\share\Kobrax"), a POSIX path ("/srv/kobrax/data") or a relative
// path; "\" and "/" both separate its parts. Drive letters and network names
// resolve through the drive table (platform/Enheter.h). Windows file names
// ignore letter case, so each part of a path is matched without regard to case
// when no entry of exactly that name exists.

#include <QString>

// The local path for `sökväg`; "" when it cannot be resolved (a drive letter
// not in the table, a network path that no drive of the table is mapped to).
// Parts that do not exist are kept as given (so that a new file can be
// created); a trailing separator is kept as "/". A relative path stays relative.
QString LokalSökväg(const QString& sökväg);

// Makes a folder current: first its drive (a path "X:..." needs drive X in the
// table with its folder present; a network path has no drive letter and so
// cannot be made current: it is entered through its mapped drive), then the
// folder itself. False, with the current folder unchanged, when either fails.
bool GörAktuell(const QString& mapp);

// True when `sökväg` names an existing file (not a folder).
bool FilFinnsLokalt(const QString& sökväg);
