// The MX question and the reading of answers, whole and damaged.
#include "reporter/send/mail/dns_message.h"
#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += char(v);
    return bytes;
}

std::string Word(int v) {
    return Bytes({v >> 8, v & 0xFF});
}

std::string Name(const std::string& dotted) {
    std::string out;
    size_t start = 0;
    while (start < dotted.size()) {
        size_t end = dotted.find('.', start);
        if (end == std::string::npos)
            end = dotted.size();
        out += char(end - start);
        out += dotted.substr(start, end - start);
        start = end + 1;
    }
    return out + '\0';
}

std::string Header(int answers, int id = kMxQueryId, int flags = 0x8180) {
    return Word(id) + Word(flags) + Word(1) + Word(answers) + Word(0) + Word(0);
}

// The question for example.test at offset 12, as a server repeats it.
std::string Question() {
    return Name("example.test") + Word(15) + Word(1);
}

// An answer record whose owner points at the question's name.
std::string Record(int type, const std::string& data) {
    return Bytes({0xC0, 12}) + Word(type) + Word(1) + Word(0) + Word(300) + Word(int(data.size())) +
           data;
}

std::string Mx(int preference, const std::string& name) {
    return Record(15, Word(preference) + name);
}

} // namespace

TEST(MxQuery, IsOneQuestionForTheDomainsMxRecords) {
    EXPECT_EQ(MxQuery("mail.example.test"), Bytes({0x41, 0x41, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}) +
                                                Name("mail.example.test") + Word(15) + Word(1));
}

TEST(MxAnswerHosts, ReadsTheExchangersMostPreferredFirst) {
    struct Case {
        const char* what;
        std::string answer;
        std::vector<std::string> hosts;
    } cases[] = {
        {"one exchanger",
         Header(1) + Question() + Mx(10, Name("mx.example.test")),
         {"mx.example.test"}},
        {"preference decides, not the order",
         Header(3) + Question() + Mx(20, Name("second.test")) + Mx(5, Name("first.test")) +
             Mx(20, Name("third.test")),
         {"first.test", "second.test", "third.test"}},
        {"a compressed exchange name",
         Header(1) + Question() + Mx(10, Bytes({2, 'm', 'x', 0xC0, 12})),
         {"mx.example.test"}},
        {"a record whose data is a plain name",
         Header(1) + Question() + Record(5, Name("alias.test")),
         {"alias.test"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MxAnswerHosts(c.answer), c.hosts) << c.what;
}

// Answers that are not ours or are damaged name nobody, and never read past the datagram.
TEST(MxAnswerHosts, NamesNobodyForAnswersNotOursOrDamaged) {
    const std::string whole = Header(1) + Question() + Mx(10, Name("mx.example.test"));
    struct Case {
        const char* what;
        std::string answer;
    } cases[] = {
        {"empty", ""},
        {"only a header", Header(1)},
        {"another identifier", Header(1, 0x1234) + Question() + Mx(10, Name("mx.example.test"))},
        {"a question, not an answer",
         Header(1, kMxQueryId, 0x0100) + Question() + Mx(10, Name("mx.example.test"))},
        {"no answer record (name error with an authority record)",
         Header(0, kMxQueryId, 0x8183) + Question() + Record(6, Name("ns.example.test"))},
        // The exchange name starts at 44.
        {"a pointer to itself", Header(1) + Question() + Mx(10, Bytes({0xC0, 44}))},
        {"two pointers to each other",
         Header(1) + Question() + Mx(10, Bytes({0xC0, 46, 0xC0, 44}))},
        {"a pointer past the end", Header(1) + Question() + Mx(10, Bytes({0xFF, 0xFF}))},
        {"a label past the record", Header(1) + Question() + Mx(10, Bytes({60, 'm', 'x', 0}))},
        {"data longer than the datagram", whole.substr(0, whole.size() - 3)},
        {"cut inside the question", whole.substr(0, 20)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MxAnswerHosts(c.answer).empty()) << c.what;
}
