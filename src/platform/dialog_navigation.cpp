/*
 * Works out where the keyboard focus goes in a dialog from the order and styles of the template's
 * controls. Both searches step in a circle and give up after one full round; the tab search covers
 * the whole dialog, the radio search just the group around the starting button.
 */
#include "platform/dialog_navigation.h"

#include "platform/api.h"

namespace platform {

namespace {
// Going back adds count - 1 instead of subtracting 1, so the remainder cannot turn negative: from
// 0 of 5, (0 + 4) % 5 gives 4.
int step(int position, int count, bool backwards) { return (position + (backwards ? count - 1 : 1)) % count; }

bool startsGroup(const DialogTemplate& dialog, int position) {
  return position == 0 || (dialog.controls[static_cast<std::size_t>(position)].style & WS_GROUP) != 0;
}
}  // namespace

bool isTabStop(const ControlTemplate& control) { return (control.style & WS_TABSTOP) != 0; }

bool isRadioButton(const ControlTemplate& control) {
  const UINT type = control.style & BS_TYPEMASK;
  return control.controlClass == ControlClass::Button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

int firstTabStop(const DialogTemplate& dialog) { return nextTabStop(dialog, -1, false); }

int nextTabStop(const DialogTemplate& dialog, int from, bool backwards) {
  const int count = static_cast<int>(dialog.controls.size());
  if (count == 0) return -1;
  // Without a start, begins one step before the wanted end: forwards from count - 1 lands on 0,
  // backwards from 0 on count - 1.
  int position = from < 0 ? (backwards ? 0 : count - 1) : from;
  for (int tried = 0; tried < count; ++tried) {
    position = step(position, count, backwards);
    if (isTabStop(dialog.controls[static_cast<std::size_t>(position)])) return position;
  }
  return -1;
}

int nextRadioInGroup(const DialogTemplate& dialog, int from, bool backwards) {
  const int count = static_cast<int>(dialog.controls.size());
  if (from < 0 || from >= count || !isRadioButton(dialog.controls[static_cast<std::size_t>(from)])) return -1;
  int first = from;
  while (!startsGroup(dialog, first)) --first;
  int end = from + 1;
  while (end < count && !startsGroup(dialog, end)) ++end;
  const int size = end - first;
  int position = from - first;
  // The last try comes back to from itself, so a lone radio button is its own answer.
  for (int tried = 0; tried < size; ++tried) {
    position = step(position, size, backwards);
    const int index = first + position;
    if (isRadioButton(dialog.controls[static_cast<std::size_t>(index)])) return index;
  }
  return from;
}

}  // namespace platform
