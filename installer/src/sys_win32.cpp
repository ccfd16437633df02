// The platform seam on real Windows: each call forwards to the Windows function of the
// same name. Built without the C runtime; InstallerEntry is the process entry point.
// sys.h comes first: its constants share their names with the macros of the Windows headers.
#include "sys.h"

#include <windows.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

static_assert(sizeof(sys::WCHAR) == sizeof(::WCHAR), "paths are 16-bit units");
static_assert(sizeof(sys::GUID) == sizeof(::GUID), "same GUID layout");

namespace {
const ::WCHAR* W(const sys::WCHAR* text) { return reinterpret_cast<const ::WCHAR*>(text); }
const ::GUID& G(const sys::GUID& guid) { return reinterpret_cast<const ::GUID&>(guid); }
::IShellLinkW* Link(sys::IShellLinkW* link) { return reinterpret_cast<::IShellLinkW*>(link); }
::IPersistFile* Persist(sys::IPersistFile* file) { return reinterpret_cast<::IPersistFile*>(file); }
}  // namespace

namespace sys {

HRESULT CoInitializeEx(void* reserved, DWORD coInit) { return ::CoInitializeEx(reserved, coInit); }
void CoUninitialize() { ::CoUninitialize(); }
HRESULT CoCreateInstance(const GUID& clsid, IUnknown* outer, DWORD context, const GUID& iid, void** object) {
    return ::CoCreateInstance(G(clsid), reinterpret_cast<::IUnknown*>(outer), context, G(iid), object);
}
void CoTaskMemFree(void* memory) { ::CoTaskMemFree(memory); }

HRESULT SHGetKnownFolderPath(const GUID& folderId, DWORD flags, HANDLE token, WCHAR** path) {
    return ::SHGetKnownFolderPath(G(folderId), flags, token, reinterpret_cast<PWSTR*>(path));
}
INT_PTR ShellExecuteW(HWND owner, const WCHAR* verb, const WCHAR* file, const WCHAR* parameters,
                      const WCHAR* directory, int showCommand) {
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(static_cast<::HWND>(owner), W(verb), W(file), W(parameters),
                                                     W(directory), showCommand));
}

HRESULT ShellLinkSetPath(IShellLinkW* link, const WCHAR* path) { return Link(link)->SetPath(W(path)); }
HRESULT ShellLinkSetWorkingDirectory(IShellLinkW* link, const WCHAR* directory) {
    return Link(link)->SetWorkingDirectory(W(directory));
}
HRESULT ShellLinkSetIconLocation(IShellLinkW* link, const WCHAR* iconPath, int iconIndex) {
    return Link(link)->SetIconLocation(W(iconPath), iconIndex);
}
HRESULT ShellLinkQueryInterface(IShellLinkW* link, const GUID& iid, void** object) {
    return Link(link)->QueryInterface(G(iid), object);
}
ULONG ShellLinkRelease(IShellLinkW* link) { return Link(link)->Release(); }
HRESULT PersistFileSave(IPersistFile* file, const WCHAR* fileName, BOOL remember) {
    return Persist(file)->Save(W(fileName), remember);
}
ULONG PersistFileRelease(IPersistFile* file) { return Persist(file)->Release(); }

DWORD GetFileAttributesW(const WCHAR* path) { return ::GetFileAttributesW(W(path)); }
BOOL CreateDirectoryW(const WCHAR* path, void* security) {
    return ::CreateDirectoryW(W(path), static_cast<LPSECURITY_ATTRIBUTES>(security));
}
BOOL RemoveDirectoryW(const WCHAR* path) { return ::RemoveDirectoryW(W(path)); }
BOOL DeleteFileW(const WCHAR* path) { return ::DeleteFileW(W(path)); }
HANDLE CreateFileW(const WCHAR* path, DWORD access, DWORD shareMode, void* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile) {
    return ::CreateFileW(W(path), access, shareMode, static_cast<LPSECURITY_ATTRIBUTES>(security), disposition,
                         flags, templateFile);
}
BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped) {
    return ::WriteFile(file, data, size, reinterpret_cast<LPDWORD>(written), static_cast<LPOVERLAPPED>(overlapped));
}
BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void* overlapped) {
    return ::ReadFile(file, buffer, size, reinterpret_cast<LPDWORD>(read), static_cast<LPOVERLAPPED>(overlapped));
}
BOOL CloseHandle(HANDLE handle) { return ::CloseHandle(handle); }

HMODULE GetModuleHandleW(const WCHAR* moduleName) { return ::GetModuleHandleW(W(moduleName)); }
HRSRC FindResourceW(HMODULE module, UINT id, UINT type) {
    return ::FindResourceW(static_cast<::HMODULE>(module), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
}
DWORD SizeofResource(HMODULE module, HRSRC resource) {
    return ::SizeofResource(static_cast<::HMODULE>(module), static_cast<::HRSRC>(resource));
}
HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    return ::LoadResource(static_cast<::HMODULE>(module), static_cast<::HRSRC>(resource));
}
const void* LockResource(HGLOBAL data) { return ::LockResource(data); }

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type) {
    return ::MessageBoxW(static_cast<::HWND>(owner), W(text), W(caption), type);
}

void ExitProcess(UINT exitCode) { ::ExitProcess(exitCode); }

}  // namespace sys
