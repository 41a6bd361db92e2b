// The entry of the tests that start the program under the C locale: LANG=C
// and no other locale setting, as on many Linux machines, set before Qt reads
// the locale; otherwise as the other test programs.
#include "testutil.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    for (const char* namn : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                             "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(namn);
    qputenv("LANG", "C");
    return KörTester(argc, argv);
}
