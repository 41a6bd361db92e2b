/*
 * Builds matching test input for a masked price import: a mask of ten columns and a price file
 * laid out the way that mask describes. The target ordinals, the widths and the value generator
 * are parallel, so one index must mean the same column in all three. The mask is saved first, and
 * the price file is opened only when that has succeeded. Values depend on the column and record
 * number alone, so equal arguments give equal price files.
 */
#include "Maskexempel.h"

#include "definitions/Maskregister.h"

#include <QFile>

namespace {

Maskposition kolumn(int källa, int mål, int från = 0, int längd = 0, QChar kod2 = u'I')
{
    Maskposition p;
    p.källNr = int16_t(källa);
    p.målNr = int16_t(mål);
    p.från = int16_t(från);
    p.längd = int16_t(längd);
    p.kod1 = u'U';
    p.kod2 = kod2;
    return p;
}

// Ordinals: 1 Nummer, 6 Benämning, 3 Leverantör, 4 Levartikelnr, 5 Grupp,
// 15 Försäljenhet, 21 Inpris, 24/25 Utpris1/2, 132 Fritext1.
constexpr int Mål[10] = {1, 6, 3, 4, 5, 15, 21, 24, 25, 132};
constexpr int Bredd[10] = {10, 20, 4, 10, 4, 3, 8, 8, 8, 12};

QByteArray fält(int i, int nr)
{
    switch (i) {
    // B and nine digits fill the key column's 10 characters exactly: record 1 becomes B000000001.
    case 0: return "B" + QByteArray::number(nr).rightJustified(9, '0');
    case 1: return "Produkt \x8E" + QByteArray::number(nr % 1000);   // an OEM letter
    case 2: return "1001";
    case 3: return "A" + QByteArray::number(nr);
    case 4: return QByteArray::number(10 + nr % 7);
    case 5: return "st";
    case 6: return QByteArray::number(100 + nr % 900) + ".50";
    case 7: return QByteArray::number(200 + nr % 900) + ".00";
    case 8: return QByteArray::number(190 + nr % 900) + ".00";
    default: return "text " + QByteArray::number(nr % 50);
    }
}

}  // namespace

bool SkrivMaskexempel(const QString& maskNamn, Filstruktur struktur, const QString& prisfil, int poster, QString* fel)
{
    Maskdata m;
    m.namn = maskNamn;
    m.nyaProdukter = true;
    m.uppdatLevPris = false;
    QVector<Maskposition> pos;
    int från = 1;
    for (int i = 0; i < 10; ++i) {
        pos << kolumn(i + 1, Mål[i], struktur == Filstruktur::Postlängd ? från : 0,
                      struktur == Filstruktur::Postlängd ? Bredd[i] : 0, i == 0 ? QChar(u'S') : QChar(u'I'));
        från += Bredd[i];
    }
    switch (struktur) {
    case Filstruktur::Tabbar: m.filstruktur = u'T'; m.antalKolumner = QStringLiteral("10"); break;
    case Filstruktur::FastaRader: m.filstruktur = u'F'; m.raderPerPost = QStringLiteral("10"); break;
    case Filstruktur::Postlängd:
        m.filstruktur = u'P';
        // från starts at 1 and has moved past all ten widths, ending at 88, so the record length
        // is 87.
        m.postlängd = QString::number(från - 1);
        m.dosAscii = true;
        break;
    }
    try {
        SparaMask(0, m, pos);
    } catch (const Filfel& e) {
        if (fel) *fel = e.text();
        return false;
    }

    QFile f(prisfil);
    if (!f.open(QIODevice::WriteOnly)) {
        if (fel) *fel = f.errorString();
        return false;
    }
    QByteArray block;
    for (int nr = 1; nr <= poster; ++nr) {
        for (int i = 0; i < 10; ++i) {
            QByteArray v = fält(i, nr);
            switch (struktur) {
            case Filstruktur::Tabbar: block += v + (i < 9 ? "\t" : "\r\n"); break;
            case Filstruktur::FastaRader: block += v + "\r\n"; break;
            // Padding and cutting to Bredd keeps each record at 87 bytes; one longer value would
            // shift every column after it.
            case Filstruktur::Postlängd: block += v.leftJustified(Bredd[i], ' ', true); break;
            }
        }
        if (struktur == Filstruktur::Postlängd) block += '\n';   // the one character between records
        // Tested after whole records, which bounds the buffer near 1 MiB; the remainder is written
        // after the loop.
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return true;
}
