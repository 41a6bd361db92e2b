/*
 * Cuts a file into records through a sliding block: m_block holds the bytes read, m_pos marks the
 * first one not yet used, and fyll drops the used part before it appends more. läsPost chooses by
 * structure: the two line structures go through läsRad, while fixed-length records are taken
 * straight from the block. The kind of line end is settled at the first one met and holds until
 * stäng, which öppna calls first so that nothing carries over from an earlier file.
 */
#include "import/MaskRadLasare.h"

namespace {
constexpr qint64 Blockstorlek = 1 << 16;
}

MaskRadLäsare::MaskRadLäsare(const Maskinställningar& mask, QVector<Maskposition> positioner)
    : m_mask(mask), m_positioner(std::move(positioner))
{
}

bool MaskRadLäsare::öppna(const QString& fil, QString* fel)
{
    stäng();
    m_fil.setFileName(fil);
    if (!m_fil.open(QIODevice::ReadOnly)) {
        if (fel) *fel = m_fil.errorString();
        return false;
    }
    return true;
}

void MaskRadLäsare::stäng()
{
    if (m_fil.isOpen()) m_fil.close();
    m_block.clear();
    m_pos = 0;
    m_filSlut = false;
    m_radSlut = 0;
}

int MaskRadLäsare::antalKällvärden() const
{
    switch (m_mask.struktur) {
    case Filstruktur::FastaRader: return std::max<int>(m_mask.raderPerPost, 0);
    case Filstruktur::Tabbar: return std::max<int>(m_mask.antalKolumner, 0);
    case Filstruktur::Postlängd: return int(m_positioner.size());
    }
    return 0;
}

// Keeps the unread part of the block and appends the next block of the file.
bool MaskRadLäsare::fyll()
{
    if (m_filSlut) return false;
    // The unread bytes move to the front, so offsets and views taken into m_block before this call
    // no longer hold.
    m_block.remove(0, m_pos);
    m_pos = 0;
    const QByteArray mer = m_fil.read(Blockstorlek);
    if (mer.isEmpty()) {
        m_filSlut = true;
        return false;
    }
    m_block += mer;
    return true;
}

bool MaskRadLäsare::slut()
{
    return m_pos >= m_block.size() && !fyll();
}

bool MaskRadLäsare::läsRad(QByteArray& rad)
{
    QByteArrayView v;
    if (!läsRad(v)) {
        rad.clear();
        return false;
    }
    // A copy, because the caller collects several lines and each further read may overwrite what
    // the view points at.
    rad = v.toByteArray();
    return true;
}

bool MaskRadLäsare::läsRad(QByteArrayView& rad)
{
    if (slut()) return false;
    bool samlad = false;   // the line is gathered in m_rad
    m_rad.resize(0);
    for (;;) {
        // Whichever end comes first decides for the whole file: in a LF b CR LF it is the line
        // feed, and the second line then keeps its carriage return.
        if (m_radSlut == 0) {
            const qsizetype cr = m_block.indexOf('\r', m_pos);
            const qsizetype lf = m_block.indexOf('\n', m_pos);
            if (cr >= 0 && (lf < 0 || cr < lf))
                m_radSlut = '\r';
            else if (lf >= 0)
                m_radSlut = '\n';
        }
        const qsizetype slutet = m_block.indexOf(char(m_radSlut ? m_radSlut : '\r'), m_pos);
        if (slutet >= 0) {
            const qsizetype från = m_pos;
            m_pos = slutet + 1;
            // CR LF: the line feed belongs to the line end. It may lie in the
            // next block, whose read moves this one: the line is kept first.
            if (m_radSlut == '\r' && m_pos >= m_block.size()) {
                m_rad.append(m_block.constData() + från, slutet - från);
                samlad = true;
                if (fyll() && m_block.at(m_pos) == '\n') ++m_pos;
            } else {
                if (samlad)
                    m_rad.append(m_block.constData() + från, slutet - från);
                else
                    rad = QByteArrayView(m_block.constData() + från, slutet - från);
                // With a carriage return as line end, m_pos lies inside the block here, as the
                // branch above took the other case.
                if (m_radSlut == '\r' && m_block.at(m_pos) == '\n') ++m_pos;
            }
            if (samlad) rad = QByteArrayView(m_rad);
            return true;
        }
        // If the block ends in ab and the next begins with c CR, ab is kept here before fyll
        // discards it, and the next turn appends c.
        m_rad.append(m_block.constData() + m_pos, m_block.size() - m_pos);
        samlad = true;
        m_pos = m_block.size();
        if (!fyll()) {   // the last line without a line end
            rad = QByteArrayView(m_rad);
            return true;
        }
    }
}

bool MaskRadLäsare::läsPost(Källvärden& ut)
{
    switch (m_mask.struktur) {
    case Filstruktur::Tabbar: {
        QByteArrayView rad;
        if (!läsRad(rad)) return false;
        DelaTabRad(rad, m_mask.dosAscii, m_mask.antalKolumner, ut);
        return true;
    }
    case Filstruktur::FastaRader: {
        const int n = m_mask.raderPerPost;
        if (n < 1) return false;   // nothing could ever be read: no records
        QVector<QByteArray> rader;
        rader.reserve(n);
        QByteArray rad;
        while (rader.size() < n && läsRad(rad)) rader.push_back(rad);
        // The last record may have fewer lines: 7 lines at 3 per record give records of 3, 3 and
        // 1.
        if (rader.isEmpty()) return false;
        ut = DelaFastaRader(rader, m_mask.dosAscii, n);
        return true;
    }
    case Filstruktur::Postlängd: {
        const int l = m_mask.postlängd;
        if (l < 1) return false;
        // The skipped character is waited for too: a length of 10 needs 11 bytes. It loops because
        // a record may be longer than one block.
        while (m_block.size() - m_pos < l + 1 && fyll()) {
        }
        if (m_pos >= m_block.size()) return false;
        const QByteArray post = m_block.mid(m_pos, l);
        m_pos = std::min<qsizetype>(m_pos + l + 1, m_block.size());
        ut = DelaPost(post, m_mask.dosAscii, m_positioner);
        return true;
    }
    }
    return false;
}
