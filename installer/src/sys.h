// The installer's platform seam: the only operating-system calls the flow makes.
//
// Each function has the meaning and the argument order of the Windows function of the
// same name, restricted to what the installer uses. `sys_win32.cpp` forwards them to
// Windows one to one; the native tests link a fake instead. Paths are 16-bit units on
// both sides (`char16_t`, which is `WCHAR` on Windows).
#pragma once

#include <stdint.h>

namespace sys {

using BOOL = int;
using UINT = uint32_t;
using DWORD = uint32_t;
using ULONG = uint32_t;
using HRESULT = int32_t;
using WCHAR = char16_t;
using HANDLE = void*;
using HMODULE = void*;
using HRSRC = void*;
using HGLOBAL = void*;
using HWND = void*;
using INT_PTR = intptr_t;

// Same layout as the Windows GUID.
struct GUID {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

// Opaque COM interface pointers of the Shell Link object.
struct IShellLinkW;
struct IPersistFile;
struct IUnknown;

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr int SW_SHOWNORMAL = 1;
constexpr UINT RT_RCDATA = 10;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// COM
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();
HRESULT CoCreateInstance(const GUID& clsid, IUnknown* outer, DWORD context, const GUID& iid, void** object);
void CoTaskMemFree(void* memory);

// SHELL32
HRESULT SHGetKnownFolderPath(const GUID& folderId, DWORD flags, HANDLE token, WCHAR** path);
INT_PTR ShellExecuteW(HWND owner, const WCHAR* verb, const WCHAR* file, const WCHAR* parameters,
                      const WCHAR* directory, int showCommand);

// Shell Link object (IShellLinkW and IPersistFile methods; the object pointer comes first)
HRESULT ShellLinkSetPath(IShellLinkW* link, const WCHAR* path);
HRESULT ShellLinkSetWorkingDirectory(IShellLinkW* link, const WCHAR* directory);
HRESULT ShellLinkSetIconLocation(IShellLinkW* link, const WCHAR* iconPath, int iconIndex);
HRESULT ShellLinkQueryInterface(IShellLinkW* link, const GUID& iid, void** object);
ULONG ShellLinkRelease(IShellLinkW* link);
HRESULT PersistFileSave(IPersistFile* file, const WCHAR* fileName, BOOL remember);
ULONG PersistFileRelease(IPersistFile* file);

// KERNEL32: files and folders
DWORD GetFileAttributesW(const WCHAR* path);
BOOL CreateDirectoryW(const WCHAR* path, void* security);
BOOL RemoveDirectoryW(const WCHAR* path);
BOOL DeleteFileW(const WCHAR* path);
HANDLE CreateFileW(const WCHAR* path, DWORD access, DWORD shareMode, void* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped);
BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void* overlapped);
BOOL CloseHandle(HANDLE handle);

// KERNEL32: the executable's own resources
HMODULE GetModuleHandleW(const WCHAR* moduleName);
HRSRC FindResourceW(HMODULE module, UINT id, UINT type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);

// USER32
int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

// KERNEL32: the end of every run
void ExitProcess(UINT exitCode);

}  // namespace sys
