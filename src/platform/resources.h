// Resources of the program file as plain data: menus, dialog templates and the program icon.
// The program supplies the table; backends find entries by name without regard to case.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuItem {
  std::string text;
  int command = 0;
};

struct MenuPopup {
  std::string text;
  std::vector<MenuItem> items;
};

struct MenuTemplate {
  std::string name;
  std::vector<MenuPopup> popups;
};

// Control classes of dialog templates.
enum class ControlClass { Static, Edit, Button };

// One control; position and size in dialog units. Id -1 is a control without a number.
struct ControlTemplate {
  int id = -1;
  ControlClass controlClass = ControlClass::Static;
  std::string text;
  std::uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// One dialog; position (from the owner's client area) and size in dialog units.
struct DialogTemplate {
  std::string name;
  std::string caption;
  std::uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<ControlTemplate> controls;
};

// An icon as the lines of an XPM image.
struct IconResource {
  std::string name;
  std::span<const char* const> xpm;
};

struct ResourceTable {
  std::vector<MenuTemplate> menus;
  std::vector<DialogTemplate> dialogs;
  std::vector<IconResource> icons;
};

// Supplied by the program: the resources of its program file.
const ResourceTable& programResources();

// True when the two names are equal without regard to the case of ASCII letters.
bool sameResourceName(std::string_view first, std::string_view second);

// The entry of that name in table, or nullptr (also when table is nullptr).
const MenuTemplate* findMenu(const ResourceTable* table, std::string_view name);
const DialogTemplate* findDialogTemplate(const ResourceTable* table, std::string_view name);
const IconResource* findIcon(const ResourceTable* table, std::string_view name);

// The control numbered id in the template, or nullptr.
const ControlTemplate* findControl(const DialogTemplate& dialog, int id);

}  // namespace platform
