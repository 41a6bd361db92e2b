#pragma once
// The confirmation window of a run of a built-in definition ("(EIO)", "(RSK)",
// "(FINFO)"): as PrisUtfö, with the definition's fixed supplier list, one row
// per supplier that the run will read: code, "-->", supplier number,
// "Huvudlev." for the main supplier, search name.

#include "import/PrisUtfo.h"

class Listruta;

class PrisUtFa : public PrisUtfö {
public:
    explicit PrisUtFa(QWidget* parent = nullptr);

    QLabel* Lbl_LedtextLev = nullptr;
    Listruta* LevFastLista = nullptr;
};
