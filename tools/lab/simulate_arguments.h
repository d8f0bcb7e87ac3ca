// The command line of the commands that run the cat (simulate, stats):
// options in any order, each once, --seed and --ticks required.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include "lab/event_file.h"
#include "lab/lab_commands.h"
#include "script/script_table_file.h"
#include "lab/simulation.h"

struct SimulateRequest {
  std::string_view command;  // for the messages: "simulate", "stats"
  bool takes_runs = false;   // whether --runs K is an option
  SimulationSetup setup;
  int32_t runs = 1;  // seeds S, S + 1, ..., S + runs - 1
  std::string_view script;
  std::string_view events;
  std::vector<std::string_view> given;  // the options seen so far
};

// 1 when every word is read; otherwise tells err and returns 0.
int ReadSimulateArguments(Words args, SimulateRequest& request, std::FILE* err);

bool WasGiven(const SimulateRequest& request, std::string_view option);

// The files the request names: the script table when --script was given,
// the events when --events was. 0 (told on err) if one cannot be read.
int ReadRequestedFiles(const SimulateRequest& request, ScriptTable& table,
                       std::vector<LabEvent>& events, std::FILE* err);
// The script to run: the table read for --script, or the built-in one.
ScriptText RequestedScript(const SimulateRequest& request, const ScriptTable& table);
