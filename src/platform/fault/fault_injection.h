// Test-only failure switches: make a named layer call fail on its Nth use,
// so the program's failure paths can be driven without breaking the system.
//
// The plan comes from the environment variable TAZU_FAULTS, read once on the
// first check, or from FaultSetPlan. It is a comma-separated list of
//   Name:N     fail the Nth call of Name (counted from 1)
//   Name#R:N   fail the Nth call of Name made for resource number R
// e.g. "CreateCompatibleDC:2,LoadBitmapA#103:1,SetTimer:1". Only the Nth call
// fails; the calls before and after it go through. With no plan every check
// is a single branch.
//
// Only test builds have switches (fault_injection.cpp); the shipped programs
// link fault_never.cpp, where every check is a constant 0 and FaultSetPlan
// does not exist.
#pragma once

// 1 when this call of `call` must fail, 0 otherwise. Counts the call.
int FaultShouldFail(const char* call);

// As FaultShouldFail, for a call made on behalf of resource `number`: counts
// it both as a call of `call` and as a call of `call` for `number`, and
// fails when either entry of the plan says so.
int FaultShouldFailResource(const char* call, int number);

// Replaces the plan (same syntax as TAZU_FAULTS) and restarts every count.
// An empty or null plan disarms all switches. Malformed entries are ignored.
void FaultSetPlan(const char* plan);
