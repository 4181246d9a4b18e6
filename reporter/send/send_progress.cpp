#include "reporter/send/send_progress.h"
#include "reporter/core/options/default_texts.h"
#include "reporter/core/options/option_flags.h"
#include "reporter/core/processing/dialog_state.h"
#include "reporter/core/processing/program_kind.h"
#include "reporter/core/processing/user_dialogs.h"

namespace {

const TUserDialogs* Dialogs() {
    const TUserDialogs* dialogs = InstalledUserDialogs();
    return dialogs && dialogs->ShowSendDialog ? dialogs : nullptr;
}

} // namespace

// Only a graphical program whose dialogs can be shown gets the window.
TSendProgress::TSendProgress(const TVessarModuleOptions& options)
    : options_(options),
      wanted_((options.Stored().SendFlags & SendFlag::ShowSendDialog) &&
              (options.Stored().MailMethod || options.Stored().WebMethod) && !IsConsoleProgram() &&
              !IsWebProgram() && !DialogState().Failed && Dialogs()) {}

void TSendProgress::Show() {
    if (!wanted_ || shown_)
        return;
    Dialogs()->ShowSendDialog(options_,
                              !(options_.Stored().SendFlags & SendFlag::SendInBackground));
    shown_ = true;
}

void TSendProgress::Close() {
    if (shown_)
        Dialogs()->CloseSendDialog();
    shown_ = false;
}

void TSendProgress::Status(int text, int recipient, int count) {
    if (!shown_)
        return;
    std::string line = options_.Text(text);
    if (count > 0)
        line = options_.Text(kTextSendMessage) + " " + std::to_string(recipient) + "/" +
               std::to_string(count) + ": " + line;
    Dialogs()->SetSendStatus(line);
}

void TSendProgress::Progress(int percent) {
    if (shown_)
        Dialogs()->SetSendProgress(percent);
}
