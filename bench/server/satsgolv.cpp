// nelvind-server-floor CONNECT SERVER_LOG [OFFSET]
//
// The floor of a server run: the statements one session of the program sent
// (read back from the server's log of every statement, from byte OFFSET on,
// the session with the most prepared executions), sent again in the same
// order with the same values through the same driver (QODBC and the ODBC
// driver of CONNECT) by a program that does nothing else. The driver's own
// savepoints are left to the driver, as in the program; transactions are
// begun and committed where the program did. Prints the seconds it took.
//
// Run it against a copy of the company as it was before the logged run.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Sats {
    bool förberedd = false;   // a prepared statement with values
    QString text;
    QVariantList värden;
};

// "$1 = 'a''b', $2 = NULL, ..." as values (texts, or Null).
QVariantList parametrar(const QString& rad)
{
    QVariantList ut;
    int i = 0;
    const int n = int(rad.size());
    while (i < n) {
        const int lika = int(rad.indexOf(QStringLiteral(" = "), i));
        if (lika < 0) break;
        i = lika + 3;
        if (rad.mid(i, 4) == QLatin1String("NULL")) {
            ut << QVariant();
            i += 4;
        } else if (i < n && rad.at(i) == QLatin1Char('\'')) {
            QString v;
            ++i;
            while (i < n) {
                if (rad.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && rad.at(i + 1) == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += rad.at(i++);
            }
            ut << QVariant(v);
        }
        const int komma = int(rad.indexOf(QStringLiteral(", $"), i));
        if (komma < 0) break;
        i = komma + 2;
    }
    return ut;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: nelvind-server-floor CONNECT SERVER_LOG [OFFSET]\n");
        return 2;
    }
    QFile logg(QString::fromLocal8Bit(argv[2]));
    if (!logg.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    if (argc > 3) logg.seek(QByteArray(argv[3]).toLongLong());
    static const QRegularExpression huvud(QStringLiteral("^\\S+ \\S+ \\S+ \\[(\\d+)\\] (LOG|DETAIL):  (.*)$"));
    static const QRegularExpression dollar(QStringLiteral("\\$\\d+"));
    QHash<QString, std::vector<Sats>> perSession;
    QHash<QString, int> körningar;
    while (!logg.atEnd()) {
        const QString rad = QString::fromUtf8(logg.readLine()).chopped(1);
        const auto m = huvud.match(rad);
        if (!m.hasMatch()) continue;
        const QString pid = m.captured(1), slag = m.captured(2), text = m.captured(3);
        std::vector<Sats>& satser = perSession[pid];
        if (slag == QLatin1String("DETAIL")) {
            if (text.startsWith(QLatin1String("parameters: ")) && !satser.empty() && satser.back().förberedd)
                satser.back().värden = parametrar(text.mid(12));
            continue;
        }
        if (text.startsWith(QLatin1String("execute "))) {
            const int kolon = int(text.indexOf(QStringLiteral(": ")));
            QString sql = text.mid(kolon + 2);
            sql.replace(dollar, QStringLiteral("?"));
            satser.push_back({true, sql, {}});
            ++körningar[pid];
        } else if (text.startsWith(QLatin1String("statement: "))) {
            const QString sql = text.mid(11);
            // The driver's own savepoints and releases of its prepared
            // statements: the driver does them again.
            if (sql.contains(QLatin1String("_EXEC_SVP_")) || sql.startsWith(QLatin1String("DEALLOCATE"))) continue;
            satser.push_back({false, sql, {}});
        }
    }
    QString session;
    for (auto it = körningar.cbegin(); it != körningar.cend(); ++it)
        if (session.isEmpty() || *it > körningar.value(session)) session = it.key();
    const std::vector<Sats>& satser = perSession.value(session);

    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QODBC"));
    d.setDatabaseName(QString::fromLocal8Bit(argv[1]) + QStringLiteral(";Protocol=7.4-2;"));
    if (!d.open()) {
        std::fprintf(stderr, "open: %s\n", qPrintable(d.lastError().text()));
        return 1;
    }
    QHash<QString, std::shared_ptr<QSqlQuery>> förberedda;
    QElapsedTimer tid;
    tid.start();
    int fel = 0;
    for (const Sats& s : satser) {
        if (!s.förberedd) {
            const QString v = s.text.trimmed().toUpper();
            if (v == QLatin1String("BEGIN")) {
                d.transaction();
            } else if (v == QLatin1String("COMMIT")) {
                d.commit();
            } else if (v == QLatin1String("ROLLBACK")) {
                d.rollback();
            } else {
                QSqlQuery q(d);
                if (!q.exec(s.text)) ++fel;
            }
            continue;
        }
        auto& q = förberedda[s.text];
        if (!q) {
            q = std::make_shared<QSqlQuery>(d);
            q->setForwardOnly(true);
            if (!q->prepare(s.text)) {
                ++fel;
                continue;
            }
        }
        for (int i = 0; i < s.värden.size(); ++i) q->bindValue(i, s.värden.at(i));
        if (!q->exec()) ++fel;
        while (q->next()) {
        }
        q->finish();
    }
    const double sekunder = double(tid.nsecsElapsed()) / 1e9;
    std::printf("statements=%zu failed=%d seconds=%.3f\n", satser.size(), fel, sekunder);
    return 0;
}
