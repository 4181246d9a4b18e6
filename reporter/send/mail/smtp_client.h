// The SMTP side of the client socket: commands and the reply codes they accept.
#pragma once
#include "reporter/send/mail/client_socket.h"
#include <initializer_list>

class TVessarClientSMTP : public TVessarClientSocket {
  public:
    TVessarClientSMTP(std::string hostName, uint16_t port, DWORD timeoutMs)
        : TVessarClientSocket(std::move(hostName), timeoutMs, true, port) {}

    // Connects and takes the greeting (220).
    void Open() override;
    // Whether the code the next reply begins with is one of `codes`.
    bool ExpectReply(std::initializer_list<int> codes);
    // Sends one command (its line end added) and takes its reply; fails with the transcript
    // when not all of it went out or the reply is not one of `codes`.
    bool Command(const std::string& text, std::initializer_list<int> codes);
    // As Command for a command that carries a credential: the transcript never shows it.
    bool SecretCommand(const std::string& text, std::initializer_list<int> codes);

  private:
    bool Send(const std::string& text, const std::string& shown, std::initializer_list<int> codes);
};
