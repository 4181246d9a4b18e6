// The windows that put a report before the user live in a library of their own on this core; a
// program that carries that library installs them at its start. Without them the processing
// shows the message box for every dialog kind, asks for no reproduce steps and takes no
// screenshot.
#pragma once
#include "reporter/core/processing/error_dialog_input.h"
#include <string>

struct TUserDialogs {
    // Shows the dialogs of the dialog state's kind and leaves the user's decisions in that
    // state; `beep` sounds the error beep first. Raises what a dialog raised.
    void (*RunErrorDialog)(const TErrorDialogInput& input, bool beep) = nullptr;
    // Asks for the steps that led to the error and keeps them in the options' ReproduceText.
    void (*RunReproduceRequest)(TVessarModuleOptionsEx& options) = nullptr;
    // Takes the picture of the program before any dialog covers it (the foreground window alone
    // with `activeOnly`), the control that has the focus in thread `threadId` framed; true when
    // one was taken.
    bool (*CaptureScreen)(bool activeOnly, DWORD threadId) = nullptr;
    // Writes the picture taken as a PNG file, when one was.
    void (*SaveScreenshotPng)(const std::string& fileName) = nullptr;
    void (*ReleaseScreenshot)() = nullptr;
    // The send-progress window: shown (in front with `inFront`) and told the status and the
    // progress in percent from any thread, then closed.
    void (*ShowSendDialog)(const TVessarModuleOptions& options, bool inFront) = nullptr;
    void (*SetSendStatus)(const std::string& text) = nullptr;
    void (*SetSendProgress)(int percent) = nullptr;
    void (*CloseSendDialog)() = nullptr;
};

void InstallUserDialogs(const TUserDialogs& dialogs);
// Null until a dialogs library installed itself.
const TUserDialogs* InstalledUserDialogs();
