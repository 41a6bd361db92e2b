#pragma once
// A table model over a recordset of the database layer: the grids of the
// forms show it in a QTableView. The model owns the recordset (as the form's
// data control held it), reads its rows once when given it, and knows which
// row is the recordset's current record, so that a find-first on the
// recordset can move the view's current row.

#include "foundation/Dbatkomst.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

// (No Q_OBJECT: the meta-object compiler does not take the letter ä in a
// class name, and the model needs no signals of its own.)
class Postmängdsmodell : public QAbstractTableModel {
public:
    explicit Postmängdsmodell(QObject* parent = nullptr);
    ~Postmängdsmodell() override;

    // Takes the recordset and reads all its rows from the first (nothing
    // for an empty one); nullptr empties the model. The recordset is left on
    // its first record.
    void sättPostmängd(Postmängd rs);
    db::Recordset* postmängd() const { return m_rs.get(); }
    // Closes and releases the recordset; the model is empty afterwards.
    void stäng();

    // The row of the recordset's current record, -1 when there is none.
    int radFörAktuellPost() const;
    // Makes the record of row `rad` the recordset's current record.
    void gåTillRad(int rad);
    // The value of a column in a row (Null outside the model).
    QVariant värde(int rad, int kolumn) const;

    int rowCount(const QModelIndex& = QModelIndex()) const override;
    int columnCount(const QModelIndex& = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int roll = Qt::DisplayRole) const override;
    QVariant headerData(int sektion, Qt::Orientation riktning, int roll = Qt::DisplayRole) const override;

private:
    Postmängd m_rs;
    QStringList m_rubriker;
    std::vector<QVector<QVariant>> m_rader;
    std::vector<QVariant> m_bokmärken;   // per row; invalid where the recordset gives none
    QHash<QString, int> m_radFörBokmärke;
};
