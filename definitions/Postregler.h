#pragma once
// The operations that every record file of the program shares: read every
// record in file order, read one, write one at its number, append, and delete
// through BUFFER.TXT. Each operation opens the file by its bare name in the
// current folder (the caller has made the data folder current), reads and
// writes through the record type's one buffer, and closes the file before it
// returns. Errors of the file are Filfel and reach the caller.

#include "platform/Postfil.h"

#include <QString>
#include <functional>

// The number of whole records of the file (a partial tail is not counted).
int AntalPosterIFil(const QString& fil, const Postbuffert& buffert);

// Reads records 1 to count, in order, each into the buffer, and calls
// `varjePost` with its number after each read. Returns the count.
int LäsAllaPoster(const QString& fil, Postbuffert& buffert,
                  const std::function<void(int nr, const Postbuffert&)>& varjePost);

// Reads record nr into the buffer. A record beyond the end reads as blanks
// with the buffer's line end kept.
void LäsEnPost(const QString& fil, Postbuffert& buffert, int nr);

// Writes the whole buffer as record nr (nr = count + 1 appends over a partial tail).
void SkrivPost(const QString& fil, const Postbuffert& buffert, int nr);

// Writes the whole buffer at count + 1, counted while the file is open, and
// returns that number.
int LäggTillPost(const QString& fil, const Postbuffert& buffert);

// Rewrites the file without the records for which `behåll` says false, through
// BUFFER.TXT (platform/Postfil.h: the original survives any failure). Returns
// the number of records removed.
int TaBortPosterIFil(const QString& fil, Postbuffert& buffert,
                     const std::function<bool(int nr, const Postbuffert&)>& behåll,
                     const std::function<void(int nyttNr, const Postbuffert&)>& behållen = {});
