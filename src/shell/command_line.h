// The program's options: what a start with them asks for. Reading them does
// nothing yet; RunCommandAction (command_actions.h) carries out what is not
// a start of the cat.
#pragma once

enum CommandAction { kStartCat, kShowHelp, kShowVersion, kSetAutostart, kUsageError };

struct CommandOptions {
  CommandAction action;
  const char* settings_file;  // --settings FILE; null for the usual place
  const char* character;      // --character DIR; null for the settings' choice
  int autostart;              // --autostart: 1 on, 0 off
  char error[160];            // what is wrong, for kUsageError
};

// Reads the arguments after the program's name. An error anywhere wins over
// every other option; without one, --help wins over --version, which wins
// over --autostart.
CommandOptions ParseCommandLine(int count, char* const* arguments);
