// A program that carries the crash reporter, shows a window and fails once (caught, and
// reported at the end of its handler), with the delivery settings of an options text given on
// its command line applied over its own. A listener writes each announced action and error
// ("action 4", "error 5"), asks for as many retries as MAIL_PROGRAM_RETRIES says and withholds
// the action MAIL_PROGRAM_VETO names. The program
// says how long the exception held it up ("handled after <ms> ms"); with MAIL_PROGRAM_AWAIT set
// it then waits for the end of a delivery in the background (action 5). The last warning ends
// the output ("warning <code name>: <message on one line>").
//   mail_program <options text>
#include "options_text.h"
#include "reporter/core/interception/hooking/hooking_unit.h"
#include "reporter/core/interception/interception_unit.h"
#include "reporter/core/options/option_flags.h"
#include "reporter/core/options/reporter_options_unit.h"
#include "reporter/core/processing/notifications.h"
#include "reporter/core/processing/warnings.h"
#include "runtime/application.h"
#include "runtime/program.h"
#include "tests/reporter/support/test_window.h"
#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::noinline]] void RaiseAndCatch(const char* message) {
    try {
        throw Exception(message);
    } catch (const Exception&) {
    }
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mail_program <options text>\n");
        return 2;
    }
    InitializeUnits(
        {&HookingUnit, &ReporterOptionsUnit, &ReporterInterceptionUnit, &ApplicationUnit});
    TVessarModuleOptionsEx& options = CurrentVessarionOptions();
    TVessarModuleOptions settings("");
    settings.Assign(&options);
    try {
        ReadOptionsText(argv[1], settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mail_program: %s\n", e.what());
        return 2;
    }
    options.Assign(&settings);

    const char* retriesAsked = std::getenv("MAIL_PROGRAM_RETRIES");
    static int retries = retriesAsked ? std::atoi(retriesAsked) : 0;
    static TVessarLogListener listener;
    static HANDLE mailDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const char* vetoAsked = std::getenv("MAIL_PROGRAM_VETO");
    static int veto = vetoAsked ? std::atoi(vetoAsked) : -1;
    listener.OnExceptionAction = [](TVessarExceptionRecord&, int action, bool& execute) {
        std::printf("action %d\n", action);
        if (action == veto)
            execute = false;
        std::fflush(stdout);
        if (action == kActionAfterMail)
            SetEvent(mailDone);
    };
    listener.OnExceptionError = [](TVessarExceptionRecord&, int error, bool& retry) {
        std::printf("error %d\n", error);
        std::fflush(stdout);
        retry = retries-- > 0;
    };
    RegisterLogListener(listener);

    HWND window = CreateTestWindow("MailProgramForm", "Mail program");
    UpdateWindow(window);
    const ULONGLONG raised = GetTickCount64();
    RaiseAndCatch("The mail program failed on purpose.\r\n.\r\nQUIT");
    std::printf("handled after %llu ms\n", GetTickCount64() - raised);
    std::fflush(stdout);
    if (std::getenv("MAIL_PROGRAM_AWAIT"))
        WaitForSingleObject(mailDone, 60000);
    const TVessarWarning warning = LastWarning();
    std::printf("warning %s: %s\n", WarningCodeName(warning.Code),
                OneLine(warning.Message).c_str());
    return 0;
}
