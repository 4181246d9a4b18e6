// One report mail as it goes through SMTP: the header block, the text and the attachments in
// Base64, in MIME multipart form, ready to follow the DATA command.
#pragma once
#include <string>
#include <vector>
#include <windows.h>

struct TMailAttachment {
    std::string Name; // as the receiver sees it
    std::string Content;
};

struct TMailMessage {
    std::string DisplaySender; // the From header's value
    std::string Recipient;
    std::string Subject;
    std::string Text;
    std::vector<TMailAttachment> Attachments;
    SYSTEMTIME LocalTime{};
    int ZoneMinutes = 0; // local time less UTC
    unsigned long long Tick = 0;
};

// Every run of characters below 32 as one space: a header value or a command argument can then
// not begin a line of its own.
std::string SingleLine(const std::string& text);

// `sender` unchanged when it has a display name or angle brackets; otherwise
// "\"<user>\" <sender>".
std::string DisplaySender(const std::string& sender, const std::string& userName);

// The address of MAIL FROM: what the angle brackets of a display sender hold.
std::string EnvelopeSender(const std::string& displaySender);

// "Sun, 5 Jan 2025 09:03:07 +0100".
std::string MailDate(const SYSTEMTIME& localTime, int zoneMinutes);

// The whole DATA of the message up to its final "." line (without that line's end). Lines that
// begin with "." are doubled so that none of them ends the data early.
std::string ComposeMail(const TMailMessage& message);
