// Procedure: the one choice of procedure, used wherever a run, a table or a front picks one, and
// the name each procedure goes by on the command line (-p) and in the modules of other languages.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class Procedure { LagCorrelations, ApproximateEntropy, Parameters };

struct ProcedureName {
  Procedure procedure;
  std::string_view name;
};

// Every procedure once, in the order the desktop's Procedure dialog lists them.
inline constexpr std::array<ProcedureName, 3> ProcedureNames{{
    {Procedure::LagCorrelations, "lag-correlations"},
    {Procedure::ApproximateEntropy, "approximate-entropy"},
    {Procedure::Parameters, "parameters"},
}};

// "lag-correlations", "approximate-entropy" or "parameters".
constexpr std::string_view procedureName(Procedure procedure) {
  for (const ProcedureName& entry : ProcedureNames) {
    if (entry.procedure == procedure) return entry.name;
  }
  return {};
}

// The procedure of that name; empty for a name that is none of them.
constexpr std::optional<Procedure> procedureNamed(std::string_view name) {
  for (const ProcedureName& entry : ProcedureNames) {
    if (entry.name == name) return entry.procedure;
  }
  return std::nullopt;
}
