#pragma once
// Record files: flat files of fixed-length records of fixed-width CP1252
// text fields, records numbered from 1, no header. Opened by bare name in the
// current folder (found there without regard to case), created empty when
// missing. A record is read and written whole through a buffer of its type.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <stdexcept>

// A field of a record type: its byte offset and width.
struct PostFält {
    int offset;
    int bredd;
};

// The buffer of one record type, `längd` bytes, NUL-filled until first used.
class Postbuffert {
public:
    explicit Postbuffert(int längd) : m_bytes(längd, '\0') {}

    int längd() const { return int(m_bytes.size()); }
    QByteArray& bytes() { return m_bytes; }
    const QByteArray& bytes() const { return m_bytes; }

    // The field's text with leading and trailing blanks removed (NUL characters
    // are not blanks and survive).
    QString fält(PostFält f) const;
    // The field's text as stored, padding included.
    QString råFält(PostFält f) const;
    // Writes the value left-justified, blank-padded, cut to the width.
    void sättFält(PostFält f, const QString& värde);
    // The last two bytes become CR LF (the line end of the program's own files).
    void sättRadSlut();

private:
    QByteArray m_bytes;
};

// An error of a record file, with the runtime's error number and text.
class Filfel : public std::runtime_error {
public:
    Filfel(int nummer, const QString& text)
        : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text) {}
    int nummer() const { return m_nummer; }
    QString text() const { return m_text; }

private:
    int m_nummer;
    QString m_text;
};

// The path of a file named `namn` in `mapp` (the current folder when empty),
// matched without regard to case when no file has the name exactly; the name
// as given when there is no such file.
QString FilISökväg(const QString& namn, const QString& mapp = QString());

class Postfil {
public:
    // Opens `namn` in the current folder for reading and writing by record
    // number, creating it empty when missing; a file that may not be written
    // is opened for reading only. Throws Filfel when it cannot be opened.
    Postfil(const QString& namn, int postlängd);
    Postfil(const Postfil&) = delete;
    Postfil& operator=(const Postfil&) = delete;

    int postlängd() const { return m_längd; }
    // Number of whole records: file length div record length.
    int antal() const;
    // Reads record nr (from 1) into the buffer. A record beyond the end reads
    // as blanks. A buffer longer than the record is refused (Filfel 59), as
    // read and skriv would run past it.
    void läs(int nr, Postbuffert& buffert);
    // Whole records and, when the file was cut short inside a record, that
    // partial last record: what a rewrite of the file carries over.
    int antalMedDelpost() const;
    // As läs, but the partial last record (nr = antal() + 1 when there is
    // one) reads as its bytes padded with blanks to a whole record.
    void läsMedDelpost(int nr, Postbuffert& buffert);
    // Writes the buffer as record nr; nr = antal() + 1 appends (over a partial tail).
    void skriv(int nr, const Postbuffert& buffert);
    // Appends the buffer at antal() + 1 and returns that number.
    int läggTill(const Postbuffert& buffert);
    QString sökväg() const { return m_fil.fileName(); }

private:
    QFile m_fil;
    int m_längd;
};

// Rewrites the record file `namn` (in the current folder) without the records
// for which `behåll` says false (a partial last record is carried over as a
// record padded with blanks, and may be kept or dropped as any other), through
// BUFFER.TXT: the kept records are
// written to a fresh BUFFER.TXT (an older one is replaced), flushed to disk,
// and only then put in the file's place with one atomic rename. On any failure
// the original file stays as it was and Filfel is thrown. Records are read
// through `buffert` (the record type's buffer); `behållen`, when given, is
// called for each kept record with its new number, buffer filled.
void TaBortPoster(const QString& namn, Postbuffert& buffert,
                  const std::function<bool(int nr, const Postbuffert&)>& behåll,
                  const std::function<void(int nyttNr, const Postbuffert&)>& behållen = {});

// Prepares BUFFER-style rewrites of several files and replaces them together:
// used where one change touches two record files (masks and their positions).
// Each prepared file is written next to its target under a scratch name of its
// own (BUFFER.1.TXT, BUFFER.2.TXT: never BUFFER.TXT, which the single-file
// rewrites use) and flushed. verkställ() then writes a journal naming the
// pairs, flushes it, renames the scratch files in order and removes the
// journal. An interruption between the renames (a failing rename, a crash)
// leaves the journal: SlutförOmskrivning, called before the files are next
// used, completes the renames, so the files are either all as before (no
// journal yet) or all as after. Scratch files left by a failure before the
// journal are removed by the destructor.
class Omskrivning {
public:
    Omskrivning() = default;
    Omskrivning(const Omskrivning&) = delete;
    Omskrivning& operator=(const Omskrivning&) = delete;
    ~Omskrivning();
    // Writes `poster` (whole records) as the new content of `namn`. Throws Filfel.
    void förbered(const QString& namn, const QByteArray& poster);
    // Puts every prepared file in its target's place. Throws Filfel; when the
    // journal was written the change is completed by SlutförOmskrivning.
    void verkställ();

private:
    struct Förberedd {
        QString mål;
        QString tillfällig;
    };
    std::vector<Förberedd> m_filer;
};

// Completes a rewrite of several files that was interrupted after its journal
// was written (in the current folder). Does nothing when there is no journal.
// Throws Filfel when a rename still fails (the journal then stays).
void SlutförOmskrivning();
