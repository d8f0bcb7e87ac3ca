// Scripts, files and captured streams for the lab's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_table_file.h"
#include "support/script_fixture.h"

// A script that loads without a single message on any screen the lab
// accepts: the actions stand still and hand over in a ring 1, 2, ..., 101,
// 1; action k shows image k and, up to 69, image k + 101 too.
struct QuietScript {
  std::vector<std::string> images;
  std::vector<std::string> next;
  EditableScript script;

  QuietScript() : images(kActionCount), next(kActionCount) {
    for (int k = 1; k <= kActionCount; ++k) {
      images[k - 1] = std::to_string(k);
      if (k <= 69) images[k - 1] += "," + std::to_string(k + 101);
      next[k - 1] = std::to_string(k % kActionCount + 1) + "-100";
      script.Row(k) = {
          images[k - 1].c_str(), next[k - 1].c_str(), "", "", "", "", "", "", "", "", "", ""};
    }
    for (const char*& row : script.dialog_images) row = "1";
  }
  QuietScript(const QuietScript&) = delete;
  QuietScript& operator=(const QuietScript&) = delete;

  ActionRow& Row(int action_number) { return script.Row(action_number); }
  std::string File() const { return FormatScriptTable(script.Text()); }
};

// Unique to the process, as test cases may run side by side.
inline std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tazu_lab_" + std::to_string(getpid()) + "_" + name;
}

inline std::string WriteTempFile(const std::string& name, const std::string& bytes) {
  std::string path = TempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A temporary stream whose contents a test reads back.
struct CapturedStream {
  std::FILE* file = std::tmpfile();

  CapturedStream() = default;
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;
  ~CapturedStream() { std::fclose(file); }

  std::string Text() const {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
      text.append(buffer, got);
    }
    return text;
  }
};
