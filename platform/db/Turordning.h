#pragma once
// Turns between the programs that write one SQLite company file.
//
// The engine keeps no queue of waiting writers: a connection that waits for
// the lock gets it only when one of its tries finds the file free, and a
// program that commits and begins again at once (an import, a commit every
// 25 rows) leaves it free for microseconds. So a connection that waits marks
// itself in a small file beside the database ("<file>-kö": a shared lock on
// its first byte, held by the open file itself and so gone with it), and
// tries again every millisecond while marked; a connection about to begin a
// transaction that sees another connection's mark lets it go first, waiting
// for the mark to go at most 50 ms.
//
// Where the file cannot be opened (a read-only folder), nothing is marked or
// seen and every wait is as before.

#include <QString>

namespace db {

class Turordning {
public:
    explicit Turordning(const QString& databasfil);
    ~Turordning();
    Turordning(const Turordning&) = delete;
    Turordning& operator=(const Turordning&) = delete;

    bool finns() const { return m_fd >= 0; }
    // This connection waits for the lock (called on every try; marks once).
    void väntar();
    // Its statement has ended: the mark goes.
    void klar()
    {
        if (m_märkt) släpp();
    }
    // Before a transaction begins: while another connection is marked, a
    // short wait for it to go (at most 50 ms).
    void släppFram() const;
    // Another connection is marked.
    bool annanVäntar() const;

private:
    void släpp();
    int m_fd = -1;
    bool m_märkt = false;
};

}  // namespace db
