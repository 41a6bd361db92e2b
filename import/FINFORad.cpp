/*
 * Lays a FINFO line into a fixed-length record, converts it and cuts its fields, and tests a group
 * key against a range.
 */
#include "import/FINFORad.h"

#include "import/EIORSKRad.h"

#include "foundation/Varden.h"
#include "platform/Teckentabell.h"

namespace {

// An empty field is the empty text, not Null: the columns it is written to
// hold an empty text on both engines.
QString fält(const QByteArray& post, int från, int till)
{
    const QByteArray b = Radkolumner(post, från, till);
    return b.isEmpty() ? QStringLiteral("") : FrånAnsi(b);
}

}  // namespace

FINFORad TolkaFINFO(const QByteArray& rad)
{
    QByteArray post = rad.left(FINFOPostlängd);
    if (post.size() < FINFOPostlängd) post.append(FINFOPostlängd - post.size(), ' ');
    // The conversion comes before the cutting because fält and VersalerAnsi expect Windows codes.
    OemTillAnsiPåPlats(post.data(), int(post.size()));

    FINFORad r;
    r.levKod = fält(post, 1, 10);
    r.levArtikelnr = fält(post, 11, 28);
    r.produktnr = fält(post, 29, 46);
    const QByteArray nyckel = Radkolumner(post, 29, 36);
    // Counted after trimming and with its case kept: a blank followed by Ab12345 gives Ab123.
    r.grupp = FrånAnsi(nyckel.left(5));
    r.gruppnyckel = VersalerAnsi(nyckel);
    r.micronic = fält(post, 65, 70);
    r.ean = fält(post, 71, 85);
    r.benämning = fält(post, 116, 150);
    r.listpris = TalFrånText(fält(post, 246, 253)) / 100;
    r.enhet = fält(post, 254, 256);
    r.datumtext = fält(post, 264, 271);
    // The division is done in double and only the result narrowed: 00002500000 gives 2.5.
    r.antal = float(TalFrånText(fält(post, 296, 306)) / 1000000);
    r.rubrik = fält(post, 307, 309);
    r.utpris = TalFrånText(fält(post, 329, 336)) / 100;
    return r;
}

bool IGruppintervall(const QByteArray& nyckel, const QByteArray& från, const QByteArray& till)
{
    // Both bounds are inclusive, but with the upper bound D the key D1 falls outside, as it sorts
    // after D.
    return JämförAnsi(från, nyckel) <= 0 && JämförAnsi(nyckel, till) <= 0;
}
