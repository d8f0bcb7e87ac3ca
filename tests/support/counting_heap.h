// For the test programs that prove a path allocates nothing. Such a program
// links counting_heap.cpp (through the tazu_counting_heap library), which
// replaces the heap functions to count every allocation made while counting
// is on; it is left out of sanitizer builds, which replace them too.
#pragma once

extern bool counting_allocations;
extern long allocations_counted;

// Counts the allocations made by `run`.
template <typename Run>
long AllocationsDuring(Run run) {
  allocations_counted = 0;
  counting_allocations = true;
  run();
  counting_allocations = false;
  return allocations_counted;
}
