#include "fake_windows.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

FakeWindows* theFake = nullptr;

// A test may build a second machine while its fixture's one exists: the newest is in use
// until it goes away.
FakeWindows::FakeWindows() : previous_(theFake) { theFake = this; }
FakeWindows::~FakeWindows() {
    for (void* memory : taskMemory) delete[] static_cast<char16_t*>(memory);
    theFake = previous_;
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) out += char(c);
        else if (c < 0x800) out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        else if (c < 0x10000) out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        else out += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    }
    return out;
}

std::u16string U16(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char b = utf8[i];
        uint32_t c;
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
        i += 1 + extra;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string GuidText(const sys::GUID& g) {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

static std::u16string Parent(const std::u16string& path) {
    size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

void FakeWindows::AddFolder(const std::u16string& path) {
    if (path.size() > 3) AddFolder(Parent(path));  // down to "C:"
    nodes[path].attributes = sys::FILE_ATTRIBUTE_DIRECTORY;
}

void FakeWindows::AddFile(const std::u16string& path, const std::string& bytes, sys::DWORD attributes) {
    AddFolder(Parent(path));
    nodes[path] = FakeNode{attributes, bytes, false};
}

static const char kLinkMagic[] = "FAKE-LNK\n";

std::optional<FakeLinkContent> FakeWindows::LinkAt(const std::u16string& path) const {
    auto node = nodes.find(path);
    if (node == nodes.end() || node->second.bytes.rfind(kLinkMagic, 0) != 0) return std::nullopt;
    FakeLinkContent link;
    std::string rest = node->second.bytes.substr(sizeof kLinkMagic - 1);
    std::vector<std::string> fields;
    for (size_t start = 0, end; (end = rest.find('\n', start)) != std::string::npos; start = end + 1)
        fields.push_back(rest.substr(start, end - start));
    link.target = U16(fields.at(0));
    link.workingDirectory = U16(fields.at(1));
    link.iconPath = U16(fields.at(2));
    link.iconIndex = std::stoi(fields.at(3));
    link.remember = fields.at(4) == "1";
    return link;
}

std::vector<FakeCall> FakeWindows::CallsNamed(const std::string& name) const {
    std::vector<FakeCall> out;
    for (const FakeCall& call : calls)
        if (call.name == name) out.push_back(call);
    return out;
}

std::vector<std::string> FakeWindows::CallNames() const {
    std::vector<std::string> out;
    for (const FakeCall& call : calls) out.push_back(call.name);
    return out;
}

void FakeWindows::Log(const std::string& name, const std::u16string& path, const std::string& detail) {
    calls.push_back(FakeCall{name, path, detail, false});
}

bool FakeWindows::ShouldFail(const std::string& name, const std::u16string& path, const std::string& detail) {
    ++failableCalls;
    bool fail = failableCalls == failAt || (failWhen && failWhen(name, path));
    calls.push_back(FakeCall{name, path, detail, fail});
    return fail;
}

bool FakeWindows::IsOpen(const std::u16string& path) const {
    for (const auto& [handle, file] : handles)
        if (file.path == path) return true;
    return false;
}

// ---------------------------------------------------------------------------------
// The seam, over the fake.

namespace {
FakeWindows& F() {
    if (theFake == nullptr) throw std::logic_error("no FakeWindows");
    return *theFake;
}
std::u16string Str(const sys::WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }
constexpr sys::HRESULT E_FAIL = static_cast<sys::HRESULT>(0x80004005u);
constexpr sys::HRESULT E_NOINTERFACE = static_cast<sys::HRESULT>(0x80004002u);
constexpr sys::HRESULT RPC_E_CHANGED_MODE = static_cast<sys::HRESULT>(0x80010106u);
}  // namespace

namespace sys {

HRESULT CoInitializeEx(void* reserved, DWORD coInit) {
    std::string detail = std::string(reserved ? "reserved" : "null") + " coinit=" + std::to_string(coInit);
    if (F().ShouldFail("CoInitializeEx", {}, detail)) return RPC_E_CHANGED_MODE;
    ++F().comStarts;
    return 0;
}

void CoUninitialize() {
    F().Log("CoUninitialize");
    ++F().comUninitialises;
}

HRESULT CoCreateInstance(const GUID& clsid, IUnknown* outer, DWORD context, const GUID& iid, void** object) {
    std::string detail = GuidText(clsid) + " " + (outer ? "outer" : "null") + " context=" + std::to_string(context) +
                         " " + GuidText(iid);
    *object = nullptr;
    if (F().ShouldFail("CoCreateInstance", {}, detail)) return E_FAIL;
    uintptr_t key = F().nextLink;
    F().nextLink += 0x100;
    F().links[key] = FakeWindows::Link{};
    ++F().liveComReferences;
    *object = reinterpret_cast<void*>(key);
    return 0;
}

void CoTaskMemFree(void* memory) {
    F().Log("CoTaskMemFree");
    if (memory == nullptr) return;
    if (F().taskMemory.erase(memory) != 1) throw std::logic_error("CoTaskMemFree of memory not from the task allocator");
    delete[] static_cast<char16_t*>(memory);
}

HRESULT SHGetKnownFolderPath(const GUID& folderId, DWORD flags, HANDLE token, WCHAR** path) {
    std::string id = GuidText(folderId);
    std::string detail = id + " flags=" + std::to_string(flags) + (token ? " token" : " null");
    *path = nullptr;
    if (F().ShouldFail("SHGetKnownFolderPath", {}, detail)) return E_FAIL;
    auto folder = F().knownFolders.find(id);
    if (folder == F().knownFolders.end() || !folder->second) return E_FAIL;
    char16_t* copy = new char16_t[folder->second->size() + 1];
    std::memcpy(copy, folder->second->c_str(), (folder->second->size() + 1) * sizeof(char16_t));
    F().taskMemory.insert(copy);
    *path = copy;
    return 0;
}

INT_PTR ShellExecuteW(HWND owner, const WCHAR* verb, const WCHAR* file, const WCHAR* parameters,
                      const WCHAR* directory, int showCommand) {
    if (F().ShouldFail("ShellExecuteW", Str(file))) return 2;  // SE_ERR_FNF
    F().shellOpens.push_back(
        FakeShellOpen{owner != nullptr, Str(verb), Str(file), Str(directory), parameters != nullptr, showCommand});
    return F().shellResult;
}

static FakeWindows::Link& LinkOf(void* object, uintptr_t offset) {
    auto link = F().links.find(reinterpret_cast<uintptr_t>(object) - offset);
    if (link == F().links.end() || link->second.references <= 0) throw std::logic_error("use of a released link");
    return link->second;
}

HRESULT ShellLinkSetPath(IShellLinkW* link, const WCHAR* path) {
    FakeWindows::Link& object = LinkOf(link, 0);
    if (F().ShouldFail("IShellLinkW::SetPath", Str(path))) return E_FAIL;
    object.content.target = Str(path);
    return 0;
}

HRESULT ShellLinkSetWorkingDirectory(IShellLinkW* link, const WCHAR* directory) {
    FakeWindows::Link& object = LinkOf(link, 0);
    if (F().ShouldFail("IShellLinkW::SetWorkingDirectory", Str(directory))) return E_FAIL;
    object.content.workingDirectory = Str(directory);
    return 0;
}

HRESULT ShellLinkSetIconLocation(IShellLinkW* link, const WCHAR* iconPath, int iconIndex) {
    FakeWindows::Link& object = LinkOf(link, 0);
    if (F().ShouldFail("IShellLinkW::SetIconLocation", Str(iconPath), "index=" + std::to_string(iconIndex)))
        return E_FAIL;
    object.content.iconPath = Str(iconPath);
    object.content.iconIndex = iconIndex;
    return 0;
}

HRESULT ShellLinkQueryInterface(IShellLinkW* link, const GUID& iid, void** object) {
    FakeWindows::Link& shellLink = LinkOf(link, 0);
    *object = nullptr;
    if (F().ShouldFail("IShellLinkW::QueryInterface", {}, GuidText(iid))) return E_NOINTERFACE;
    if (GuidText(iid) != "0000010B-0000-0000-C000-000000000046") return E_NOINTERFACE;
    ++shellLink.references;
    ++F().liveComReferences;
    *object = reinterpret_cast<char*>(link) + 8;
    return 0;
}

ULONG ShellLinkRelease(IShellLinkW* link) {
    F().Log("IShellLinkW::Release");
    FakeWindows::Link& object = LinkOf(link, 0);
    --F().liveComReferences;
    return static_cast<ULONG>(--object.references);
}

HRESULT PersistFileSave(IPersistFile* file, const WCHAR* fileName, BOOL remember) {
    FakeWindows::Link& object = LinkOf(file, 8);
    std::u16string path = Str(fileName);
    if (F().ShouldFail("IPersistFile::Save", path, std::string("remember=") + (remember ? "1" : "0"))) return E_FAIL;
    auto parent = F().nodes.find(Parent(path));
    if (parent == F().nodes.end() || !parent->second.IsDirectory()) return E_FAIL;
    const FakeLinkContent& c = object.content;
    F().nodes[path] = FakeNode{0x20,
                               std::string(kLinkMagic) + Utf8(c.target) + "\n" + Utf8(c.workingDirectory) + "\n" +
                                   Utf8(c.iconPath) + "\n" + std::to_string(c.iconIndex) + "\n" + (remember ? "1" : "0") +
                                   "\n",
                               false};
    return 0;
}

ULONG PersistFileRelease(IPersistFile* file) {
    F().Log("IPersistFile::Release");
    FakeWindows::Link& object = LinkOf(file, 8);
    --F().liveComReferences;
    return static_cast<ULONG>(--object.references);
}

DWORD GetFileAttributesW(const WCHAR* path) {
    if (F().ShouldFail("GetFileAttributesW", Str(path))) return INVALID_FILE_ATTRIBUTES;
    auto node = F().nodes.find(Str(path));
    return node == F().nodes.end() ? INVALID_FILE_ATTRIBUTES : node->second.attributes;
}

BOOL CreateDirectoryW(const WCHAR* path, void* security) {
    std::u16string p = Str(path);
    if (F().ShouldFail("CreateDirectoryW", p, security ? "security" : "null")) return 0;
    auto parent = F().nodes.find(Parent(p));
    if (F().nodes.count(p) || parent == F().nodes.end() || !parent->second.IsDirectory()) return 0;
    F().nodes[p] = FakeNode{FILE_ATTRIBUTE_DIRECTORY, {}, false};
    return 1;
}

BOOL RemoveDirectoryW(const WCHAR* path) {
    std::u16string p = Str(path);
    if (F().ShouldFail("RemoveDirectoryW", p)) return 0;
    auto node = F().nodes.find(p);
    if (node == F().nodes.end() || !node->second.IsDirectory()) return 0;
    for (const auto& [other, unused] : F().nodes)
        if (other.size() > p.size() && other.compare(0, p.size(), p) == 0 && other[p.size()] == u'\\') return 0;
    F().nodes.erase(node);
    return 1;
}

BOOL DeleteFileW(const WCHAR* path) {
    std::u16string p = Str(path);
    if (F().ShouldFail("DeleteFileW", p)) return 0;
    auto node = F().nodes.find(p);
    if (node == F().nodes.end() || node->second.IsDirectory() || node->second.heldByOtherProgram || F().IsOpen(p))
        return 0;
    F().nodes.erase(node);
    return 1;
}

HANDLE CreateFileW(const WCHAR* path, DWORD access, DWORD shareMode, void* security, DWORD disposition, DWORD flags,
                   HANDLE templateFile) {
    std::u16string p = Str(path);
    std::string detail = std::string("access=") + (access == GENERIC_READ ? "R" : access == GENERIC_WRITE ? "W" : "?") +
                         " share=" + std::to_string(shareMode) + " security=" + (security ? "set" : "null") +
                         " disposition=" + std::to_string(disposition) + " flags=" + std::to_string(flags) +
                         " template=" + (templateFile ? "set" : "null");
    if (F().ShouldFail("CreateFileW", p, detail)) return INVALID_HANDLE_VALUE;
    auto node = F().nodes.find(p);
    bool exists = node != F().nodes.end();
    if (exists && (node->second.heldByOtherProgram || F().IsOpen(p))) return INVALID_HANDLE_VALUE;
    if (disposition == CREATE_NEW) {
        auto parent = F().nodes.find(Parent(p));
        if (exists || parent == F().nodes.end() || !parent->second.IsDirectory()) return INVALID_HANDLE_VALUE;
        F().nodes[p] = FakeNode{};
    } else if (disposition == OPEN_EXISTING) {
        if (!exists || node->second.IsDirectory()) return INVALID_HANDLE_VALUE;
    } else {
        return INVALID_HANDLE_VALUE;
    }
    uintptr_t handle = F().nextHandle;
    F().nextHandle += 4;
    F().handles[handle] = FakeWindows::OpenFile{p, access == GENERIC_WRITE, 0};
    ++F().openHandles;
    return reinterpret_cast<HANDLE>(handle);
}

static FakeWindows::OpenFile& FileOf(HANDLE handle) {
    auto file = F().handles.find(reinterpret_cast<uintptr_t>(handle));
    if (file == F().handles.end()) throw std::logic_error("use of a handle that is not open");
    return file->second;
}

BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped) {
    FakeWindows::OpenFile& open = FileOf(file);
    *written = 0;
    if (F().ShouldFail("WriteFile", open.path, "size=" + std::to_string(size) + (overlapped ? " overlapped" : "")))
        return 0;
    if (!open.write) return 0;
    DWORD count = F().shortWrites.count(open.path) && size > 0 ? size - 1 : size;
    std::string& bytes = F().nodes[open.path].bytes;
    bytes.replace(open.position, count, static_cast<const char*>(data), count);
    open.position += count;
    *written = count;
    return 1;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void* overlapped) {
    FakeWindows::OpenFile& open = FileOf(file);
    *read = 0;
    if (F().ShouldFail("ReadFile", open.path, "size=" + std::to_string(size) + (overlapped ? " overlapped" : "")))
        return 0;
    if (open.write) return 0;
    const std::string& bytes = F().nodes[open.path].bytes;
    size_t count = std::min<size_t>({size, F().readChunk, bytes.size() - std::min(bytes.size(), open.position)});
    std::memcpy(buffer, bytes.data() + open.position, count);
    open.position += count;
    *read = static_cast<DWORD>(count);
    return 1;
}

BOOL CloseHandle(HANDLE handle) {
    FakeWindows::OpenFile& open = FileOf(handle);
    bool fail = F().ShouldFail("CloseHandle", open.path);
    F().handles.erase(reinterpret_cast<uintptr_t>(handle));  // the handle is gone either way
    --F().openHandles;
    return fail ? 0 : 1;
}

static const uintptr_t kModule = 0x140000000;

// The executable's own module handle cannot fail to be found.
HMODULE GetModuleHandleW(const WCHAR* moduleName) {
    F().Log("GetModuleHandleW", Str(moduleName), moduleName ? "named" : "null");
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(kModule);
}

// A resource handle is kModule + id; the loaded handle is kModule + 0x10000 + id.
HRSRC FindResourceW(HMODULE module, UINT id, UINT type) {
    std::string detail = "id=" + std::to_string(id) + " type=" + std::to_string(type);
    if (F().ShouldFail("FindResourceW", {}, detail)) return nullptr;
    if (reinterpret_cast<uintptr_t>(module) != kModule && module != nullptr) return nullptr;
    if (type != RT_RCDATA || !F().resources.count(id)) return nullptr;
    return reinterpret_cast<HRSRC>(kModule + id);
}

static unsigned ResourceId(void* handle, uintptr_t base) {
    unsigned id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle) - base);
    if (!F().resources.count(id)) throw std::logic_error("not a resource handle");
    return id;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    unsigned id = ResourceId(resource, kModule);
    if (F().ShouldFail("SizeofResource", {}, "id=" + std::to_string(id))) return 0;
    return static_cast<DWORD>(F().resources[id].size());
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    unsigned id = ResourceId(resource, kModule);
    if (F().ShouldFail("LoadResource", {}, "id=" + std::to_string(id))) return nullptr;
    return reinterpret_cast<HGLOBAL>(kModule + 0x10000 + id);
}

const void* LockResource(HGLOBAL data) {
    unsigned id = ResourceId(data, kModule + 0x10000);
    if (F().ShouldFail("LockResource", {}, "id=" + std::to_string(id))) return nullptr;
    // An exact-size copy, so that reading past the resource is caught by the address sanitizer.
    const std::string& bytes = F().resources[id];
    std::vector<char>& copy = F().lockedResources[id];
    copy.assign(bytes.begin(), bytes.end());
    static const char emptyResource = 0;
    return copy.empty() ? &emptyResource : copy.data();  // like Windows, an empty resource has an address
}

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type) {
    if (F().ShouldFail("MessageBoxW", {}, "type=" + std::to_string(type))) {
        F().boxes.push_back(FakeBox{Str(caption), Str(text), type, owner != nullptr, 0, false});
        return 0;  // the box did not appear
    }
    int answer = 0;
    if (!F().answerByType.empty()) {
        auto scripted = F().answerByType.find(type);
        answer = scripted == F().answerByType.end() ? 0 : scripted->second;
    } else if (!F().answers.empty()) {
        answer = F().answers.front();
        F().answers.pop_front();
    }
    F().boxes.push_back(FakeBox{Str(caption), Str(text), type, owner != nullptr, answer, true});
    return answer;
}

void ExitProcess(UINT exitCode) {
    F().Log("ExitProcess", {}, std::to_string(exitCode));
    ++F().exits;
    F().exitCode = exitCode;
}

}  // namespace sys
