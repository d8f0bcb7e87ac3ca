// The process's working set under its Win32 names. A cat that has started
// runs a small part of its code, and of its libraries' code, from then on;
// the rest (start-up, dialogs, boxes) would stay resident for nothing,
// brought in whole by the start. Trimming drops the read-only pages of the
// program, of every library it has loaded and of the other files it maps
// read-only from the process, to be faulted back from their files as they
// are used again, and the stack the start's deeper calls left below the
// loop, and hands the allocator's free pages back to the system.
//
// The trim asked for runs once the message loop has waited some ticks: the
// first ticks still run start-up's last code once (the window's first
// showing and shapes, the window manager's first answers, late symbol
// bindings), which a trim before them would bring back for good.
#include "platform/posix/working_set.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/winapi.h"

namespace {

constexpr SIZE_T kTrimSize = static_cast<SIZE_T>(-1);
constexpr uint64_t kPresent = uint64_t{1} << 63;
constexpr uint64_t kFilePage = uint64_t{1} << 61;

struct PageRange {
  uintptr_t first;
  uintptr_t end;
};

// Ticks the message loop waits through before the trim asked for runs:
// about 16 s at the cat's usual pace, past its first change of action.
constexpr int kWaitsBeforeTrim = 128;

// After a menu or dialog: its closing's last paints are done by then.
constexpr int kWaitsBeforeRetrim = 16;

int waits_before_trim = 0;  // 0 while no trim is due

// A present page that is not the file's own (a private copy, as a
// debugger's breakpoint makes one) would be lost: its range is kept.
bool OnlyFilePages(int pagemap, uintptr_t page, const PageRange& range) {
  uint64_t entries[64];
  for (uintptr_t at = range.first; at < range.end;) {
    const size_t count = std::min<size_t>(64, (range.end - at) / page);
    const size_t bytes = count * sizeof entries[0];
    const auto offset = static_cast<off_t>(at / page * sizeof entries[0]);
    if (pread(pagemap, entries, bytes, offset) != static_cast<ssize_t>(bytes)) return false;
    for (size_t i = 0; i < count; ++i) {
      if ((entries[i] & kPresent) != 0 && (entries[i] & kFilePage) == 0) return false;
    }
    at += count * page;
  }
  return true;
}

// A read-only mapping of a file: the program's and its libraries' code
// and constants, and what the menus and dialogs map (fontconfig's caches,
// a font file FreeType has open). The kernel's own mappings ([vdso],
// [vvar]) have no path, and no file to fault their pages back from.
bool ReadOnlyFileMapping(const char* line, PageRange& range) {
  unsigned long first = 0, end = 0;
  char access[5] = {};
  if (sscanf(line, "%lx-%lx %4s", &first, &end, access) != 3) return false;
  if (access[0] != 'r' || access[1] != '-' || std::strchr(line, '/') == nullptr) return false;
  range = {first, end};
  return true;
}

// A library's pages are shared with other processes, which keep them;
// only this process's mapping of them goes.
void DropReadOnlyPages() {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap < 0) return;
  if (FILE* maps = fopen("/proc/self/maps", "re")) {
    char line[512];
    PageRange range{};
    while (fgets(line, sizeof line, maps) != nullptr) {
      if (ReadOnlyFileMapping(line, range) && OnlyFilePages(pagemap, page, range)) {
        madvise(reinterpret_cast<void*>(range.first), range.end - range.first, MADV_DONTNEED);
      }
    }
    fclose(maps);
  }
  close(pagemap);
}

// The lowest address of the stack mapping holding `inside`; 0 when none
// does (a thread's stack is left alone).
uintptr_t StackBottom(uintptr_t inside) {
  FILE* maps = fopen("/proc/self/maps", "re");
  if (maps == nullptr) return 0;
  uintptr_t bottom = 0;
  char line[512];
  while (bottom == 0 && fgets(line, sizeof line, maps) != nullptr) {
    unsigned long first = 0, end = 0;
    if (std::strstr(line, " [stack]") != nullptr && sscanf(line, "%lx-%lx", &first, &end) == 2 &&
        first <= inside && inside < end) {
      bottom = first;
    }
  }
  fclose(maps);
  return bottom;
}

// The pages below the caller's frame were the start's: the loop's calls
// fault back what they use, as zeros, which is all a stack below its
// pointer holds. A page is kept below this frame for madvise's own call.
[[gnu::noinline]] void DropStackBelowCaller(uintptr_t page) {
  char here = 0;
  const uintptr_t inside = reinterpret_cast<uintptr_t>(&here);
  const uintptr_t bottom = StackBottom(inside);
  const uintptr_t end = (inside - page) & ~(page - 1);
  if (bottom != 0 && bottom < end) {
    madvise(reinterpret_cast<void*>(bottom), end - bottom, MADV_DONTNEED);
  }
}

// Kept a call of its own: scripts/hot-code.sh counts what runs after it.
[[gnu::noinline]] void TrimWorkingSet() {
  DropStackBelowCaller(static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)));
  DropReadOnlyPages();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

void NoteMessageLoopWait() {
  if (waits_before_trim > 0 && --waits_before_trim == 0) TrimWorkingSet();
}

void TrimWorkingSetSoon() {
  if (waits_before_trim == 0 || waits_before_trim > kWaitsBeforeRetrim) {
    waits_before_trim = kWaitsBeforeRetrim;
  }
}

void PutOffWorkingSetTrim() { waits_before_trim = 0; }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(intptr_t{-1}); }

BOOL SetProcessWorkingSetSize(HANDLE process, SIZE_T minimum_size, SIZE_T maximum_size) {
  if (process != GetCurrentProcess() || minimum_size != kTrimSize || maximum_size != kTrimSize) {
    return FALSE;
  }
  waits_before_trim = kWaitsBeforeTrim;
  return TRUE;
}
