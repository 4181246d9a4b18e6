// The mail exchanger of a recipient's domain, asked of the name servers with a DNS query of our
// own over UDP.
#pragma once
#include <string>
#include <vector>
#include <windows.h>

// The name servers asked, in order: those the system's network settings name, then one public
// server. VESSARION_DNS_SERVER ("address" or "address:port") replaces the list, so that a test
// can point the lookup at its own server.
struct TNameServer {
    std::string Address;
    unsigned short Port = 53;
};
std::vector<TNameServer> NameServers();

// The mail exchangers for the domain of `address` (after its first "@", or the whole address),
// the most preferred first, from the first server that named any; raises EVessarSocketError
// when none did.
std::vector<std::string> FindMailExchangers(const std::string& address, DWORD timeoutMs);
