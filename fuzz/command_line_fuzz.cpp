// Fuzz target: kestrum-cli's command line, the fuzz bytes split at line ends into arguments. It
// either accepts the line with exactly one procedure and one layout and both paths, shows help or
// the version, or refuses it with its reason on the error stream; nothing escapes as an exception.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fuzz_support.h"

namespace {

// The one call of the parser (its arguments may grow; only this function then changes).
int parse(const std::vector<std::string>& arguments, CommandLine& line, std::ostream& out, std::ostream& errors) {
  return parseCommandLine(arguments, line, out, errors);
}

int switchesOn(std::int16_t a, std::int16_t b, std::int16_t c) { return (a != 0) + (b != 0) + (c != 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }

  CommandLine line;
  std::ostringstream out;
  std::ostringstream errors;
  int status = parse(arguments, line, out, errors);
  requirePromise(status == 0 || status == ExitUsage, "the parser returns 0 or the usage status");
  if (status == ExitUsage) {
    requirePromise(out.str().empty(), "a refused line writes nothing to standard output");
    const std::string& reason = errors.str();
    requirePromise(reason.rfind("kestrum-cli: ", 0) == 0 && reason.size() > 13, "a refused line gives its reason first");
    requirePromise(reason.back() == '\n', "the reason ends with a line end");
  } else if (line.helpOrVersionShown) {
    requirePromise(!out.str().empty() && errors.str().empty(), "help and version go to standard output");
  } else {
    const RunSettings& s = line.settings;
    requirePromise(out.str().empty() && errors.str().empty(), "an accepted line writes nothing");
    requirePromise(!s.inputPath.empty() && (!s.outputPath.empty() || !line.outputDirectory.empty()) && s.inputChosen && s.outputChosen,
                   "an accepted line names both files");
    requirePromise(switchesOn(s.procedurePermutationTest, s.procedureApproximateEntropy, s.procedureParameters) == 1,
                   "an accepted line chooses one procedure");
    requirePromise(switchesOn(s.options.beautified, s.options.allOutput, s.options.selectedOutput) == 1,
                   "an accepted line chooses one layout");
  }

  CommandLine again;
  std::ostringstream outAgain;
  std::ostringstream errorsAgain;
  requirePromise(parse(arguments, again, outAgain, errorsAgain) == status && outAgain.str() == out.str() &&
                     errorsAgain.str() == errors.str(),
                 "the same arguments parse the same way");
  return 0;
}
