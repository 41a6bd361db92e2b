/*
 * Cuts price-file lines into fields by column and reads such lines from a device in blocks. The
 * parsers get each field through fält, which trims it with Radkolumner and converts it from the
 * Windows set to QString. Radläsare keeps its block, position and end flag between calls, so one
 * reader must serve the whole file.
 */
#include "import/EIORSKRad.h"

#include "foundation/Varden.h"
#include "platform/Teckentabell.h"

#include <QIODevice>

QByteArray Radkolumner(const QByteArray& rad, int från, int till)
{
    if (från > rad.size()) return {};
    const qsizetype start = från - 1;
    // The end is clipped to the line: columns 10 to 34 of a 12-byte line give start 9 and length
    // 3.
    const qsizetype längd = till < 0 ? rad.size() - start : std::min<qsizetype>(till - från + 1, rad.size() - start);
    qsizetype a = start;
    qsizetype b = start + längd;
    while (a < b && rad[a] == ' ') ++a;
    while (b > a && rad[b - 1] == ' ') --b;
    return rad.mid(a, b - a);
}

namespace {

QString fält(const QByteArray& rad, int från, int till)
{
    const QByteArray b = Radkolumner(rad, från, till);
    // An empty field becomes a null QString here, unlike fält in FINFORad.cpp.
    return b.isEmpty() ? QString() : FrånAnsi(b);
}

}  // namespace

int RadTyp(const QByteArray& rad)
{
    if (rad.isEmpty()) return 0;
    const char c = rad[0];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

EIOProduktRad TolkaEIOProdukt(const QByteArray& rad)
{
    EIOProduktRad r;
    r.produktnr = fält(rad, 2, 9);
    // Just one zero goes: 00123456 becomes 0123456.
    if (r.produktnr.startsWith(QLatin1Char('0'))) r.produktnr.remove(0, 1);
    r.benämning = fält(rad, 10, 34);
    r.datumtext = fält(rad, 35, -1);
    r.datumtext.remove(QStringLiteral("\r\n"));
    return r;
}

RSKProduktRad TolkaRSKProdukt(const QByteArray& rad)
{
    RSKProduktRad r;
    r.produktnr = fält(rad, 3, 9);
    r.benämning = fält(rad, 10, 36);
    r.enhet = fält(rad, 37, 39);
    r.grupp = fält(rad, 41, 44);
    return r;
}

QString TolkaRSKDatumtext(const QByteArray& rad)
{
    return fält(rad, 2, 7);
}

PrisRad TolkaPrisRad(const QByteArray& rad, bool rsk)
{
    PrisRad r;
    r.levKod = fält(rad, 2, 3);
    // 00012550 gives 125.5.
    r.listpris = TalFrånText(fält(rad, 4, 11)) / 100;
    r.rabattKod = fält(rad, 13, rsk ? 18 : 16);
    return r;
}

RKODRad TolkaRKOD(const QByteArray& rad)
{
    return {fält(rad, 1, 4), fält(rad, 5, 44)};
}

// The next block of the file in place of the one read through.
bool Radläsare::fyll()
{
    if (m_slut) return false;
    constexpr qint64 block = 1 << 16;
    m_buffert.resize(block);
    const qint64 n = m_källa.read(m_buffert.data(), block);
    m_buffert.resize(std::max<qint64>(n, 0));
    m_pos = 0;
    // A read error (-1) counts as the end of the file, and the flag keeps later calls from reading
    // again.
    if (n <= 0) m_slut = true;
    return n > 0;
}

void Radläsare::läggTill(QByteArray& rad, qsizetype från, qsizetype till)
{
    const qsizetype plats = längstaRad - rad.size();
    if (till - från > plats) {
        m_avkortad = true;
        // Once the line is full nothing more is appended, but nästa still scans to the line end,
        // so the next line starts in the right place.
        till = från + std::max<qsizetype>(plats, 0);
    }
    if (till > från) rad.append(m_buffert.constData() + från, till - från);
}

bool Radläsare::nästa(QByteArray& rad)
{
    rad.clear();
    m_avkortad = false;
    bool påbörjad = false;
    for (;;) {
        // A last line without a line end still counts as a line; a file that ends with one gives
        // no extra empty line.
        if (m_pos >= m_buffert.size() && !fyll()) return påbörjad;
        const char* d = m_buffert.constData();
        const qsizetype n = m_buffert.size();
        qsizetype i = m_pos;
        while (i < n && d[i] != '\r' && d[i] != '\n') ++i;
        // The bytes must be copied out before fyll replaces the block.
        läggTill(rad, m_pos, i);
        if (i == n) {
            // The line goes on in the next block (or ends with the file).
            påbörjad = true;
            m_pos = n;
            continue;
        }
        m_pos = i + 1;
        // A CR may be followed by the LF of the same line end, also when
        // that lies in the next block.
        if (d[i] == '\r' && (m_pos < m_buffert.size() || fyll()) && m_buffert.at(m_pos) == '\n') ++m_pos;
        return true;
    }
}
