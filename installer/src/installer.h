// The installer: paths and payload table, payload writer and verifier, Start-menu
// shortcut and the flow that ties them together. Plain procedures over static buffers.
#pragma once

#include "sys.h"

namespace installer {

constexpr unsigned kPathUnits = 260;  // MAX_PATH
constexpr unsigned kPayloadCount = 4;
constexpr unsigned kFirstPayloadResource = 100;
constexpr unsigned kVerifyBufferBytes = 8192;

struct InstallPaths {
    sys::WCHAR installFolder[kPathUnits];
    sys::WCHAR shortcutPath[kPathUnits];
    sys::WCHAR payloadPaths[kPayloadCount][kPathUnits];
};

constexpr unsigned kSuffixUnits = 16;

// The row holds its suffix itself (no pointer, so the table needs no relocation).
struct PayloadEntry {
    sys::WCHAR suffix[kSuffixUnits];
};

extern InstallPaths paths;
extern const PayloadEntry PayloadTable[kPayloadCount];

extern const sys::GUID FOLDERID_LocalAppData;
extern const sys::GUID FOLDERID_Programs;
extern const sys::GUID CLSID_ShellLink;
extern const sys::GUID IID_IShellLinkW;
extern const sys::GUID IID_IPersistFile;

// Bounded join into a 260-unit buffer: false if either string had to be cut.
bool JoinPath(sys::WCHAR* destination, const sys::WCHAR* first, const sys::WCHAR* second);
bool BuildKnownFolderPath(const sys::GUID& folderId, const sys::WCHAR* suffix, sys::WCHAR* destination);

// Writes (verify == false) or verifies payload file `index` against resource 100 + index.
bool ProcessPayload(unsigned index, bool verify);

bool CreateStartMenuShortcut();

// One whole run; gives the exit code. Calls CoUninitialize after a successful COM start.
unsigned RunInstaller();

}  // namespace installer

// The process entry point: RunInstaller, then ExitProcess with its code.
extern "C" void InstallerEntry();
