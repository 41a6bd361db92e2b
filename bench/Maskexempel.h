#pragma once
// Generated masked price files for the benchmark: a mask of ten mapped
// columns (product number as key, name, supplier, article number, group,
// unit, purchase price, two sales prices, a free text) in structure T, F or
// P, saved into PRISMASK.TXT / PRISMPOS.TXT of the current folder, and a
// price file of `poster` records of that structure (OEM text for P).

#include "definitions/MaskPost.h"

#include <QString>

// Saves the mask named `maskNamn` and writes the price file `prisfil`;
// false with the reason in `fel`.
bool SkrivMaskexempel(const QString& maskNamn, Filstruktur struktur, const QString& prisfil, int poster,
                      QString* fel = nullptr);
