// A report mailed by the crash reporter itself: through a mail server, or straight to each
// recipient domain's mail exchanger. One message per recipient.
#pragma once
#include "reporter/send/attachment_name.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

struct TSmtpDelivery {
    bool Direct = false; // to each recipient's mail exchanger on port 25, without log-in
    std::string Sender;
    std::string Host;
    uint16_t Port = 25;
    std::string User;
    std::string Password;
    std::string Recipients; // separated by "," or ";"
    std::string Subject;
    std::string Text;
    std::vector<std::string> Attachments; // files; missing ones are left out
    TAttachmentNaming Naming;             // the names they are sent under
    DWORD TimeoutMs = 30000;
    // Told of each step (the text's number among the crash reporter's texts) with the
    // recipient's number (from 1) and the recipient count.
    std::function<void(int text, int recipient, int recipients)> Status = nullptr;
    // Told of the share of a message's data sent, in percent; a message without a listener is
    // sent in one go.
    std::function<void(int percent)> Progress = nullptr;
    // Told of each failure: the dialogue with one recipient, or the whole delivery.
    std::function<void(const std::exception* failure)> Failed = nullptr;
};

// The recipients of a list separated by "," and ";", trimmed, empty ones dropped.
std::vector<std::string> SplitRecipients(const std::string& list);

// True when the message to at least one recipient was accepted.
bool SendMailSMTP(const TSmtpDelivery& delivery);
