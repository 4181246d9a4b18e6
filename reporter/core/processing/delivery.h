// The delivery of a report (mail, web) lives in a library of its own on this core; a program
// that carries that library installs it at its start. Without it no report leaves the machine.
#pragma once
#include "reporter/core/options/module_options.h"
#include "reporter/core/processing/exception_record.h"
#include <functional>
#include <string>
#include <vector>

// What the delivery of one report needs of the processing of its exception.
struct TSendRequest {
    const TVessarModuleOptions* Options = nullptr;
    TVessarExceptionRecord* Record = nullptr; // the report text, the exception's message
    std::string LogFileName;
    std::string ErrorId;
    std::string ExceptionClass;
    SYSTEMTIME ExceptionTime{};
    bool ScreenshotSaved = false;
    // The listeners, reached in the faulting thread: the actions around sending (execute flag),
    // the failures (retry flag), and the files that go with the report.
    std::function<void(int action, bool& execute)> Action;
    std::function<void(int error, bool& retry)> Error;
    std::function<void(std::vector<std::string>& files)> AttachedFiles;
};

struct TDelivery {
    // Delivers the report as the options say; shows and records the outcome itself.
    void (*SendReport)(const TSendRequest& request) = nullptr;
};

void InstallDelivery(const TDelivery& delivery);
// Null until a delivery library installed itself.
const TDelivery* InstalledDelivery();
