/*
 * Reaches the plot module through dlopen and dlsym instead of linking to it. Both writers go
 * through writeThrough, which takes the handle from loadModule, calls the named entry and turns
 * its integer status into a PictureWrite. The handle is never closed. isPlotFileName judges the
 * text of a path alone and loads nothing.
 */
#include "cli/plot_loader.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using WriteEntry = int (*)(const RunResults*, const char*);

// Where the module may lie: named by KESTRUM_PLOT_MODULE, beside the program (the build tree),
// or in ../lib/kestrum from it (installed).
void* loadModule() {
  // The initialiser runs once per process, and its result is kept even when it is null: a failed
  // search is not repeated.
  static void* module = [] () -> void* {
    // When the variable is set it decides alone; a failed load does not fall back to the other
    // places.
    if (const char* named = std::getenv("KESTRUM_PLOT_MODULE")) return ::dlopen(named, RTLD_NOW | RTLD_LOCAL);
    char program[PATH_MAX];
    // readlink writes no terminating zero, so one byte is held back for it.
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return nullptr;
    program[length] = '\0';
    std::string folder(program);
    folder.resize(folder.rfind('/') + 1);
    for (const std::string& candidate : {folder + "kestrum-plot.so", folder + "../lib/kestrum/kestrum-plot.so"}) {
      if (void* opened = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return opened;
    }
    return nullptr;
  }();
  return module;
}

PictureWrite writeThrough(const char* entryName, const RunResults& results, const std::string& path) {
  void* module = loadModule();
  if (module == nullptr) return PictureWrite::NoPlotModule;
  // dlsym checks no types: the module's functions must keep the exact signature of WriteEntry.
  const auto entry = reinterpret_cast<WriteEntry>(::dlsym(module, entryName));
  if (entry == nullptr) return PictureWrite::NoPlotModule;
  const int status = entry(&results, path.c_str());
  if (status == 0) return PictureWrite::Written;
  return status == 2 ? PictureWrite::Unwritable : PictureWrite::CannotDraw;
}

}  // namespace

PictureWrite writeHtmlThroughModule(const RunResults& results, const std::string& path) {
  return writeThrough("kestrumWriteHtmlReport", results, path);
}

PictureWrite writePlotThroughModule(const RunResults& results, const std::string& path) {
  return writeThrough("kestrumWritePlotFile", results, path);
}

bool isPlotFileName(const std::string& path) {
  if (path.size() > 1 && path.back() == '/') return true;
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot means the dot belongs to a folder, as in "out.svg/picture", which
  // has no extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == "svg" || extension == "png" || extension == "pdf";
}
