#include "reporter/send/mail/mx_lookup.h"
#include "reporter/send/mail/client_socket.h"
#include "reporter/send/mail/dns_message.h"
#include "runtime/text.h"
#include <iphlpapi.h>
#include <memory>

namespace {

constexpr char kPublicNameServer[] = "9.9.9.9";
constexpr char kNameServerVariable[] = "VESSARION_DNS_SERVER";
constexpr int kAttemptsPerServer = 3;
constexpr DWORD kAttemptStepMs = 100;

void AddServer(std::vector<TNameServer>& servers, const std::string& text) {
    const std::string address = Trim(text);
    if (!address.empty() && address != "0.0.0.0")
        servers.push_back({address});
}

// The servers of the system's network settings, read through the helper library when it is
// there.
void AddSystemServers(std::vector<TNameServer>& servers) {
    const HMODULE library = LoadLibraryA("IPHLPAPI.DLL");
    if (!library)
        return;
    using TGetNetworkParams = DWORD(WINAPI*)(PFIXED_INFO, PULONG);
    const auto getNetworkParams = reinterpret_cast<TGetNetworkParams>(
        reinterpret_cast<void*>(GetProcAddress(library, "GetNetworkParams")));
    ULONG size = 0;
    if (getNetworkParams && getNetworkParams(nullptr, &size) == ERROR_BUFFER_OVERFLOW && size) {
        const std::unique_ptr<char[]> buffer(new char[size]);
        const auto info = reinterpret_cast<PFIXED_INFO>(buffer.get());
        if (getNetworkParams(info, &size) == ERROR_SUCCESS)
            for (const IP_ADDR_STRING* server = &info->DnsServerList; server; server = server->Next)
                AddServer(servers, server->IpAddress.String);
    }
    FreeLibrary(library);
}

// One question to one server; empty when no usable answer came.
std::vector<std::string> AskServer(const TNameServer& server, const std::string& domain,
                                   DWORD timeoutMs) {
    TVessarClientSocket socket(server.Address, timeoutMs, false, server.Port);
    socket.Open();
    const std::string query = MxQuery(domain);
    if (socket.SendText(query) != query.size())
        return {};
    return MxAnswerHosts(socket.AwaitInput());
}

} // namespace

std::vector<TNameServer> NameServers() {
    std::vector<TNameServer> servers;
    char configured[256];
    const DWORD length =
        GetEnvironmentVariableA(kNameServerVariable, configured, sizeof configured);
    if (length > 0 && length < sizeof configured) {
        const std::string text(configured, length);
        const size_t colon = text.find(':');
        AddServer(servers, text.substr(0, colon));
        if (colon != std::string::npos && !servers.empty())
            servers.back().Port = (unsigned short)(atoi(text.c_str() + colon + 1));
        return servers;
    }
    AddSystemServers(servers);
    AddServer(servers, kPublicNameServer);
    return servers;
}

std::vector<std::string> FindMailExchangers(const std::string& address, DWORD timeoutMs) {
    const size_t at = address.find('@');
    const std::string domain = at == std::string::npos ? address : address.substr(at + 1);
    const DWORD base = (timeoutMs + 150) / 3;
    for (const TNameServer& server : NameServers())
        for (int attempt = 0; attempt < kAttemptsPerServer; ++attempt) {
            try {
                std::vector<std::string> hosts =
                    AskServer(server, domain, base + DWORD(attempt) * kAttemptStepMs);
                if (!hosts.empty())
                    return hosts;
            } catch (const EVessarSocketError&) {
                // An unreachable server is one that gave no answer: the next is asked.
            }
        }
    throw EVessarSocketError("Cannot resolve the \"" + domain + "\" MX record.");
}
