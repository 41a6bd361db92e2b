/*
 * Goes through the mask's positions once and notes the source number of the special ones, which
 * fetches the value, and for several also the position number, through which the writers reach
 * kod1 and kod2.
 */
#include "import/MaskpostTabell.h"

#include "import/ProduktStandard.h"

MaskpostTabell ByggMaskpostTabell(const QVector<Maskposition>& allaPositioner)
{
    MaskpostTabell t;
    t.antalIMask = int(allaPositioner.size());
    t.positioner = allaPositioner.mid(0, MaskPosPost::HögstaAntalPositioner);
    for (int i = 0; i < t.positioner.size(); ++i) {
        const Maskposition& p = t.positioner[i];
        const int nr = i + 1;
        // The role in kod2 and the target in målNr are judged separately, so one position can be
        // both the search key and, say, the supplier column.
        if (p.kod2 == Roll::Sökbegrepp) {
            t.harNyckel = true;
            t.nyckelKälla = p.källNr;
            t.nyckelMål = p.målNr;
        } else if (p.kod2 == Roll::Rabattkod) {
            t.rabattkodKälla = p.källNr;
        }
        switch (p.målNr) {
        case ProduktKolumn::Leverantör: t.levKälla = p.källNr; break;
        case ProduktKolumn::InprisProc:
            t.rabattKälla = p.källNr;
            t.rabattPos = nr;
            break;
        case ProduktKolumn::Prisändrdat:
            t.prisdatumKälla = p.källNr;
            t.prisdatumPos = nr;
            break;
        case ProduktKolumn::Dokument:
            t.harDokument = true;
            t.dokumentPos = nr;
            break;
        case ProduktKolumn::Inpris:
            t.prisKällor[0][0] = p.källNr;
            t.prisKällor[1][0] = int16_t(nr);
            break;
        default:
            if (p.målNr >= ProduktKolumn::Utpris1 && p.målNr < ProduktKolumn::Utpris1 + 9) {
                // Turns the target into a level from 1 to 9: Utpris1 + 2 gives k = 3. Column 0
                // stays reserved for the purchase price.
                const int k = p.målNr - ProduktKolumn::Utpris1 + 1;
                t.prisKällor[0][k] = p.källNr;
                t.prisKällor[1][k] = int16_t(nr);
            } else if (ÄrAltNrMål(p.målNr)) {
                t.harAltNr = true;
            }
        }
    }
    return t;
}
