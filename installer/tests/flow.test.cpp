// The installer flow over the fake platform: every outcome of a run, with its boxes,
// its exit code and what it leaves on disk.
#include <gtest/gtest.h>

#include "../src/installer.h"
#include "machine.h"

using namespace texts;

namespace {

// Runs the whole installer on an in-memory machine with scripted box answers, then checks the
// boxes shown, the exit code, the logged calls and the files left behind. Flow holds one machine
// and checks it with ExpectCleanEnd after each test; Installed derives from it and starts from a
// finished installation. Tests that loop over cases build a new Machine per case and call
// ExpectCleanEnd on it themselves, so that neither files nor log entries carry over. The last
// tests skip the flow and call JoinPath and ProcessPayload directly, filling the shared
// installer::paths by hand where a run would have done so.
class Flow : public ::testing::Test {
protected:
    // TearDown checks this machine in every test of the fixture, so a test whose cases use their
    // own machines still takes this one through a cancelled run.
    Machine m;
    void TearDown() override { ExpectCleanEnd(m); }

    // The ASSERT macros leave only this helper, not the calling test, so statements after a call
    // still run when a check here fails.
    void ExpectInstalled() {
        for (int i = 0; i < 4; ++i) {
            // The presence check must come before the next line, because operator[] on the map
            // would add an empty node for a missing path.
            ASSERT_TRUE(m.nodes.count(m.PayloadPath(i))) << i;
            // Comparing inside EXPECT_TRUE keeps a failure message short; EXPECT_EQ would print
            // both payloads in full.
            EXPECT_TRUE(m.nodes[m.PayloadPath(i)].bytes == Machine::Payload(i)) << "payload " << i << " differs";
        }
        // The shortcut is decoded from its node, so these checks see what was saved and not merely
        // which setters were called. Payload 0 is the target and payload 3 supplies the icon.
        auto link = m.LinkAt(m.Shortcut());
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->target, m.PayloadPath(0));
        EXPECT_EQ(link->workingDirectory, m.Folder());
        EXPECT_EQ(link->iconPath, m.PayloadPath(3));
        EXPECT_EQ(link->iconIndex, 0);
        EXPECT_TRUE(link->remember);
    }
    // Accepts earlier questions or menus, but the error must be the last box and the only one of
    // its type, so a run that reports the same failure twice does not pass.
    void ExpectOnlyError(const std::u16string& text) {
        EXPECT_EQ(m.exitCode, 1u);
        // back() on an empty vector is undefined, hence the fatal check first.
        ASSERT_FALSE(m.boxes.empty());
        EXPECT_EQ(m.boxes.back().text, text);
        EXPECT_EQ(m.boxes.back().type, box::kError);
        int errors = 0;
        // Each comparison adds 0 or 1, which makes the sum the number of error boxes.
        for (const FakeBox& b : m.boxes) errors += b.type == box::kError;
        EXPECT_EQ(errors, 1);
    }
};

// --- Start -------------------------------------------------------------------------

TEST_F(Flow, ComStartFailureEndsWithoutUninitialiseOrAnyOtherCall) {
    m.failWhen = [](const std::string& name, const std::u16string&) { return name == "CoInitializeEx"; };
    EXPECT_EQ(m.Run(), 1u);
    EXPECT_EQ(m.BoxTexts(), std::vector<std::u16string>{kComFailed});
    // The complete log is compared, so a CoUninitialize call would show up here. COM requires that
    // call only to balance a successful start.
    EXPECT_EQ(m.CallNames(), (std::vector<std::string>{"CoInitializeEx", "MessageBoxW", "ExitProcess"}));
    EXPECT_EQ(m.comUninitialises, 0);
}

TEST_F(Flow, ComIsStartedApartmentThreaded) {
    m.Run({kCancel});
    EXPECT_EQ(m.calls.front().name, "CoInitializeEx");
    // 2 is COINIT_APARTMENTTHREADED, and the null is the reserved first argument.
    EXPECT_EQ(m.calls.front().detail, "null coinit=2");
}

TEST_F(Flow, KnownFoldersAreLookedUpForTheCurrentUserAndFreed) {
    // Cancelling the first question is enough, since both lookups come before any box.
    m.Run({kCancel});
    auto lookups = m.CallsNamed("SHGetKnownFolderPath");
    ASSERT_EQ(lookups.size(), 2u);
    // The order matters as well as the set: the local application data folder is looked up first,
    // then Programs.
    EXPECT_EQ(lookups[0].detail, kLocalAppDataId + " flags=0 null");
    EXPECT_EQ(lookups[1].detail, kProgramsId + " flags=0 null");
    // SHGetKnownFolderPath hands ownership of its string to the caller, so two successful lookups
    // need two frees.
    EXPECT_EQ(m.CallsNamed("CoTaskMemFree").size(), 2u);
}

TEST_F(Flow, FailedLookupOfEitherFolder) {
    for (const std::string& id : {kLocalAppDataId, kProgramsId}) {
        Machine machine;
        // An empty optional makes the lookup of this one folder fail while the other still works.
        machine.knownFolders[id] = std::nullopt;
        // The kOk would start an installation if the question appeared by mistake, and the box and
        // call checks below would then catch it.
        EXPECT_EQ(machine.Run({kOk}), 1u);
        EXPECT_EQ(machine.BoxTexts(), std::vector<std::u16string>{kNoUserFolder}) << id;
        EXPECT_TRUE(machine.CallsNamed("GetFileAttributesW").empty()) << "no state is read";
        ExpectCleanEnd(machine);
    }
    // The cases above ran on their own machines; this run gives TearDown a finished one to check.
    m.Run({kCancel});
}

// Lengths are in UTF-16 units, without the terminating zero.
struct PathCase {
    size_t localAppData, programs;
    const std::u16string* error;  // nullptr: all paths fit
};

TEST_F(Flow, PathLengthsAtTheLimits) {
    // A path may hold 259 units plus its zero. The folder part adds 20 units and the longest
    // payload name 15 with its backslash: 224 + 20 + 15 = 259 fits, 225 gives 260 and is too long.
    // From 240 the folder path itself no longer fits (240 + 20 = 260), which is reported as
    // kNoUserFolder instead. The shortcut part adds 24, so 235 is the last Programs length that
    // fits.
    const PathCase cases[] = {
        {224, 70, nullptr},         {225, 70, &kPathTooLong}, {239, 70, &kPathTooLong},
        {240, 70, &kNoUserFolder},  {300, 70, &kNoUserFolder}, {30, 235, nullptr},
        {30, 236, &kNoUserFolder},  {224, 235, nullptr},
    };
    for (const PathCase& c : cases) {
        Machine machine;
        machine.UseLocalAppData(c.localAppData);
        machine.UsePrograms(c.programs);
        // kOk accepts the installation and kNo declines opening it; the failing cases stop before
        // either answer is used.
        unsigned code = machine.Run({kOk, kNo});
        SCOPED_TRACE("local " + std::to_string(c.localAppData) + ", programs " + std::to_string(c.programs));
        if (c.error == nullptr) {
            EXPECT_EQ(code, 0u);
            EXPECT_EQ(machine.BoxTexts(), (std::vector<std::u16string>{kAskInstall, kComplete}));
            EXPECT_TRUE(machine.LinkAt(machine.Shortcut()).has_value());
            if (c.localAppData == 224) {
                // Confirms that the case really sits on the limit, so a shorter payload name
                // cannot quietly turn it into an easy one.
                EXPECT_EQ(machine.PayloadPath(2).size(), 259u);
            }
        } else {
            EXPECT_EQ(code, 1u);
            EXPECT_EQ(machine.BoxTexts(), std::vector<std::u16string>{*c.error});
            // All paths are built before anything is created, so a path that does not fit leaves
            // no folder behind.
            EXPECT_FALSE(machine.nodes.count(machine.Folder()));
        }
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

struct AttributeCase {
    sys::DWORD attributes;
    bool installed;
};

TEST_F(Flow, StateFollowsTheFolderAttributes) {
    // Installed means that the directory bit 0x10 is set and the reparse-point bit 0x400 is clear;
    // other bits do not count. So 0x2010 is accepted, while a junction, 0x410, is refused although
    // it has the directory bit.
    const AttributeCase cases[] = {
        {0x10, true}, {0x11, true}, {0x30, true}, {0x2010, true},  // directory, read-only, archive, not indexed
        {0x20, false}, {0x80, false}, {0x410, false}, {0x420, false}, {0x400, false},  // file, junction, link
    };
    for (const AttributeCase& c : cases) {
        Machine machine;
        machine.Install();
        // The payload files stay intact, so the attributes alone decide the outcome.
        machine.nodes[machine.Folder()].attributes = c.attributes;
        // Copied after the attribute change, so that the comparison below covers only what the run
        // does.
        auto before = machine.nodes;
        unsigned code = machine.Run({kCancel});
        SCOPED_TRACE(c.attributes);
        if (c.installed) {
            EXPECT_EQ(code, 0u);
            EXPECT_EQ(machine.BoxTypes(), std::vector<unsigned>{box::kMenu});
        } else {
            EXPECT_EQ(code, 1u);
            EXPECT_EQ(machine.BoxTexts(), std::vector<std::u16string>{kOccupied});
            EXPECT_EQ(machine.BoxTypes(), std::vector<unsigned>{box::kError});
            EXPECT_TRUE(machine.nodes == decltype(machine.nodes)(before)) << "nothing changed";
        }
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

// --- Install -----------------------------------------------------------------------

TEST_F(Flow, FreshInstallThenOpen) {
    EXPECT_EQ(m.Run({kOk, kYes}), 0u);
    EXPECT_EQ(m.BoxTexts(), (std::vector<std::u16string>{kAskInstall, kComplete}));
    EXPECT_EQ(m.BoxTypes(), (std::vector<unsigned>{box::kInstall, box::kComplete}));
    ExpectInstalled();
    ASSERT_EQ(m.shellOpens.size(), 1u);
    const FakeShellOpen& open = m.shellOpens[0];
    EXPECT_FALSE(open.hasOwner);
    EXPECT_EQ(open.verb, u"open");
    EXPECT_EQ(open.file, m.PayloadPath(0));
    EXPECT_FALSE(open.hasParameters);
    EXPECT_EQ(open.directory, m.Folder());
    // 1 is SW_SHOWNORMAL.
    EXPECT_EQ(open.showCommand, 1);
}

TEST_F(Flow, FreshInstallMakesItsCallsInOrder) {
    m.Run({kOk, kNo});
    // The folder's attributes give the state before the question. Only after consent is the
    // shortcut path examined, and that happens before the folder is created, so an occupied path
    // needs no rollback.
    std::vector<std::string> expected = {"CoInitializeEx", "SHGetKnownFolderPath", "CoTaskMemFree",
                                         "SHGetKnownFolderPath", "CoTaskMemFree", "GetFileAttributesW",
                                         "MessageBoxW", "GetFileAttributesW", "CreateDirectoryW"};
    // Each payload's resource is located and locked before its file is created, so a resource
    // failure leaves no empty file. One file is closed before the next payload starts.
    for (int i = 0; i < 4; ++i)
        for (const char* name : {"GetModuleHandleW", "FindResourceW", "SizeofResource", "LoadResource",
                                 "LockResource", "CreateFileW", "WriteFile", "CloseHandle"})
            expected.push_back(name);
    // The persist interface is released before the link it came from, and both before
    // CoUninitialize, because COM objects must not be used after it.
    for (const char* name : {"CoCreateInstance", "IShellLinkW::SetPath", "IShellLinkW::SetWorkingDirectory",
                             "IShellLinkW::SetIconLocation", "IShellLinkW::QueryInterface", "IPersistFile::Save",
                             "IPersistFile::Release", "IShellLinkW::Release", "MessageBoxW", "CoUninitialize",
                             "ExitProcess"})
        expected.push_back(name);
    // Fatal, because the indexed lookups below rely on these calls being present.
    ASSERT_EQ(m.CallNames(), expected);

    EXPECT_EQ(m.CallsNamed("GetFileAttributesW")[0].path, m.Folder());
    EXPECT_EQ(m.CallsNamed("GetFileAttributesW")[1].path, m.Shortcut());
    EXPECT_EQ(m.CallsNamed("CreateDirectoryW")[0].path, m.Folder());
    EXPECT_EQ(m.CallsNamed("CreateDirectoryW")[0].detail, "null");
    auto creates = m.CallsNamed("CreateFileW");
    auto finds = m.CallsNamed("FindResourceW");
    auto writes = m.CallsNamed("WriteFile");
    for (int i = 0; i < 4; ++i) {
        // 10 is RT_RCDATA; payload i has the resource id 100 + i.
        EXPECT_EQ(finds[i].detail, "id=" + std::to_string(100 + i) + " type=10");
        EXPECT_EQ(creates[i].path, m.PayloadPath(i));
        // Disposition 1 is CREATE_NEW, which fails on an existing file instead of overwriting it.
        // Share 0 keeps other programs out while the file is written, and 128 is
        // FILE_ATTRIBUTE_NORMAL.
        EXPECT_EQ(creates[i].detail, "access=W share=0 security=null disposition=1 flags=128 template=null");
        EXPECT_EQ(writes[i].detail, "size=" + std::to_string(Machine::Payload(i).size())) << "one write, whole resource";
    }
    EXPECT_EQ(m.CallsNamed("GetModuleHandleW")[0].detail, "null");
    // The class is ShellLink, created in process (context 1), and the interface asked for is
    // IShellLinkW.
    EXPECT_EQ(m.CallsNamed("CoCreateInstance")[0].detail,
              "00021401-0000-0000-C000-000000000046 null context=1 000214F9-0000-0000-C000-000000000046");
    // The identifier of IPersistFile, the interface that saves the link to disk.
    EXPECT_EQ(m.CallsNamed("IShellLinkW::QueryInterface")[0].detail, "0000010B-0000-0000-C000-000000000046");
    EXPECT_EQ(m.CallsNamed("IShellLinkW::SetIconLocation")[0].detail, "index=0");
    EXPECT_EQ(m.CallsNamed("IPersistFile::Save")[0].path, m.Shortcut());
    EXPECT_EQ(m.CallsNamed("IPersistFile::Save")[0].detail, "remember=1");
    EXPECT_EQ(m.exitCode, 0u);
    EXPECT_TRUE(m.shellOpens.empty());
}

TEST_F(Flow, InstallDeclined) {
    // Closing the box counts as declining, just like Cancel, and neither is an error.
    for (int answer : {kCancel, kClosed}) {
        Machine machine;
        auto before = machine.nodes;
        EXPECT_EQ(machine.Run({answer}), 0u);
        EXPECT_EQ(machine.BoxTexts(), std::vector<std::u16string>{kAskInstall});
        EXPECT_TRUE(machine.nodes == before);
        EXPECT_TRUE(machine.CallsNamed("CreateDirectoryW").empty());
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

TEST_F(Flow, OpenNotWantedAfterInstall) {
    EXPECT_EQ(m.Run({kOk, kNo}), 0u);
    ExpectInstalled();
    EXPECT_TRUE(m.shellOpens.empty());
}

TEST_F(Flow, ExistingShortcutStopsTheInstallBeforeAnyFolder) {
    // The folder is absent, so the state is still "not installed" and the question appears; the
    // shortcut is found only after kOk.
    m.AddFile(m.Shortcut(), "someone else's shortcut");
    EXPECT_EQ(m.Run({kOk}), 1u);
    ExpectOnlyError(kCannotCreate);
    EXPECT_EQ(m.BoxTexts().front(), kAskInstall);
    EXPECT_FALSE(m.nodes.count(m.Folder()));
    EXPECT_TRUE(m.CallsNamed("CreateDirectoryW").empty());
    EXPECT_EQ(m.nodes[m.Shortcut()].bytes, "someone else's shortcut");
}

TEST_F(Flow, FolderThatCannotBeCreated) {
    // CreateDirectoryW makes just the last level of a path, so a missing parent makes it fail.
    m.nodes.erase(m.localAppData);  // its parent is gone
    EXPECT_EQ(m.Run({kOk}), 1u);
    ExpectOnlyError(kCannotCreate);
    EXPECT_TRUE(m.CallsNamed("CreateFileW").empty());
}

struct WriteFault {
    const char* name;
    // Prepares the machine so that only the payload with this index fails.
    std::function<void(Machine&, int index)> apply;
};

TEST_F(Flow, FailedPayloadFileRollsBackNewestFirst) {
    const WriteFault faults[] = {
        {"file cannot be created",
         [](Machine& machine, int index) {
             // The index is captured by value because the predicate outlives this call; the
             // machine may be captured by reference because it holds the predicate itself.
             machine.failWhen = [&machine, index](const std::string& name, const std::u16string& path) {
                 return name == "CreateFileW" && path == machine.PayloadPath(index);
             };
         }},
        {"write fails",
         [](Machine& machine, int index) {
             machine.failWhen = [&machine, index](const std::string& name, const std::u16string& path) {
                 return name == "WriteFile" && path == machine.PayloadPath(index);
             };
         }},
        {"write is short", [](Machine& machine, int index) { machine.shortWrites.insert(machine.PayloadPath(index)); }},
        {"resource missing", [](Machine& machine, int index) { machine.resources.erase(100 + index); }},
        {"resource empty", [](Machine& machine, int index) { machine.resources[100 + index].clear(); }},
    };
    for (const WriteFault& fault : faults) {
        for (int index = 0; index < 4; ++index) {
            Machine machine;
            // The faults change resources or call results but no nodes, so the copy can be taken
            // before they are applied.
            auto before = machine.nodes;
            fault.apply(machine, index);
            EXPECT_EQ(machine.Run({kOk}), 1u);
            SCOPED_TRACE(std::string(fault.name) + " at index " + std::to_string(index));
            EXPECT_EQ(machine.BoxTexts(), (std::vector<std::u16string>{kAskInstall, kInstallFailed}));
            std::vector<std::u16string> deleted;
            // Tests for the prefix "write", so the fault names in the table carry meaning: only
            // those two faults strike after the file was created. Renaming one changes the
            // expected deletions.
            bool fileCreated = std::string(fault.name).rfind("write", 0) == 0;
            if (fileCreated) deleted.push_back(machine.PayloadPath(index));  // the partial file itself
            // With index 2, a failed write expects deletions of 2, 1, 0, and a missing resource
            // only 1, 0.
            for (int k = index - 1; k >= 0; --k) deleted.push_back(machine.PayloadPath(k));
            EXPECT_EQ(machine.DeletedPaths(), deleted);
            ASSERT_EQ(machine.CallsNamed("RemoveDirectoryW").size(), 1u);
            EXPECT_EQ(machine.CallsNamed("RemoveDirectoryW")[0].path, machine.Folder());
            // The log ends with RemoveDirectoryW, MessageBoxW, CoUninitialize and ExitProcess,
            // which puts the removal fourth from the end.
            EXPECT_EQ(machine.calls[machine.calls.size() - 4].name, "RemoveDirectoryW") << "folder last, then the error box";
            EXPECT_TRUE(machine.nodes == before) << "nothing left";
            EXPECT_TRUE(machine.CallsNamed("CoCreateInstance").empty());
            ExpectCleanEnd(machine);
        }
    }
    m.Run({kCancel});
}

TEST_F(Flow, FailedShortcutRemovesFilesAndFolderButNothingAtTheShortcutPath) {
    for (const char* step : {"CoCreateInstance", "IShellLinkW::SetPath", "IShellLinkW::SetWorkingDirectory",
                             "IShellLinkW::SetIconLocation", "IShellLinkW::QueryInterface", "IPersistFile::Save"}) {
        Machine machine;
        auto before = machine.nodes;
        machine.failWhen = [step](const std::string& name, const std::u16string&) { return name == step; };
        EXPECT_EQ(machine.Run({kOk}), 1u);
        SCOPED_TRACE(step);
        EXPECT_EQ(machine.BoxTexts(), (std::vector<std::u16string>{kAskInstall, kInstallFailed}));
        // All four files exist by now and go newest first. The shortcut path is missing from the
        // list on purpose: a failed save does not entitle the installer to delete there.
        EXPECT_EQ(machine.DeletedPaths(), (std::vector<std::u16string>{machine.PayloadPath(3), machine.PayloadPath(2),
                                                                       machine.PayloadPath(1), machine.PayloadPath(0)}));
        EXPECT_TRUE(machine.nodes == before);
        // The steps after the failing one are not taken.
        std::vector<std::string> order = {"IShellLinkW::SetPath", "IShellLinkW::SetWorkingDirectory",
                                          "IShellLinkW::SetIconLocation", "IShellLinkW::QueryInterface",
                                          "IPersistFile::Save"};
        // Without the object none of the link steps can happen, so all of them count as later
        // ones.
        bool after = std::string(step) == "CoCreateInstance";
        for (const std::string& later : order) {
            if (after) {
                EXPECT_TRUE(machine.CallsNamed(later).empty()) << later;
            }
            // Set after the check, because the failing step is itself in the log. If
            // SetWorkingDirectory fails, the icon, QueryInterface and Save steps must be absent.
            if (later == step) after = true;
        }
        // The persist interface exists only once QueryInterface has succeeded, which among these
        // failures is true just for Save.
        bool persistObtained = std::string(step) == "IPersistFile::Save";
        EXPECT_EQ(machine.CallsNamed("IPersistFile::Release").size(), persistObtained ? 1u : 0u);
        // The link is released exactly once on every path where it was created.
        EXPECT_EQ(machine.CallsNamed("IShellLinkW::Release").size(), std::string(step) == "CoCreateInstance" ? 0u : 1u);
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

TEST_F(Flow, ErrorBoxThatCannotAppearStillEndsWithOne) {
    m.AddFile(m.Shortcut(), "x");
    int box = 0;
    // The name test comes first, so only message boxes are counted. Box 1 is the install question
    // and box 2 the error box, which is made to fail.
    m.failWhen = [&box](const std::string& name, const std::u16string&) { return name == "MessageBoxW" && ++box == 2; };
    EXPECT_EQ(m.Run({kOk}), 1u);
    // Two boxes and no third: a failed error box is neither retried nor reported by another one.
    ASSERT_EQ(m.boxes.size(), 2u);
    EXPECT_FALSE(m.boxes[1].appeared);
    EXPECT_EQ(m.boxes[1].text, kCannotCreate);
}

// --- Installed ---------------------------------------------------------------------

class Installed : public Flow {
protected:
    // Prepares only the fixture's machine; a machine built inside a test needs its own Install
    // call.
    void SetUp() override { m.Install(); }
};

TEST_F(Installed, IntactFilesShowTheMenu) {
    // ReadFile may deliver less than was asked for, so the comparison has to advance by the count
    // returned. The sizes cover full buffers, a size that does not divide 8192, and single bytes.
    for (sys::DWORD chunk : {1u << 30, 8192u, 1000u, 1u}) {
        Machine machine;
        machine.Install();
        machine.readChunk = chunk;
        auto before = machine.nodes;
        EXPECT_EQ(machine.Run({kCancel}), 0u) << chunk;
        EXPECT_EQ(machine.BoxTexts(), std::vector<std::u16string>{kMenu});
        EXPECT_EQ(machine.BoxTypes(), std::vector<unsigned>{box::kMenu});
        EXPECT_TRUE(machine.nodes == before);
        auto opens = machine.CallsNamed("CreateFileW");
        ASSERT_EQ(opens.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(opens[i].path, machine.PayloadPath(i));
            // Disposition 3 is OPEN_EXISTING: verification opens for reading only and never
            // creates a missing file.
            EXPECT_EQ(opens[i].detail, "access=R share=0 security=null disposition=3 flags=128 template=null");
        }
        // The request stays at 8192 bytes even when the previous read delivered fewer.
        for (const FakeCall& read : machine.CallsNamed("ReadFile")) EXPECT_EQ(read.detail, "size=8192");
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

TEST_F(Installed, MenuClosedOrCancelled) {
    for (int answer : {kCancel, kClosed}) {
        Machine machine;
        machine.Install();
        auto before = machine.nodes;
        EXPECT_EQ(machine.Run({answer}), 0u);
        EXPECT_TRUE(machine.nodes == before);
        EXPECT_TRUE(machine.shellOpens.empty());
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

struct Damage {
    const char* name;
    std::function<void(FakeNode&)> apply;
};

TEST_F(Installed, DamagedFileStopsBeforeTheMenuAndChangesNothing) {
    // The cases cover equal length with different content, both wrong lengths, and files that
    // cannot be opened. The longer file matches the payload up to its end, so only a check for
    // surplus bytes finds it. A file held elsewhere may be intact, but it cannot be verified and
    // so counts as different.
    const Damage damages[] = {
        {"edited in the middle", [](FakeNode& n) { n.bytes[n.bytes.size() / 2] ^= 0x20; }},
        {"one byte shorter", [](FakeNode& n) { n.bytes.pop_back(); }},
        {"one byte longer", [](FakeNode& n) { n.bytes.push_back('\n'); }},
        {"last byte different", [](FakeNode& n) { n.bytes.back() ^= 1; }},
        {"first byte different", [](FakeNode& n) { n.bytes.front() ^= 1; }},
        {"empty", [](FakeNode& n) { n.bytes.clear(); }},
        {"held open by another program", [](FakeNode& n) { n.heldByOtherProgram = true; }},
        {"replaced by a folder", [](FakeNode& n) { n = FakeNode{0x10, {}, false}; }},
    };
    for (const Damage& damage : damages) {
        for (int index = 0; index < 4; ++index) {
            for (sys::DWORD chunk : {1u << 30, 1000u}) {
                Machine machine;
                machine.Install();
                machine.readChunk = chunk;
                damage.apply(machine.nodes[machine.PayloadPath(index)]);
                auto before = machine.nodes;
                // kYes would open the program if the menu appeared, so a missed difference would
                // not pass as a quiet exit.
                EXPECT_EQ(machine.Run({kYes}), 1u);
                SCOPED_TRACE(std::string(damage.name) + ", index " + std::to_string(index));
                EXPECT_EQ(machine.BoxTexts(), std::vector<std::u16string>{kDiffer});
                EXPECT_EQ(machine.BoxTypes(), std::vector<unsigned>{box::kError});
                EXPECT_TRUE(machine.nodes == before) << "the folder is untouched";
                EXPECT_TRUE(machine.CallsNamed("DeleteFileW").empty());
                auto opens = machine.CallsNamed("CreateFileW");
                // Payloads are checked in order and the first difference ends the run: damage at
                // index 2 gives three opens, including the failing one.
                EXPECT_EQ(opens.size(), size_t(index + 1)) << "the remaining files are not examined";
                ExpectCleanEnd(machine);
            }
        }
    }
    m.Run({kCancel});
}

TEST_F(Installed, MissingFile) {
    m.nodes.erase(m.PayloadPath(1));
    EXPECT_EQ(m.Run({kYes}), 1u);
    ExpectOnlyError(kDiffer);
}

TEST_F(Installed, ExtraFileDoesNotMatter) {
    // Only the four payload paths are compared; the folder is not listed, so the user's own files
    // do not count as damage.
    m.AddFile(m.Folder() + u"\\notas.txt", "mis notas");
    EXPECT_EQ(m.Run({kYes}), 0u);
    EXPECT_EQ(m.shellOpens.size(), 1u);
}

TEST_F(Installed, OpenFromTheMenu) {
    EXPECT_EQ(m.Run({kYes}), 0u);
    ASSERT_EQ(m.shellOpens.size(), 1u);
    EXPECT_EQ(m.shellOpens[0].verb, u"open");
    EXPECT_EQ(m.shellOpens[0].file, m.PayloadPath(0));
    EXPECT_EQ(m.shellOpens[0].directory, m.Folder());
    EXPECT_FALSE(m.shellOpens[0].hasParameters);
    EXPECT_EQ(m.shellOpens[0].showCommand, 1);
}

TEST_F(Installed, ShellResultIsSuccessOnlyAboveThirtyTwo) {
    // ShellExecuteW reports success by a value above 32. The negative values make sure the
    // comparison is signed: taken as unsigned, -1 would look like a large success value.
    const std::pair<sys::INT_PTR, unsigned> cases[] = {
        {33, 0}, {42, 0}, {0x7FFFFFFF, 0}, {32, 1}, {31, 1}, {2, 1}, {0, 1}, {-1, 1}, {INTPTR_MIN, 1},
    };
    for (auto [result, code] : cases) {
        Machine machine;
        machine.Install();
        machine.shellResult = result;
        EXPECT_EQ(machine.Run({kYes}), code) << result;
        if (code == 1) {
            EXPECT_EQ(machine.BoxTexts().back(), kOpenFailed);
        } else {
            // The menu is the only box; a successful opening is not announced.
            EXPECT_EQ(machine.boxes.size(), 1u);
        }
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

TEST_F(Flow, OpenFailureAfterInstallKeepsTheInstallation) {
    // The failure comes after the installation is complete, so it sets the exit code to 1 but
    // triggers no rollback.
    m.shellResult = 31;
    EXPECT_EQ(m.Run({kOk, kYes}), 1u);
    EXPECT_EQ(m.BoxTexts(), (std::vector<std::u16string>{kAskInstall, kComplete, kOpenFailed}));
    ExpectInstalled();
}

// --- Uninstall ---------------------------------------------------------------------

TEST_F(Installed, UninstallRemovesFilesShortcutAndFolder) {
    // In the menu kNo chooses uninstalling, and kYes then confirms it.
    EXPECT_EQ(m.Run({kNo, kYes}), 0u);
    EXPECT_EQ(m.BoxTexts(), (std::vector<std::u16string>{kMenu, kAskUninstall, kUninstalled}));
    EXPECT_EQ(m.BoxTypes(), (std::vector<unsigned>{box::kMenu, box::kUninstall, box::kDone}));
    // Uninstalling goes forward through the payloads and ends with the shortcut, unlike the
    // rollback, which goes newest first.
    EXPECT_EQ(m.DeletedPaths(), (std::vector<std::u16string>{m.PayloadPath(0), m.PayloadPath(1), m.PayloadPath(2),
                                                            m.PayloadPath(3), m.Shortcut()}));
    EXPECT_FALSE(m.nodes.count(m.Folder()));
    EXPECT_FALSE(m.nodes.count(m.Shortcut()));
    EXPECT_TRUE(m.nodes.count(m.localAppData)) << "only our folder goes";
}

TEST_F(Installed, UninstallDeclined) {
    for (int answer : {kNo, kClosed}) {
        Machine machine;
        machine.Install();
        auto before = machine.nodes;
        // The first kNo picks uninstall from the menu; only the second answer declines.
        EXPECT_EQ(machine.Run({kNo, answer}), 0u);
        EXPECT_EQ(machine.BoxTexts(), (std::vector<std::u16string>{kMenu, kAskUninstall}));
        EXPECT_TRUE(machine.nodes == before);
        ExpectCleanEnd(machine);
    }
    m.Run({kCancel});
}

TEST_F(Installed, UninstallWithAnExtraFileKeepsTheFolderAndSucceeds) {
    // RemoveDirectoryW removes only empty folders, so this file keeps the folder in place. That
    // still counts as success, because everything the installer put there is gone.
    m.AddFile(m.Folder() + u"\\notas.txt", "mis notas");
    EXPECT_EQ(m.Run({kNo, kYes}), 0u);
    EXPECT_EQ(m.BoxTexts().back(), kUninstalled);
    EXPECT_TRUE(m.nodes.count(m.Folder()));
    EXPECT_TRUE(m.nodes.count(m.Folder() + u"\\notas.txt"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(m.nodes.count(m.PayloadPath(i)));
    EXPECT_FALSE(m.nodes.count(m.Shortcut()));
}

TEST_F(Installed, UninstallAfterTheShortcutWasDeletedByHand) {
    // A shortcut that is already gone counts as removed, so the run still succeeds.
    m.nodes.erase(m.Shortcut());
    EXPECT_EQ(m.Run({kNo, kYes}), 0u);
    EXPECT_EQ(m.BoxTexts().back(), kUninstalled);
    EXPECT_EQ(m.DeletedPaths().size(), 4u) << "no deletion at the missing shortcut";
    EXPECT_FALSE(m.nodes.count(m.Folder()));
}

TEST_F(Installed, UninstallThatLeavesSomethingBehind) {
    // A payload file that cannot be deleted: the others still go.
    for (int index = 0; index < 4; ++index) {
        Machine machine;
        machine.Install();
        machine.failWhen = [&machine, index](const std::string& name, const std::u16string& path) {
            return name == "DeleteFileW" && path == machine.PayloadPath(index);
        };
        EXPECT_EQ(machine.Run({kNo, kYes}), 1u);
        EXPECT_EQ(machine.BoxTexts().back(), kFilesLeft);
        EXPECT_EQ(machine.BoxTypes().back(), box::kError);
        // Four payloads and the shortcut; the list includes the attempt that failed.
        EXPECT_EQ(machine.DeletedPaths().size(), 5u) << "all deletions attempted";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(machine.nodes.count(machine.PayloadPath(i)), i == index ? 1u : 0u);
        EXPECT_FALSE(machine.nodes.count(machine.Shortcut()));
        // The remaining payload keeps the folder from being empty.
        EXPECT_TRUE(machine.nodes.count(machine.Folder()));
        ExpectCleanEnd(machine);
    }
    // The shortcut cannot be deleted.
    m.failWhen = [this](const std::string& name, const std::u16string& path) {
        return name == "DeleteFileW" && path == m.Shortcut();
    };
    EXPECT_EQ(m.Run({kNo, kYes}), 1u);
    ExpectOnlyError(kFilesLeft);
    // All payloads are gone, so the folder can be removed although the shortcut stays and the exit
    // code is 1.
    EXPECT_FALSE(m.nodes.count(m.Folder()));
    EXPECT_TRUE(m.nodes.count(m.Shortcut()));
}

TEST_F(Installed, FolderRemovalResultIsIgnored) {
    // The files and the shortcut decide the result, so even an empty folder left behind ends with
    // kUninstalled.
    m.failWhen = [](const std::string& name, const std::u16string&) { return name == "RemoveDirectoryW"; };
    EXPECT_EQ(m.Run({kNo, kYes}), 0u);
    EXPECT_EQ(m.BoxTexts().back(), kUninstalled);
}

// --- The pieces on their own -----------------------------------------------------

TEST(JoinPath, FitsOnlyWhenBothStringsAreCopiedWhole) {
    struct Case { size_t first, second; bool fits; };
    // The two lengths together may reach 259: 100 + 159 fits and 100 + 160 does not. The pairs
    // with a zero length check each string against the limit alone.
    const Case cases[] = {{0, 0, true}, {259, 0, true}, {260, 0, false}, {300, 0, false}, {258, 1, true},
                          {259, 1, false}, {0, 259, true}, {0, 260, false}, {100, 159, true}, {100, 160, false},
                          {239, 20, true}, {240, 20, false}};
    for (const Case& c : cases) {
        std::u16string first(c.first, u'a'), second(c.second, u'b');
        // One unit more than JoinPath may use, as a guard that shows an overrun.
        sys::WCHAR destination[installer::kPathUnits + 1];
        // Filling everything with a marker means that the terminating zero read below must have
        // been written by JoinPath.
        std::fill(std::begin(destination), std::end(destination), u'#');
        bool fits = installer::JoinPath(destination, first.c_str(), second.c_str());
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(destination[installer::kPathUnits], u'#') << "nothing written past the buffer";
        std::u16string joined(destination);
        // A failed join still leaves a usable string: 100 + 160 gives 100 times 'a' and 159 times
        // 'b'.
        EXPECT_EQ(joined, (first + second).substr(0, 259)) << "cut at 259 units, zero-terminated";
    }
}

TEST(ProcessPayload, ExistingFileIsNeitherOverwrittenNorDeleted) {
    Machine m;
    m.AddFolder(m.Folder());
    m.AddFile(m.PayloadPath(1), "the user's own file");
    // ProcessPayload takes its path from the shared installer::paths and not from an argument, so
    // the entry must be set for this machine before the call.
    installer::JoinPath(installer::paths.payloadPaths[1], m.Folder().c_str(), u"\\Ver-demo.html");
    // With false the payload is written, with true it is compared. CREATE_NEW fails here, and
    // cleanup after a failure covers only a file that this call created.
    EXPECT_FALSE(installer::ProcessPayload(1, false));
    EXPECT_EQ(m.nodes[m.PayloadPath(1)].bytes, "the user's own file");
    EXPECT_TRUE(m.CallsNamed("DeleteFileW").empty());
    EXPECT_EQ(m.openHandles, 0);
}

TEST(ProcessPayload, ResourceProblemsComeBeforeAnyFileIsTouched) {
    struct Fault { const char* name; std::function<void(Machine&)> apply; };
    // 102 is the resource of payload 2, the one processed below.
    const Fault faults[] = {
        {"missing", [](Machine& m) { m.resources.erase(102); }},
        {"empty", [](Machine& m) { m.resources[102].clear(); }},
        {"size", [](Machine& m) { m.failWhen = [](const std::string& n, auto&) { return n == "SizeofResource"; }; }},
        {"load", [](Machine& m) { m.failWhen = [](const std::string& n, auto&) { return n == "LoadResource"; }; }},
        {"lock", [](Machine& m) { m.failWhen = [](const std::string& n, auto&) { return n == "LockResource"; }; }},
    };
    for (const Fault& fault : faults) {
        for (bool verify : {false, true}) {
            Machine m;
            m.Install();
            // In write mode an existing file would make the call fail anyway; with the path free,
            // the resource is the only possible cause.
            if (!verify) m.nodes.erase(m.PayloadPath(2));
            installer::JoinPath(installer::paths.payloadPaths[2], m.Folder().c_str(), u"\\CRM-local.html");
            fault.apply(m);
            auto before = m.nodes;
            EXPECT_FALSE(installer::ProcessPayload(2, verify)) << fault.name << " verify=" << verify;
            EXPECT_TRUE(m.CallsNamed("CreateFileW").empty()) << fault.name;
            EXPECT_TRUE(m.nodes == before);
        }
    }
}

TEST(ProcessPayload, ReadFailureDuringVerification) {
    Machine m;
    m.Install();
    installer::JoinPath(installer::paths.payloadPaths[0], m.Folder().c_str(), u"\\Inicio.html");
    m.readChunk = 4096;
    int reads = 0;
    // Two reads deliver at most 8192 bytes and the third fails. The failure must count as a
    // difference and not as the end of the file.
    m.failWhen = [&reads](const std::string& n, auto&) { return n == "ReadFile" && ++reads == 3; };
    EXPECT_FALSE(installer::ProcessPayload(0, true));
    // The handle must be closed on the failure path too.
    EXPECT_EQ(m.openHandles, 0);
    // Cleanup by deletion belongs to writing; a failed verification leaves the file as it was.
    EXPECT_EQ(m.nodes[m.PayloadPath(0)].bytes, Machine::Payload(0));
}

}  // namespace
