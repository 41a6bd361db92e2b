#include "testutil.h"

#include <QFile>

Arbetsmapp::Arbetsmapp() : m_förra(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }

Arbetsmapp::~Arbetsmapp() { QDir::setCurrent(m_förra); }

void Arbetsmapp::skriv(const QString& namn, const QByteArray& innehåll) const
{
    QFile f(fil(namn));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(innehåll);
}

QByteArray Arbetsmapp::läs(const QString& namn) const
{
    QFile f(fil(namn));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

Meddelandelogg::Meddelandelogg(QVector<int> svar) : m_svar(std::move(svar))
{
    seam::meddelandeSvar = [this](const seam::Meddelande& m) {
        visade.push_back(m);
        const int i = std::min<int>(visade.size() - 1, m_svar.size() - 1);
        return m_svar.isEmpty() ? 1 : m_svar[i];
    };
}

Meddelandelogg::~Meddelandelogg() { seam::återställ(); }
