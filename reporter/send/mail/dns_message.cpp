#include "reporter/send/mail/dns_message.h"
#include <algorithm>
#include <optional>

namespace {

constexpr size_t kHeaderSize = 12;
constexpr uint16_t kTypeMx = 15;
constexpr uint16_t kClassInternet = 1;
constexpr uint8_t kPointerMark = 0xC0;
constexpr uint8_t kResponseBit = 0x80;
// More pointers than a name of 255 bytes can use: past this a name points in a circle.
constexpr int kPointerHops = 128;
constexpr size_t kNameLimit = 255;

void PutWord(std::string& out, uint16_t value) {
    out += char(value >> 8);
    out += char(value & 0xFF);
}

uint16_t Word(std::string_view message, size_t at) {
    return uint16_t(uint8_t(message[at]) << 8 | uint8_t(message[at + 1]));
}

struct TName {
    std::string Text;
    size_t Next = 0; // where reading goes on after the name
};

// A name at `at`: labels joined by dots, compression pointers followed. Empty text when a label
// runs past the message or the pointers lead nowhere (reading then goes on at the message's
// end); nothing when no byte of it is there.
std::optional<TName> ReadName(std::string_view message, size_t at) {
    if (at >= message.size())
        return std::nullopt;
    const TName unreadable{{}, message.size()};
    TName name;
    std::optional<size_t> resume; // after the first pointer
    int hops = 0;
    while (at < message.size()) {
        const uint8_t length = uint8_t(message[at]);
        if ((length & kPointerMark) == kPointerMark) {
            if (at + 1 >= message.size() || ++hops > kPointerHops)
                return unreadable;
            if (!resume)
                resume = at + 2;
            at = size_t(length & ~kPointerMark) << 8 | uint8_t(message[at + 1]);
            continue;
        }
        ++at;
        if (length == 0)
            break;
        if (at + length > message.size() || name.Text.size() + length + 1 > kNameLimit)
            return unreadable;
        name.Text.append(message.substr(at, length)).append(1, '.');
        at += length;
    }
    name.Next = resume ? *resume : at;
    if (!name.Text.empty())
        name.Text.pop_back();
    return name;
}

} // namespace

std::string MxQuery(const std::string& domain) {
    std::string query;
    PutWord(query, kMxQueryId);
    PutWord(query, 0x0100);
    PutWord(query, 1);
    query.append(6, '\0');
    size_t start = 0;
    while (start <= domain.size()) {
        size_t end = domain.find('.', start);
        if (end == std::string::npos)
            end = domain.size();
        const std::string_view label = std::string_view(domain).substr(start, end - start);
        if (!label.empty()) {
            query += char(label.size() > 63 ? 63 : label.size());
            query.append(label.substr(0, 63));
        }
        start = end + 1;
    }
    query += '\0';
    PutWord(query, kTypeMx);
    PutWord(query, kClassInternet);
    return query;
}

std::vector<std::string> MxAnswerHosts(std::string_view answer) {
    std::vector<std::string> hosts;
    if (answer.size() < kHeaderSize || Word(answer, 0) != kMxQueryId ||
        (uint8_t(answer[2]) & kResponseBit) == 0)
        return hosts;
    size_t at = kHeaderSize;
    for (uint16_t question = Word(answer, 4); question > 0; --question) {
        const std::optional<TName> name = ReadName(answer, at);
        if (!name)
            return hosts;
        at = name->Next + 4;
    }
    std::vector<std::pair<uint16_t, std::string>> exchangers;
    std::string plain; // the first record's data as a plain name
    bool first = true;
    for (uint16_t record = Word(answer, 6); record > 0; --record) {
        const std::optional<TName> owner = ReadName(answer, at);
        if (!owner || owner->Next + 10 > answer.size())
            break;
        const size_t data = owner->Next + 10;
        const size_t length = Word(answer, data - 2);
        if (data + length > answer.size())
            break;
        // Names in the data are read against the message cut after the record.
        const std::string_view cut = answer.substr(0, data + length);
        if (Word(answer, owner->Next) == kTypeMx && length > 2)
            if (const std::optional<TName> exchange = ReadName(cut, data + 2);
                exchange && !exchange->Text.empty())
                exchangers.emplace_back(Word(answer, data), exchange->Text);
        if (first)
            if (const std::optional<TName> name = ReadName(cut, data))
                plain = name->Text;
        first = false;
        at = data + length;
    }
    std::stable_sort(exchangers.begin(), exchangers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& exchanger : exchangers)
        hosts.push_back(std::move(exchanger.second));
    if (hosts.empty() && !plain.empty())
        hosts.push_back(plain);
    return hosts;
}
