/*
 * Turns the bytes of one record into numbered values, with one function for each file structure.
 * All of them convert through PostText before cutting, and size the result first, so that unfilled
 * values stay empty.
 */
#include "import/MaskRad.h"

#include "platform/Teckentabell.h"

QString PostText(QByteArray bytes, bool oem)
{
    // `bytes` is the function's own copy, so converting in place leaves the caller's record
    // unchanged.
    if (oem) OemTillAnsiPåPlats(bytes.data(), int(bytes.size()));
    return FrånAnsi(bytes);
}

Källvärden DelaTabRad(const QByteArray& rad, bool oem, int antalKolumner)
{
    Källvärden k;
    if (antalKolumner < 1) return k;
    k.värden.resize(antalKolumner);
    const QString text = PostText(rad, oem);
    qsizetype start = 0;
    qsizetype p = text.indexOf(u'\t');
    int c = 1;
    while (p >= 0) {
        // With three columns, "a, b, c, d" split by tabs gives a, b and d: c is dropped here.
        if (c < antalKolumner) k.värden[c - 1] = text.mid(start, p - start);
        ++c;
        start = p + 1;
        p = text.indexOf(u'\t', start);
    }
    k.värden[antalKolumner - 1] = text.mid(start);
    return k;
}

Källvärden DelaFastaRader(const QVector<QByteArray>& rader, bool oem, int raderPerPost)
{
    Källvärden k;
    if (raderPerPost < 1) return k;
    k.värden.resize(raderPerPost);
    for (int i = 0; i < raderPerPost && i < rader.size(); ++i) k.värden[i] = PostText(rader[i], oem);
    return k;
}

Källvärden DelaPost(const QByteArray& post, bool oem, const QVector<Maskposition>& positioner)
{
    Källvärden k;
    k.värden.resize(positioner.size());
    const QString text = PostText(post, oem);
    for (int i = 0; i < positioner.size(); ++i) {
        const Maskposition& p = positioner[i];
        if (p.från < 1 || p.längd < 1 || p.från > text.size()) continue;
        // Position 5 with length 10 in a text of 8 characters gives the last 4.
        k.värden[i] = text.mid(p.från - 1, p.längd);
    }
    return k;
}
