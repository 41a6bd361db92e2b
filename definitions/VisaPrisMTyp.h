#pragma once
// The mask editor, as the definition editor opens it: the caller sets MaskNr
// (the PRISMASK.TXT record to edit, 0 for a new mask), ProvFil (the sample
// price file) and FöretagsDbFil (the company database), and calls this; the
// editor is shown modally and, when it returns, DialogOK says whether it
// saved and SparadMask names the mask it saved.

class QWidget;

void VisaPrisMTyp(QWidget* ägare);
