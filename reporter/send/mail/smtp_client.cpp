#include "reporter/send/mail/smtp_client.h"
#include <algorithm>
#include <cctype>

namespace {

constexpr char kLineEnd[] = "\r\n";

bool EndsWithLineEnd(const std::string& text) {
    return text.size() >= 2 && text.compare(text.size() - 2, 2, kLineEnd) == 0;
}

// The run of digits a reply begins with; -1 when it begins otherwise.
int ReplyCode(const std::string& reply) {
    int code = -1;
    for (size_t i = 0; i < reply.size() && i < 9 && isdigit(uint8_t(reply[i])); ++i)
        code = (code < 0 ? 0 : code * 10) + (reply[i] - '0');
    return code;
}

} // namespace

void TVessarClientSMTP::Open() {
    TVessarClientSocket::Open();
    if (!ExpectReply({220}))
        Fail(Transcript());
}

bool TVessarClientSMTP::ExpectReply(std::initializer_list<int> codes) {
    const int code = ReplyCode(AwaitReply());
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool TVessarClientSMTP::Command(const std::string& text, std::initializer_list<int> codes) {
    return Send(text, text, codes);
}

bool TVessarClientSMTP::SecretCommand(const std::string& text, std::initializer_list<int> codes) {
    return Send(text, "(hidden)", codes);
}

bool TVessarClientSMTP::Send(const std::string& text, const std::string& shown,
                             std::initializer_list<int> codes) {
    const std::string line = EndsWithLineEnd(text) ? text : text + kLineEnd;
    const bool allSent = SendText(line) == line.size();
    if (allSent) {
        AddToTranscript(EndsWithLineEnd(shown) ? shown : shown + kLineEnd);
        ClearLastReplies();
    }
    if (!allSent || !ExpectReply(codes))
        Fail(Transcript());
    return true;
}
