// The program's entry on POSIX systems: the arguments are bytes already.
#include "driver/run.h"
#include "platform/posix_platform.h"

int main(int argc, char** argv)
{
    zunak::PosixPlatform os;
    return zunak::run(argc, argv, os);
}
