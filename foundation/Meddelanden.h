#pragma once
// The message boxes of the program: each carries the program's help file
// (HjälpFil) and the calling window's help context. Results: 1 OK, 2 Cancel,
// 6 Yes, 7 No.

#include <QString>
#include <cstdint>

int16_t VisaMeddelande(const QString& text, int32_t stil, const QString& rubrik, int32_t kontext);
int16_t VisaInformation(const QString& text, const QString& rubrik, int32_t kontext);   // OK, Help
int16_t VisaVarning(const QString& text, const QString& rubrik, int32_t kontext);       // OK, Help
int16_t FrågaOkAvbryt(const QString& text, const QString& rubrik, int32_t kontext);     // OK, Cancel, Help
int16_t FrågaJaNej(const QString& text, const QString& rubrik, int32_t kontext);        // Yes, No, Help
int16_t FrågaJaNejStdNej(const QString& text, const QString& rubrik, int32_t kontext);  // Yes, No (default), Help
