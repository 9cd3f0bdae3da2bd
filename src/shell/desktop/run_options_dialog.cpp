// The Run Options dialog: keep going, the limits, the lag test's and the entropy's values, the
// seed, the shuffled copies, the threads and the temporary file. Every field is checked on OK; a
// value out of its range is named with its range and the dialog stays open at that field.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "io/bin_limit.h"
#include "pipeline/run_options.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/message_box.h"

using namespace platform;

namespace {

// The values the classic run uses when nothing is chosen.
constexpr int ClassicBinLimit = DefaultMaxBins;
// This and the highest lag below are compared in storeAndClose: a change to either one sets
// lagValuesAsGiven.
constexpr int ClassicReplications = 1000;
constexpr int ClassicMaxLag = 10;

// One integer field with inclusive bounds. The check and the refusal text both take the bounds
// from here, so they agree.
struct WholeField {
  int id;
  const char* name;  // as the message names it: the field's label without its range
  long long lowest;
  long long highest;
};

// The lowest value applies to typed numbers only; an empty field is accepted by storeAndClose and
// stored as 0.
constexpr WholeField LongestSeriesField{control::LongestSeries, "Longest series", 1, HighestMaxTimes};
constexpr WholeField BinLimitField{control::BinLimit, "Bin limit", 2, HighestMaxBins};
constexpr WholeField MergeField{control::MergeThreshold, "Merge threshold", 1, 1000000};
// The 32767 here, and the bounds of the lag and the seed, are the limits of std::int16_t, the type
// these values are cast to when stored. A wider range would also need wider settings.
constexpr WholeField ReplicationsField{control::Replications, "Replications", 1, 32767};
constexpr WholeField HighestLagField{control::HighestLag, "Highest lag", 1, 32767};
constexpr WholeField SeedField{control::Seed, "Seed", -32768, 32767};
constexpr WholeField FirstLengthField{control::FirstLength, "First embedding length", 1, 10};
constexpr WholeField SurrogatesField{control::Surrogates, "Shuffled copies", 0, 100000};
constexpr WholeField ThreadsField{control::Threads, "Threads", 1, 1024};

void setCheck(HWND dialog, int id, bool on) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool checked(HWND dialog, int id) { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void setNumber(HWND dialog, int id, long long value) { SetDlgItemText(dialog, id, std::to_string(value)); }

// Blank ends have to go before parsing, because wholeValue and the tolerance check refuse text
// that is left over after the number.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number in the field's range, or empty.
std::optional<long long> wholeValue(const std::string& text, long long lowest, long long highest) {
  const std::string value = trimmed(text);
  if (value.empty()) return std::nullopt;
  char* end = nullptr;
  const long long number = std::strtoll(value.c_str(), &end, 10);
  // No digits leave end at the start, and trailing text leaves it short of the terminator: "12x"
  // stops at the x and is refused. A number too big for long long comes back clamped to that
  // type's limit, so the range check has to turn it down; errno is not looked at.
  if (end == value.c_str() || *end != '\0' || number < lowest || number > highest) return std::nullopt;
  return number;
}

// Says what the field takes and puts the focus on it.
void refuse(HWND dialog, int id, const std::string& text) {
  showMessageBox(dialog, text, "Run Options", MessageKind::Exclamation);
  SetDlgItemFocus(dialog, id);
}

// For the seed this gives "Seed takes a whole number from -32768 to 32767".
std::string wholeRange(const WholeField& field) {
  return std::string(field.name) + " takes a whole number from " + std::to_string(field.lowest) + " to " +
         std::to_string(field.highest);
}

// The field's number, or nullopt after the refusal was shown.
std::optional<long long> readWhole(HWND dialog, const WholeField& field) {
  std::optional<long long> value = wholeValue(GetDlgItemText(dialog, field.id), field.lowest, field.highest);
  if (!value) refuse(dialog, field.id, wholeRange(field));
  return value;
}

// %g keeps six significant digits and drops trailing zeros, so 0.2 shows as "0.2" and not
// "0.200000". The longest such text fits well within the 32 bytes.
std::string toleranceText(double tolerance) {
  char text[32];
  (void)std::snprintf(text, sizeof text, "%g", tolerance);
  return text;
}

void initialise(HWND dialog) {
  const DesktopState& state = desktopState();
  const RunSettings& settings = state.settings;
  setCheck(dialog, control::KeepGoing, settings.run.keepGoing);
  // A value of 0 means no limit was chosen and shows as an empty field, which storeAndClose turns
  // back into 0.
  SetDlgItemText(dialog, control::LongestSeries, settings.run.maxTimes > 0 ? std::to_string(settings.run.maxTimes) : "");
  // Here 0 shows as the classic limit, and storeAndClose maps that number back to 0, so opening
  // the dialog and pressing OK changes nothing.
  setNumber(dialog, control::BinLimit, settings.run.maxBins > 0 ? settings.run.maxBins : ClassicBinLimit);
  setNumber(dialog, control::MergeThreshold, settings.run.mergeThreshold);
  setNumber(dialog, control::Replications, settings.replications);
  setNumber(dialog, control::HighestLag, settings.maxLag);
  setCheck(dialog, control::DoublePrecision, settings.run.lagInDouble);
  setCheck(dialog, control::SeedFromClock, state.seedFromClock);
  // A fixed seed is shown as it is. Otherwise the last known seed is filled in, so clearing the
  // clock box and pressing OK fixes that seed. With neither, the field is not written.
  if (!state.seedFromClock && settings.fixedSeed) {
    setNumber(dialog, control::Seed, *settings.fixedSeed);
  } else if (state.lastSeedKnown) {
    setNumber(dialog, control::Seed, state.lastSeed);
  }
  setNumber(dialog, control::FirstLength, settings.firstLength);
  setNumber(dialog, control::LastLength, settings.lastLength);
  SetDlgItemText(dialog, control::Tolerance, toleranceText(settings.entropyTolerance));
  setNumber(dialog, control::Surrogates, settings.run.surrogates);
  setNumber(dialog, control::Threads, settings.run.threads);
  setCheck(dialog, control::KeepTemporary, settings.keepFailedTemporary);
}

// Reads every field; stores them all only when every one is usable, then closes.
void storeAndClose(HWND dialog) {
  // The fields are read in a fixed order into locals, and the first bad one ends the attempt, so
  // one refusal is shown at a time. Nothing in the settings is touched until the last field has
  // passed.
  DesktopState& state = desktopState();
  const std::string longestText = trimmed(GetDlgItemText(dialog, control::LongestSeries));
  std::optional<long long> longest = 0LL;
  // Blank text skips the read and keeps the 0 set above; otherwise the assignment inside the
  // condition replaces it, and an empty result means readWhole has already shown the refusal.
  if (!longestText.empty() && !(longest = readWhole(dialog, LongestSeriesField))) return;
  const auto bins = readWhole(dialog, BinLimitField);
  if (!bins) return;
  const auto merge = readWhole(dialog, MergeField);
  if (!merge) return;
  const auto replications = readWhole(dialog, ReplicationsField);
  if (!replications) return;
  const auto maxLag = readWhole(dialog, HighestLagField);
  if (!maxLag) return;
  const bool fromClock = checked(dialog, control::SeedFromClock);
  std::optional<long long> seed;
  // With the clock chosen the seed field is not read, so its content cannot block OK. The seed
  // then stays empty and must not be dereferenced, which is why the store below branches on
  // fromClock again.
  if (!fromClock && !(seed = readWhole(dialog, SeedField))) return;
  const auto first = readWhole(dialog, FirstLengthField);
  if (!first) return;
  // Built here because its lowest value is the first length just read: with a first length of 4
  // the refusal says "from 4 to 10". This keeps last from falling below first, so the first length
  // must be read and checked before it.
  const WholeField lastField{control::LastLength, "Last embedding length", *first, 10};
  const auto last = readWhole(dialog, lastField);
  if (!last) return;
  const std::string toleranceField = trimmed(GetDlgItemText(dialog, control::Tolerance));
  char* end = nullptr;
  const double tolerance = std::strtod(toleranceField.c_str(), &end);
  // Empty text needs its own test, since strtod would return 0 with end at the terminator and
  // pass. The range is written as a negated "inside" test because strtod also reads "nan", for
  // which both comparisons are false; "inf" fails the upper bound.
  if (toleranceField.empty() || *end != '\0' || !(tolerance >= 0.0 && tolerance <= 10.0)) {
    refuse(dialog, control::Tolerance, "Tolerance takes a number from 0 to 10");
    return;
  }
  const auto surrogates = readWhole(dialog, SurrogatesField);
  if (!surrogates) return;
  const auto threads = readWhole(dialog, ThreadsField);
  if (!threads) return;

  RunSettings& settings = state.settings;
  settings.run.keepGoing = checked(dialog, control::KeepGoing);
  settings.run.maxTimes = static_cast<int>(*longest);
  // Typing the classic limit is the same as choosing none: both store 0.
  settings.run.maxBins = *bins == ClassicBinLimit ? 0 : static_cast<int>(*bins);
  settings.run.mergeThreshold = static_cast<int>(*merge);
  // The narrowing casts here and below keep the value because the field ranges were checked above.
  settings.replications = static_cast<std::int16_t>(*replications);
  settings.maxLag = static_cast<std::int16_t>(*maxLag);
  // A value chosen is the value used: the classic caps hold only for the classic values.
  settings.run.lagValuesAsGiven = *replications != ClassicReplications || *maxLag != ClassicMaxLag;
  settings.run.lagInDouble = checked(dialog, control::DoublePrecision);
  state.seedFromClock = fromClock;
  if (fromClock) {
    // Drops a seed fixed earlier, so the settings hold one only while the clock box is off.
    settings.fixedSeed.reset();
  } else {
    settings.fixedSeed = static_cast<std::int16_t>(*seed);
  }
  settings.firstLength = static_cast<std::int16_t>(*first);
  settings.lastLength = static_cast<std::int16_t>(*last);
  settings.entropyTolerance = tolerance;
  settings.run.surrogates = static_cast<int>(*surrogates);
  settings.run.threads = static_cast<int>(*threads);
  settings.keepFailedTemporary = checked(dialog, control::KeepTemporary);
  EndDialog(dialog, 1);
}

}  // namespace

// Names the options by the labels of this dialog. Most come from the field constants, so renaming
// a field there changes its refusals and these names together; the double precision and tolerance
// labels have no WholeField and are written out.
OptionNames desktopOptionNames() {
  OptionNames names;
  names.maxTimes = LongestSeriesField.name;
  names.maxBins = BinLimitField.name;
  names.mergeThreshold = MergeField.name;
  names.doublePrecision = "Lag test in double precision";
  names.replications = ReplicationsField.name;
  names.maxLag = HighestLagField.name;
  names.tolerance = "Tolerance";
  names.beforeValue = " = ";
  names.betweenOptions = ", ";
  names.importTable = "Import CSV Table... under Initialize";
  return names;
}

// A click on a check box changes only its mark, and the numbers stay in their fields until OK, so
// Cancel leaves the settings as they were. OK does not always close the dialog: storeAndClose
// returns early after a refusal, and the message still counts as handled.
BOOL runOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    initialise(dialog);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (wParam) {
    case control::KeepGoing:
    case control::DoublePrecision:
    case control::SeedFromClock:
    case control::KeepTemporary:
      toggleCheckBox(dialog, static_cast<int>(wParam));
      return 1;
    case control::Ok:
      storeAndClose(dialog);
      return 1;
    case control::Cancel:
      EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}
