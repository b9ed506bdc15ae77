/*
 * Runs zunak on the POSIX platform and exits with the run's status.
 */
#include "driver/run.h"
#include "platform/posix_platform.h"

int main(int argc, char** argv)
{
    zunak::PosixPlatform os;
    return zunak::run(argc, argv, os);
}
