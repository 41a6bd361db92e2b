/*
 * Prepares the process before the tests run, then lets scoped objects change the surroundings and
 * undo it in their destructors. The current folder and the message box hook are shared by the
 * whole process, so overlapping objects affect each other. Test databases are created and dropped
 * over an administrative connection, while tests connect with a string derived from the same
 * setting.
 */
#include "testutil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

int KörTester(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir konfig;
    qputenv("XDG_CONFIG_HOME", konfig.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, konfig.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, konfig.path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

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
    // The hook captures this, so the object must stay at its address while the hook is installed.
    seam::meddelandeSvar = [this](const seam::Meddelande& m) {
        visade.push_back(m);
        // The box is already recorded, so size - 1 is its index: with answers {1, 2}, a third box
        // gives min(2, 1) = 1 and answers 2.
        const int i = std::min<int>(visade.size() - 1, m_svar.size() - 1);
        return m_svar.isEmpty() ? 1 : m_svar[i];
    };
}

Meddelandelogg::~Meddelandelogg() { seam::återställ(); }

QString pgAnslutning() { return QString::fromUtf8(qgetenv("NELVIND_PG_ODBC")); }

QString pgAnslutningTill(const QString& databas)
{
    QString s = pgAnslutning();
    s.replace(QRegularExpression(QStringLiteral("Database=[^;]*"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("Database=") + databas);
    // Matches only an empty password; "Pwd=x;" stays.
    s.remove(QRegularExpression(QStringLiteral("Pwd=;"), QRegularExpression::CaseInsensitiveOption));
    return s;
}

PgTestdatabas::PgTestdatabas(const QString& prefix, const QString& val) : m_admin(db::öppnaODBC(pgAnslutning()))
{
    static int nästa = 0;
    // Process 1295 with prefix "t" first gives "t_zz0", then "t_zz1".
    m_namn = prefix + u'_' + QString::number(QCoreApplication::applicationPid(), 36) + QString::number(nästa++, 36);
    // One left behind by an earlier program with the same process number.
    m_admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_namn));
    m_admin->execute(QStringLiteral("CREATE DATABASE %1 %2").arg(m_namn, val));
}

PgTestdatabas::~PgTestdatabas()
{
    // An exception leaving a destructor would end the test program.
    try {
        m_admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_namn));
    } catch (...) {
        // a test database left behind is removed with the server
    }
}
