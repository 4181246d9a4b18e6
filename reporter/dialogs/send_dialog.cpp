#include "reporter/dialogs/send_dialog.h"
#include "reporter/core/options/option_flags.h"
#include "reporter/dialogs/dialog_drawing.h"
#include "reporter/dialogs/dialog_fonts.h"
#include "reporter/dialogs/dialog_placement.h"
#include "reporter/dialogs/dialog_timers.h"
#include "reporter/dialogs/own_look.h"
#include "reporter/dialogs/reporter_dialog.h"
#include "reporter_dialog_ids.h"
#include <commctrl.h>
#include <mutex>
#include <thread>

namespace {

// The message that ends the window, as the sending code posts it.
constexpr UINT kCloseMessage = WM_USER + 1234;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 50;
constexpr DWORD kFocusPollMs = 50;
constexpr DWORD kFocusWaitMs = 3000;
constexpr int kPictureLeft = 12, kPictureTop = 12;

// What the window shows; written by the sending code, read by the window's timer.
struct TSendView {
    std::mutex Lock;
    HWND Window = nullptr;
    std::string Status;
    int Progress = 0;
    std::thread Thread;
};

TSendView& View() {
    static TSendView view;
    return view;
}

class TSendDialog : public TReporterDialog {
  public:
    TSendDialog(const TVessarModuleOptions& options, bool inFront)
        : TReporterDialog("KF_SERVER"), options_(options), inFront_(inFront) {}
    ~TSendDialog() override {
        FreeDialogFonts(fonts_);
        if (picture_)
            DeleteObject(picture_);
    }

  protected:
    void Init() override;
    void Command(int, int) override {}
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void Closing() override;

  private:
    void Place();
    void Refresh();
    bool OwnLook() const { return options_.Stored().DialogFlags & DialogFlag::OwnLook; }

    const TVessarModuleOptions& options_;
    bool inFront_;
    TDialogFonts fonts_;
    HBITMAP picture_ = nullptr;
    std::string shownStatus_;
    int shownProgress_ = -1;
};

void TSendDialog::Init() {
    fonts_ = MakeDialogFonts();
    picture_ = LoadReporterPicture("KF_SEND");
    SetWindowTextA(Handle(), options_.Text(kTextSendCaption).c_str());
    SendMessageA(Item(IDC_SEND_STATUS), WM_SETFONT, WPARAM(fonts_.Dialog), FALSE);
    SendMessageA(Item(IDC_SEND_PROGRESS), PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    Place();
    Refresh();
    SetTimer(Handle(), kRefreshTimer, kRefreshMs, nullptr);
    const std::lock_guard<std::mutex> lock(View().Lock);
    View().Window = Handle();
}

void TSendDialog::Place() {
    RECT window{};
    GetWindowRect(Handle(), &window);
    const RECT area = DesktopWorkArea();
    if (inFront_) {
        CentreWindow(Handle(), area);
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(Handle());
        StartKeepInFront(Handle());
    } else {
        SetWindowPos(Handle(), nullptr, area.right - (window.right - window.left),
                     area.bottom - (window.bottom - window.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The controls change only when what they show has.
void TSendDialog::Refresh() {
    std::string status;
    int progress;
    {
        const std::lock_guard<std::mutex> lock(View().Lock);
        status = View().Status;
        progress = View().Progress;
    }
    if (status != shownStatus_)
        SetItemText(IDC_SEND_STATUS, shownStatus_ = status);
    if (progress != shownProgress_)
        SendMessageA(Item(IDC_SEND_PROGRESS), PBM_SETPOS, WPARAM(shownProgress_ = progress), 0);
}

bool TSendDialog::Message(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
    case WM_TIMER:
        Refresh();
        return true;
    case kCloseMessage:
        End();
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        DrawPicture(dc, picture_, kPictureLeft, kPictureTop);
        EndPaint(Handle(), &paint);
        return true;
    }
    default:
        return OwnLook() && OwnLookMessage(Handle(), message, wParam, fonts_.Caption,
                                           options_.Text(kTextSendCaption), result);
    }
}

void TSendDialog::Closing() {
    KillTimer(Handle(), kRefreshTimer);
    StopKeepInFront(Handle());
    const std::lock_guard<std::mutex> lock(View().Lock);
    View().Window = nullptr;
}

HWND SendWindow() {
    const std::lock_guard<std::mutex> lock(View().Lock);
    return View().Window;
}

} // namespace

void ShowSendDialog(const TVessarModuleOptions& options, bool inFront) {
    CloseSendDialog();
    {
        const std::lock_guard<std::mutex> lock(View().Lock);
        View().Status.clear();
        View().Progress = 0;
    }
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    View().Thread = std::thread([&options, inFront] {
        try {
            TSendDialog(options, inFront).Run();
        } catch (const std::exception&) {
            // A window that cannot be made leaves the sending without its progress, nothing more.
        }
    });
    const ULONGLONG start = GetTickCount64();
    while (GetTickCount64() - start < kFocusWaitMs) {
        const HWND window = SendWindow();
        if (window && GetForegroundWindow() == window)
            break;
        Sleep(kFocusPollMs);
    }
}

void SetSendStatus(const std::string& text) {
    const std::lock_guard<std::mutex> lock(View().Lock);
    View().Status = text;
}

void SetSendProgress(int percent) {
    const std::lock_guard<std::mutex> lock(View().Lock);
    if (percent == 0 || percent > View().Progress)
        View().Progress = percent > 100 ? 100 : percent;
}

void CloseSendDialog() {
    if (const HWND window = SendWindow())
        PostMessageA(window, kCloseMessage, 0, 0);
    if (View().Thread.joinable())
        View().Thread.join();
}
