/*
 * Fills a message pattern in one pass over the pattern, so a "%s" inside an inserted path stays as
 * it is.
 */
#include "shell/messages.h"

std::string formatMessage(const std::string& pattern, const std::string& first, const std::string& second) {
  std::string text;
  int used = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      text += used++ == 0 ? first : second;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}
