#include "platform/profile/profile_file.h"

#include <unistd.h>

#include "platform/posix/file_io.h"

namespace {

// No profile a person writes comes near this; a larger file (or /dev/zero
// behind a link) would only cost memory.
constexpr size_t kLargestProfile = size_t{1} << 20;

}  // namespace

FileRead ReadWholeFile(const char* path, std::string& text) {
  RegularRead read = ReadRegularFile(path, kLargestProfile, text);
  if (read == RegularRead::Read) return FileRead::Read;
  return read == RegularRead::Missing ? FileRead::Missing : FileRead::Failed;
}

bool WriteWholeFile(const char* path, std::string_view text) {
  FileDescriptor file(OpenRegularForWriting(path, false, 0666));
  return file.fd >= 0 && ftruncate(file.fd, 0) == 0 &&
         WriteAll(file.fd, text.data(), text.size()) && file.Close();
}
