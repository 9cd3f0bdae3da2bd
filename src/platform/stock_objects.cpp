// The system's icons, cursors and stock objects are named by number, the same in every backend.
#include "platform/api.h"

namespace platform {

HICON LoadIcon(HINSTANCE, int iconId) { return HICON{iconId}; }

HCURSOR LoadCursor(HINSTANCE, int cursorId) { return HCURSOR{cursorId}; }

HGDIOBJ GetStockObject(int stockId) { return HGDIOBJ{stockId}; }

DialogProcedure MakeProcInstance(DialogProcedure procedure, HINSTANCE) { return procedure; }

}  // namespace platform
