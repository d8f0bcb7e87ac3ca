// The platform's private-profile calls over our profile text functions.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_int.h"
#include "platform/profile/profile_text.h"
#include "platform/winapi.h"

namespace {

bool HasAny(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// Names and values that would not read back as written: a line break
// anywhere, a ']' in a section name, an '=' in a key or a key that would
// read as a section or a comment.
bool Writable(LPCSTR section, LPCSTR key, LPCSTR value) {
  std::string_view name = key ? key : "";
  size_t first = name.find_first_not_of(" \t\v\f");
  bool misread = first != std::string_view::npos && (name[first] == '[' || name[first] == ';');
  return !HasAny(section, "\r\n]") && !HasAny(name, "\r\n=") && !misread &&
         !(value && HasAny(value, "\r\n"));
}

void Edit(std::string& text, LPCSTR section, LPCSTR key, LPCSTR value) {
  if (key == nullptr) {
    DeleteProfileSection(text, section);
  } else if (value == nullptr) {
    DeleteProfileKey(text, section, key);
  } else {
    SetProfileValue(text, section, key, value);
  }
}

}  // namespace

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR path) {
  if (section == nullptr || key == nullptr || path == nullptr)
    return static_cast<UINT>(default_value);
  std::string text;
  if (ReadWholeFile(path, text) != FileRead::Read) return static_cast<UINT>(default_value);
  auto value = FindProfileValue(text, section, key);
  return value ? ProfileTextToInt(*value) : static_cast<UINT>(default_value);
}

// Only the form the program uses: one key's value, cut to fit `size` with
// its terminator; the default when the key or the file is absent.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                               DWORD size, LPCSTR path) {
  if (buffer == nullptr || size == 0) return 0;
  std::string text;
  std::optional<std::string_view> value;
  if (section != nullptr && key != nullptr && path != nullptr &&
      ReadWholeFile(path, text) == FileRead::Read) {
    value = FindProfileValue(text, section, key);
  }
  const std::string_view chosen =
      value ? *value : std::string_view(default_value ? default_value : "");
  const size_t length = chosen.size() < size - 1 ? chosen.size() : size - 1;
  std::memcpy(buffer, chosen.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// A null value deletes the key, a null key the whole section. Deleting from
// a file that does not exist succeeds and creates nothing.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path) {
  if (section == nullptr || path == nullptr || !Writable(section, key, value)) return FALSE;
  std::string text;
  FileRead read = ReadWholeFile(path, text);
  if (read == FileRead::Failed) return FALSE;
  bool deleting = key == nullptr || value == nullptr;
  if (read == FileRead::Missing && deleting) return TRUE;
  std::string before = text;
  Edit(text, section, key, value);
  if (deleting && text == before) return TRUE;
  return WriteWholeFile(path, text) ? TRUE : FALSE;
}
