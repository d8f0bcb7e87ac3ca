#include <string>
#include <vector>

#include "lab/event_file.h"
#include "lab/lab_arguments.h"
#include "lab/lab_commands.h"
#include "lab/lab_files.h"
#include "lab/message_output.h"
#include "lab/simulation.h"

namespace {

constexpr int64_t kTicksMax = 2147483647;
constexpr int64_t kSeedMax = 4294967295;

struct SimulateRequest {
  SimulationSetup setup;
  std::string_view script;
  std::string_view events;
  std::vector<std::string_view> given;  // the options seen so far
};

int ReadNumbers(ArgumentCursor& cursor, std::string_view option, int64_t min, int64_t max,
                std::span<int32_t> targets, std::FILE* err) {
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

int ReadOption(std::string_view option, ArgumentCursor& cursor, SimulateRequest& request,
               std::FILE* err) {
  LabScreen& screen = request.setup.screen;
  if (option == "--script") return TakeWord(cursor, option, request.script, err);
  if (option == "--events") return TakeWord(cursor, option, request.events, err);
  if (option == "--seed") return ReadSeed(cursor, request.setup, err);
  if (option == "--ticks") {
    return ReadNumbers(cursor, option, 0, kTicksMax, std::span(&request.setup.ticks, 1), err);
  }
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
  if (option == "--margins") {
    Margins& m = screen.margins;
    int32_t values[4] = {};
    if (!ReadNumbers(cursor, option, -kLabValueLimit, kLabValueLimit, values, err)) return 0;
    m = {values[0], values[1], values[2], values[3]};
    return 1;
  }
  TellUsageError(err, "simulate: unknown option " + std::string(option));
  return 0;
}

bool WasGiven(const SimulateRequest& request, std::string_view option) {
  for (std::string_view seen : request.given) {
    if (seen == option) return true;
  }
  return false;
}

int ReadSimulateArguments(Words args, SimulateRequest& request, std::FILE* err) {
  ArgumentCursor cursor{args};
  while (!cursor.Done()) {
    std::string_view option = cursor.Take();
    if (WasGiven(request, option)) {
      TellUsageError(err, "simulate: " + std::string(option) + " given twice");
      return 0;
    }
    if (!ReadOption(option, cursor, request, err)) return 0;
    request.given.push_back(option);
  }
  for (std::string_view needed : {"--seed", "--ticks"}) {
    if (!WasGiven(request, needed)) {
      TellUsageError(err, "simulate needs " + std::string(needed));
      return 0;
    }
  }
  return 1;
}

int ReadEvents(const SimulateRequest& request, std::vector<LabEvent>& events, std::FILE* err) {
  if (!WasGiven(request, "--events")) return 1;
  std::string bytes;
  if (!ReadWholeFile(request.events, bytes, err)) return 0;
  LineError error;
  if (ParseEventFile(bytes, request.setup.ticks, events, error)) return 1;
  TellUsageError(
      err, std::string(request.events) + ":" + std::to_string(error.line) + ": " + error.message);
  return 0;
}

}  // namespace

int RunSimulate(Words args, std::FILE* out, std::FILE* err) {
  SimulateRequest request;
  if (!ReadSimulateArguments(args, request, err)) return kExitUsage;
  ScriptTable table;
  bool has_script = WasGiven(request, "--script");
  if (has_script && !ReadScriptTableFile(request.script, table, err)) return kExitUsage;
  std::vector<LabEvent> events;
  if (!ReadEvents(request, events, err)) return kExitUsage;
  std::FILE* previous = lab_message_stream;
  lab_message_stream = err;
  int loaded =
      RunSimulation(has_script ? table.Text() : builtin_script, request.setup, events, out);
  lab_message_stream = previous;
  return loaded ? kExitSuccess : kExitNotLoaded;
}
