// The dialog manager's keyboard rules over a dialog template: where the first focus goes, which
// control Tab and Shift+Tab reach, and which radio button an arrow key reaches. Both backends use them.
#pragma once

#include "platform/resources.h"

namespace platform {

// Positions are indices into dialog.controls; -1 is none.

// True for the controls that Tab reaches: those with WS_TABSTOP.
bool isTabStop(const ControlTemplate& control);
bool isRadioButton(const ControlTemplate& control);

// The first control with WS_TABSTOP, or -1 when there is none.
int firstTabStop(const DialogTemplate& dialog);

// The tab stop after (or, backwards, before) position from, in template order, wrapping round;
// from -1 starts before the first control. -1 when the dialog has no tab stop.
int nextTabStop(const DialogTemplate& dialog, int from, bool backwards);

// The radio button after (or before) the radio button at from within its group, wrapping round
// inside the group. A group runs from a control with WS_GROUP (or the first control) up to the
// next control with WS_GROUP; its other controls are passed over. -1 when from is no radio button.
int nextRadioInGroup(const DialogTemplate& dialog, int from, bool backwards);

}  // namespace platform
