#include "platform/db/Turordning.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace db {

namespace {

// The first byte of the file, as a lock of the given type.
struct flock förstaByte(short typ)
{
    struct flock l{};
    l.l_type = typ;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 1;
    return l;
}

// Locks of the open file description (not of the process): two connections
// of one program see each other's, and closing one descriptor of the file
// does not drop another's.
bool lås(int fd, short typ, int kommando)
{
    struct flock l = förstaByte(typ);
    return fcntl(fd, kommando, &l) == 0;
}

}  // namespace

Turordning::Turordning(const QString& databasfil)
{
    const QByteArray namn = QFile::encodeName(databasfil + QStringLiteral("-kö"));
    m_fd = ::open(namn.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

Turordning::~Turordning()
{
    if (m_fd >= 0) ::close(m_fd);
}

void Turordning::väntar()
{
    if (m_märkt || m_fd < 0) return;
    m_märkt = lås(m_fd, F_RDLCK, F_OFD_SETLK);
}

void Turordning::släpp()
{
    lås(m_fd, F_UNLCK, F_OFD_SETLK);
    m_märkt = false;
}

bool Turordning::annanVäntar() const
{
    if (m_fd < 0) return false;
    struct flock l = förstaByte(F_WRLCK);
    if (fcntl(m_fd, F_OFD_GETLK, &l) != 0) return false;
    return l.l_type != F_UNLCK;
}

void Turordning::släppFram() const
{
    if (!annanVäntar()) return;
    using klocka = std::chrono::steady_clock;
    const auto gräns = klocka::now() + std::chrono::milliseconds(50);
    while (annanVäntar() && klocka::now() < gräns) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace db
