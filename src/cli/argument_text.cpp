/*
 * Rewrites raw arguments into the form the option parser reads, and cuts comma lists into items.
 */
#include "cli/argument_text.h"

std::vector<std::string> splitAttachedValues(const std::vector<std::string>& arguments) {
  std::vector<std::string> split;
  bool positionalOnly = false;
  for (const std::string& argument : arguments) {
    const std::size_t equals = argument.find('=');
    // The first "=" splits, so "--ids=a=b.csv" gives "--ids" and "a=b.csv"; after a bare "--"
    // arguments stay whole, since a file name may look like an option.
    if (!positionalOnly && argument.size() > 2 && argument.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      split.push_back(argument.substr(0, equals));
      split.push_back(argument.substr(equals + 1));
    } else {
      split.push_back(argument);
    }
    if (argument == "--") positionalOnly = true;
  }
  return split;
}

std::vector<std::string> listItems(const std::string& list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) items.push_back(list.substr(start, end - start));
    // After the last item start becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return items;
}
