/*
 * Copies a recordset into memory once and serves a table view from that copy, while keeping the
 * live recordset for navigation. sättPostmängd fills headings, rows and bookmarks together; the
 * row and column functions then touch only the copy. radFörAktuellPost and gåTillRad translate
 * between a row number and the recordset's current record, by bookmark where there is one and
 * otherwise by values or by stepping.
 */
#include "definitions/Postmangdsmodell.h"

#include "foundation/Varden.h"

Postmängdsmodell::Postmängdsmodell(QObject* parent) : QAbstractTableModel(parent) {}

Postmängdsmodell::~Postmängdsmodell() = default;

namespace {
// A bookmark as a hash key (bookmarks are primary key values).
QString nyckel(const QVariant& b) { return b.toString(); }

// A recordset that cannot give a bookmark yields an invalid value, which the callers take as the
// sign to use their slower way.
QVariant bokmärkeAv(const db::Recordset& rs)
{
    try {
        return rs.bookmark();
    } catch (const std::exception&) {
        return QVariant();
    }
}
}  // namespace

void Postmängdsmodell::sättPostmängd(Postmängd rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    m_rubriker.clear();
    m_rader.clear();
    m_bokmärken.clear();
    m_radFörBokmärke.clear();
    if (m_rs) {
        try {
            for (int i = 0; i < m_rs->fieldCount(); ++i)
                m_rubriker << m_rs->fieldDef(i).namn;
            if (!(m_rs->bof() && m_rs->eof())) {
                for (m_rs->moveFirst(); !m_rs->eof(); m_rs->moveNext()) {
                    QVector<QVariant> rad;
                    rad.reserve(m_rubriker.size());
                    for (int i = 0; i < m_rubriker.size(); ++i)
                        rad << m_rs->value(i);
                    const QVariant b = bokmärkeAv(*m_rs);
                    // The row is not yet added, so the size of m_rader is its coming index. The
                    // row itself is pushed last, so a value that fails to read leaves no short row
                    // behind, and värde can index every row by heading.
                    if (b.isValid() && !b.isNull())
                        m_radFörBokmärke.insert(nyckel(b), int(m_rader.size()));
                    m_bokmärken.push_back(b);
                    m_rader.push_back(std::move(rad));
                }
                m_rs->moveFirst();
            }
        } catch (const std::exception&) {
            // What could be read is shown.
        }
    }
    endResetModel();
}

// The recordset is released and the model emptied even when close fails.
void Postmängdsmodell::stäng()
{
    if (m_rs) {
        try {
            m_rs->close();
        } catch (const std::exception&) {
        }
    }
    sättPostmängd(nullptr);
}

// A record whose bookmark was not there when the rows were read, such as one added since, gives
// -1. In the comparison by values, identical rows cannot be told apart: if rows 2 and 5 are equal,
// the answer is 2 for both.
int Postmängdsmodell::radFörAktuellPost() const
{
    if (!m_rs || m_rader.empty())
        return -1;
    try {
        if (m_rs->eof() || m_rs->bof())
            return -1;
        const QVariant b = bokmärkeAv(*m_rs);
        if (b.isValid() && !b.isNull()) {
            auto it = m_radFörBokmärke.constFind(nyckel(b));
            return it == m_radFörBokmärke.constEnd() ? -1 : *it;
        }
        // Without bookmarks: the first row that holds the record's values.
        for (int r = 0; r < int(m_rader.size()); ++r) {
            bool lika = true;
            for (int i = 0; i < m_rubriker.size() && lika; ++i)
                lika = m_rader[size_t(r)].at(i) == m_rs->value(i);
            if (lika)
                return r;
        }
    } catch (const std::exception&) {
    }
    return -1;
}

void Postmängdsmodell::gåTillRad(int rad)
{
    if (!m_rs || rad < 0 || rad >= int(m_rader.size()))
        return;
    try {
        const QVariant& b = m_bokmärken[size_t(rad)];
        if (b.isValid() && !b.isNull()) {
            m_rs->setBookmark(b);
            return;
        }
        // Without a bookmark, row 3 is reached by three steps from the first record, which assumes
        // that the recordset still has the order it was read in.
        m_rs->moveFirst();
        for (int i = 0; i < rad && !m_rs->eof(); ++i)
            m_rs->moveNext();
    } catch (const std::exception&) {
    }
}

QVariant Postmängdsmodell::värde(int rad, int kolumn) const
{
    if (rad < 0 || rad >= int(m_rader.size()) || kolumn < 0 || kolumn >= m_rubriker.size())
        return QVariant();
    return m_rader[size_t(rad)].at(kolumn);
}

int Postmängdsmodell::rowCount(const QModelIndex& förälder) const
{
    // A table has no child rows, so a valid parent gives 0.
    return förälder.isValid() ? 0 : int(m_rader.size());
}

int Postmängdsmodell::columnCount(const QModelIndex& förälder) const
{
    return förälder.isValid() ? 0 : int(m_rubriker.size());
}

QVariant Postmängdsmodell::data(const QModelIndex& index, int roll) const
{
    if (!index.isValid() || (roll != Qt::DisplayRole && roll != Qt::EditRole))
        return QVariant();
    const QVariant v = värde(index.row(), index.column());
    // The view shows text, but the edit role hands out the value with its own type.
    return roll == Qt::DisplayRole ? QVariant(VärdeTillStr(v)) : v;
}

QVariant Postmängdsmodell::headerData(int sektion, Qt::Orientation riktning, int roll) const
{
    if (roll != Qt::DisplayRole)
        return QVariant();
    if (riktning == Qt::Horizontal)
        return m_rubriker.value(sektion);
    return QVariant();
}
