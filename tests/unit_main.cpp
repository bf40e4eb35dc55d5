// The test program of the pure units: the platform, shared and gallery-core
// libraries alone, with no window and no application object.
#include "support/test_program.h"

int main(int argc, char** argv)
{
    return runTestProgram(argc, argv, [] {});
}
