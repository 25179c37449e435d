// lirra-desktop: plays the library on the host stand-ins (host/DesktopRunner.h has the commands).
#include "host/DesktopRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    host::DesktopRunner::Options options;
    if (!host::DesktopRunner::parseArguments(argc, argv, options, std::cerr)) {
        return 2;
    }
    return host::DesktopRunner(options).run();
}
