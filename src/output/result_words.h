// The words of results that the HTML page and the plots both show: procedure and model names, a
// set of best models, why an entropy length has no value, and a series' labels.
#pragma once

#include <string>

#include "output/series_results.h"
#include "parameters/dependency/best_model.h"

// The procedure's name as the page and the plots show it.
const char* procedureTitle(Procedure procedure);

// The model's name (0 Random, 1 Perseveration, 2 Alternation), and the names of a set of models
// (bestModels: ties included) joined by " = ", as the page and the plots show them.
const char* modelName(int model);
std::string modelSetTitle(ModelSet set);

// Why an entropy length at index k (length firstLength + k) has no value, in plain words; empty
// when it has one.
std::string missingEntropyReason(const EntropySeriesResult& series, int k);

// The number of entropy lengths the run asked for in this series.
int requestedEntropyLengths(const EntropySeriesResult& series);

// "subject 3, condition 1, task 2"; with the study's ids, each label the id the table gives it
// ("subject P03, condition baseline, task 2"), the number where it gives none.
std::string labelsWords(const SeriesLabels& labels, const StudyIds& ids);

// The short form, "S3 C1 T2", with ids "P03 baseline T2" (a label without an id keeps its letter);
// labelShortWord is one of its three parts (column 0, 1, 2: subject, condition, task).
std::string labelsShortWords(const SeriesLabels& labels, const StudyIds& ids);
std::string labelShortWord(const StudyIds& ids, int column, std::int16_t number);
