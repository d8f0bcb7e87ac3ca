// Our declarations of the Win32 names the program uses, for platforms that
// have no Win32. Only what the program relies on is here; the layer's
// sources implement each call as the program needs it.
#pragma once

#include <cstdint>

using BOOL = int;
using INT = int;
using UINT = unsigned int;
using DWORD = uint32_t;
using LONG = int32_t;
using LPSTR = char*;
using LPCSTR = const char*;

struct NativeWindow;
struct NativeModule;
using HWND = NativeWindow*;
using HINSTANCE = NativeModule*;
using HMODULE = HINSTANCE;

inline constexpr int TRUE = 1;
inline constexpr int FALSE = 0;

// Message boxes.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr int IDOK = 1;
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The running executable and the current directory.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);

// Private-profile (INI) files.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR path);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path);

// Files.
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
DWORD GetFileAttributesA(LPCSTR path);
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL fail_if_exists);
BOOL MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags);
BOOL DeleteFileA(LPCSTR path);
