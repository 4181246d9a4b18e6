// The small window that tells the user how the sending of a report goes: a status line and a
// progress bar. It runs in a thread of its own, so that it stays responsive while the sending
// waits on the network; the sending code changes what it shows from any thread.
#pragma once
#include "reporter/core/options/module_options_ex.h"
#include <string>

// Shows the window (in front of other windows and centred with `inFront`, else in the work
// area's bottom-right corner) and returns once it has the focus, or after a short wait for it.
void ShowSendDialog(const TVessarModuleOptions& options, bool inFront);
void SetSendStatus(const std::string& text);
// Moves the bar to `percent`, never back; 0 starts it again.
void SetSendProgress(int percent);
void CloseSendDialog();
