// What the user sees of a delivery while it runs: the send-progress window of the dialogs
// library, when the options ask for it and the program can show it.
#pragma once
#include "reporter/core/options/module_options_ex.h"
#include <string>

class TSendProgress {
  public:
    explicit TSendProgress(const TVessarModuleOptions& options);
    ~TSendProgress() { Close(); }
    TSendProgress(const TSendProgress&) = delete;
    TSendProgress& operator=(const TSendProgress&) = delete;

    // Nothing when the window is not wanted or shown already.
    void Show();
    void Close();
    bool Shown() const { return shown_; }
    // Text `text` of the options, after "Message <recipient>/<count>: " when count is above 0.
    void Status(int text, int recipient = 0, int count = 0);
    void Progress(int percent);

  private:
    const TVessarModuleOptions& options_;
    bool wanted_;
    bool shown_ = false;
};
