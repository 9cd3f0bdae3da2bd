#include "shell_test_support.h"

#include <fstream>
#include <random>
#include <sstream>

MessageRecorder::MessageRecorder() {
  // The lambda holds this recorder's address, so a copied front would still record here.
  front.message = [this](const std::string& text, const std::string& caption, MessageKind kind,
                         const std::string& detail) {
    shown.push_back({text, caption, kind});
    details.push_back(detail);
    // Every message takes an answer from the queue, not just questions, so scripts must allow for
    // notices in between.
    if (answers.empty()) return MessageAnswer::Ok;
    MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  };
}

ScratchDirectory::ScratchDirectory() {
  std::random_device device;
  // A random number in the name keeps test processes running at once apart.
  path = std::filesystem::temp_directory_path() / ("kestrum-test-" + std::to_string(device()));
  std::filesystem::create_directories(path);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code form does not report a failed removal by throwing, which in a destructor would
  // end the program.
  std::filesystem::remove_all(path, ignored);
}

void writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  // A file that cannot be opened yields an empty string.
  buffer << in.rdbuf();
  return buffer.str();
}

void FakeProcedures::reset() {
  permutationStatus = entropyStatus = conversionStatus = dependencyStatus = 0;
  calls.clear();
  conversionWrites.clear();
}

const ProcedureTable& FakeProcedures::table() {
  static const ProcedureTable fakes{
      [](const SeriesSource&, const std::string& output, std::int16_t maxLag, std::int16_t replications,
         GeneratorState&, std::int16_t, const RecordRunOptions&) {
        calls.push_back("permutation " + std::to_string(maxLag) + " " + std::to_string(replications));
        if (permutationStatus == 0) writeTextFile(output, "lag report\n");
        return permutationStatus;
      },
      [](const SeriesSource&, const std::string& output, std::int16_t first, std::int16_t last, double tolerance,
         const RecordRunOptions&) {
        std::ostringstream call;
        // A stream prints 0.2 as 0.2, where std::to_string would give 0.200000.
        call << "entropy " << first << " " << last << " " << tolerance;
        calls.push_back(call.str());
        if (entropyStatus == 0) writeTextFile(output, "entropy report\n");
        return entropyStatus;
      },
      [](const SeriesSource&, const std::string& temporary, const std::string& output, AnalysisOptions&,
         const RecordRunOptions&) {
        ParametersStatus status;
        calls.push_back("conversion");
        writeTextFile(temporary, conversionWrites);
        status.conversion = conversionStatus;
        // A failed conversion returns before the dependency step is noted, so the call list shows
        // how far the run came.
        if (conversionStatus != 0) return status;
        calls.push_back("dependency");
        if (dependencyStatus == 0) writeTextFile(output, "dependency report\n");
        status.dependency = dependencyStatus;
        return status;
      },
  };
  return fakes;
}
