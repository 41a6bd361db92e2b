#include "definitions/Maskregister.h"

#include "definitions/Postregler.h"
#include "foundation/Globala.h"

#include <QSet>

namespace {

// The records of a file as they stand, a partial last one padded with blanks
// to a whole record (the record buffers untouched).
QByteArray allaPoster(const QString& fil, int längd)
{
    Postfil f(fil, längd);
    Postbuffert post(längd);
    QByteArray ut;
    const int antal = f.antalMedDelpost();
    ut.reserve(antal * längd);
    for (int nr = 1; nr <= antal; ++nr) {
        f.läsMedDelpost(nr, post);
        ut += post.bytes();
    }
    return ut;
}

}  // namespace

void SlutförMaskändring() { SlutförOmskrivning(); }

Maskdata LäsMask(int maskNr)
{
    SlutförOmskrivning();
    // A number beyond the end reads as blanks with the buffer's line end kept.
    LäsEnPost(MaskPost::Fil, AktMaskPost, maskNr);
    return LäsMaskdata(AktMaskPost);
}

QVector<Maskposition> LäsPositioner(int maskNr)
{
    SlutförOmskrivning();
    QVector<Maskposition> ut;
    Postfil f(MaskPosPost::Fil, MaskPosPost::Längd);
    const int antal = f.antal();
    for (int nr = 1; nr <= antal; ++nr) {
        f.läs(nr, AktMaskPosPost);
        const Maskposition p = LäsMaskposition(AktMaskPosPost);
        if (p.maskPostNr == maskNr) ut.push_back(p);
    }
    return ut;
}

int SökMask(const QString& namn)
{
    SlutförOmskrivning();
    Postfil f(MaskPost::Fil, MaskPost::Längd);
    const int antal = f.antal();
    for (int nr = 1; nr <= antal; ++nr) {
        f.läs(nr, AktMaskPost);
        if (AktMaskPost.fält(MaskPost::MaskNamn) == namn) return nr;
    }
    return 0;
}

int SparaMask(int maskNr, const Maskdata& mask, QVector<Maskposition> positioner)
{
    if (positioner.size() > MaskPosPost::HögstaAntalPositioner)
        throw Filfel(felFörMångaPositioner, QStringLiteral("En mask kan ha högst %1 positioner")
                                                .arg(MaskPosPost::HögstaAntalPositioner));
    SlutförOmskrivning();

    QByteArray masker = allaPoster(MaskPost::Fil, MaskPost::Längd);
    const int antalMasker = int(masker.size() / MaskPost::Längd);
    const int r = maskNr >= 1 ? maskNr : antalMasker + 1;
    // MaskPostNr holds three digits: a mask beyond 999 could not be named by
    // its positions, which would then belong to mask r mod 1000.
    if (r > MaskPosPost::HögstaMaskNr)
        throw Filfel(felFörMångaMasker,
                     QStringLiteral("PRISMASK.TXT kan ha högst %1 masker").arg(MaskPosPost::HögstaMaskNr));

    // Every record written ends in CR LF, also when the buffer was last
    // filled from a record that lacked it.
    SättMaskdata(AktMaskPost, mask);
    AktMaskPost.sättRadSlut();
    if (r > antalMasker)  // a number beyond the end: the gap reads as blank records
        masker += QByteArray((r - 1 - antalMasker) * MaskPost::Längd, ' ') + AktMaskPost.bytes();
    else
        masker.replace((r - 1) * MaskPost::Längd, MaskPost::Längd, AktMaskPost.bytes());

    // The positions that stay, copied through the buffer in file order; then the new ones.
    QByteArray pos;
    {
        Postfil f(MaskPosPost::Fil, MaskPosPost::Längd);
        const int antal = f.antalMedDelpost();
        for (int nr = 1; nr <= antal; ++nr) {
            f.läsMedDelpost(nr, AktMaskPosPost);
            if (maskNr < 1 || LäsMaskposition(AktMaskPosPost).maskPostNr != r) pos += AktMaskPosPost.bytes();
        }
    }
    for (Maskposition& p : positioner) {
        p.maskPostNr = r;
        SättMaskposition(AktMaskPosPost, p);
        AktMaskPosPost.sättRadSlut();
        pos += AktMaskPosPost.bytes();
    }

    Omskrivning om;
    om.förbered(MaskPost::Fil, masker);
    om.förbered(MaskPosPost::Fil, pos);
    om.verkställ();
    return r;
}

int TaBortMask(const QString& namn)
{
    SlutförOmskrivning();
    QByteArray masker;
    QVector<int> borttagna;  // ascending record numbers
    {
        Postfil f(MaskPost::Fil, MaskPost::Längd);
        const int antal = f.antalMedDelpost();
        for (int nr = 1; nr <= antal; ++nr) {
            f.läsMedDelpost(nr, AktMaskPost);
            if (AktMaskPost.fält(MaskPost::MaskNamn) == namn)
                borttagna.push_back(nr);
            else
                masker += AktMaskPost.bytes();
        }
    }
    if (borttagna.isEmpty()) return 0;

    const QSet<int> bort(borttagna.begin(), borttagna.end());
    QByteArray pos;
    {
        Postfil f(MaskPosPost::Fil, MaskPosPost::Längd);
        const int antal = f.antalMedDelpost();
        for (int nr = 1; nr <= antal; ++nr) {
            f.läsMedDelpost(nr, AktMaskPosPost);
            const int m = LäsMaskposition(AktMaskPosPost).maskPostNr;
            if (bort.contains(m)) continue;
            int d = 0;
            for (int b : borttagna)
                if (b < m) ++d;
            if (d > 0)
                AktMaskPosPost.sättFält(MaskPosPost::MaskPostNr, QStringLiteral("%1").arg(m - d, 3, 10, QLatin1Char('0')));
            pos += AktMaskPosPost.bytes();
        }
    }

    Omskrivning om;
    om.förbered(MaskPost::Fil, masker);
    om.förbered(MaskPosPost::Fil, pos);
    om.verkställ();
    return int(borttagna.size());
}
