/*
 * Passes a message to the front's provider and answers Cancel when none is set.
 */
#include "shell/shell_front.h"

MessageAnswer showMessage(const ShellFront& front, const std::string& text, const std::string& caption,
                          MessageKind kind, const std::string& detail) {
  return front.message ? front.message(text, caption, kind, detail) : MessageAnswer::Cancel;
}
