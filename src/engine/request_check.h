// checkRequest: whether every value of a request lies in its range, before a run reads anything.
// The first value out of range comes back as a note; a request in range gives problem None.
#pragma once

#include "engine/analysis.h"
#include "io/series_diagnostic.h"

// problem RequestOutOfRange with text the field's name, measured the value given, and value and
// limit the lowest and highest value allowed; problem None when the request can be run.
SeriesDiagnostic checkRequest(const AnalysisRequest& request);
