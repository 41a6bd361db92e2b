/*
 * Moves a mask between its record and two forms in memory. Maskdata keeps the counts as text, so
 * that LäsMaskdata and SättMaskdata carry them over without interpreting them.
 * TolkaMaskinställningar turns that form into the enum and 16-bit numbers, with TalIPostfält
 * deciding what a bad count becomes.
 */
#include "definitions/MaskPost.h"

#include "foundation/Avrundning.h"
#include "foundation/Varden.h"

#include <cmath>

namespace {
QString jaNej(bool ja) { return ja ? QStringLiteral("J") : QStringLiteral("N"); }
}  // namespace

Maskdata LäsMaskdata(const Postbuffert& post)
{
    Maskdata m;
    m.namn = post.fält(MaskPost::MaskNamn);
    const QString s = post.fält(MaskPost::Filstruktur);
    // A blank field also becomes P, and at(0) is reached only when the text is exactly "F" or "T".
    m.filstruktur = (s == QLatin1String("F") || s == QLatin1String("T")) ? s.at(0) : QChar(u'P');
    m.dosAscii = post.fält(MaskPost::Teckentabell) == QLatin1String("J");
    m.nyaProdukter = post.fält(MaskPost::NyaProdukter) == QLatin1String("J");
    m.uppdatLevPris = post.fält(MaskPost::UppdatLevPris) == QLatin1String("J");
    m.raderPerPost = post.fält(MaskPost::RaderPerPost);
    m.postlängd = post.fält(MaskPost::Postlängd);
    m.antalKolumner = post.fält(MaskPost::AntalKolumner);
    return m;
}

void SättMaskdata(Postbuffert& post, const Maskdata& mask)
{
    post.sättFält(MaskPost::MaskNamn, mask.namn);
    // The same reduction as on reading, so a letter set directly in Maskdata cannot reach the
    // record unless it is F, T or P.
    const QChar s = mask.filstruktur == u'F' || mask.filstruktur == u'T' ? mask.filstruktur : QChar(u'P');
    post.sättFält(MaskPost::Filstruktur, QString(s));
    post.sättFält(MaskPost::Teckentabell, jaNej(mask.dosAscii));
    post.sättFält(MaskPost::NyaProdukter, jaNej(mask.nyaProdukter));
    post.sättFält(MaskPost::UppdatLevPris, jaNej(mask.uppdatLevPris));
    post.sättFält(MaskPost::RaderPerPost, mask.raderPerPost);
    post.sättFält(MaskPost::Postlängd, mask.postlängd);
    post.sättFält(MaskPost::AntalKolumner, mask.antalKolumner);
}

int16_t TalIPostfält(const QString& text)
{
    const double tal = TalFrånText(text.trimmed());
    // CInt throws Överflödsfel beyond 16 bits; a count such as 40000 is turned into 0 here before
    // it gets that far.
    if (!std::isfinite(tal) || tal < -32768.5 || tal > 32767.5) return 0;
    // CInt rounds halves to the even number: 2.5 gives 2 and 3.5 gives 4.
    return CInt(tal);
}

Maskinställningar TolkaMaskinställningar(const Maskdata& mask)
{
    Maskinställningar m;
    m.struktur = mask.filstruktur == u'F'   ? Filstruktur::FastaRader
                 : mask.filstruktur == u'T' ? Filstruktur::Tabbar
                                            : Filstruktur::Postlängd;
    m.dosAscii = mask.dosAscii;
    m.nyaProdukter = mask.nyaProdukter;
    m.uppdatLevPris = mask.uppdatLevPris;
    // The defaults "10" and "100" of Maskdata do not step in for a bad count, because LäsMaskdata
    // has already overwritten them with the record's text.
    m.raderPerPost = TalIPostfält(mask.raderPerPost);
    m.postlängd = TalIPostfält(mask.postlängd);
    m.antalKolumner = TalIPostfält(mask.antalKolumner);
    return m;
}
