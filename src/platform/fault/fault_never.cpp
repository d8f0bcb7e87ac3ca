// The shipped programs' fault switches: no call ever fails, and nothing is
// read from the environment.
#include "platform/fault/fault_injection.h"

int FaultShouldFail(const char*) { return 0; }

int FaultShouldFailResource(const char*, int) { return 0; }
