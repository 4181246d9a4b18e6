// A name server's answer to the MX question, as the direct mail delivery reads it.
#include "reporter/send/mail/dns_message.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> hosts =
        MxAnswerHosts(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& host : hosts)
        if (host.empty() || host.size() > 255)
            std::abort();
    return 0;
}
