#include "reporter/send/mail/smtp_delivery.h"
#include "reporter/base/base64.h"
#include "reporter/base/binary_file.h"
#include "reporter/core/options/default_texts.h"
#include "reporter/core/options/variable_expansion.h"
#include "reporter/send/attachment_name.h"
#include "reporter/send/mail/mail_message.h"
#include "reporter/send/mail/mx_lookup.h"
#include "reporter/send/mail/smtp_client.h"
#include "reporter/send/mail/socket_library.h"
#include "runtime/text.h"
#include <memory>

namespace {

constexpr size_t kHostNameSize = 250;
constexpr DWORD kLookupTimeoutMs = 30000;
constexpr uint16_t kDirectPort = 25;

bool HasLogIn(const TSmtpDelivery& delivery) {
    return !delivery.User.empty() || !delivery.Password.empty();
}

std::string LocalHostName() {
    char name[kHostNameSize + 1] = {};
    Sockets().gethostname(name, int(kHostNameSize));
    return name;
}

std::string LogOnName() {
    char name[256] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? name : std::string();
}

int ZoneMinutes() {
    TIME_ZONE_INFORMATION zone;
    const DWORD kind = GetTimeZoneInformation(&zone);
    LONG bias = zone.Bias;
    if (kind == TIME_ZONE_ID_DAYLIGHT)
        bias += zone.DaylightBias;
    else if (kind == TIME_ZONE_ID_STANDARD)
        bias += zone.StandardBias;
    return -int(bias);
}

std::vector<TMailAttachment> ReadAttachments(const std::vector<std::string>& files,
                                             const TAttachmentNaming& naming) {
    std::vector<TMailAttachment> attachments;
    for (const std::string& line : files) {
        const std::string file = Trim(line);
        if (file.empty() || GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        const std::vector<uint8_t> content = ReadWholeFile(file);
        attachments.push_back(
            {AttachmentName(file, naming), std::string(content.begin(), content.end())});
    }
    return attachments;
}

class TDialogue {
  public:
    TDialogue(const TSmtpDelivery& delivery, int recipient, int recipients)
        : d_(delivery), recipient_(recipient), recipients_(recipients) {}

    bool Run(const std::string& host, uint16_t port, const std::string& to, bool logIn);

  private:
    void Status(int text) const {
        if (d_.Status)
            d_.Status(text, recipient_, recipients_);
    }
    const TSmtpDelivery& d_;
    int recipient_;
    int recipients_;
};

bool TDialogue::Run(const std::string& host, uint16_t port, const std::string& to, bool logIn) {
    const auto client = std::make_unique<TVessarClientSMTP>(host, port, d_.TimeoutMs);
    Status(kTextSendConnecting);
    client->Open();
    Status(kTextSendConnected);
    const std::string display = DisplaySender(d_.Sender, LogOnName());
    const std::string hostName = LocalHostName();
    if (logIn) {
        client->Command("EHLO " + hostName, {250});
        client->Command("RSET", {250});
        // A server without AUTH answers 500 or 502, and the dialogue goes on.
        client->Command("AUTH LOGIN", {334, 500, 502});
        client->SecretCommand(Base64Encode(d_.User), {334, 500, 502});
        client->SecretCommand(Base64Encode(d_.Password), {235, 500, 502});
    } else {
        client->Command("HELO " + hostName, {250});
        client->Command("RSET", {250});
    }
    client->Command("MAIL FROM:<" + EnvelopeSender(display) + ">", {250});
    Status(kTextSendSending);
    TMailMessage message{.DisplaySender = display,
                         .Recipient = to,
                         .Subject = ExpandVariables(d_.Subject),
                         .Text = ExpandVariables(d_.Text),
                         .Attachments = ReadAttachments(d_.Attachments, d_.Naming),
                         .ZoneMinutes = ZoneMinutes(),
                         .Tick = GetTickCount64()};
    GetLocalTime(&message.LocalTime);
    const std::string data = ComposeMail(message);
    client->Command("RCPT TO:<" + SingleLine(to) + ">", {250, 251});
    client->Command("DATA", {354});
    if (d_.Progress)
        client->ProgressHandler = [this](size_t at, size_t total) {
            d_.Progress(int(at * 100 / total));
        };
    client->Command(data, {250});
    client->ProgressHandler = nullptr;
    return true;
}

} // namespace

std::vector<std::string> SplitRecipients(const std::string& list) {
    std::vector<std::string> recipients;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.find(';', start));
        const std::string piece =
            Trim(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!piece.empty())
            recipients.push_back(piece);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return recipients;
}

// Each recipient gets a message of its own. Directly, the recipient domain's mail exchangers are
// tried from the most preferred on until one takes the message; a failed lookup ends the
// delivery.
bool SendMailSMTP(const TSmtpDelivery& delivery) {
    const std::vector<std::string> recipients = SplitRecipients(delivery.Recipients);
    const int count = int(recipients.size());
    bool sent = false;
    try {
        for (int i = 0; i < count; ++i) {
            const std::string& to = recipients[size_t(i)];
            std::vector<std::string> hosts{delivery.Host};
            if (delivery.Direct) {
                if (delivery.Status)
                    delivery.Status(kTextSendResolvingDns, i + 1, count);
                hosts = FindMailExchangers(to, kLookupTimeoutMs);
            }
            TDialogue dialogue(delivery, i + 1, count);
            for (const std::string& host : hosts) {
                try {
                    if (delivery.Direct
                            ? dialogue.Run(host, kDirectPort, to, false)
                            : dialogue.Run(host, delivery.Port, to, HasLogIn(delivery))) {
                        sent = true;
                        break;
                    }
                } catch (const std::exception& e) {
                    if (delivery.Failed)
                        delivery.Failed(&e);
                }
            }
        }
    } catch (const std::exception& e) {
        if (delivery.Failed)
            delivery.Failed(&e);
    }
    return sent;
}
