/*
 * Puts a run's messages, notes and progress on stderr and turns an OK/Cancel question into a
 * MessageAnswer. A message is written first, then its notes, and only then is a reply read from
 * standard input. Progress redraws a single line in place; drawing sets a flag that clearing tests
 * and resets, so nothing is wiped unless a line was drawn.
 */
#include "cli/console_front.h"

#include <chrono>
#include <iostream>
#include <sstream>
#include <unistd.h>

void printNotes(const std::string& detail) {
  std::size_t start = 0;
  // Empty detail prints nothing, and a final newline adds no empty note.
  while (start < detail.size()) {
    std::size_t end = detail.find('\n', start);
    if (end == std::string::npos) end = detail.size();
    std::cerr << "Note: " << detail.substr(start, end - start) << "\n";
    start = end + 1;
  }
}

MessageAnswer consoleMessage(bool answerYes, bool quiet, const std::string& text, const std::string& caption,
                             MessageKind kind, const std::string& detail) {
  // Quiet keeps errors and the questions it must ask.
  const bool chatter = caption == "Cue" || caption == "Done" || (kind == MessageKind::QuestionOkCancel && answerYes);
  if (!(quiet && chatter)) std::cerr << caption << ": " << text << "\n";
  // The shell has already left out the notes that quiet drops.
  printNotes(detail);
  if (kind != MessageKind::QuestionOkCancel) return MessageAnswer::Ok;
  if (answerYes) return MessageAnswer::Ok;
  // Checked before reading, so piped data is never taken as a reply.
  if (!::isatty(STDIN_FILENO)) {
    if (!quiet) std::cerr << "Note: standard input is not a terminal, so the answer is Cancel; --yes overwrites\n";
    return MessageAnswer::Cancel;
  }
  std::cerr << "OK to go on? [y/N] " << std::flush;
  std::string reply;
  // End of input counts as Cancel, like any reply outside the exact spellings below.
  if (!std::getline(std::cin, reply)) return MessageAnswer::Cancel;
  return (reply == "y" || reply == "Y" || reply == "yes" || reply == "ok" || reply == "OK") ? MessageAnswer::Ok
                                                                                             : MessageAnswer::Cancel;
}

void ConsoleProgress::show(const RunProgress& progress) {
  const auto now = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(now - start).count();
  // At most five redraws a second, however often a run reports.
  if (elapsed < 1.0 || now - shown < std::chrono::milliseconds(200)) return;
  shown = now;
  any = true;
  std::ostringstream line;
  line << "\r" << progress.seriesDone << " series";
  if (progress.bytesTotal > 0) {
    const double share = static_cast<double>(progress.bytesRead) / static_cast<double>(progress.bytesTotal);
    line << ", " << static_cast<int>(share * 100.0) << "% read";
    if (share > 0.0) {
      // A quarter read after 10 s gives 10 / 0.25 - 10 = 30 s, shown as 0:30; the 0.5 rounds to
      // the nearest second.
      const long long left = static_cast<long long>(elapsed / share - elapsed + 0.5);
      line << ", " << left / 60 << ":" << (left % 60 < 10 ? "0" : "") << left % 60 << " left";
    }
  }
  // The escape erases what a longer earlier line left behind.
  std::cerr << line.str() << "\033[K" << std::flush;
}

void ConsoleProgress::clear() {
  if (any) std::cerr << "\r\033[K" << std::flush;
  any = false;
}

