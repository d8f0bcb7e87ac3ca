/*
 * Runs the requested script with its events and writes the simulation to out, while messages go to
 * err so that the two do not mix.
 */
#include <vector>

#include "lab/lab_commands.h"
#include "lab/message_output.h"
#include "lab/simulate_arguments.h"

int RunSimulate(Words args, std::FILE* out, std::FILE* err) {
  SimulateRequest request;
  request.command = "simulate";
  ScriptTable table;
  std::vector<LabEvent> events;
  // The files are named by the request, so the arguments must be read first.
  if (!ReadSimulateArguments(args, request, err) ||
      !ReadRequestedFiles(request, table, events, err)) {
    return kExitUsage;
  }
  std::FILE* previous = lab_message_stream;
  lab_message_stream = err;
  int loaded = RunSimulation(RequestedScript(request, table), request.setup, events, out);
  lab_message_stream = previous;
  return loaded ? kExitSuccess : kExitNotLoaded;
}
