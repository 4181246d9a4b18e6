#include "reporter/send/mail/shell_mail.h"
#include "reporter/base/system_message.h"
#include "reporter/core/report/system_info/registry_values.h"
#include <cctype>
#include <cstdio>
#include <windows.h>

namespace {

constexpr DWORD kIdleWaitMs = 10000;
constexpr DWORD kSettleMs = 2000;

std::string Encoded(const std::string& text) {
    std::string out;
    for (char c : text) {
        const uint8_t byte = uint8_t(c);
        if (c == '-' || isalnum(byte) || byte >= 128) {
            out += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            out += escape;
        }
    }
    return out;
}

std::string ExpandedEnvironment(const std::string& text) {
    char expanded[4096];
    const DWORD length = ExpandEnvironmentStringsA(text.c_str(), expanded, sizeof expanded);
    return length && length <= sizeof expanded ? std::string(expanded) : text;
}

// The command the classes root names for mailto links, "%1" replaced by the link.
std::string MailtoCommand(const std::string& link) {
    std::string command = ExpandedEnvironment(
        ReadRegistryString(HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command", ""));
    const size_t placeholder = command.find("%1");
    if (placeholder != std::string::npos)
        command.replace(placeholder, 2, link);
    return command;
}

// The mail program's window comes in front of the program that failed.
BOOL CALLBACK RaiseWindowOf(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == DWORD(processId) && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::string MailtoLink(const std::string& recipients, const std::string& subject,
                       const std::string& body) {
    const std::string head = "mailto:" + recipients + "?Subject=" + Encoded(subject) + "&Body=";
    std::string text = Encoded(body);
    if (head.size() + text.size() > kMailtoLinkLimit) {
        size_t cut = kMailtoLinkLimit > head.size() ? kMailtoLinkLimit - head.size() : 0;
        // Never inside an escape.
        while (cut > 0 && cut < text.size() && text.find('%', cut > 2 ? cut - 2 : 0) < cut)
            --cut;
        text.resize(cut);
    }
    return head + text;
}

bool SendShellMail(const std::string& link, const std::function<void(const std::string&)>& failed) {
    std::string command = MailtoCommand(link);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process{};
    if (command.empty() || !CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE,
                                           CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS,
                                           nullptr, nullptr, &startup, &process)) {
        if (failed)
            failed(SystemErrorMessage(command.empty() ? ERROR_FILE_NOT_FOUND : GetLastError()));
        return false;
    }
    WaitForInputIdle(process.hProcess, kIdleWaitMs);
    Sleep(kSettleMs);
    EnumWindows(RaiseWindowOf, LPARAM(process.dwProcessId));
    DWORD exitCode = STILL_ACTIVE;
    const bool ended = WaitForSingleObject(process.hProcess, kMailProgramWaitMs) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}
