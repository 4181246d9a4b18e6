#include "reporter/core/processing/report_sending.h"
#include "reporter/core/options/option_flags.h"
#include "reporter/core/options/temporary_files.h"
#include "reporter/core/processing/user_dialogs.h"

TReportSending::~TReportSending() {
    Release();
    if (saved_)
        DeleteFileA(ScreenshotFileName().c_str());
}

void TReportSending::TakeScreenshot(const TVessarStoredOptions& options, bool mayBeSent,
                                    DWORD threadId) {
    const TUserDialogs* dialogs = InstalledUserDialogs();
    if (!mayBeSent || !(options.SendFlags & SendFlag::AttachScreenshot) || !dialogs ||
        !dialogs->CaptureScreen)
        return;
    taken_ =
        dialogs->CaptureScreen(options.SendFlags & SendFlag::ScreenshotOfActiveWindow, threadId);
}

void TReportSending::KeepScreenshot(bool sending, bool attach) {
    if (taken_ && sending && attach) {
        const std::string file = ScreenshotFileName();
        DeleteFileA(file.c_str());
        InstalledUserDialogs()->SaveScreenshotPng(file);
        saved_ = GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    Release();
}

void TReportSending::Send(TSendRequest request) {
    const TDelivery* delivery = InstalledDelivery();
    if (!delivery || !delivery->SendReport)
        return;
    request.ScreenshotSaved = saved_;
    delivery->SendReport(request);
}

void TReportSending::Release() {
    if (taken_)
        InstalledUserDialogs()->ReleaseScreenshot();
    taken_ = false;
}
