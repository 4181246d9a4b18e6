// The screenshot as a report takes it: the program's windows as they are when the exception is
// processed, the control that has the focus framed and the mouse pointer drawn.
#pragma once
#include <windows.h>

// The control that has the focus in thread `threadId` is framed; true when a picture was taken.
bool CaptureReportScreen(bool activeOnly, DWORD threadId);
