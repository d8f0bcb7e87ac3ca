/*
 * Turns the words of a simulating command into a SimulateRequest, then reads the files it names.
 * ReadSimulateArguments goes over the words once and notes each option in the request's given
 * list; the later functions ask that list, not the field values, whether an option was there. The
 * order is therefore arguments, then files, then RequestedScript.
 */
#include "lab/simulate_arguments.h"

#include <string>

#include "lab/lab_arguments.h"
#include "lab/lab_files.h"

namespace {

// The largest int32_t, so the narrowing in ReadNumbers loses nothing. The seed's limit is the
// largest uint32_t, which is why ReadSeed exists apart.
constexpr int64_t kTicksMax = 2147483647;
constexpr int64_t kSeedMax = 4294967295;
constexpr int64_t kRunsMax = 1000;

int ReadNumbers(ArgumentCursor& cursor, std::string_view option, int64_t min, int64_t max,
                std::span<int32_t> targets, std::FILE* err) {
  // Room for four numbers, so targets may hold no more. They are taken as 64-bit values and
  // range-checked before narrowing, and a failure leaves the targets as they were.
  int64_t values[4] = {};
  std::span<int64_t> taken(values, targets.size());
  if (!TakeNumbers(cursor, option, min, max, taken, err)) return 0;
  for (size_t k = 0; k < targets.size(); ++k) targets[k] = static_cast<int32_t>(taken[k]);
  return 1;
}

int ReadSeed(ArgumentCursor& cursor, SimulationSetup& setup, std::FILE* err) {
  int64_t seed = 0;
  if (!TakeNumbers(cursor, "--seed", 0, kSeedMax, std::span(&seed, 1), err)) return 0;
  setup.seed = static_cast<uint32_t>(seed);
  return 1;
}

int ReadScreenOption(std::string_view option, ArgumentCursor& cursor, LabScreen& screen,
                     std::FILE* err) {
  if (option == "--timer") {
    return ReadNumbers(cursor, option, 0, kLabValueLimit, std::span(&screen.timer, 1), err);
  }
  if (option == "--screen") {
    int32_t size[2] = {};
    if (!ReadNumbers(cursor, option, 1, kLabValueLimit, size, err)) return 0;
    screen.width = size[0];
    screen.height = size[1];
    return 1;
  }
  // Only --margins is left here, as ReadOption passes on just three names. Its four numbers may be
  // negative.
  int32_t values[4] = {};
  if (!ReadNumbers(cursor, option, -kLabValueLimit, kLabValueLimit, values, err)) return 0;
  screen.margins = {values[0], values[1], values[2], values[3]};
  return 1;
}

int ReadOption(std::string_view option, ArgumentCursor& cursor, SimulateRequest& request,
               std::FILE* err) {
  if (option == "--script") return TakeWord(cursor, option, request.script, err);
  if (option == "--events") return TakeWord(cursor, option, request.events, err);
  if (option == "--seed") return ReadSeed(cursor, request.setup, err);
  if (option == "--ticks") {
    return ReadNumbers(cursor, option, 0, kTicksMax, std::span(&request.setup.ticks, 1), err);
  }
  // For a command that takes no runs, this falls through to the unknown-option message.
  if (option == "--runs" && request.takes_runs) {
    return ReadNumbers(cursor, option, 1, kRunsMax, std::span(&request.runs, 1), err);
  }
  if (option == "--timer" || option == "--screen" || option == "--margins") {
    return ReadScreenOption(option, cursor, request.setup.screen, err);
  }
  TellUsageError(err, std::string(request.command) + ": unknown option " + std::string(option));
  return 0;
}

}  // namespace

bool WasGiven(const SimulateRequest& request, std::string_view option) {
  for (std::string_view seen : request.given) {
    if (seen == option) return true;
  }
  return false;
}

int ReadSimulateArguments(Words args, SimulateRequest& request, std::FILE* err) {
  std::string command(request.command);
  ArgumentCursor cursor{args};
  while (!cursor.Done()) {
    std::string_view option = cursor.Take();
    // Checked before the value is read, so a repeated option cannot overwrite the first one.
    if (WasGiven(request, option)) {
      TellUsageError(err, command + ": " + std::string(option) + " given twice");
      return 0;
    }
    if (!ReadOption(option, cursor, request, err)) return 0;
    // Noted only once its value was read, so an option in the list has a usable value.
    request.given.push_back(option);
  }
  // These two have no default that is accepted silently; when both are missing, --seed is the one
  // reported.
  for (std::string_view needed : {"--seed", "--ticks"}) {
    if (!WasGiven(request, needed)) {
      TellUsageError(err, command + " needs " + std::string(needed));
      return 0;
    }
  }
  return 1;
}

namespace {

int ReadRequestedEvents(const SimulateRequest& request, std::vector<LabEvent>& events,
                        std::FILE* err) {
  // Without the option this is a success that leaves events untouched.
  if (!WasGiven(request, "--events")) return 1;
  std::string bytes;
  if (!ReadWholeFile(request.events, bytes, err)) return 0;
  LineError error;
  // The parser is given the tick count, so the arguments must have been read before.
  if (ParseEventFile(bytes, request.setup.ticks, events, error)) return 1;
  TellUsageError(
      err, std::string(request.events) + ":" + std::to_string(error.line) + ": " + error.message);
  return 0;
}

}  // namespace

int ReadRequestedFiles(const SimulateRequest& request, ScriptTable& table,
                       std::vector<LabEvent>& events, std::FILE* err) {
  // The script comes first, and if it fails the events file is not opened. Without --script the
  // table stays as it was.
  if (WasGiven(request, "--script") && !ReadScriptTableFile(request.script, table, err)) return 0;
  return ReadRequestedEvents(request, events, err);
}

// The table is used only with --script, so ReadRequestedFiles must have filled it by then.
ScriptText RequestedScript(const SimulateRequest& request, const ScriptTable& table) {
  return WasGiven(request, "--script") ? table.Text() : builtin_script;
}
