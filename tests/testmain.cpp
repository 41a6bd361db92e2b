// The test programs' entry: a QApplication on the offscreen platform, with
// the per-user settings store in a folder of its own for the whole run.
#include "testutil.h"

int main(int argc, char** argv)
{
    return KörTester(argc, argv);
}
