#include "reporter/send/mail/mapi_mail.h"
#include "reporter/core/options/variable_expansion.h"
#include "reporter/core/report/system_info/registry_values.h"
#include "reporter/send/mail/mail_message.h"
#include "reporter/send/mail/smtp_delivery.h"
#include "runtime/text.h"
#include <windows.h>
// After windows.h, which it needs.
#include <mapi.h>

namespace {

constexpr ULONG kNoPosition = ULONG(-1);
constexpr size_t kMaxAttachments = 32;
constexpr size_t kMaxAddress = 256;
constexpr char kClientsKey[] = "SOFTWARE\\Clients\\Mail";

// The library of the default mail client, the user's choice before the machine's.
std::string ClientLibrary() {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const std::string client = ReadRegistryString(root, kClientsKey, "");
        const std::string path =
            client.empty()
                ? std::string()
                : ReadRegistryString(root, std::string(kClientsKey) + "\\" + client, "DLLPath");
        if (!path.empty())
            return ExpandVariables(path);
    }
    return {};
}

// The working folder, as a mail client may leave it changed.
class TKeptFolder {
  public:
    TKeptFolder() {
        char folder[MAX_PATH];
        if (GetCurrentDirectoryA(MAX_PATH, folder))
            folder_ = folder;
    }
    ~TKeptFolder() {
        if (!folder_.empty())
            SetCurrentDirectoryA(folder_.c_str());
    }
    TKeptFolder(const TKeptFolder&) = delete;
    TKeptFolder& operator=(const TKeptFolder&) = delete;

  private:
    std::string folder_;
};

class TLibrary {
  public:
    explicit TLibrary(const std::string& name) : module_(LoadLibraryA(name.c_str())) {}
    ~TLibrary() {
        if (module_)
            FreeLibrary(module_);
    }
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;
    HMODULE Get() const { return module_; }
    void Take(const std::string& name) { module_ = LoadLibraryA(name.c_str()); }

  private:
    HMODULE module_;
};

template <typename TFunction> TFunction Procedure(HMODULE module, const char* name) {
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The message as MAPI takes it: every text by a pointer to writable characters, so the message
// keeps copies of its own.
class TMapiMessage {
  public:
    TMapiMessage(const TMapiMail& mail)
        : subject_(SingleLine(ExpandVariables(mail.Subject))), body_(ExpandVariables(mail.Body)) {
        for (const std::string& address : SplitRecipients(mail.Recipients)) {
            names_.push_back(address.substr(0, kMaxAddress - 1));
            addresses_.push_back(("SMTP:" + address).substr(0, kMaxAddress - 1));
        }
        for (const std::string& line : mail.Attachments) {
            const std::string path = ExpandVariables(Trim(line));
            if (path.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ||
                paths_.size() == kMaxAttachments)
                continue;
            char full[MAX_PATH];
            const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
            paths_.push_back(length && length < MAX_PATH ? std::string(full, length) : path);
            fileNames_.push_back(AttachmentName(path, mail.Naming));
        }
        Link();
    }
    TMapiMessage(const TMapiMessage&) = delete;
    TMapiMessage& operator=(const TMapiMessage&) = delete;

    MapiMessage* Message() { return &message_; }

  private:
    void Link() {
        recipients_.resize(names_.size());
        for (size_t i = 0; i < names_.size(); ++i)
            recipients_[i] = {0, MAPI_TO, names_[i].data(), addresses_[i].data(), 0, nullptr};
        files_.resize(paths_.size());
        for (size_t i = 0; i < paths_.size(); ++i)
            files_[i] = {0, 0, kNoPosition, paths_[i].data(), fileNames_[i].data(), nullptr};
        message_.lpszSubject = subject_.data();
        message_.lpszNoteText = body_.data();
        message_.nRecipCount = ULONG(recipients_.size());
        message_.lpRecips = recipients_.empty() ? nullptr : recipients_.data();
        message_.nFileCount = ULONG(files_.size());
        message_.lpFiles = files_.empty() ? nullptr : files_.data();
    }

    std::string subject_, body_;
    std::vector<std::string> names_, addresses_, paths_, fileNames_;
    std::vector<MapiRecipDesc> recipients_;
    std::vector<MapiFileDesc> files_;
    MapiMessage message_{};
};

} // namespace

bool SendMapiMail(const TMapiMail& mail) {
    const auto fail = [&mail](const char* why) {
        if (mail.Failed)
            mail.Failed(why);
        return false;
    };
    const TKeptFolder folder;
    TLibrary library(ClientLibrary());
    if (!library.Get())
        library.Take("mapi32.dll");
    if (!library.Get())
        return fail("Cannot open the MAPI dll.");
    const auto logOn = Procedure<LPMAPILOGON>(library.Get(), "MAPILogon");
    const auto logOff = Procedure<LPMAPILOGOFF>(library.Get(), "MAPILogoff");
    const auto sendMail = Procedure<LPMAPISENDMAIL>(library.Get(), "MAPISendMail");
    if (!logOn || !logOff || !sendMail)
        return fail("Cannot found the MAPI functions.");
    LHANDLE session = 0;
    if (logOn(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &session) != SUCCESS_SUCCESS)
        return fail("Cannot LogOn into the MAPI service.");
    TMapiMessage message(mail);
    const ULONG result = sendMail(session, 0, message.Message(),
                                  MAPI_LOGON_UI | (mail.ShowClientDialog ? MAPI_DIALOG : 0), 0);
    logOff(session, 0, 0, 0);
    if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT)
        return fail("Cannot send the MAPI message.");
    return true;
}
