/*
 * Turns the raw bytes of one record into numbered text values, with one way of cutting for each
 * record structure: tabs, whole lines or fixed positions.
 */
#include "import/MaskRad.h"

#include "platform/Teckentabell.h"

#include <cstring>

// The array is taken by value, so the conversion in place changes this copy and leaves the
// caller's bytes as they were.
QString PostText(QByteArray bytes, bool oem)
{
    if (oem) OemTillAnsiPåPlats(bytes.data(), int(bytes.size()));
    return FrånAnsi(bytes);
}

Källvärden DelaTabRad(const QByteArray& rad, bool oem, int antalKolumner)
{
    Källvärden k;
    DelaTabRad(QByteArrayView(rad), oem, antalKolumner, k);
    return k;
}

void DelaTabRad(QByteArrayView rad, bool oem, int antalKolumner, Källvärden& ut)
{
    if (antalKolumner < 1) {
        ut.värden.clear();
        return;
    }
    // Resized only when the count differs, which keeps the texts already held and their buffers
    // for reuse.
    if (ut.värden.size() != antalKolumner) ut.värden.resize(antalKolumner);
    // One byte is one character in both sets, and only the tab byte is a
    // tab: the record is cut as bytes and each value converted on its own.
    QByteArray ansi;
    // The view is moved onto the converted copy, which is declared outside this block because the
    // cutting below still reads from it.
    if (oem) {
        ansi = rad.toByteArray();
        OemTillAnsiPåPlats(ansi.data(), int(ansi.size()));
        rad = ansi;
    }
    QString* värden = ut.värden.data();
    const char* b = rad.data();
    const qsizetype n = rad.size();
    qsizetype start = 0;
    int c = 1;
    while (const void* flik = start < n ? std::memchr(b + start, '\t', size_t(n - start)) : nullptr) {
        const qsizetype p = static_cast<const char*>(flik) - b;
        // With 3 columns, the tabbed values A, B, C, D give A, B and D: C ends at the third tab,
        // where c is 3, and is skipped.
        if (c < antalKolumner) FrånAnsiIn(b + start, int(p - start), värden[c - 1]);
        ++c;
        start = p + 1;
    }
    // The columns the record's tabs did not reach hold no value.
    for (int i = c; i < antalKolumner; ++i)
        if (!värden[i - 1].isNull()) värden[i - 1] = QString();
    // With 4 columns, A and B give A in value 1 and B in value 4, while values 2 and 3 were
    // emptied above.
    FrånAnsiIn(b + start, int(n - start), värden[antalKolumner - 1]);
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
    // Sized before the cutting, so a skipped position keeps its empty place and the later values
    // keep their numbers.
    k.värden.resize(positioner.size());
    const QString text = PostText(post, oem);
    for (int i = 0; i < positioner.size(); ++i) {
        const Maskposition& p = positioner[i];
        // In a record of 10 characters, a start at 8 with length 5 gives characters 8 to 10, and a
        // start at 11 is skipped.
        if (p.från < 1 || p.längd < 1 || p.från > text.size()) continue;
        k.värden[i] = text.mid(p.från - 1, p.längd);
    }
    return k;
}
