// Hands the dialogs to the core's processing when the program starts. Programs that link this
// library keep this file through the symbol below, which the library's link interface names.
#include "reporter/core/processing/user_dialogs.h"
#include "reporter/dialogs/reproduce_request.h"
#include "reporter/dialogs/run_error_dialog.h"
#include "reporter/dialogs/screenshot/report_screenshot.h"
#include "reporter/dialogs/screenshot/screen_capture.h"
#include "reporter/dialogs/send_dialog.h"

extern "C" {
extern const int ReporterDialogsInstalled;
const int ReporterDialogsInstalled = [] {
    InstallUserDialogs({.RunErrorDialog = RunErrorDialog,
                        .RunReproduceRequest = RunReproduceRequest,
                        .CaptureScreen = CaptureReportScreen,
                        .SaveScreenshotPng = SaveScreenshotPng,
                        .ReleaseScreenshot = ReleaseScreenshot,
                        .ShowSendDialog = ShowSendDialog,
                        .SetSendStatus = SetSendStatus,
                        .SetSendProgress = SetSendProgress,
                        .CloseSendDialog = CloseSendDialog});
    return 1;
}();
}
