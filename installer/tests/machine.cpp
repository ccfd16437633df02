/*
 * Sets up a fake Windows user for an installer run and checks how that run ended. The constructor
 * registers the known folders and payload resources; a test may then lengthen a folder path, call
 * Install for a prior installation, and call Run, which drives InstallerEntry and gives the
 * recorded exit code. Folder, shortcut and payload paths are derived from the current folder
 * strings, so path changes belong before Install.
 */
#include "machine.h"

#include <gtest/gtest.h>

extern "C" void InstallerEntry();

namespace {
const char16_t* const kNames[4] = {u"\\Inicio.html", u"\\Ver-demo.html", u"\\CRM-local.html", u"\\Valdoranta.ico"};

std::string Pattern(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // The shift term adds 2 for every 256 bytes, so the sequence does not repeat at that interval.
    // Bytes 8192 apart differ by 64, which exposes a read buffer written twice or out of order.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 7)) & 0xFF);
    return bytes;
}
}  // namespace

Machine::Machine() {
    AddFolder(localAppData);
    AddFolder(programs);
    knownFolders[kLocalAppDataId] = localAppData;
    knownFolders[kProgramsId] = programs;
    for (int i = 0; i < 4; ++i) resources[100 + i] = Payload(i);
}

const std::string& Machine::Payload(int index) {
    // Sizes around the 8192-byte read buffer: several reads, exactly one, one more.
    static const std::string payloads[4] = {Pattern(20000, 1), Pattern(8192, 2), Pattern(8193, 3), Pattern(300, 4)};
    return payloads[index];
}

static std::u16string PathOfLength(const std::u16string& head, size_t units) {
    std::u16string path = head;
    while (path.size() < units) {
        // One unit is kept for the separator. With a 12-unit head and 54 wanted, a 40-unit segment
        // gives 53; the last unit is then an x, since a backslash there would end the path. A head
        // already long enough comes back unchanged.
        size_t segment = std::min<size_t>(units - path.size() - 1, 40);
        if (segment == 0) { path += u'x'; continue; }
        path += u'\\' + std::u16string(segment, u'd');
    }
    return path;
}

void Machine::UseLocalAppData(size_t units) {
    localAppData = PathOfLength(u"C:\\Users\\ana", units);
    AddFolder(localAppData);
    knownFolders[kLocalAppDataId] = localAppData;
}

void Machine::UsePrograms(size_t units) {
    programs = PathOfLength(u"C:\\Users\\ana\\Start", units);
    AddFolder(programs);
    knownFolders[kProgramsId] = programs;
}

std::u16string Machine::PayloadPath(int index) const { return Folder() + kNames[index]; }

void Machine::Install() {
    AddFolder(Folder());
    for (int i = 0; i < 4; ++i) AddFile(PayloadPath(i), Payload(i));
    AddFile(Shortcut(), "FAKE-LNK\n" + Utf8(PayloadPath(0)) + "\n" + Utf8(Folder()) + "\n" + Utf8(PayloadPath(3)) +
                            "\n0\n1\n");
}

unsigned Machine::Run(std::vector<int> scriptedAnswers) {
    answers.assign(scriptedAnswers.begin(), scriptedAnswers.end());
    InstallerEntry();
    return exitCode;
}

std::vector<std::u16string> Machine::BoxTexts() const {
    std::vector<std::u16string> out;
    for (const FakeBox& b : boxes) out.push_back(b.text);
    return out;
}

std::vector<unsigned> Machine::BoxTypes() const {
    std::vector<unsigned> out;
    for (const FakeBox& b : boxes) out.push_back(b.type);
    return out;
}

std::vector<std::u16string> Machine::DeletedPaths() const {
    std::vector<std::u16string> out;
    for (const FakeCall& call : CallsNamed("DeleteFileW")) out.push_back(call.path);
    return out;
}

void ExpectCleanEnd(const Machine& m) {
    ASSERT_FALSE(m.calls.empty());
    EXPECT_EQ(m.exits, 1);
    EXPECT_EQ(m.calls.back().name, "ExitProcess");
    EXPECT_EQ(m.comUninitialises, m.comStarts) << "CoUninitialize after every successful COM start, never without";
    if (m.comStarts == 1) {
        // With a single recorded call, the unsigned size minus 2 would wrap around, so the length
        // is asserted before indexing.
        ASSERT_GE(m.calls.size(), 2u);
        EXPECT_EQ(m.calls[m.calls.size() - 2].name, "CoUninitialize");
    }
    for (const FakeBox& b : m.boxes) {
        EXPECT_EQ(b.caption, texts::kCaption);
        EXPECT_FALSE(b.hasOwner);
    }
    EXPECT_EQ(m.openHandles, 0);
    EXPECT_EQ(m.liveComReferences, 0);
    EXPECT_TRUE(m.taskMemory.empty()) << "known-folder strings not freed";
}
