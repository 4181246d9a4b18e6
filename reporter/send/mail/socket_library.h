// The system's socket library, bound when it is first used: a program that never sends a report
// never loads it.
#pragma once
#include "runtime/exception.h"
#include <string>
#include <vector>
#include <winsock2.h>

class EVessarFuncNotFoundError : public Exception {
  public:
    using Exception::Exception;
};

struct TSocketFunctions {
    decltype(&::WSAStartup) WSAStartup;
    decltype(&::WSAGetLastError) WSAGetLastError;
    decltype(&::WSAAsyncSelect) WSAAsyncSelect;
    decltype(&::socket) socket;
    decltype(&::connect) connect;
    decltype(&::send) send;
    decltype(&::recv) recv;
    decltype(&::closesocket) closesocket;
    decltype(&::ioctlsocket) ioctlsocket;
    decltype(&::htons) htons;
    decltype(&::gethostbyname) gethostbyname;
    decltype(&::gethostname) gethostname;
    decltype(&::select) select;
    decltype(&::getsockopt) getsockopt;
    decltype(&::setsockopt) setsockopt;
};

// Binds every function from the first of `libraries` that has it, the libraries loaded in the
// order given; raises EVessarFuncNotFoundError naming the first function none of them has.
TSocketFunctions BindSocketFunctions(const std::vector<std::string>& libraries);

// The functions of the system's libraries ("ws2_32.dll", then "wsock32.dll", then
// "mswsock.dll"), bound once, with the library started (version 1.1) before first use.
const TSocketFunctions& Sockets();
