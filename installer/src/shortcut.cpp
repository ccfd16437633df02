// The Start-menu shortcut to the installed access page.
#include "installer.h"

namespace installer {

// {00021401-0000-0000-C000-000000000046}
const sys::GUID CLSID_ShellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {000214F9-0000-0000-C000-000000000046}
const sys::GUID IID_IShellLinkW = {0x000214F9, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {0000010B-0000-0000-C000-000000000046}
const sys::GUID IID_IPersistFile = {0x0000010B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

static bool Saved(sys::IShellLinkW* link) {
    if (sys::ShellLinkSetPath(link, paths.payloadPaths[0]) < 0) return false;
    if (sys::ShellLinkSetWorkingDirectory(link, paths.installFolder) < 0) return false;
    if (sys::ShellLinkSetIconLocation(link, paths.payloadPaths[3], 0) < 0) return false;

    sys::IPersistFile* file = nullptr;
    if (sys::ShellLinkQueryInterface(link, IID_IPersistFile, reinterpret_cast<void**>(&file)) < 0) return false;
    bool saved = sys::PersistFileSave(file, paths.shortcutPath, 1) >= 0;
    sys::PersistFileRelease(file);
    return saved;
}

bool CreateStartMenuShortcut() {
    sys::IShellLinkW* link = nullptr;
    if (sys::CoCreateInstance(CLSID_ShellLink, nullptr, sys::CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)) < 0)
        return false;
    bool saved = Saved(link);
    sys::ShellLinkRelease(link);
    return saved;
}

}  // namespace installer
