#pragma once

namespace app {

// Runs the tavorin command line; returns the process exit code.
int RunCommandLine(int argc, char** argv);

}  // namespace app
