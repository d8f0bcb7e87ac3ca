/*
 * Decides whether a named call should be made to fail, by counting calls against the entries of a
 * plan. The plan comes from FaultSetPlan or, if none was set before the first check, from the
 * environment variable TAZU_FAULTS. Both query functions go through CheckCall, which answers 0 at
 * once for an empty plan. The plan and its counters are one shared object, used without a lock.
 */
#include "platform/fault/fault_injection.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kAnyResource = -1;

struct FaultEntry {
  std::string call;
  int resource = kAnyResource;  // kAnyResource: every call of `call` counts
  long fail_at = 0;             // the call number that fails, from 1
  long seen = 0;
};

enum PlanState { kPlanUnread, kPlanEmpty, kPlanArmed };

struct FaultPlan {
  PlanState state = kPlanUnread;
  std::vector<FaultEntry> entries;
};

FaultPlan& Plan() {
  static FaultPlan plan;
  return plan;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A positive decimal number making up the whole text, or 0.
long PositiveNumber(std::string_view text) {
  long value = 0;
  // At most nine digits, so the value fits even a 32-bit long.
  if (text.empty() || text.size() > 9) return 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "Name:N" or "Name#R:N"; false when the entry is malformed.
bool ParseEntry(std::string_view text, FaultEntry& entry) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  entry.fail_at = PositiveNumber(Trimmed(text.substr(colon + 1)));
  std::string_view name = Trimmed(text.substr(0, colon));
  const size_t hash = name.find('#');
  if (hash != std::string_view::npos) {
    const std::string_view number = Trimmed(name.substr(hash + 1));
    const long resource = PositiveNumber(number);
    // PositiveNumber gives 0 for bad text as well as for zero, so only the exact text "0" passes
    // as resource 0.
    if (resource == 0 && number != "0") return false;
    entry.resource = static_cast<int>(resource);
    name = Trimmed(name.substr(0, hash));
  }
  entry.call = std::string(name);
  return entry.fail_at > 0 && !entry.call.empty();
}

void ReadPlan(const char* text) {
  FaultPlan& plan = Plan();
  // The counts go with the old entries, so a new plan numbers its calls from 1 again.
  plan.entries.clear();
  std::string_view rest = text != nullptr ? text : "";
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    FaultEntry entry;
    if (ParseEntry(rest.substr(0, comma), entry)) plan.entries.push_back(entry);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  plan.state = plan.entries.empty() ? kPlanEmpty : kPlanArmed;
}

// Counts one call against every entry it matches; 1 when one of them is due.
int CountCall(const char* call, int resource) {
  int fail = 0;
  for (FaultEntry& entry : Plan().entries) {
    if (entry.call != call) continue;
    // FaultShouldFail passes -1, which no parsed resource equals, so a "Name#R" entry does not
    // count its calls.
    if (entry.resource != kAnyResource && entry.resource != resource) continue;
    ++entry.seen;
    // Equality makes an entry fire once: with "Name:3" calls 1 and 2 pass, 3 fails and 4 passes.
    // The loop goes on after a hit so that later entries keep their count.
    if (entry.seen == entry.fail_at) fail = 1;
  }
  return fail;
}

int CheckCall(const char* call, int resource) {
  FaultPlan& plan = Plan();
  if (plan.state == kPlanEmpty) return 0;
  if (plan.state == kPlanUnread) {
    ReadPlan(std::getenv("TAZU_FAULTS"));
    if (plan.state == kPlanEmpty) return 0;
  }
  return call != nullptr ? CountCall(call, resource) : 0;
}

}  // namespace

int FaultShouldFail(const char* call) { return CheckCall(call, kAnyResource); }

int FaultShouldFailResource(const char* call, int number) { return CheckCall(call, number); }

void FaultSetPlan(const char* plan) { ReadPlan(plan); }
