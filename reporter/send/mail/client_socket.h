// A small blocking client socket for one short conversation (a mail server, a name server). It
// keeps a transcript of the conversation for the error messages. Waiting never lasts longer than
// the time-out: not to connect, not for a reply, not while a peer keeps trickling bytes, and not
// while a peer stops taking what is sent.
#pragma once
#include "runtime/exception.h"
#include <cstdint>
#include <functional>
#include <string>
#include <winsock2.h>

class EVessarSocketError : public Exception {
  public:
    using Exception::Exception;
};

class TVessarClientSocket {
  public:
    // `stream`: TCP, else UDP. Nothing is opened yet.
    TVessarClientSocket(std::string hostName, DWORD timeoutMs, bool stream, uint16_t port);
    virtual ~TVessarClientSocket();
    TVessarClientSocket(const TVessarClientSocket&) = delete;
    TVessarClientSocket& operator=(const TVessarClientSocket&) = delete;

    // Resolves the host and connects; nothing when connected already.
    virtual void Open();
    virtual void Close();
    bool IsConnected() const { return handle_ != INVALID_SOCKET; }

    // The count sent; 0 when not connected.
    size_t SendRaw(const char* bytes, size_t count);
    // Sends in chunks of at most 1024 bytes, telling the progress handler after each.
    size_t SendText(const std::string& text);
    // Tells whether what arrived so far is a whole reply.
    using TReplyComplete = std::function<bool(const std::string& received)>;
    // What arrives until the peer has been quiet for a second, or until `complete` says the
    // reply is whole; a datagram is whole by itself.
    std::string DrainInput(const TReplyComplete& complete = nullptr);
    // The first bytes that arrive within the time-out, drained; empty when none came.
    std::string AwaitInput(const TReplyComplete& complete = nullptr);
    // As AwaitInput, failing with "Socket timeout." when nothing came.
    std::string AwaitReply(const TReplyComplete& complete = nullptr);

    // Raises EVessarSocketError with `message` and the conversation so far.
    [[noreturn]] void Fail(const std::string& message) const;

    const std::string& Transcript() const { return transcript_; }
    const std::string& LastReplies() const { return lastReplies_; }
    // Told (position after the chunk, total) after each chunk that SendText sent.
    std::function<void(size_t, size_t)> ProgressHandler;

  protected:
    void AddToTranscript(const std::string& text) { transcript_ += text; }
    void ClearLastReplies() { lastReplies_.clear(); }

  private:
    [[noreturn]] void FailWithLastError(const char* format);
    size_t WaitingBytes();
    bool Readable(DWORD ms);
    void ConnectWithin(const sockaddr_in& address);

    std::string hostName_;
    uint16_t port_;
    DWORD timeoutMs_;
    bool stream_;
    SOCKET handle_ = INVALID_SOCKET;
    std::string transcript_;
    std::string lastReplies_;
};
