/*
 * Each lookup scans one list of the table from the front, and the first entry whose name matches
 * wins.
 */
#include "platform/resources.h"

namespace platform {

namespace {
// Maps only A to Z, so the result does not depend on the locale: 'Q' becomes 'q', while digits and
// bytes outside ASCII stay as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <typename Entry>
const Entry* findByName(const std::vector<Entry>& entries, std::string_view name) {
  for (const Entry& entry : entries) {
    if (sameResourceName(entry.name, name)) return &entry;
  }
  return nullptr;
}
}  // namespace

bool sameResourceName(std::string_view first, std::string_view second) {
  // Equal lengths are required first, so the loop can index second with the positions of first.
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (lowerAscii(first[i]) != lowerAscii(second[i])) return false;
  }
  return true;
}

const MenuTemplate* findMenu(const ResourceTable* table, std::string_view name) {
  return table == nullptr ? nullptr : findByName(table->menus, name);
}

const DialogTemplate* findDialogTemplate(const ResourceTable* table, std::string_view name) {
  return table == nullptr ? nullptr : findByName(table->dialogs, name);
}

const IconResource* findIcon(const ResourceTable* table, std::string_view name) {
  return table == nullptr ? nullptr : findByName(table->icons, name);
}

const ControlTemplate* findControl(const DialogTemplate& dialog, int id) {
  // With duplicate ids, such as several controls of id -1, the first one is returned.
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

}  // namespace platform
