#include "reporter/send/mail/client_socket.h"
#include "reporter/base/system_message.h"
#include "reporter/send/mail/socket_library.h"
#include "runtime/format.h"
#include <algorithm>

namespace {

constexpr size_t kChunk = 1024;
constexpr DWORD kQuietMs = 1000;
constexpr size_t kMessageLimit = 1024;

// Milliseconds left of `limitMs` since `start`; 0 once it has passed.
DWORD Left(ULONGLONG start, DWORD limitMs) {
    const ULONGLONG spent = GetTickCount64() - start;
    return spent >= limitMs ? 0 : DWORD(limitMs - spent);
}

timeval Interval(DWORD ms) {
    return {long(ms / 1000), long(ms % 1000 * 1000)};
}

} // namespace

TVessarClientSocket::TVessarClientSocket(std::string hostName, DWORD timeoutMs, bool stream,
                                         uint16_t port)
    : hostName_(std::move(hostName)), port_(port), timeoutMs_(timeoutMs), stream_(stream) {}

TVessarClientSocket::~TVessarClientSocket() {
    if (IsConnected())
        Sockets().closesocket(handle_);
}

void TVessarClientSocket::Open() {
    if (IsConnected())
        return;
    const TSocketFunctions& s = Sockets();
    handle_ = s.socket(AF_INET, stream_ ? SOCK_STREAM : SOCK_DGRAM, 0);
    if (handle_ == INVALID_SOCKET)
        FailWithLastError("Invalid socket: \"%s\".");
    const hostent* host = s.gethostbyname(hostName_.c_str());
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list || !host->h_addr_list[0]) {
        Close();
        throw EVessarSocketError("Unable to resolve host \"" + hostName_ + "\".");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = s.htons(port_);
    memcpy(&address.sin_addr, host->h_addr_list[0], sizeof address.sin_addr);
    ConnectWithin(address);
    const uint8_t* a = reinterpret_cast<const uint8_t*>(&address.sin_addr);
    transcript_ = Format("Connected to %d.%d.%d.%d port %d\r\n", a[0], a[1], a[2], a[3], port_);
    lastReplies_.clear();
}

// Connects without blocking and waits for the connection at most the time-out; the socket then
// blocks again, with the time-out on every send.
void TVessarClientSocket::ConnectWithin(const sockaddr_in& address) {
    const TSocketFunctions& s = Sockets();
    s.WSAAsyncSelect(handle_, nullptr, 0, 0);
    u_long nonBlocking = 1;
    s.ioctlsocket(handle_, FIONBIO, &nonBlocking);
    if (s.connect(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (s.WSAGetLastError() != WSAEWOULDBLOCK)
            FailWithLastError("Connection error: \"%s\"");
        fd_set writable{1, {handle_}}, failed{1, {handle_}};
        timeval wait = Interval(timeoutMs_);
        int error = 0, size = sizeof error;
        if (s.select(0, nullptr, &writable, &failed, &wait) <= 0) {
            error = WSAETIMEDOUT;
        } else {
            s.getsockopt(handle_, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
        }
        if (error != 0) {
            Close();
            throw EVessarSocketError(
                Format("Connection error: \"%s\"", SystemErrorMessage(DWORD(error)).c_str()));
        }
    }
    u_long blocking = 0;
    s.ioctlsocket(handle_, FIONBIO, &blocking);
    const DWORD sendLimit = timeoutMs_;
    s.setsockopt(handle_, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&sendLimit),
                 sizeof sendLimit);
}

void TVessarClientSocket::Close() {
    if (IsConnected() && Sockets().closesocket(handle_) != 0) {
        handle_ = INVALID_SOCKET;
        FailWithLastError("Cannot close the socket: \"%s\"");
    }
    handle_ = INVALID_SOCKET;
    transcript_.clear();
    lastReplies_.clear();
}

size_t TVessarClientSocket::SendRaw(const char* bytes, size_t count) {
    if (!IsConnected())
        return 0;
    const int sent = Sockets().send(handle_, bytes, int(count), 0);
    lastReplies_.clear();
    if (sent < 0)
        FailWithLastError("Error into \"send\": \"%s\"");
    return size_t(sent);
}

size_t TVessarClientSocket::SendText(const std::string& text) {
    size_t total = 0;
    while (total < text.size()) {
        const size_t sent = SendRaw(text.data() + total, std::min(kChunk, text.size() - total));
        if (sent == 0)
            break;
        total += sent;
        if (ProgressHandler)
            ProgressHandler(total, text.size());
    }
    return total;
}

size_t TVessarClientSocket::WaitingBytes() {
    u_long waiting = 0;
    if (Sockets().ioctlsocket(handle_, FIONREAD, &waiting) != 0)
        FailWithLastError("Error into \"recv\": \"%s\"");
    return waiting;
}

// Readable within `ms`: bytes are waiting, or a stream's peer has closed (nothing waits then).
bool TVessarClientSocket::Readable(DWORD ms) {
    fd_set readable{1, {handle_}};
    timeval wait = Interval(ms);
    return Sockets().select(0, &readable, nullptr, nullptr, &wait) > 0;
}

std::string TVessarClientSocket::DrainInput(const TReplyComplete& complete) {
    std::string received;
    if (!IsConnected())
        return received;
    const ULONGLONG start = GetTickCount64();
    while (Readable(std::min(kQuietMs, Left(start, timeoutMs_)))) {
        const size_t waiting = WaitingBytes();
        if (waiting == 0) {
            if (stream_)
                Fail("The server closed the connection.");
            break;
        }
        std::string chunk(waiting, '\0');
        const int read = Sockets().recv(handle_, chunk.data(), int(waiting), 0);
        if (read < 0)
            FailWithLastError("Error into \"recv\": \"%s\"");
        chunk.resize(size_t(read));
        received += chunk;
        transcript_ += chunk;
        lastReplies_ += chunk;
        if (!stream_ || (complete && complete(received)) || Left(start, timeoutMs_) == 0)
            break;
    }
    return received;
}

std::string TVessarClientSocket::AwaitInput(const TReplyComplete& complete) {
    if (!IsConnected() || !Readable(timeoutMs_))
        return {};
    return DrainInput(complete);
}

std::string TVessarClientSocket::AwaitReply(const TReplyComplete& complete) {
    std::string reply = AwaitInput(complete);
    if (reply.empty())
        Fail("Socket timeout.");
    return reply;
}

void TVessarClientSocket::Fail(const std::string& message) const {
    std::string text;
    if (transcript_.empty() || message.find(transcript_) == std::string::npos)
        text = message + "\r\n\r\nError log:\r\n" + lastReplies_ + "\r\n\r\nSocket log:\r\n" +
               transcript_;
    else if (message.compare(0, transcript_.size(), transcript_) == 0)
        text = "Error log:\r\n" + lastReplies_ + "\r\n\r\nSocket log:\r\n" + message;
    else
        text = message + "\r\n\r\nError log:\r\n" + lastReplies_;
    if (text.size() > kMessageLimit)
        text = text.substr(0, kMessageLimit) + "...";
    throw EVessarSocketError(text);
}

// A failure other than "would block" ends the connection first; the transcript stays for the
// message.
void TVessarClientSocket::FailWithLastError(const char* format) {
    const int error = Sockets().WSAGetLastError();
    if (error != WSAEWOULDBLOCK && handle_ != INVALID_SOCKET) {
        Sockets().closesocket(handle_);
        handle_ = INVALID_SOCKET;
    }
    Fail(Format(format, SystemErrorMessage(DWORD(error)).c_str()));
}
