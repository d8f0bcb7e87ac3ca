// What the program's entry asks of its platform around the start of the
// cat: the arguments it was given, whether the desktop can show a cat, a
// place to print to, and the desktop session's list of programs to start.
#pragma once

struct ProgramArguments {
  int count;           // after the program's name
  char* const* values;
};

ProgramArguments GetProgramArguments();

// 1 when the desktop can show the cat; otherwise its reason has been shown
// and the result is 0.
int DesktopReady();

// Text for whoever started the program: standard output, or standard error
// when `is_error`.
void PrintForUser(int is_error, const char* text);

// Adds the program (started with `settings_file` when it is not null) to
// the programs the desktop session starts, or takes it out. 1 on success;
// `where` then names the entry changed. 0 on failure, `where` the reason.
int SetAutostart(int on, const char* settings_file, char* where, int where_size);
