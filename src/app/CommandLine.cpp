#include "app/CommandLine.h"

#include <iostream>

namespace app {

int RunCommandLine(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::cout << "tavorin " << TAVORIN_VERSION << '\n';
    return 0;
}

}  // namespace app
