// kestrum-cli: the command-line front over the same Run command as the desktop program.
#include <string>
#include <vector>

#include "cli/batch.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runCommandLine(arguments);
}
