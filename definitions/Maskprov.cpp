/*
 * Cuts the beginning of a price file into sample texts: by lines, by the columns of the first
 * line, or by a number of characters. The two line-based functions share a line reader that
 * settles the file's line end at the first one it meets, while the third reads its bytes directly.
 * Every text passes through somText on its way out.
 */
#include "definitions/Maskprov.h"

#include "platform/Teckentabell.h"

#include <QFile>

namespace {

QString somText(QByteArray b, bool dos) { return FrånAnsi(dos ? OemTillAnsi(b) : b); }

// Reads lines one at a time from the start of a file, in blocks.
class Radläsare {
public:
    explicit Radläsare(const QString& fil) : m_fil(fil) { m_öppen = m_fil.open(QIODevice::ReadOnly); }
    bool nästa(QByteArray& rad)
    {
        rad.clear();
        if (!m_öppen) return false;
        for (;;) {
            if (m_pos >= m_block.size()) {
                m_block = m_fil.read(1 << 16);
                m_pos = 0;
                if (m_block.isEmpty()) return !rad.isEmpty() || m_delvis;
            }
            m_delvis = true;
            const char c = m_block[m_pos++];
            // The first line end fixes the kind for the whole file; the other character is then
            // ordinary text. "A\nB\r\n" gives "A" and "B\r".
            if (c == '\r' && m_radSlut != '\n') {
                m_radSlut = '\r';
                // CR LF: the line feed belongs to the line end.
                if (m_pos >= m_block.size()) {
                    // The CR can be the last byte of a block, so the next block is fetched before
                    // its LF is looked for.
                    m_block = m_fil.read(1 << 16);
                    m_pos = 0;
                }
                if (m_pos < m_block.size() && m_block[m_pos] == '\n') ++m_pos;
                m_delvis = false;
                return true;
            }
            if (c == '\n' && m_radSlut != '\r') {
                m_radSlut = '\n';
                m_delvis = false;
                return true;
            }
            rad += c;
        }
    }

private:
    QFile m_fil;
    bool m_öppen = false;
    QByteArray m_block;
    qsizetype m_pos = 0;
    char m_radSlut = 0;   // not known until the first line end
    bool m_delvis = false;
};

}  // namespace

QStringList ProvRader(const QString& fil, int n, bool dos)
{
    QStringList ut;
    Radläsare läs(fil);
    QByteArray rad;
    for (int i = 0; i < n; ++i) ut << (läs.nästa(rad) ? somText(rad, dos) : QString());
    return ut;
}

QStringList ProvKolumner(const QString& fil, bool dos)
{
    Radläsare läs(fil);
    QByteArray rad;
    // The result can be ignored: nästa clears rad first, so an unreadable file gives one empty
    // column.
    läs.nästa(rad);
    return somText(rad, dos).split(u'\t');
}

QString ProvPost(const QString& fil, int längd, bool dos)
{
    if (längd <= 0) return QString();
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Read as raw bytes, so CR and LF count towards längd.
    return somText(f.read(längd), dos);
}
