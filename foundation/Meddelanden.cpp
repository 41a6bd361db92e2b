/*
 * Puts up the program's message boxes by pairing a fixed style with the caller's text, title and
 * help context. The five named variants differ only in style and pass through VisaMeddelande,
 * which adds the help file and hands back the pressed button's number unchanged.
 */
#include "foundation/Meddelanden.h"

#include "foundation/Globala.h"
#include "platform/Meddelanderuta.h"
#include "platform/db/Databas.h"

namespace {
// The five styles of the program's questions and notices, all with Help.
constexpr int32_t stilInformation = mbHjälp | mbInformation;                        // 16448
constexpr int32_t stilVarning = mbHjälp | mbUtrop;                                  // 16432
constexpr int32_t stilOkAvbryt = mbHjälp | mbUtrop | mbOKAvbryt;                    // 16433
constexpr int32_t stilJaNej = mbHjälp | mbFråga | mbJaNej;                          // 16420
constexpr int32_t stilJaNejStdNej = mbHjälp | mbFråga | mbJaNej | mbAndraStandard;  // 16676
// Stops the build if a flag's value changes, since the sums are what the message box receives. For
// example, adding mbAndraStandard raises 16420 by 256 to 16676.
static_assert(stilInformation == 16448 && stilVarning == 16432 && stilOkAvbryt == 16433 && stilJaNej == 16420 &&
              stilJaNejStdNej == 16676);
}  // namespace

int16_t VisaMeddelande(const QString& text, int32_t stil, const QString& rubrik, int32_t kontext)
{
    // HjälpFil is read at each call, so a box shown before the start has set it gets an empty
    // name.
    return Meddelanderuta(text, stil, rubrik, HjälpFil, kontext);
}

int16_t VisaInformation(const QString& text, const QString& rubrik, int32_t kontext)
{
    return VisaMeddelande(text, stilInformation, rubrik, kontext);
}

int16_t VisaVarning(const QString& text, const QString& rubrik, int32_t kontext)
{
    return VisaMeddelande(text, stilVarning, rubrik, kontext);
}

int16_t FrågaOkAvbryt(const QString& text, const QString& rubrik, int32_t kontext)
{
    return VisaMeddelande(text, stilOkAvbryt, rubrik, kontext);
}

int16_t FrågaJaNej(const QString& text, const QString& rubrik, int32_t kontext)
{
    return VisaMeddelande(text, stilJaNej, rubrik, kontext);
}

// With No as the default button, an unthinking Enter answers 7 and not 6.
int16_t FrågaJaNejStdNej(const QString& text, const QString& rubrik, int32_t kontext)
{
    return VisaMeddelande(text, stilJaNejStdNej, rubrik, kontext);
}
