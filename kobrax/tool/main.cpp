// kobraxtool: the business system's stand-in on the command line.
//
//     kobraxtool layout PROGRAM_DIR DATA_DIR [--force]
//     kobraxtool sqlcompany CONNECT_STRING
//
// The first lays out a program folder and a data folder as the business
// system would (kobrax/lib/Layout.h); an existing layout is kept unless
// --force is given. The second makes the sample company's tables and content
// in an empty server database, reached through ODBC.

#include "kobrax/lib/Layout.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

int användning(QTextStream& ut)
{
    ut << "Användning: kobraxtool layout PROGRAMMAPP DATAMAPP [--force]\n"
          "  Lägger upp en programmapp (KXKlient.ini, KXLang.sys) och en datamapp\n"
          "  (KOBRAX.INI, NELVIND.TXT, exempelprisfiler). En befintlig uppläggning\n"
          "  skrivs bara över med --force.\n"
          "       kobraxtool sqlcompany ANSLUTNING\n"
          "  Lägger upp exempelföretaget i en tom serverdatabas (ODBC-anslutning).\n";
    ut.flush();
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream fel(stderr);
    QStringList argument = app.arguments().mid(1);
    const bool skrivÖver = argument.removeAll(QStringLiteral("--force")) > 0;
    if (argument.size() == 2 && argument[0] == QStringLiteral("sqlcompany")) {
        QString orsak;
        if (!LäggUtServerföretag(argument[1], &orsak)) {
            fel << "kobraxtool: " << orsak << "\n";
            return 1;
        }
        return 0;
    }
    if (argument.size() != 3 || argument[0] != QStringLiteral("layout")) return användning(fel);

    QString orsak;
    if (!LäggUtExempel(argument[1], argument[2], &orsak, skrivÖver)) {
        fel << "kobraxtool: " << orsak << "\n";
        return 1;
    }
    QTextStream(stdout) << "Upplagt: " << argument[1] << " och " << argument[2] << "\n";
    return 0;
}
