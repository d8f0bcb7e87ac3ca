// The platform's say in where the settings file lives. The rule of the
// settings code is "beside the executable"; a platform whose installed
// programs sit in directories users cannot write may move the file to a
// per-user place.
#pragma once

// The length of every path buffer, the file's name included.
inline constexpr int kPathLength = 260;

// `path` (a kPathLength buffer) names the file beside the executable; it is
// left as it is or replaced by the platform's per-user place.
void PlaceSettingsFile(char* path);

// Makes sure the directory of `path` exists, before a save.
void PrepareSettingsDirectory(const char* path);
