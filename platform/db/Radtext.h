#pragma once
// PostgreSQL's text of a row split into its values again: a block of rows
// read ahead comes as one text per row, which the driver hands over at the
// cost of one value instead of one per column.

#include "platform/db/Anslutning.h"

#include <QDateTime>
#include <QStringView>

namespace db {

// The dates and times of a block of rows, each made once: a local time read
// again is the QDateTime made of it the first time, which saves the time
// zone's reckoning. Emptied for each query (töm), so that a change of the
// time zone is seen by the next.
class Tidminne {
public:
    void töm()
    {
        for (Plats& p : m_platser) p.nyckel = -1;
    }
    // The time of this key (see delaPostgresRad), null when not held.
    const QDateTime* hittad(qint64 nyckel) const
    {
        const Plats& p = m_platser[size_t(nyckel) % antal];
        return p.nyckel == nyckel ? &p.tid : nullptr;
    }
    void håll(qint64 nyckel, const QDateTime& tid)
    {
        Plats& p = m_platser[size_t(nyckel) % antal];
        p.nyckel = nyckel;
        p.tid = tid;
    }

private:
    static constexpr size_t antal = 31;
    struct Plats {
        qint64 nyckel = -1;
        QDateTime tid;
    };
    Plats m_platser[antal];
};

// The text of a row as the server writes a record ("(v1,v2,...)": a value
// in double quotes where it needs them, with "" and \\ inside the quotes for
// " and \, nothing at all for NULL) as the values of columns of the DAO types
// `typer`, each as the driver's own reading of that column gives it, into
// ut[från], ut[från + 1] ... False when the text does not hold one value per
// type, or a value cannot be told from its text for certain: a date that is
// not of the ISO form "YYYY-MM-DD HH:MM:SS[.fraction]", a number that is not
// finite, bytes or a type not listed. Dates are taken from and kept in
// `tider` where one is given.
bool delaPostgresRad(QStringView text, const QVector<int>& typer, Rad& ut, qsizetype från,
                     Tidminne* tider = nullptr);

}  // namespace db
