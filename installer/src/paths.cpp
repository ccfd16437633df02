// Install locations and the payload table.
#include "installer.h"

namespace installer {

InstallPaths paths;

const PayloadEntry PayloadTable[kPayloadCount] = {
    {u"\\Inicio.html"},
    {u"\\Ver-demo.html"},
    {u"\\CRM-local.html"},
    {u"\\Valdoranta.ico"},
};

// {F1B32785-6FBA-4FCF-9D55-7B8E7F157091}
const sys::GUID FOLDERID_LocalAppData = {0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};
// {A77F5D77-2E2B-44C3-A6A2-ABA601054A51}
const sys::GUID FOLDERID_Programs = {0xA77F5D77, 0x2E2B, 0x44C3, {0xA6, 0xA2, 0xAB, 0xA6, 0x01, 0x05, 0x4A, 0x51}};

bool JoinPath(sys::WCHAR* destination, const sys::WCHAR* first, const sys::WCHAR* second) {
    unsigned position = 0;
    while (*first != 0 && position < kPathUnits - 1) destination[position++] = *first++;
    while (*second != 0 && position <= kPathUnits - 2) destination[position++] = *second++;
    destination[position] = 0;
    return *first == 0 && *second == 0;
}

bool BuildKnownFolderPath(const sys::GUID& folderId, const sys::WCHAR* suffix, sys::WCHAR* destination) {
    sys::WCHAR* folder = nullptr;
    if (sys::SHGetKnownFolderPath(folderId, 0, nullptr, &folder) < 0) return false;
    bool joined = JoinPath(destination, folder, suffix);
    sys::CoTaskMemFree(folder);
    return joined;
}

}  // namespace installer
