/*
 * Prints the help text to whichever stream the caller picks.
 */
#include "lab/lab_commands.h"

void PrintUsage(std::FILE* stream) {
  // The defaults and exit codes quoted here are written out by hand, so a change to LabScreen's
  // initial values (1024, 768, zero margins, 150) or to the kExit constants has to be repeated in
  // this text.
  std::fputs(
      "usage: tazu-lab COMMAND [OPTIONS]\n"
      "\n"
      "  dump-script\n"
      "      Write the built-in script as a script table file.\n"
      "  check [--screen W H] [FILE]\n"
      "      Load FILE (default: the built-in script) as start-up does and print\n"
      "      every message it would show, one per line. Exit 1 if it does not load.\n"
      "  simulate [--script FILE] [--screen W H] [--margins T L B R] [--timer MS]\n"
      "           [--events FILE] --seed S --ticks N\n"
      "      Load with the random state S and run N timer ticks, printing\n"
      "      'i action frame mirrored x y image image_mirrored repeat_count'\n"
      "      after loading and after each tick.\n"
      "  help\n"
      "      Show this text.\n"
      "\n"
      "Defaults: --screen 1024 768, --margins 0 0 0 0, --timer 150.\n"
      "Exit codes: 0 success, 1 the script did not load, 2 usage error or bad file.\n",
      stream);
}
