// kobraxtool: the business system's stand-in on the command line.
//
//     kobraxtool layout PROGRAM_DIR DATA_DIR [--force]
//     kobraxtool sqlcompany CONNECT_STRING [DATA_DIR]
//
// The first lays out a program folder and a data folder as the business
// system would (kobrax/lib/Layout.h); an existing layout is kept unless
// --force is given. The second makes the sample company's tables and content
// in an empty server database, reached through ODBC, and points the sample's
// KXSQLSvr.ini (in DATA_DIR, by default sample/data when it is there) at it.

#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Layout.h"

#include <QDir>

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
          "       kobraxtool sqlcompany ANSLUTNING [DATAMAPP]\n"
          "  Lägger upp exempelföretaget i en tom serverdatabas (ODBC-anslutning) och\n"
          "  skriver anslutningen i datamappens KXSQLSvr.ini (utan DATAMAPP: sample/data\n"
          "  när den finns).\n";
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
    if ((argument.size() == 2 || argument.size() == 3) && argument[0] == QStringLiteral("sqlcompany")) {
        QTextStream ut(stdout);
        QString orsak;
        const QString data = argument.size() == 3 ? argument[2] : QStringLiteral("sample/data");
        // A connection that KXSQLSvr.ini cannot hold is refused before the
        // server company is made: a second run would find its tables there.
        if (QDir(data).exists() && !ServeranslutningRyms(argument[1], &orsak)) {
            fel << "kobraxtool: " << orsak << "\n";
            return 1;
        }
        if (!LäggUtServerföretag(argument[1], &orsak)) {
            fel << "kobraxtool: " << orsak << "\n";
            return 1;
        }
        ut << "Exempelföretaget är upplagt i serverdatabasen.\n";
        if (!QDir(data).exists()) {
            ut << "Ingen datamapp " << data << ": ingen KXSQLSvr.ini har ändrats.\n";
            return 0;
        }
        if (!SkrivExempelServeranslutning(data, argument[1], &orsak)) {
            fel << "kobraxtool: " << orsak << "\n";
            return 1;
        }
        ut << QDir(data).filePath(QStringLiteral("KXSQLSvr.ini")) << " anger nu den anslutningen för "
           << Exempelföretag::SQLNyckel << ".\n";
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
