// A fake of the platform seam for native tests: an in-memory file system with attributes,
// the executable's resources, scripted message-box answers, known folders, the shell and
// the Shell Link object, a log of every call, and failure of any single call.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../src/sys.h"

struct FakeCall {
    std::string name;     // the Windows function, e.g. "CreateFileW"
    std::u16string path;  // its path argument, if any
    std::string detail;   // other arguments worth checking, e.g. "access=W share=0 disposition=1"
    bool failed = false;  // this call was made to fail
};

struct FakeNode {
    sys::DWORD attributes = 0x20;  // FILE_ATTRIBUTE_ARCHIVE: a plain file
    std::string bytes;
    bool heldByOtherProgram = false;  // opened exclusively elsewhere: opens and deletes fail
    bool IsDirectory() const { return (attributes & sys::FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool operator==(const FakeNode& other) const {
        return attributes == other.attributes && bytes == other.bytes && heldByOtherProgram == other.heldByOtherProgram;
    }
};

struct FakeBox {
    std::u16string caption;
    std::u16string text;
    sys::UINT type;
    bool hasOwner;
    int answer;
    bool appeared;  // false when the call was made to fail
};

struct FakeShellOpen {
    bool hasOwner;
    std::u16string verb, file, directory;
    bool hasParameters;
    int showCommand;
};

// What a saved shortcut holds; the fake stores it in the node's bytes.
struct FakeLinkContent {
    std::u16string target, workingDirectory, iconPath;
    int iconIndex = -1;
    bool remember = false;
};

class FakeWindows {
public:
    FakeWindows();
    ~FakeWindows();
    FakeWindows(const FakeWindows&) = delete;
    FakeWindows& operator=(const FakeWindows&) = delete;

    // --- the machine -------------------------------------------------------------
    std::map<std::u16string, FakeNode> nodes;
    std::map<std::string, std::optional<std::u16string>> knownFolders;  // by GUID text; nullopt: lookup fails
    std::map<unsigned, std::string> resources;                          // RT_RCDATA by id
    std::map<unsigned, std::vector<char>> lockedResources;              // what LockResource handed out
    std::deque<int> answers;  // message-box answers in order; an unscripted box returns 0
    std::map<sys::UINT, int> answerByType;  // when not empty: the answer to every box of that type
    sys::INT_PTR shellResult = 42;
    sys::DWORD readChunk = 1u << 30;  // ReadFile gives at most this many bytes per call
    std::set<std::u16string> shortWrites;  // WriteFile on these paths writes one byte less

    void AddFolder(const std::u16string& path);  // with every parent folder
    void AddFile(const std::u16string& path, const std::string& bytes, sys::DWORD attributes = 0x20);
    std::optional<FakeLinkContent> LinkAt(const std::u16string& path) const;

    // --- failure injection -------------------------------------------------------
    // Calls that can fail are numbered from 1 in the order they are made.
    int failAt = 0;                                                       // 0: none
    std::function<bool(const std::string& name, const std::u16string& path)> failWhen;  // optional
    int failableCalls = 0;

    // --- what happened -----------------------------------------------------------
    std::vector<FakeCall> calls;
    std::vector<FakeBox> boxes;
    std::vector<FakeShellOpen> shellOpens;
    int comStarts = 0, comUninitialises = 0, exits = 0;
    unsigned exitCode = 12345;
    std::set<void*> taskMemory;   // known-folder strings not yet freed
    int openHandles = 0;
    int liveComReferences = 0;

    // Calls by name, in order.
    std::vector<FakeCall> CallsNamed(const std::string& name) const;
    std::vector<std::string> CallNames() const;

    // --- used by the seam functions ----------------------------------------------
    bool ShouldFail(const std::string& name, const std::u16string& path = {}, const std::string& detail = {});
    void Log(const std::string& name, const std::u16string& path = {}, const std::string& detail = {});

    struct OpenFile {
        std::u16string path;
        bool write;
        size_t position = 0;
    };
    std::map<uintptr_t, OpenFile> handles;
    uintptr_t nextHandle = 0x100;
    struct Link {
        FakeLinkContent content;
        int references = 1;
    };
    std::map<uintptr_t, Link> links;  // IShellLinkW at key, IPersistFile at key + 8
    uintptr_t nextLink = 0x10000;
    bool IsOpen(const std::u16string& path) const;

private:
    FakeWindows* previous_;
};

// The fake that the seam functions use while a test runs.
extern FakeWindows* theFake;

std::string Utf8(const std::u16string& text);
std::u16string U16(const std::string& utf8);
std::string GuidText(const sys::GUID& guid);
