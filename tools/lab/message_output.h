// Where the lab's message boxes go: each box becomes one line of text on the
// stream the running command chose.
#pragma once

#include <cstdio>

extern std::FILE* lab_message_stream;  // null: boxes are dropped

// Writes text as one line: control bytes other than tab become \xHH, so a
// text that quotes a line feed stays one line.
void WriteMessageLine(std::FILE* stream, const char* text);
