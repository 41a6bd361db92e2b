#pragma once
// Process-wide state of the program: the module-level variables that the start
// sets and every window and importer reads, and the dialog hand-over variables
// through which a window tells the child it opens what to work on.

#include "platform/Postfil.h"
#include "platform/db/Databas.h"
#include <QString>
#include <cstdint>
#include <memory>


// Folders and locale (set by the start).
inline QString ProgramKatalog;         // the program folder, ending in a separator
inline QString DataKatalog;            // the business system's data folder, ending in a separator
inline bool UtanKlientIni = false;     // no KXKlient.ini, or its data folder cannot be entered
inline QChar Citattecken = u'"';
inline QChar DecimalTecken = u'.';
inline QString SpråkKod = QStringLiteral("SE");
inline QString OrdI = QStringLiteral("i");
inline QString HjälpFil;               // the help file of the message boxes

// System configuration (KOBRAX.INI) and the user.
inline QString StandardFöretagsFil;
inline bool AnvändTahoma = false;
inline int16_t InloggningsLäge = 0;
inline int16_t BegränsadAnvändareFinns = 0;
inline QString InloggadSignatur;

// The company database at hand.
inline std::unique_ptr<db::Databas> FöretagsDb;
inline bool SQLServerLäge = false;
inline QString FöretagsDbFil;

// Dialog hand-over variables.
inline int32_t DefinitionNr = 0;
inline bool BranschDefinition = false;
inline int32_t MaskNr = 0;
inline QString ProvFil;
inline bool DialogOK = false;
inline QString SparadMask;
inline bool TaBortTidigare = false;
inline int Svar = 0;
inline QString SökVillkor;

// Today as a day number (days since 30 December 1899), set when the main window loads.
inline int32_t DagensDatum = 0;

// Visual styles (decided at start).
inline bool XPStilAktiv = false;

// The price file at hand is in the DOS (OEM) character set.
inline bool DosAscii = false;

// The one buffer per record type of the program's own record files: every
// read fills the whole buffer and every write writes it, so a field that a
// writer does not set goes to disk as the record read or written last held it
// (NUL characters until a record of the type has been read).
inline Postbuffert AktNelvindPost{534};
inline Postbuffert AktLevListPost{242};
inline Postbuffert AktMaskPost{614};
inline Postbuffert AktMaskPosPost{31};
