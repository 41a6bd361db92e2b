#include "platform/Postfil.h"

#include "platform/Teckentabell.h"
#include "platform/Testsom.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFilSaknas = 53;         // "File not found"
constexpr int kSökvägsfel = 75;        // "Path/File access error"
constexpr int kEnhetsIOFel = 57;       // "Device I/O error"
constexpr int kFelPostlängd = 59;      // "Bad record length": the buffer is longer than the record

bool ärBlank(char c) { return c == ' '; }

QString kataloget(const QString& mapp) { return mapp.isEmpty() ? QDir::currentPath() : mapp; }

// Writes and syncs a whole file; false on any failure. The file takes the
// access rights of `ersätter`, the file it is to replace, when that exists:
// a data folder shared by a group stays writable for the group after a rewrite.
bool skrivSynkat(const QString& sökväg, const QByteArray& innehåll, const QString& ersätter)
{
    if (seam::felVid(QStringLiteral("write"))) return false;
    const QByteArray namn = QFile::encodeName(sökväg);
    const int fd = ::open(namn.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat mål {};
    // When there is no file to replace, stat fails and the new file keeps the rights it was
    // created with. The mask passes on only the read, write and execute bits.
    if (::stat(QFile::encodeName(ersätter).constData(), &mål) == 0 && ::fchmod(fd, mål.st_mode & 0777) != 0) {
        ::close(fd);
        return false;
    }
    const char* p = innehåll.constData();
    qsizetype kvar = innehåll.size();
    bool ok = true;
    while (kvar > 0) {
        // write may take less than it is offered: of 1000 bytes it may accept 600, and the next
        // turn offers the remaining 400.
        const ssize_t n = ::write(fd, p, size_t(kvar));
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        kvar -= n;
    }
    // The data must be on disk before the caller renames the file; otherwise a crash could leave
    // the target's name on incomplete content.
    if (ok && (seam::felVid(QStringLiteral("flush")) || ::fsync(fd) != 0)) ok = false;
    // Closed on failed writes too, and an error reported first at close still counts as a failure.
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool byt(const QString& från, const QString& till)
{
    if (seam::felVid(QStringLiteral("rename"))) return false;
    // rename replaces an existing target in one step, but only within one file system, so the
    // scratch file has to lie on the same one as its target.
    return std::rename(QFile::encodeName(från).constData(), QFile::encodeName(till).constData()) == 0;
}

}  // namespace

QString Postbuffert::fält(PostFält f) const
{
    const char* p = m_bytes.constData() + f.offset;
    int början = 0;
    int slut = f.bredd;
    while (början < slut && ärBlank(p[början])) ++början;
    while (slut > början && ärBlank(p[slut - 1])) --slut;
    // A field of blanks only ends with both limits equal and gives an empty text. For "  AB " with
    // width 5 the limits are 2 and 4, so two characters remain.
    return FrånAnsi(p + början, slut - början);
}

QString Postbuffert::råFält(PostFält f) const { return FrånAnsi(m_bytes.constData() + f.offset, f.bredd); }

void Postbuffert::sättFält(PostFält f, const QString& värde)
{
    // The cut counts characters while the field counts bytes; the copy below relies on TillAnsi
    // giving no more than one byte for each character.
    const QByteArray b = TillAnsi(värde.left(f.bredd));
    char* p = m_bytes.data() + f.offset;
    // Blanking the whole field first removes what a longer earlier value would leave behind.
    std::fill(p, p + f.bredd, ' ');
    std::copy(b.constBegin(), b.constEnd(), p);
}

void Postbuffert::sättRadSlut()
{
    const qsizetype n = m_bytes.size();
    if (n >= 2) {
        m_bytes[n - 2] = '\r';
        m_bytes[n - 1] = '\n';
    }
}

QString FilISökväg(const QString& namn, const QString& mapp)
{
    const QDir dir(kataloget(mapp));
    // An exact match wins, so a file that differs only in case is not picked in its place.
    if (dir.exists(namn)) return dir.filePath(namn);
    const QStringList poster = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& p : poster) {
        if (p.compare(namn, Qt::CaseInsensitive) == 0) return dir.filePath(p);
    }
    return dir.filePath(namn);
}

Postfil::Postfil(const QString& namn, int postlängd) : m_fil(FilISökväg(namn)), m_längd(postlängd)
{
    // As the runtime opens a random-access file: for reading and writing, or,
    // when the file may not be written (a configuration file in a write-protected
    // program folder), for reading only; a write then fails with Filfel.
    if (!m_fil.open(QIODevice::ReadWrite) && !(m_fil.exists() && m_fil.open(QIODevice::ReadOnly))) {
        // A file that exists but cannot be opened gives 75; one that is missing and could not be
        // created gives 53.
        throw Filfel(m_fil.exists() ? kSökvägsfel : kFilSaknas,
                     QStringLiteral("Filen %1 kan inte öppnas: %2").arg(namn, m_fil.errorString()));
    }
}

// A partial record at the end is not counted: 250 bytes with record length 100 give 2. The record
// length must be above zero.
int Postfil::antal() const { return int(m_fil.size() / m_längd); }

void Postfil::läs(int nr, Postbuffert& buffert)
{
    QByteArray& b = buffert.bytes();
    if (b.size() > m_längd) throw Filfel(kFelPostlängd, QStringLiteral("Fel postlängd i %1").arg(m_fil.fileName()));
    // Calculated in 64 bits so that a high record number does not overflow; record 3 of length 100
    // starts at 200.
    const qint64 pos = qint64(nr - 1) * m_längd;
    // A partial last record also reads as blanks: in a file of 250 bytes, record 3 would need 300.
    // Numbers below 1 are treated the same way here, whereas skriv refuses them.
    if (nr < 1 || pos + m_längd > m_fil.size()) {
        b.fill(' ');
        return;
    }
    if (!m_fil.seek(pos) || m_fil.read(b.data(), b.size()) != b.size()) {
        throw Filfel(kEnhetsIOFel, QStringLiteral("Läsfel i %1: %2").arg(m_fil.fileName(), m_fil.errorString()));
    }
}

void Postfil::skriv(int nr, const Postbuffert& buffert)
{
    const QByteArray& b = buffert.bytes();
    if (b.size() > m_längd) throw Filfel(kFelPostlängd, QStringLiteral("Fel postlängd i %1").arg(m_fil.fileName()));
    const qint64 pos = qint64(nr - 1) * m_längd;
    if (nr < 1 || seam::felVid(QStringLiteral("write")) || !m_fil.seek(pos) ||
        m_fil.write(b.constData(), b.size()) != b.size() || !m_fil.flush()) {
        throw Filfel(kEnhetsIOFel, QStringLiteral("Skrivfel i %1: %2").arg(m_fil.fileName(), m_fil.errorString()));
    }
}

int Postfil::antalMedDelpost() const { return int((m_fil.size() + m_längd - 1) / m_längd); }

void Postfil::läsMedDelpost(int nr, Postbuffert& buffert)
{
    const qint64 pos = qint64(nr - 1) * m_längd;
    const qint64 finns = m_fil.size() - pos;
    if (nr < 1 || finns <= 0 || finns >= m_längd) {
        läs(nr, buffert);
        return;
    }
    QByteArray& b = buffert.bytes();
    if (b.size() > m_längd) throw Filfel(kFelPostlängd, QStringLiteral("Fel postlängd i %1").arg(m_fil.fileName()));
    b.fill(' ');
    const qint64 n = std::min<qint64>(finns, b.size());
    if (!m_fil.seek(pos) || m_fil.read(b.data(), n) != n) {
        throw Filfel(kEnhetsIOFel, QStringLiteral("Läsfel i %1: %2").arg(m_fil.fileName(), m_fil.errorString()));
    }
}

int Postfil::läggTill(const Postbuffert& buffert)
{
    // With 250 bytes and length 100 this gives 3, and the write at 200 covers the partial tail.
    const int nr = antal() + 1;
    skriv(nr, buffert);
    return nr;
}

void TaBortPoster(const QString& namn, Postbuffert& buffert,
                  const std::function<bool(int, const Postbuffert&)>& behåll,
                  const std::function<void(int, const Postbuffert&)>& behållen)
{
    QByteArray kvar;
    QString målfil;
    {
        Postfil fil(namn, buffert.längd());
        målfil = fil.sökväg();
        // A write-protected file keeps its records: the rename below would
        // replace it regardless of its protection.
        if (!QFileInfo(målfil).isWritable()) {
            throw Filfel(kSökvägsfel, QStringLiteral("%1 är skrivskyddad; filen är oförändrad").arg(namn));
        }
        const int n = fil.antalMedDelpost();
        kvar.reserve(qsizetype(n) * buffert.längd());
        int nyttNr = 0;
        for (int nr = 1; nr <= n; ++nr) {
            fil.läsMedDelpost(nr, buffert);
            if (!behåll(nr, buffert)) continue;
            kvar.append(buffert.bytes());
            if (behållen) behållen(++nyttNr, buffert);
        }
    }
    // A fresh BUFFER.TXT, never appended to: an older one left by an
    // interrupted rewrite is truncated here.
    const QString bufferfil = FilISökväg(QStringLiteral("BUFFER.TXT"));
    if (!skrivSynkat(bufferfil, kvar, målfil)) {
        QFile::remove(bufferfil);
        throw Filfel(kSökvägsfel, QStringLiteral("BUFFER.TXT kan inte skrivas; %1 är oförändrad").arg(namn));
    }
    if (!byt(bufferfil, målfil)) {
        QFile::remove(bufferfil);
        throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte ersättas; filen är oförändrad").arg(namn));
    }
}

namespace {
const QString journalNamn = QStringLiteral("BUFFER.JOURNAL");
}  // namespace

Omskrivning::~Omskrivning()
{
    // After a successful verkställ the list is empty and nothing is removed.
    for (const Förberedd& f : m_filer) QFile::remove(f.tillfällig);
}

void Omskrivning::förbered(const QString& namn, const QByteArray& poster)
{
    const QString mål = FilISökväg(namn);
    // Placed in the target's folder to keep the rename within one file system, and numbered by
    // position: BUFFER.1.TXT, BUFFER.2.TXT.
    const QString tillfällig = QFileInfo(mål).absolutePath() + QStringLiteral("/BUFFER.%1.TXT").arg(m_filer.size() + 1);
    // Registered before it is written, so the destructor also removes a half-written file when the
    // next step throws.
    m_filer.push_back({mål, tillfällig});
    if (!skrivSynkat(tillfällig, poster, mål)) {
        throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte skrivas om; filen är oförändrad").arg(namn));
    }
}

void Omskrivning::verkställ()
{
    if (m_filer.empty()) return;
    // The journal: one line per pair, scratch name TAB target name, both in
    // the folder of the first target. Once it is on disk the change counts as
    // made and is completed however the renames below end.
    const QString mapp = QFileInfo(m_filer.front().mål).absolutePath();
    QByteArray journal;
    for (const Förberedd& f : m_filer)
        journal += QFile::encodeName(QFileInfo(f.tillfällig).fileName()) + '\t' +
                   QFile::encodeName(QFileInfo(f.mål).fileName()) + '\n';
    const QString journalfil = mapp + u'/' + journalNamn;
    if (seam::felVid(QStringLiteral("journal")) || !skrivSynkat(journalfil, journal, QString())) {
        QFile::remove(journalfil);
        throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte skrivas; filerna är oförändrade").arg(journalNamn));
    }
    for (std::size_t i = 0; i < m_filer.size(); ++i) {
        Förberedd& f = m_filer[i];
        if (!byt(f.tillfällig, f.mål)) {
            if (i == 0) {
                // Nothing replaced yet: the change is dropped whole (the
                // destructor removes the scratch files).
                QFile::remove(journalfil);
                throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte ersättas; filerna är oförändrade")
                                              .arg(QFileInfo(f.mål).fileName()));
            }
            // The scratch files stay for the completion. The name is taken
            // before the list that holds it is emptied.
            const QString namn = QFileInfo(f.mål).fileName();
            m_filer.clear();
            throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte ersättas; ändringen slutförs när filerna används nästa gång")
                                          .arg(namn));
        }
        f.tillfällig.clear();
    }
    m_filer.clear();
    QFile::remove(journalfil);
}

void SlutförOmskrivning()
{
    const QString journalfil = FilISökväg(journalNamn);
    QFile j(journalfil);
    if (!j.exists()) return;
    if (!j.open(QIODevice::ReadOnly))
        throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte läsas: %2").arg(journalNamn, j.errorString()));
    const QString mapp = QFileInfo(journalfil).absolutePath() + u'/';
    const QList<QByteArray> rader = j.readAll().split('\n');
    j.close();
    for (const QByteArray& rad : rader) {
        const QList<QByteArray> delar = rad.split('\t');
        if (delar.size() != 2) continue;
        const QString tillfällig = mapp + QFile::decodeName(delar[0]);
        const QString mål = mapp + QFile::decodeName(delar[1]);
        // A pair renamed before the interruption has no scratch file left.
        if (QFileInfo::exists(tillfällig) && !byt(tillfällig, mål))
            throw Filfel(kSökvägsfel, QStringLiteral("%1 kan inte ersättas").arg(QFile::decodeName(delar[1])));
    }
    QFile::remove(journalfil);
}
