#include "reporter/dialogs/screenshot/report_screenshot.h"
#include "reporter/dialogs/screenshot/screen_capture.h"

bool CaptureReportScreen(bool activeOnly, DWORD threadId) {
    TCaptureRequest request{.ActiveWindowOnly = activeOnly};
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(threadId, &thread))
        request.FocusWindow = thread.hwndFocus;
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    if (GetCursorInfo(&cursor) && (cursor.flags & CURSOR_SHOWING)) {
        request.Cursor = cursor.hCursor;
        request.CursorPosition = cursor.ptScreenPos;
    }
    return CaptureScreen(request);
}
