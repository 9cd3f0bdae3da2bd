// The text of command-line arguments as kestrum-cli and its import command read it: values
// attached with "=" split off, and comma lists taken apart.
#pragma once

#include <string>
#include <vector>

// The arguments with every "--name=value" given as "--name" and "value", so that an empty value
// ("--sections=") stays the option's value and never takes the argument after it.
std::vector<std::string> splitAttachedValues(const std::vector<std::string>& arguments);

// The items of a comma list, without the empty ones: "", ",runs" and "runs,,fit" hold 0, 1 and 2.
std::vector<std::string> listItems(const std::string& list);
