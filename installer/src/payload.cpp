// Payload writer and verifier: one resource to one installed file.
#include "installer.h"

namespace installer {

static uint8_t verifyBuffer[kVerifyBufferBytes];

static bool SameBytes(const uint8_t* a, const uint8_t* b, sys::DWORD count) {
    for (sys::DWORD i = 0; i < count; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

static bool VerifyFile(sys::HANDLE file, const uint8_t* resource, sys::DWORD size) {
    sys::DWORD offset = 0;
    for (;;) {
        sys::DWORD count = 0;
        if (!sys::ReadFile(file, verifyBuffer, kVerifyBufferBytes, &count, nullptr)) return false;
        if (count > size - offset) return false;  // longer than the resource
        if (count == 0) return offset == size;    // end of file
        if (!SameBytes(verifyBuffer, resource + offset, count)) return false;
        offset += count;
    }
}

bool ProcessPayload(unsigned index, bool verify) {
    sys::HMODULE module = sys::GetModuleHandleW(nullptr);
    sys::HRSRC resource = sys::FindResourceW(module, kFirstPayloadResource + index, sys::RT_RCDATA);
    if (resource == nullptr) return false;
    sys::DWORD size = sys::SizeofResource(module, resource);
    sys::HGLOBAL loaded = sys::LoadResource(module, resource);
    const uint8_t* data = static_cast<const uint8_t*>(loaded ? sys::LockResource(loaded) : nullptr);
    if (data == nullptr || size == 0) return false;

    const sys::WCHAR* path = paths.payloadPaths[index];
    sys::HANDLE file = verify
        ? sys::CreateFileW(path, sys::GENERIC_READ, 0, nullptr, sys::OPEN_EXISTING, sys::FILE_ATTRIBUTE_NORMAL, nullptr)
        : sys::CreateFileW(path, sys::GENERIC_WRITE, 0, nullptr, sys::CREATE_NEW, sys::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == sys::INVALID_HANDLE_VALUE) return false;

    if (verify) {
        bool same = VerifyFile(file, data, size);
        sys::CloseHandle(file);
        return same;
    }

    sys::DWORD written = 0;
    bool wrote = sys::WriteFile(file, data, size, &written, nullptr) && written == size;
    sys::CloseHandle(file);
    if (!wrote) sys::DeleteFileW(path);
    return wrote;
}

}  // namespace installer
