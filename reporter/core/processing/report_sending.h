// The screenshot and the delivery of one report, as the processing of its exception reaches
// them: the picture is taken before any dialog covers the program, written as a file only when
// the report will be sent, and neither the picture nor the file outlives the report.
#pragma once
#include "reporter/core/processing/delivery.h"
#include <windows.h>

class TReportSending {
  public:
    TReportSending() = default;
    ~TReportSending();
    TReportSending(const TReportSending&) = delete;
    TReportSending& operator=(const TReportSending&) = delete;

    // Takes the picture when a report of these options may be sent with one; the control that
    // has the focus in `threadId` is framed.
    void TakeScreenshot(const TVessarStoredOptions& options, bool mayBeSent, DWORD threadId);
    // Writes the picture as the file that is sent, when the report will be sent with it; the
    // picture itself is let go in every case.
    void KeepScreenshot(bool sending, bool attach);
    // Delivers the report; `request` is told whether the screenshot file was written.
    void Send(TSendRequest request);
    // Delivers the report from a thread of its own once the processing has let go of its lock,
    // with copies of the options and the exception's record (the processing ends first); the
    // listeners of `module` are told in that thread. False when no thread could be had.
    bool SendInBackground(TSendRequest request, HMODULE module);

  private:
    void Release();
    bool taken_ = false;
    bool saved_ = false;
};
