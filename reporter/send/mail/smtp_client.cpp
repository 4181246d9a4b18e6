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

// A reply is whole once its last line is a final one: three digits and no hyphen after them
// ("250 OK", not "250-SIZE"). Anything else waits for the peer's quiet second.
bool WholeReply(const std::string& received) {
    if (received.size() < 5 || received.compare(received.size() - 2, 2, kLineEnd) != 0)
        return false;
    const size_t start = received.rfind('\n', received.size() - 3);
    const std::string line = received.substr(start == std::string::npos ? 0 : start + 1);
    return line.size() >= 5 && isdigit(uint8_t(line[0])) && isdigit(uint8_t(line[1])) &&
           isdigit(uint8_t(line[2])) && (line[3] == ' ' || line[3] == '\r');
}

} // namespace

void TVessarClientSMTP::Open() {
    TVessarClientSocket::Open();
    if (!ExpectReply({220}))
        Fail(Transcript());
}

bool TVessarClientSMTP::ExpectReply(std::initializer_list<int> codes) {
    const int code = ReplyCode(AwaitReply(WholeReply));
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
