/*
 * Turns the text of an event file into a list of events sorted by tick, or stops at the first bad
 * line with a message and its line number. ParseEventFile walks the lines and cuts each into
 * words, which ReadEvent turns into one event. The words are views into the caller's bytes, so
 * those must stay alive during the call.
 */
#include "lab/event_file.h"

#include <algorithm>
#include <string>

#include "lab/lab_arguments.h"

namespace {

constexpr int64_t kCoordinateMin = -32768;
constexpr int64_t kCoordinateMax = 32767;
constexpr int64_t kFlagsMax = 4294967295;

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = line.find_first_not_of(" \t");
  while (start != std::string_view::npos) {
    size_t end = line.find_first_of(" \t", start);
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    // After the last word end may be npos; a search from there gives npos again, which ends the
    // loop.
    start = line.find_first_not_of(" \t", end);
  }
  return words;
}

// The word count each kind takes, tick and name included.
int ReadKind(std::string_view name, EventKind& kind, size_t& words) {
  if (name == "press") {
    kind = PressEvent;
    words = 4;
  } else if (name == "move") {
    kind = MoveEvent;
    words = 5;
  } else if (name == "release") {
    kind = ReleaseEvent;
    words = 2;
  } else {
    return 0;
  }
  return 1;
}

int ReadNumber(std::string_view word, const char* what, int64_t min, int64_t max, int64_t& value,
               std::string& message) {
  if (ParseNumber(word, min, max, value)) return 1;
  message = std::string(what) + " \"" + std::string(word) + "\" is not a whole number from " +
            std::to_string(min) + " to " + std::to_string(max);
  return 0;
}

int ReadEvent(std::span<const std::string_view> words, int32_t ticks, LabEvent& event,
              std::string& message) {
  static constexpr const char* kUsage =
      "an event is \"T press X Y\", \"T move X Y FLAGS\" or \"T release\"";
  size_t needed = 0;
  // The tests run in this order for a reason: two words must exist before words[1] is read, and
  // the exact count guards words[2] to words[4] below.
  if (words.size() < 2 || !ReadKind(words[1], event.kind, needed) || words.size() != needed) {
    message = kUsage;
    return 0;
  }
  int64_t tick = 0, x = 0, y = 0, flags = 0;
  if (!ReadNumber(words[0], "tick", 1, ticks, tick, message)) return 0;
  // A release has no coordinates and only a move has flags; whatever a kind lacks keeps the zero
  // set above.
  if (event.kind != ReleaseEvent &&
      (!ReadNumber(words[2], "x", kCoordinateMin, kCoordinateMax, x, message) ||
       !ReadNumber(words[3], "y", kCoordinateMin, kCoordinateMax, y, message))) {
    return 0;
  }
  if (event.kind == MoveEvent && !ReadNumber(words[4], "flags", 0, kFlagsMax, flags, message)) {
    return 0;
  }
  event.tick = static_cast<int32_t>(tick);
  event.x = static_cast<int32_t>(x);
  event.y = static_cast<int32_t>(y);
  event.key_flags = static_cast<uint32_t>(flags);
  return 1;
}

}  // namespace

int ParseEventFile(std::string_view bytes, int32_t ticks, std::vector<LabEvent>& events,
                   LineError& error) {
  events.clear();
  LineCursor lines{bytes};
  std::string_view line;
  while (lines.Next(line)) {
    std::vector<std::string_view> words = SplitWords(line);
    // SplitWords yields no empty word, so words[0][0] exists; a '#' after leading blanks also
    // marks a skipped line.
    if (words.empty() || words[0][0] == '#') continue;
    LabEvent event{};
    if (!ReadEvent(words, ticks, event, error.message)) {
      error.line = lines.number;
      return 0;
    }
    events.push_back(event);
  }
  // The sort must be stable: lines for ticks 5, 2, 5 come back as 2, 5, 5 with the two fives in
  // file order, so a press written before a release of the same tick stays before it.
  std::stable_sort(events.begin(), events.end(),
                   [](const LabEvent& a, const LabEvent& b) { return a.tick < b.tick; });
  return 1;
}
