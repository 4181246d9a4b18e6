#include "reporter/send/mail/socket_library.h"
#include <mutex>

namespace {

template <typename TFunction>
void Bind(TFunction& function, const char* name, const std::vector<HMODULE>& modules) {
    for (HMODULE module : modules)
        if (FARPROC found = module ? GetProcAddress(module, name) : nullptr) {
            function = reinterpret_cast<TFunction>(reinterpret_cast<void*>(found));
            return;
        }
    throw EVessarFuncNotFoundError(std::string("WinSock's function \"") + name +
                                   "\" can not be found");
}

} // namespace

TSocketFunctions BindSocketFunctions(const std::vector<std::string>& libraries) {
    std::vector<HMODULE> modules;
    for (const std::string& library : libraries)
        modules.push_back(LoadLibraryA(library.c_str()));
    TSocketFunctions f{};
#define BIND(name) Bind(f.name, #name, modules)
    BIND(WSAStartup);
    BIND(WSAGetLastError);
    BIND(WSAAsyncSelect);
    BIND(socket);
    BIND(connect);
    BIND(send);
    BIND(recv);
    BIND(closesocket);
    BIND(ioctlsocket);
    BIND(htons);
    BIND(gethostbyname);
    BIND(gethostname);
    BIND(select);
    BIND(getsockopt);
    BIND(setsockopt);
#undef BIND
    return f;
}

const TSocketFunctions& Sockets() {
    static std::mutex mutex;
    static TSocketFunctions functions;
    static bool bound = false;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!bound) {
        // A binding that failed is tried again by the next report.
        functions = BindSocketFunctions({"ws2_32.dll", "wsock32.dll", "mswsock.dll"});
        WSADATA data;
        functions.WSAStartup(MAKEWORD(1, 1), &data);
        bound = true;
    }
    return functions;
}
