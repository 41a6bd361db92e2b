/*
 * Translates mask positions between their text record and numbers, and target codes to and from
 * column ordinals and alternative-number headings. Values without a valid code give 0, or the
 * divisor 1, instead of an error.
 */
#include "definitions/MaskPosPost.h"

#include "definitions/MaskPost.h"

namespace {
// Pads with zeros: 7 in width 3 becomes "007". The width is a minimum, so a longer number is not
// cut here.
QString siffror(int tal, int bredd) { return QStringLiteral("%1").arg(tal, bredd, 10, QLatin1Char('0')); }
QChar kod(const Postbuffert& post, PostFält f)
{
    // Read untrimmed, so a blank code comes back as a space.
    const QString s = post.råFält(f);
    return s.isEmpty() ? QChar(u' ') : s.at(0);
}
}  // namespace

Maskposition LäsMaskposition(const Postbuffert& post)
{
    Maskposition p;
    p.maskPostNr = TalIPostfält(post.fält(MaskPosPost::MaskPostNr));
    p.källNr = TalIPostfält(post.fält(MaskPosPost::KällNr));
    p.målNr = TalIPostfält(post.fält(MaskPosPost::MålNr));
    p.från = TalIPostfält(post.fält(MaskPosPost::Från));
    p.längd = TalIPostfält(post.fält(MaskPosPost::Längd_));
    p.kod1 = kod(post, MaskPosPost::Kod1);
    p.kod2 = kod(post, MaskPosPost::Kod2);
    return p;
}

void SättMaskposition(Postbuffert& post, const Maskposition& pos)
{
    post.sättFält(MaskPosPost::MaskPostNr, siffror(pos.maskPostNr, 3));
    post.sättFält(MaskPosPost::KällNr, siffror(pos.källNr, 3));
    post.sättFält(MaskPosPost::MålNr, siffror(pos.målNr, 3));
    post.sättFält(MaskPosPost::Från, siffror(pos.från, 4));
    post.sättFält(MaskPosPost::Längd_, siffror(pos.längd, 4));
    post.sättFält(MaskPosPost::Kod1, QString(pos.kod1));
    post.sättFält(MaskPosPost::Kod2, QString(pos.kod2));
    post.sättFält(MaskPosPost::Kod3, QStringLiteral("1"));
}

int MomsNrFörKod1(QChar kod1)
{
    return kod1 >= u'1' && kod1 <= u'3' ? kod1.unicode() - u'0' : 0;
}

double DelareFörKod2(QChar kod2)
{
    switch (kod2.unicode()) {
    case u'1': return 10.0;
    case u'2': return 100.0;
    case u'3': return 1000.0;
    default: return 1.0;
    }
}

int MålNrFörOrdinal(int ordinal)
{
    if (ordinal < 1 || ordinal == 143 || ordinal == 144) return 0;
    // 137 stays 137, 138 becomes 201 and 145 becomes 208; the jump leaves 138 to 200 free for the
    // alternative numbers.
    return ordinal <= 137 ? ordinal : ordinal + Målkod::Förskjutning;
}


int MålNrFörAltRubrik(int rubrikNummer)
{
    // Heading 1 gives 138 and 63 gives 200; 64 would give 201, a column's code, and is refused.
    const int kod = Målkod::FörstaAltNr - 1 + rubrikNummer;
    return rubrikNummer >= 1 && ÄrAltNrMål(kod) ? kod : 0;
}

int AltRubrikFörMålNr(int målNr) { return ÄrAltNrMål(målNr) ? målNr - (Målkod::FörstaAltNr - 1) : 0; }
