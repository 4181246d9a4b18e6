// The system's own words for an error code.
#pragma once
#include <string>
#include <windows.h>

// The system's message for `code` without its line end; "Error <code>" when it has none.
std::string SystemErrorMessage(DWORD code);
