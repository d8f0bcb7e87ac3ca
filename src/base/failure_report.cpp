#include <cstdlib>

#include "base/failure.h"
#include "base/shared_state.h"
#include "platform/fault/fault_injection.h"

namespace {

constexpr char kCaption[] = "Tazu";

}  // namespace

// `halted` goes up before the box: ticks and paints dispatched by the box's
// own message loop must find the program stopped.
void ReportFailure(HWND window, const char* text) {
  halted = 1;
  MessageBoxA(main_window, text, kCaption, MB_OK | MB_ICONWARNING);
  if (window == nullptr) return;
  if (window != main_window) DestroyWindow(window);
  DestroyWindow(main_window);
}

void* AllocOrQuit(size_t size) {
  void* block = FaultShouldFail("AllocOrQuit") ? nullptr : std::malloc(size);
  if (block != nullptr) return block;
  MessageBoxA(main_window, "Out of memory", kCaption, MB_OK | MB_ICONERROR);
  if (main_window != nullptr) DestroyWindow(main_window);
  return nullptr;
}
