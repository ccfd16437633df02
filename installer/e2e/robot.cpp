// Test robot for the installer under Wine: starts a program, and for each message box that
// program shows, records its caption, text, buttons and default button, then presses the
// next scripted button. Writes one JSON line per box and a last line with the exit code.
//
// Usage: robot.exe <log> <answers> <program> [<file to hold open>]
//   answers: button ids separated by commas (1 OK, 2 Cancel, 6 Yes, 7 No), in box order.
//   The optional file is opened exclusively for the whole run, like a program holding it.
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Box {
    HWND window;
};

DWORD targetProcess = 0;
std::vector<HWND> found;

BOOL CALLBACK FindBoxes(HWND window, LPARAM) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (process == targetProcess && lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window))
        found.push_back(window);
    return TRUE;
}

struct Button {
    int id;
    std::wstring text;
    HWND window;
    bool isDefault;
};
std::vector<Button> buttons;

BOOL CALLBACK FindButtons(HWND window, LPARAM) {
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (lstrcmpiW(className, L"Button") == 0 && IsWindowVisible(window)) {
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        bool isDefault = (GetWindowLongW(window, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        buttons.push_back(Button{GetDlgCtrlID(window), text, window, isDefault});
    }
    return TRUE;
}

std::string Json(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0], size, nullptr, nullptr);
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char escaped[8];
            wsprintfA(escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

HANDLE logFile = INVALID_HANDLE_VALUE;
void WriteLine(const std::string& line) {
    DWORD written = 0;
    std::string text = line + "\n";
    WriteFile(logFile, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 64;
    logFile = CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (logFile == INVALID_HANDLE_VALUE) return 65;

    std::vector<int> answers;
    for (const wchar_t* p = argv[2]; *p;) {
        answers.push_back(_wtoi(p));
        while (*p && *p != L',') ++p;
        if (*p == L',') ++p;
    }

    int programArg = 3;
    HANDLE held = INVALID_HANDLE_VALUE;
    if (lstrcmpW(argv[3], L"--hold") == 0 && argc >= 6) {
        programArg = 5;
        held = CreateFileW(argv[4], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            WriteLine("{\"robotError\":\"cannot hold the file open\"}");
            return 66;
        }
    }

    GetDesktopWindow();  // the Wine session's desktop is up before the program starts
    std::wstring commandLine = L"\"" + std::wstring(argv[programArg]) + L"\"";
    for (int i = programArg + 1; i < argc; ++i) commandLine += L" " + std::wstring(argv[i]);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER frequency, started, ended;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started);
    if (!CreateProcessW(argv[programArg], &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        WriteLine("{\"robotError\":\"cannot start the program\"}");
        return 67;
    }
    targetProcess = process.dwProcessId;

    std::vector<HWND> handled;
    size_t nextAnswer = 0;
    DWORD waited = 0;
    for (;;) {
        if (WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0) break;
        waited += 5;
        if (waited > 30000) {
            WriteLine("{\"robotError\":\"timeout\"}");
            TerminateProcess(process.hProcess, 99);
            return 68;
        }
        found.clear();
        EnumWindows(FindBoxes, 0);
        for (HWND box : found) {
            bool seen = false;
            for (HWND h : handled) seen |= h == box;
            if (seen) continue;
            handled.push_back(box);

            // A visible box has finished its set-up once its buttons exist.
            buttons.clear();
            for (int tries = 0; tries < 200 && buttons.empty(); ++tries) {
                EnumChildWindows(box, FindButtons, 0);
                if (buttons.empty()) Sleep(5);
            }
            wchar_t caption[256] = {};
            GetWindowTextW(box, caption, 256);
            wchar_t text[2048] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 2048);
            int defaultButton = 0;
            for (const Button& b : buttons)
                if (b.isDefault) defaultButton = b.id;
            HWND owner = GetWindow(box, GW_OWNER);

            int answer = nextAnswer < answers.size() ? answers[nextAnswer++] : 0;
            HWND pressed = nullptr;
            for (const Button& b : buttons)
                if (b.id == answer) pressed = b.window;

            std::string line = "{\"caption\":" + Json(caption) + ",\"text\":" + Json(text) + ",\"buttons\":[";
            for (size_t i = 0; i < buttons.size(); ++i) {
                char id[16];
                wsprintfA(id, "%d", buttons[i].id);
                line += std::string(i ? "," : "") + "{\"id\":" + id + ",\"text\":" + Json(buttons[i].text) + "}";
            }
            char tail[96];
            wsprintfA(tail, "],\"default\":%d,\"owned\":%s,\"pressed\":%d}", defaultButton, owner ? "true" : "false",
                      pressed ? answer : 0);
            WriteLine(line + tail);

            if (pressed) {
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(pressed));
            } else {
                PostMessageW(box, WM_CLOSE, 0, 0);  // not scripted: the test will fail on the log
            }
        }
    }
    QueryPerformanceCounter(&ended);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    char last[96];
    wsprintfA(last, "{\"exit\":%lu,\"ms\":%lu}", exitCode,
              static_cast<unsigned long>((ended.QuadPart - started.QuadPart) * 1000 / frequency.QuadPart));
    WriteLine(last);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    CloseHandle(logFile);
    return 0;
}
