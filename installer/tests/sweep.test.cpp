// Fault-injection sweep: for each flow, the k-th failable platform call fails, for every
// k until the flow completes without reaching k. Every run must end in an outcome the
// installer defines: one error box and exit code 1, or exit code 0 with no error box where
// the failure means "declined" or is ignored by design, and nothing left on disk that
// must not remain.
#include <gtest/gtest.h>

#include <cstdio>

#include "machine.h"

using namespace texts;

namespace {

using Nodes = std::map<std::u16string, FakeNode>;

// One flow through the installer. The menu answer matters only when installed is true; the fresh
// install row merely fills the field.
struct Scenario {
    const char* name;
    bool installed;
    int menuAnswer;  // Yes: open; No: uninstall
};

const Scenario kScenarios[] = {
    {"fresh install", false, kYes},
    {"installed + open", true, kYes},
    {"installed + uninstall", true, kNo},
};

// Summed over the flows that finish their sweep; a flow stopped by a fatal failure adds nothing.
int totalPoints = 0;

// The clean run and every failing run must start from this same state, or call number k would not
// mean the same call in both. Answers are keyed by box type, so a failure that adds or skips a box
// does not shift later answers.
void Prepare(Machine& m, const Scenario& s) {
    if (s.installed) m.Install();
    m.answerByType = {{box::kInstall, kOk}, {box::kComplete, kYes}, {box::kMenu, s.menuAnswer},
                      {box::kUninstall, kYes}, {box::kDone, kOk}, {box::kError, kOk}};
}

// The pointer refers into m.calls and is null when no call failed. With several failures the
// expectation reports it and the last one is returned.
const FakeCall* FailedCall(const Machine& m) {
    const FakeCall* failed = nullptr;
    for (const FakeCall& call : m.calls)
        if (call.failed) {
            EXPECT_EQ(failed, nullptr) << "one failure per run";
            failed = &call;
        }
    return failed;
}

bool IsCompleteInstallation(Machine& m) {
    for (int i = 0; i < 4; ++i)
        if (!m.nodes.count(m.PayloadPath(i)) || m.nodes[m.PayloadPath(i)].bytes != Machine::Payload(i)) return false;
    auto link = m.LinkAt(m.Shortcut());
    return link && link->target == m.PayloadPath(0) && link->workingDirectory == m.Folder() &&
           link->iconPath == m.PayloadPath(3) && link->iconIndex == 0;
}

// `after` equals `expected` except for the node at `allowed` (and the install folder, which
// stays while it is not empty) — what a failed, unexamined deletion may leave.
bool SameExcept(const Nodes& after, Nodes expected, const Machine& m, const std::u16string& allowed) {
    Nodes rest = after;
    rest.erase(allowed);
    // A node that is gone from the disk is dropped from both sides, so its absence passes too.
    // When it survived, only rest loses it, so expected must not list it.
    if (!after.count(allowed)) expected.erase(allowed);
    bool folderExpected = expected.count(m.Folder()) > 0;
    bool folderLeft = rest.count(m.Folder()) > 0;
    if (folderLeft && !folderExpected) {
        bool holdsSomething = false;
        // Searches after rather than rest, because the file whose deletion failed is what keeps
        // the folder from being empty. The backslash in the prefix keeps a sibling whose name
        // merely starts like the folder from counting as its content.
        for (const auto& [path, node] : after)
            holdsSomething |= path.size() > m.Folder().size() && path.compare(0, m.Folder().size() + 1, m.Folder() + u"\\") == 0;
        if (!holdsSomething && allowed != m.Folder()) return false;
        rest.erase(m.Folder());
    }
    return rest == expected;
}

// Judges one failing run, first by the rules common to all flows, then by the state of the disk.
// The snapshot before is taken after Prepare and ahead of the run; installedNodes is what the
// clean run left, and only the fresh install branch uses it.
void CheckOutcome(Machine& m, const Scenario& s, const Nodes& before, const Nodes& installedNodes) {
    ExpectCleanEnd(m);
    const FakeCall* failed = FailedCall(m);
    ASSERT_NE(failed, nullptr) << "the injected call was reached";
    std::u16string failedPath = failed->path;
    SCOPED_TRACE("failed call " + failed->name + " " + Utf8(failedPath));

    std::vector<const FakeBox*> errors;
    for (const FakeBox& b : m.boxes)
        if (b.type == box::kError) errors.push_back(&b);
    ASSERT_TRUE(m.exitCode == 0 || m.exitCode == 1) << m.exitCode;
    if (m.exitCode == 1) {
        ASSERT_EQ(errors.size(), 1u) << "exactly one error box";
        // Compares addresses, so an earlier box with the same text would not pass.
        EXPECT_EQ(errors[0], &m.boxes.back()) << "the error box is the last box";
    } else {
        EXPECT_TRUE(errors.empty());
    }
    const std::u16string errorText = errors.empty() ? u"" : errors[0]->text;

    if (!s.installed) {
        // A fresh install has three permitted ends: disk untouched, installation complete, or a
        // rollback that left one item behind.
        if (m.nodes == before) {
            EXPECT_TRUE(m.shellOpens.empty());
            if (m.exitCode == 0) EXPECT_EQ(failed->name, "MessageBoxW") << "only a declined question changes nothing";
        } else if (IsCompleteInstallation(m)) {
            EXPECT_TRUE(m.nodes == installedNodes);
            if (m.exitCode == 1) EXPECT_EQ(errorText, kOpenFailed);
        } else {
            // A rollback deletion that failed leaves its one file (its results are not examined).
            EXPECT_EQ(m.exitCode, 1u);
            EXPECT_EQ(errorText, kInstallFailed);
            EXPECT_TRUE(failed->name == "DeleteFileW" || failed->name == "RemoveDirectoryW");
            EXPECT_TRUE(SameExcept(m.nodes, before, m, failedPath)) << "only the file whose deletion failed remains";
            // SameExcept would accept the shortcut if its own deletion had failed; this line rules
            // that out.
            EXPECT_FALSE(m.nodes.count(m.Shortcut()));
        }
        return;
    }

    if (s.menuAnswer == kYes) {
        EXPECT_TRUE(m.nodes == before) << "opening never changes the installation";
        if (m.exitCode == 0) EXPECT_LE(m.shellOpens.size(), 1u);
        return;
    }

    // Installed + uninstall.
    Nodes gone = before;
    for (int i = 0; i < 4; ++i) gone.erase(m.PayloadPath(i));
    gone.erase(m.Shortcut());
    gone.erase(m.Folder());
    // An untouched disk means the failure came before anything was removed, so the message about
    // leftover files would be wrong here.
    if (m.nodes == before) {
        EXPECT_NE(errorText, kFilesLeft);
        return;
    }
    if (m.exitCode == 0) {
        EXPECT_EQ(m.boxes.back().type, box::kDone);
        if (failed->name == "GetFileAttributesW" && failedPath == m.Shortcut()) {
            // A shortcut that cannot be queried counts as already gone.
            EXPECT_TRUE(SameExcept(m.nodes, gone, m, m.Shortcut()));
        } else {
            // The folder is the permitted leftover, so a failed removal of the empty directory
            // still counts as a completed uninstall.
            EXPECT_TRUE(SameExcept(m.nodes, gone, m, m.Folder())) << "everything removed (the folder may stay empty)";
        }
    } else {
        EXPECT_EQ(errorText, kFilesLeft);
        EXPECT_EQ(failed->name, "DeleteFileW");
        EXPECT_TRUE(SameExcept(m.nodes, gone, m, failedPath)) << "only the file whose deletion failed remains";
    }
}

class Sweep : public ::testing::TestWithParam<Scenario> {};

// The clean run supplies the reference snapshots and the number of failable calls. Its machine
// lives in an inner block, so it is destroyed before the first failing run builds its own.
TEST_P(Sweep, EveryFailingCallEndsInADefinedOutcome) {
    const Scenario& s = GetParam();
    Nodes before, installedNodes;
    int points;
    {
        Machine clean;
        Prepare(clean, s);
        before = clean.nodes;
        clean.Run();
        ASSERT_EQ(clean.exitCode, 0u);
        installedNodes = clean.nodes;
        points = clean.failableCalls;
        if (s.installed && s.menuAnswer == kNo) {
            EXPECT_EQ(clean.BoxTexts().back(), kUninstalled);
        } else {
            EXPECT_EQ(clean.shellOpens.size(), 1u);
        }
    }
    for (int k = 1;; ++k) {
        Machine m;
        Prepare(m, s);
        m.failAt = k;
        m.Run();
        // A run that reaches call k has counted at least k calls, even if the failure cuts the
        // flow short. With 30 points, k from 1 to 30 is checked and k = 31 finishes with only 30
        // calls, which ends the otherwise unbounded loop.
        if (m.failableCalls < k) {
            EXPECT_EQ(k, points + 1) << "the sweep reached the end of the flow";
            break;
        }
        SCOPED_TRACE(std::string(s.name) + ", failing call " + std::to_string(k));
        CheckOutcome(m, s, before, installedNodes);
        // An ASSERT inside CheckOutcome leaves only that function, so the sweep has to be stopped
        // here.
        if (HasFatalFailure()) return;
    }
    totalPoints += points;
    std::printf("fault sweep, %s: %d injection points\n", s.name, points);
}

INSTANTIATE_TEST_SUITE_P(Flows, Sweep, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // GoogleTest parameter names must be unique and may not hold spaces
                             // or plus signs, so the readable scenario name cannot serve.
                             return std::string(info.param.installed ? (info.param.menuAnswer == kYes ? "Open" : "Uninstall") : "FreshInstall");
                         });

class SweepReport : public ::testing::Environment {
public:
    void TearDown() override { std::printf("fault sweep: %d injection points covered\n", totalPoints); }
};
// The variable exists so that its initialiser registers the environment before the tests run.
// GoogleTest takes ownership of the object and calls TearDown after the last test, when the total
// is final.
const auto* const kReport = ::testing::AddGlobalTestEnvironment(new SweepReport);

}  // namespace
