/*
 * Maps a label column and number to the study's id; columns run from 0 to 2, and findStudyId
 * indexes its arrays without checking that.
 */
#include "io/study_ids.h"

#include "io/series_labels.h"

const char* studyIdColumnName(int column) {
  switch (column) {
    case 0: return "subject";
    case 1: return "condition";
    default: return "task";
  }
}

std::int16_t labelNumber(const SeriesLabels& labels, int column) {
  switch (column) {
    case 0: return labels.subject;
    case 1: return labels.condition;
    default: return labels.task;
  }
}

bool findStudyId(const StudyIds& table, int column, std::int16_t number, std::string& id) {
  const auto index = static_cast<std::size_t>(column);
  if (!table.numbered[index]) {
    id = std::to_string(number);
    return true;
  }
  const auto found = table.ids[index].find(number);
  // id keeps its earlier content here, so callers must test the result before using it.
  if (found == table.ids[index].end()) return false;
  id = found->second;
  return true;
}
