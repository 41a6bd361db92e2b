#pragma once
// Shared test fixtures: a scratch folder made current for a test, a
// scripted answer to the program's message boxes, and throw-away databases
// on the PostgreSQL server of NELVIND_PG_ODBC.

#include "platform/Testsom.h"
#include "platform/db/Databas.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Runs the tests of a test program: a QApplication on the offscreen platform,
// with the per-user settings store in a folder of its own for the whole run.
int KörTester(int argc, char** argv);

// A fresh folder, made the current folder for the test's lifetime.
class Arbetsmapp {
public:
    Arbetsmapp();
    ~Arbetsmapp();
    QString sökväg() const { return m_dir.path(); }
    // The path with a trailing "/" (the form the program keeps folders in).
    QString medSnedstreck() const { return m_dir.path() + QLatin1Char('/'); }
    QString fil(const QString& namn) const { return m_dir.filePath(namn); }
    void skriv(const QString& namn, const QByteArray& innehåll) const;
    QByteArray läs(const QString& namn) const;

private:
    QTemporaryDir m_dir;
    QString m_förra;
};

// The local time zone (TZ) for the life of the object; sätt changes it
// meanwhile (nullptr: unset).
class Tidszon {
public:
    explicit Tidszon(const char* zon) : m_förra(qgetenv("TZ")), m_fanns(qEnvironmentVariableIsSet("TZ")) { sätt(zon); }
    ~Tidszon() { sätt(m_fanns ? m_förra.constData() : nullptr); }
    Tidszon(const Tidszon&) = delete;
    Tidszon& operator=(const Tidszon&) = delete;
    static void sätt(const char* zon)
    {
        if (zon)
            qputenv("TZ", zon);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_förra;
    bool m_fanns;
};

// Records the message boxes that the code shows and answers them in order
// (the last answer repeats; OK by default). Resets every hook of the seam.
class Meddelandelogg {
public:
    explicit Meddelandelogg(QVector<int> svar = {1});
    ~Meddelandelogg();
    QVector<seam::Meddelande> visade;

private:
    QVector<int> m_svar;
};

// ---------------------------------------------------------------------------
// The PostgreSQL server (NELVIND_PG_ODBC, empty when no server is configured)

QString pgAnslutning();

// The connect string of another database on the same server. KXSQLSvr.ini
// holds 100 characters of it, so an empty password is left out.
QString pgAnslutningTill(const QString& databas);

// PostgreSQL required: skips the test when NELVIND_PG_ODBC is unset, and fails
// it instead in CI, where the server must be there.
#define KRÄV_PG()                                                                   \
    do {                                                                            \
        if (pgAnslutning().isEmpty()) {                                             \
            if (qgetenv("CI") == "true") FAIL() << "NELVIND_PG_ODBC is not set";    \
            GTEST_SKIP() << "NELVIND_PG_ODBC is not set";                           \
        }                                                                           \
    } while (0)

// A database of its own on the server, created empty and dropped again (also
// while connections to it are still open). Named the prefix, "_" and the
// process and a counter in base 36: unique among the test programs running at
// once and short enough for KXSQLSvr.ini. Needs the server (KRÄV_PG() first);
// throws db::Fel when it cannot be created. Declare it before the handles
// opened on it so that it outlives them. `val` is added to CREATE DATABASE
// (another encoding, for one).
class PgTestdatabas {
public:
    explicit PgTestdatabas(const QString& prefix, const QString& val = QString());
    ~PgTestdatabas();
    PgTestdatabas(const PgTestdatabas&) = delete;
    PgTestdatabas& operator=(const PgTestdatabas&) = delete;

    QString namn() const { return m_namn; }
    QString anslutning() const { return pgAnslutningTill(m_namn); }
    std::unique_ptr<db::Databas> öppna() const { return db::öppnaODBC(anslutning()); }

private:
    QString m_namn;
    std::unique_ptr<db::Databas> m_admin;
};

// The two engines of the tests that run one body against both.
enum class Motor { SQLite, PostgreSQL };

// The engine's name in test names: of a parameter, and of a test's own parameter.
inline std::string NamnPåMotor(Motor m) { return m == Motor::SQLite ? "SQLite" : "PostgreSQL"; }
inline std::string MotorNamn(const testing::TestParamInfo<Motor>& i) { return NamnPåMotor(i.param); }
