#include "reporter/send/mail/mail_message.h"
#include "reporter/base/base64.h"
#include <cstdio>

namespace {

constexpr char kBoundary[] = "=_xcjvnxkbhvfkxzhfdbvzldjhfv";
constexpr char kMessageIdDomain[] = "reports.vessarion.invalid";
constexpr size_t kBase64Line = 80;

bool HasPngExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4)
        return false;
    std::string extension = name.substr(dot);
    for (char& c : extension)
        c = char(toupper(uint8_t(c)));
    return extension == ".PNG";
}

std::string AttachmentPart(const TMailAttachment& attachment) {
    const std::string type =
        HasPngExtension(attachment.Name) ? "image/png" : "application/octet-stream";
    std::string part = std::string("\r\n--") + kBoundary + "\r\nContent-Type: " + type +
                       ";\r\n        name=\"" + attachment.Name +
                       "\"\r\nContent-Transfer-Encoding: base64\r\n"
                       "Content-Disposition: attachment;\r\n        filename=\"" +
                       attachment.Name + "\"\r\n\r\n";
    const std::string encoded = Base64Encode(attachment.Content);
    for (size_t at = 0; at < encoded.size(); at += kBase64Line) {
        part.append(encoded, at, kBase64Line);
        if (encoded.size() - at >= kBase64Line)
            part += "\r\n";
    }
    return part + "\r\n";
}

// A "." at the start of a line would end the data, ".." stands for it.
std::string DotStuffed(const std::string& data) {
    std::string out;
    out.reserve(data.size() + data.size() / 64);
    bool lineStart = true;
    for (char c : data) {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

} // namespace

std::string SingleLine(const std::string& text) {
    std::string out;
    bool inRun = false;
    for (char c : text) {
        const bool control = uint8_t(c) < 32;
        if (!control)
            out += c;
        else if (!inRun)
            out += ' ';
        inRun = control;
    }
    return out;
}

std::string DisplaySender(const std::string& sender, const std::string& userName) {
    const std::string line = SingleLine(sender);
    if (line.find('"') != std::string::npos || line.find('<') != std::string::npos)
        return line;
    return "\"" + SingleLine(userName) + "\" <" + line + ">";
}

std::string EnvelopeSender(const std::string& displaySender) {
    const size_t open = displaySender.find("\" <");
    if (open == std::string::npos)
        return displaySender;
    std::string address = displaySender.substr(open + 3);
    if (!address.empty())
        address.pop_back();
    return address;
}

std::string MailDate(const SYSTEMTIME& localTime, int zoneMinutes) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hours = (zoneMinutes >= 0 ? zoneMinutes + 30 : zoneMinutes - 30) / 60;
    char zone[8];
    std::snprintf(zone, sizeof zone, "%s%02d00", hours < 0 ? "-" : "+", hours < 0 ? -hours : hours);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %d %02d:%02d:%02d %s",
                  kDays[localTime.wDayOfWeek % 7], localTime.wDay,
                  kMonths[(localTime.wMonth + 11) % 12], localTime.wYear, localTime.wHour,
                  localTime.wMinute, localTime.wSecond, zone);
    return text;
}

std::string ComposeMail(const TMailMessage& message) {
    std::string data = "Date: " + MailDate(message.LocalTime, message.ZoneMinutes) + "\r\n" +
                       "From: " + SingleLine(message.DisplaySender) + "\r\n" +
                       "Subject: " + SingleLine(message.Subject) + "\r\n" + "To: <" +
                       SingleLine(message.Recipient) + ">\r\n" +
                       "Content-Type: multipart/mixed; boundary=\"" + kBoundary + "\";\r\n" +
                       "MIME-Version: 1.0\r\n" + "Message-ID: <" + std::to_string(message.Tick) +
                       "@" + kMessageIdDomain + ">\r\n\r\n";
    data += std::string("This is a multi-part message in MIME format\r\n\r\n--") + kBoundary +
            "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\n" +
            message.Text + "\r\n";
    for (const TMailAttachment& attachment : message.Attachments)
        data += AttachmentPart(attachment);
    data += std::string("--") + kBoundary + "--\r\n";
    return DotStuffed(data) + ".";
}
