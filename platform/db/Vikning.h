#pragma once
// Case folding for text keys. The Access engine compares text without regard
// to case, Swedish letters and é included; both engines of the database layer
// fold the same way (vikText is declared in Databas.h).

#include <QString>
#include <QStringList>
#include <optional>

namespace db {

// True when the text holds a letter outside ASCII that has another case form
// (å/Å, é/É ...): SQLite's built-in NOCASE folds ASCII only.
bool harIckeAsciiSkiftläge(const QString& text);

// Every spelling of the text that differs only in the case of its non-ASCII
// letters (ASCII letters are left: NOCASE folds them). Empty when there would
// be more than `tak` variants.
QStringList skiftlägesvarianter(const QString& text, int tak = 64);

// The text with every non-ASCII letter in upper case (the smallest spelling
// under SQLite's NOCASE, which orders by code point after folding ASCII) or in
// lower case (the largest). Used to make range seeks include every spelling.
QString minstaStavning(const QString& text);
QString störstaStavning(const QString& text);

// In SQLite's NOCASE order (ASCII letters folded, every other character by
// its code): the smallest spelling of `nyckel` (differing from it only in the
// case of its non-ASCII letters) that is greater than `efter`; nullopt when
// there is none. A seek walks an index with it from spelling to spelling
// that could still match, skipping the keys in between, so that a key with
// many such letters costs a few index probes, not one per spelling.
std::optional<QString> nästaStavning(const QString& nyckel, const QString& efter);

}  // namespace db
