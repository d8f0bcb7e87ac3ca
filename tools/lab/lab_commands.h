// The lab's commands. Each takes the words after its name, writes its
// results to out and its complaints to err, and returns the exit code.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitNotLoaded = 1;  // the script did not load
inline constexpr int kExitUsage = 2;      // bad command line or unusable file

using Words = std::span<const std::string_view>;

int RunDumpScript(Words args, std::FILE* out, std::FILE* err);
int RunCheck(Words args, std::FILE* out, std::FILE* err);
int RunCheckCharacter(Words args, std::FILE* out, std::FILE* err);
int RunDumpCharacter(Words args, std::FILE* out, std::FILE* err);
int RunSimulate(Words args, std::FILE* out, std::FILE* err);
int RunStats(Words args, std::FILE* out, std::FILE* err);
// The previews write the file their command line names; out stays unused.
int RunContactSheet(Words args, std::FILE* out, std::FILE* err);
int RunActionGif(Words args, std::FILE* out, std::FILE* err);
int RunActionStrip(Words args, std::FILE* out, std::FILE* err);
int RunRunGif(Words args, std::FILE* out, std::FILE* err);

void PrintUsage(std::FILE* stream);
