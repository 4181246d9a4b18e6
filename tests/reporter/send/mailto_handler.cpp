// The program of "mailto:" links for the tests: it writes its command line into the file
// MAILTO_HANDLER_RECORD names and ends.
#include <cstdio>
#include <cstdlib>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* record = std::getenv("MAILTO_HANDLER_RECORD");
    if (FILE* out = record ? std::fopen(record, "wb") : nullptr) {
        std::fputs(GetCommandLineA(), out);
        std::fclose(out);
    }
    return 0;
}
