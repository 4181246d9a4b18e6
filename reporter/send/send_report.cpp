#include "reporter/send/send_report.h"
#include "reporter/base/path_names.h"
#include "reporter/core/interception/cgi_output.h"
#include "reporter/core/options/computer_name.h"
#include "reporter/core/options/default_texts.h"
#include "reporter/core/options/option_flags.h"
#include "reporter/core/options/temporary_files.h"
#include "reporter/core/options/variable_expansion.h"
#include "reporter/core/processing/notifications.h"
#include "reporter/core/processing/program_kind.h"
#include "reporter/core/processing/report_clipboard.h"
#include "reporter/core/processing/warnings.h"
#include "reporter/core/report/log_text.h"
#include "reporter/core/report/log_xml.h"
#include "reporter/send/kept_archives.h"
#include "reporter/send/mail/mapi_mail.h"
#include "reporter/send/mail/shell_mail.h"
#include "reporter/send/mail/smtp_delivery.h"
#include "reporter/send/report_packing.h"
#include "reporter/send/send_progress.h"
#include <fstream>
#include <sstream>

namespace {

// The mail methods.
constexpr int kMailClient = 1;
constexpr int kMailServer = 2;
constexpr int kMailDirect = 3;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool WriteTextFile(const std::string& fileName, const std::string& text) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(text.data(), std::streamsize(text.size()));
    return bool(file);
}

std::string ReadTextFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void DeleteTemporary(const std::string& fileName) {
    SetFileAttributesA(fileName.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(fileName.c_str());
}

class TReportDelivery {
  public:
    explicit TReportDelivery(const TSendRequest& request)
        : r_(request), o_(request.Options->Stored()), progress_(*request.Options) {}
    ~TReportDelivery() { DeleteTemporaries(); }
    TReportDelivery(const TReportDelivery&) = delete;
    TReportDelivery& operator=(const TReportDelivery&) = delete;

    void Run();

  private:
    void WriteTemporaries();
    std::vector<std::string> Attachments(bool forMail) const;
    bool SendEmail();
    bool SendMailOnce();
    bool SendThroughMailClient(const std::string& body);
    bool SendWeb();
    TAttachmentNaming Naming() const {
        return {o_.SendFlags, SystemComputerName(), r_.ExceptionTime};
    }
    void Warn(TVessarLogErrorCode code, const std::string& message) const;
    bool Notified(int action) const;
    bool RetryWanted(int error) const;
    void TellTheUser(bool ok) const;
    void DeleteTemporaries() const;

    const TSendRequest& r_;
    const TVessarStoredOptions& o_;
    std::string logText_;
    std::vector<std::string> attachments_;
    TSendProgress progress_;
};

void TReportDelivery::Run() {
    ClearLastWarning();
    WriteTemporaries();
    bool ok = true;
    if (o_.MailMethod != 0) {
        attachments_ = Attachments(true);
        ok = SendEmail();
    }
    if (o_.WebMethod != 0) {
        if (o_.MailMethod == 0 || o_.AppendReportToMail)
            attachments_ = Attachments(false);
        ok = SendWeb() && ok;
    }
    if (!ok && (o_.BehaviourFlags & BehaviourFlag::ClipboardAfterFailedSend)) {
        try {
            CopyReportToClipboard(r_.Record->BugReport);
        } catch (const std::exception&) {
            // The clipboard is a courtesy: the report is in the log and the kept archive.
        }
    }
    TellTheUser(ok);
    if (!ok && (o_.BehaviourFlags & BehaviourFlag::KeepFailedArchive))
        KeepFailedArchive(ArchiveFileName(), FolderOf(r_.LogFileName), Naming());
}

// The log copy (this report, or the whole log), the last page of a web program, the XML copy.
void TReportDelivery::WriteTemporaries() {
    logText_ = r_.Record->BugReport;
    if (o_.SendFlags & SendFlag::WholeLog) {
        const std::string whole = ReadTextFile(r_.LogFileName);
        if (!whole.empty())
            logText_ = whole;
    }
    if (!EndsWith(logText_, kReportEnd))
        logText_ += kReportEnd;
    WriteTextFile(LogCopyFileName(r_.LogFileName), logText_);
    if ((o_.SendFlags & SendFlag::AttachLastHtmlPage) && !LastHtmlPage().empty())
        WriteTextFile(LastHtmlPageFileName(), LastHtmlPage());
    if (o_.SendFlags & SendFlag::AttachXmlLogCopy)
        WriteTextFile(XmlLogCopyFileName(r_.LogFileName), LogXml(SplitLogText(logText_)));
}

std::vector<std::string> TReportDelivery::Attachments(bool forMail) const {
    TPackingRequest packing{.Options = r_.Options,
                            .LogFileName = r_.LogFileName,
                            .IncludeLogCopy = forMail,
                            .ScreenshotTaken = r_.ScreenshotSaved,
                            .LastPageRecorded = !LastHtmlPage().empty(),
                            .AskApplication = r_.AttachedFiles,
                            .Skipped = [](const std::string& file, const std::string& why) {
                                OutputDebugStringA(
                                    ("Attachment left out (" + why + "): " + file).c_str());
                            }};
    return PrepareAttachments(packing);
}

bool TReportDelivery::SendEmail() {
    if (!Notified(kActionBeforeMail))
        return false;
    bool sent = false;
    do
        sent = SendMailOnce();
    while (!sent && RetryWanted(kErrorMail));
    Notified(kActionAfterMail);
    return sent;
}

bool TReportDelivery::SendMailOnce() {
    std::string body = o_.MailBody;
    if (o_.AppendReportToMail)
        body += kReportEnd + logText_;
    if (o_.MailMethod == kMailServer || o_.MailMethod == kMailDirect) {
        progress_.Show();
        const bool sent =
            SendMailSMTP({.Direct = o_.MailMethod == kMailDirect,
                          .Sender = o_.MailSender,
                          .Host = o_.MailServer,
                          .Port = uint16_t(o_.MailServerPort),
                          .User = o_.MailUser,
                          .Password = o_.MailUserPassword,
                          .Recipients = o_.MailRecipients,
                          .Subject = o_.MailSubject,
                          .Text = body,
                          .Attachments = attachments_,
                          .Naming = Naming(),
                          .Status = [this](int text, int recipient,
                                           int count) { progress_.Status(text, recipient, count); },
                          .Progress = [this](int percent) { progress_.Progress(percent); },
                          .Failed =
                              [this](const std::exception* failure) {
                                  Warn(eeEmailSMTPError, WarningMessage("SMTP", failure));
                              }});
        progress_.Close();
        return sent;
    }
    if (o_.MailMethod == kMailClient)
        return SendThroughMailClient(body);
    Warn(eeEmailSMTPError, "There is no mail method " + std::to_string(o_.MailMethod) + ".");
    return false;
}

// Simple MAPI of the user's mail client; when that fails, the program of "mailto:" links, which
// gets the report in the link's text.
bool TReportDelivery::SendThroughMailClient(const std::string& body) {
    if (SendMapiMail({.Recipients = o_.MailRecipients,
                      .Subject = o_.MailSubject,
                      .Body = body,
                      .Attachments = attachments_,
                      .Naming = Naming(),
                      .ShowClientDialog = (o_.SendFlags & SendFlag::ShowSendDialog) != 0,
                      .Failed = [this](const std::string& why) { Warn(eeEmailMAPIError, why); }}))
        return true;
    const std::string link =
        MailtoLink(o_.MailRecipients, ExpandVariables(o_.MailSubject),
                   ExpandVariables(o_.MailBody) + kReportEnd + r_.Record->BugReport);
    return SendShellMail(link, [this](const std::string& why) { Warn(eeEmailShellError, why); });
}

bool TReportDelivery::SendWeb() {
    if (!Notified(kActionBeforeWeb))
        return false;
    static const TVessarLogErrorCode kCodes[] = {eeWebHTTPError, eeWebHTTPSError, eeWebFTPError};
    const TVessarLogErrorCode code =
        o_.WebMethod <= 3 ? kCodes[o_.WebMethod - 1] : eeWebTrakerError;
    do {
        progress_.Show();
        Warn(code, "The web method " + std::to_string(o_.WebMethod) + " is not available.");
        progress_.Close();
    } while (RetryWanted(kErrorWeb));
    Notified(kActionAfterWeb);
    return false;
}

void TReportDelivery::Warn(TVessarLogErrorCode code, const std::string& message) const {
    ReportWarning(code, message, r_.Record->ExceptionAddress, progress_.Shown());
}

bool TReportDelivery::Notified(int action) const {
    bool execute = true;
    if (r_.Action)
        r_.Action(action, execute);
    return execute;
}

bool TReportDelivery::RetryWanted(int error) const {
    bool retry = false;
    if (r_.Error)
        r_.Error(error, retry);
    return retry;
}

void TReportDelivery::TellTheUser(bool ok) const {
    if (!(o_.SendFlags & SendFlag::FinalMessage))
        return;
    MessageBoxA(nullptr, r_.Options->Text(ok ? kTextSendSucceeded : kTextSendFailed).c_str(),
                r_.Options->Text(kTextInformation).c_str(),
                (ok ? MB_ICONINFORMATION : MB_ICONERROR) | MB_TASKMODAL | MB_TOPMOST |
                    MB_SETFOREGROUND);
}

void TReportDelivery::DeleteTemporaries() const {
    DeleteTemporary(ArchiveFileName());
    DeleteTemporary(XmlLogCopyFileName(r_.LogFileName));
    // A web program's page stays: the server may still be sending it.
    if (!IsWebProgram())
        DeleteTemporary(LastHtmlPageFileName());
    DeleteTemporary(LogCopyFileName(r_.LogFileName));
}

} // namespace

void SendReport(const TSendRequest& request) {
    TReportDelivery(request).Run();
}
