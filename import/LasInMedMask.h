#pragma once
// The mask import of the main window: finds the definition's mask and its
// positions, makes the checks before the run with their messages, confirms
// the run in PrisUtfö, and runs the record loop (import/MaskpostKorning.h)
// in run mode. Called by the run control for every definition that is not
// one of the built-in layouts, with the definition's name.

#include <QString>

class PrisMain;

void LäsInMedMask(PrisMain& fönster, QString& namn);

// Numbered texts of PrisMain used here beyond the run control's: 30 to 38
// (mask missing, no positions, no key, supplier checks) and 60 (a mask whose
// layout cannot cut a record: no lines per record or no record length).
constexpr int16_t TextMaskUtanPostlayout = 60;
