// The section of one series in the HTML page, one function per procedure: the series' numbers as
// tables, its plots as data for the page's script, its bands when copies were made; NA where missing.
#pragma once

#include <string>

#include "output/series_results.h"

// "Series N: labels (input line L)", the labels by the study's ids where ids has them; a series
// whose header was not read says so.
void appendSectionHeading(std::string& out, const SeriesLabels& labels, bool headerRead, const StudyIds& ids);

// maxLag: the highest lag of the run, so that every series' table has the same columns.
void appendLagSection(std::string& out, const LagSeriesResult& series, int maxLag);
void appendEntropySection(std::string& out, const EntropySeriesResult& series);
void appendParametersSection(std::string& out, const ParametersSeriesResult& series);

// A series left out: its status and reason, and no number.
void appendLeftOutSection(std::string& out, const LeftOutSeries& left);
