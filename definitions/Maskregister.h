#pragma once
// The masks of PRISMASK.TXT with their positions in PRISMPOS.TXT: reading a
// mask and its positions, saving a mask with its positions, and deleting the
// masks of a name with the renumbering of the later masks' positions. The
// files are opened by their bare names in the current folder (the caller has
// made the data folder current) and read through the buffers AktMaskPost and
// AktMaskPosPost.
//
// Saving and deleting change both files. Both new contents are prepared in
// full and flushed before either file is replaced, so that a failure while
// preparing leaves both files as they were, and a failure between the two
// replacements is completed before the files are next used: never a mask
// without its positions, nor positions attached to another mask's number.

#include "definitions/MaskPost.h"
#include "definitions/MaskPosPost.h"

#include <QString>
#include <QVector>
#include <functional>

// Completes a save or delete that was interrupted between the replacements of
// the two files (platform/Postfil.h, Omskrivning). Every operation below calls
// it first; a reader of PRISMASK.TXT or PRISMPOS.TXT outside this file calls
// it before reading. Throws Filfel.
void SlutförMaskändring();

// Reads record maskNr of PRISMASK.TXT into AktMaskPost and returns its fields
// (a number beyond the end reads as blanks, the buffer's line end kept).
// Throws Filfel.
Maskdata LäsMask(int maskNr);

// The positions of mask maskNr, in file order (each record read into
// AktMaskPosPost). Throws Filfel.
QVector<Maskposition> LäsPositioner(int maskNr);

// The first mask whose trimmed name equals `namn` exactly (case matters),
// read into AktMaskPost; 0 when there is none. Throws Filfel.
int SökMask(const QString& namn);

// Saves a mask: at record maskNr when it is 1 or more, else appended. Its old
// positions are removed and `positioner` appended at the end of PRISMPOS.TXT
// in the given order (their maskPostNr is set to the mask's number). The
// mask's fields are written through AktMaskPost, each position through
// AktMaskPosPost, so Reserv goes to disk as the buffer holds it. Returns the
// mask's record number. Throws Filfel (both files unchanged) when a file
// cannot be rewritten, when the mask would get a number beyond 999, or when
// it has more than 100 positions.
int SparaMask(int maskNr, const Maskdata& mask, QVector<Maskposition> positioner);

// Deletes every mask whose trimmed name equals `namn` exactly, with their
// positions; the positions of later masks get their masks' new numbers.
// Returns the number of masks removed. Throws Filfel (both files unchanged).
int TaBortMask(const QString& namn);

// Error numbers of the refusals of SparaMask.
constexpr int felFörMångaMasker = 1001;
constexpr int felFörMångaPositioner = 1002;
