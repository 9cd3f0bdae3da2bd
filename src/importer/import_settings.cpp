#include "importer/import_settings.h"

const char* columnKeyName(ColumnKey key) {
  switch (key) {
    case KeySubject: return "subject";
    case KeyCondition: return "condition";
    case KeyTask: return "task";
    case KeyTime: return "time";
  }
  return "";
}
