// stats: figures of one or more simulated runs (see run_stats.h).
#include <vector>

#include "lab/lab_commands.h"
#include "lab/message_output.h"
#include "lab/run_stats.h"
#include "lab/simulate_arguments.h"

namespace {

// Called back by RunSimulationInto with the untyped pointer passed beside it, which must be the
// RunFigures from CountRuns.
void Count(const TraceLine& line, void* stats) {
  AddStatsLine(*static_cast<RunFigures*>(stats), line);
}

// The runs one after another, seed S, S + 1, ...; 0 if the script does not load.
int CountRuns(const ScriptText& text, const SimulateRequest& request,
              std::span<const LabEvent> events, RunFigures& stats) {
  // A copy, so stepping the seed leaves the request unchanged.
  SimulationSetup setup = request.setup;
  // With seed 5 and 3 runs the seeds are 5, 6 and 7; being unsigned, a seed past 4294967295 goes
  // on from 0.
  for (int32_t run = 0; run < request.runs; ++run, ++setup.seed) {
    BeginStatsRun(stats, setup.screen);
    // Returning here skips EndStatsRun and leaves the figures half filled.
    if (!RunSimulationInto(text, setup, events, Count, &stats)) return 0;
    EndStatsRun(stats);
  }
  return 1;
}

}  // namespace

int RunStats(Words args, std::FILE* out, std::FILE* err) {
  SimulateRequest request;
  request.command = "stats";
  request.takes_runs = true;
  ScriptTable table;
  std::vector<LabEvent> events;
  if (!ReadSimulateArguments(args, request, err) ||
      !ReadRequestedFiles(request, table, events, err)) {
    return kExitUsage;
  }
  std::FILE* previous = lab_message_stream;
  lab_message_stream = err;
  RunFigures figures;
  int loaded = CountRuns(RequestedScript(request, table), request, events, figures);
  lab_message_stream = previous;
  // Figures are written only when each run has loaded, so partial ones are not shown.
  if (!loaded) return kExitNotLoaded;
  WriteStats(out, figures);
  return kExitSuccess;
}
