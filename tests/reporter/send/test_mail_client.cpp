// A mail client's Simple MAPI library for the tests: it writes what MAPISendMail received into
// the file TEST_MAIL_CLIENT_RECORD names (recipients, subject, text, attachments, each attached
// file copied beside the record under its name) and answers what TEST_MAIL_CLIENT_RESULT says
// (0 when unset). Built once more without MAPISendMail, as a client the route cannot use.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <mapi.h>

extern "C" {

__declspec(dllexport) ULONG WINAPI
    MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPLHANDLE session) {
    *session = 1;
    return SUCCESS_SUCCESS;
}

__declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG) {
    return SUCCESS_SUCCESS;
}

#ifndef WITHOUT_SEND_MAIL
static std::string Folder(const std::string& file) {
    const size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

__declspec(dllexport) ULONG WINAPI
    MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG) {
    const char* record = std::getenv("TEST_MAIL_CLIENT_RECORD");
    if (FILE* out = record ? std::fopen(record, "wb") : nullptr) {
        std::fprintf(out, "flags %lu\n", flags);
        for (ULONG i = 0; i < message->nRecipCount; ++i)
            std::fprintf(out, "to %lu %s %s\n", message->lpRecips[i].ulRecipClass,
                         message->lpRecips[i].lpszName, message->lpRecips[i].lpszAddress);
        std::fprintf(out, "subject %s\n", message->lpszSubject);
        for (ULONG i = 0; i < message->nFileCount; ++i) {
            const MapiFileDesc& file = message->lpFiles[i];
            std::fprintf(out, "attachment %ld %s %s\n", long(file.nPosition), file.lpszFileName,
                         file.lpszPathName);
            CopyFileA(file.lpszPathName, (Folder(record) + file.lpszFileName).c_str(), FALSE);
        }
        std::fprintf(out, "text\n%s", message->lpszNoteText);
        std::fclose(out);
    }
    const char* result = std::getenv("TEST_MAIL_CLIENT_RESULT");
    return result ? ULONG(std::atoi(result)) : SUCCESS_SUCCESS;
}
#endif
}
