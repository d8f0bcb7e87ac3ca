// Finding and editing keys in the text of a private-profile file. A file is
// any bytes: lines end at a line feed (a carriage return before it belongs
// to the ending); a line whose first non-blank byte is '[' names a section;
// one starting with ';' is a comment; any other line with an '=' is a key
// line. Names compare without regard to ASCII case and white space around
// names and values is ignored. Lines before the first section belong to none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of the first such key in any section of that name, trimmed.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// Replaces that key's line in place, or adds the key at the end of the first
// section of that name, or adds the section at the end of the text. Every
// other byte of the text stays as it was.
void SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value);

// Removes every line of that key in sections of that name.
void DeleteProfileKey(std::string& text, std::string_view section, std::string_view key);

// Removes every section of that name, from its name's line to the next
// section of another name.
void DeleteProfileSection(std::string& text, std::string_view section);
