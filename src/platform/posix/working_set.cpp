// The process's working set under its Win32 names. A cat that has started
// runs a small part of its code from then on; the rest (start-up, dialogs,
// boxes) would stay resident for nothing, brought in whole by the start.
// Trimming drops the program's own read-only pages from the process, to be
// faulted back from its file as they are used again, and hands the
// allocator's free pages back to the system.
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/winapi.h"

namespace {

constexpr SIZE_T kTrimSize = static_cast<SIZE_T>(-1);
constexpr uint64_t kPresent = uint64_t{1} << 63;
constexpr uint64_t kFilePage = uint64_t{1} << 61;

struct PageRange {
  uintptr_t first;
  uintptr_t end;
};

// The program's read-only segments, taken before any is dropped: its
// program headers are in the first.
struct ProgramPages {
  uintptr_t page;
  PageRange ranges[8];
  int count;
};

// The program is the first object listed; the libraries' pages are shared
// with other processes and left alone.
int FindReadOnlySegments(dl_phdr_info* program, size_t, void* data) {
  auto& pages = *static_cast<ProgramPages*>(data);
  for (ElfW(Half) i = 0; i < program->dlpi_phnum && pages.count < 8; ++i) {
    const ElfW(Phdr)& segment = program->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    const uintptr_t start = program->dlpi_addr + segment.p_vaddr;
    pages.ranges[pages.count++] = {start & ~(pages.page - 1),
                                   (start + segment.p_memsz + pages.page - 1) & ~(pages.page - 1)};
  }
  return 1;
}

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

void DropReadOnlyProgramPages() {
  ProgramPages pages{static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)), {}, 0};
  dl_iterate_phdr(FindReadOnlySegments, &pages);
  const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap < 0) return;
  for (int i = 0; i < pages.count; ++i) {
    const PageRange& range = pages.ranges[i];
    if (OnlyFilePages(pagemap, pages.page, range)) {
      madvise(reinterpret_cast<void*>(range.first), range.end - range.first, MADV_DONTNEED);
    }
  }
  close(pagemap);
}

}  // namespace

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(intptr_t{-1}); }

BOOL SetProcessWorkingSetSize(HANDLE process, SIZE_T minimum_size, SIZE_T maximum_size) {
  if (process != GetCurrentProcess() || minimum_size != kTrimSize || maximum_size != kTrimSize) {
    return FALSE;
  }
  DropReadOnlyProgramPages();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  return TRUE;
}
