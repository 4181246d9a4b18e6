#include "reporter/core/processing/report_sending.h"
#include "reporter/base/guarded_call.h"
#include "reporter/core/interception/thread_tracking.h"
#include "reporter/core/options/option_flags.h"
#include "reporter/core/options/temporary_files.h"
#include "reporter/core/processing/notifications.h"
#include "reporter/core/processing/processing_lock.h"
#include "reporter/core/processing/user_dialogs.h"
#include <memory>

namespace {

constexpr SIZE_T kDeliveryStack = 1024 * 1024;

// What a delivery in the background owns: copies of what the processing gave it.
struct TBackgroundDelivery {
    TVessarModuleOptions Options{""};
    TVessarExceptionRecord Record;
    HMODULE Module = nullptr;
    TSendRequest Request;
};

DWORD WINAPI DeliverInBackground(void* parameter) {
    const std::unique_ptr<TBackgroundDelivery> delivery(
        static_cast<TBackgroundDelivery*>(parameter));
    {
        const std::lock_guard<std::recursive_mutex> lock(ProcessingLock());
        CallSwallowingAll([&] { InstalledDelivery()->SendReport(delivery->Request); });
    }
    if (delivery->Request.ScreenshotSaved)
        DeleteFileA(ScreenshotFileName().c_str());
    return 0;
}

// The record's texts and numbers; what points into the ended processing is left out.
TVessarExceptionRecord RecordCopy(const TVessarExceptionRecord& record) {
    TVessarExceptionRecord copy;
    copy.ExceptionAddress = record.ExceptionAddress;
    copy.ExceptionThreadID = record.ExceptionThreadID;
    copy.Message = record.Message;
    copy.BugReport = record.BugReport;
    return copy;
}

} // namespace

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

bool TReportSending::SendInBackground(TSendRequest request, HMODULE module) {
    const TDelivery* delivery = InstalledDelivery();
    if (!delivery || !delivery->SendReport)
        return true;
    auto background = std::make_unique<TBackgroundDelivery>();
    TBackgroundDelivery& d = *background;
    d.Options.Assign(request.Options);
    d.Record = RecordCopy(*request.Record);
    d.Module = module;
    d.Request = std::move(request);
    d.Request.Options = &d.Options;
    d.Request.Record = &d.Record;
    d.Request.ScreenshotSaved = saved_;
    d.Request.Action = [&d](int action, bool& execute) {
        NotifyAction(d.Record, d.Module, action, execute);
    };
    d.Request.Error = [&d](int error, bool& retry) {
        NotifyError(d.Record, d.Module, error, retry);
    };
    d.Request.AttachedFiles = [&d](std::vector<std::string>& files) {
        NotifyAttachedFiles(d.Record, d.Module, files);
    };
    // The thread frees what it was given, possibly before the call returns.
    TBackgroundDelivery* given = background.release();
    const HANDLE thread = CreateReporterThread(DeliverInBackground, given, kDeliveryStack);
    if (!thread) {
        delete given;
        return false;
    }
    SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST);
    CloseHandle(thread);
    // The file is the delivery's now.
    saved_ = false;
    return true;
}

void TReportSending::Release() {
    if (taken_)
        InstalledUserDialogs()->ReleaseScreenshot();
    taken_ = false;
}
