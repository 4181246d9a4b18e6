// A report mail as it goes after DATA: headers, parts, Base64 lines, and the lines that could end
// the data early.
#include "reporter/base/base64.h"
#include "reporter/send/mail/mail_message.h"
#include "reporter/send/mail/shell_mail.h"
#include "reporter/send/mail/smtp_delivery.h"
#include <gtest/gtest.h>

namespace {

TMailMessage Message(std::string text, std::vector<TMailAttachment> attachments = {}) {
    TMailMessage message;
    message.DisplaySender = "\"Ann\" <reports@example.test>";
    message.Recipient = "dev@example.test";
    message.Subject = "Profile upgrade failed";
    message.Text = std::move(text);
    message.Attachments = std::move(attachments);
    message.LocalTime = {2025, 1, 0, 5, 9, 3, 7, 0};
    message.ZoneMinutes = 60;
    message.Tick = 123456;
    return message;
}

} // namespace

TEST(MailMessage, HeadersAndPartsInTheirOrder) {
    const std::string data = ComposeMail(Message("Line one\r\nLine two"));
    EXPECT_EQ(data, "Date: Sun, 5 Jan 2025 09:03:07 +0100\r\n"
                    "From: \"Ann\" <reports@example.test>\r\n"
                    "Subject: Profile upgrade failed\r\n"
                    "To: <dev@example.test>\r\n"
                    "Content-Type: multipart/mixed; boundary=\"=_xcjvnxkbhvfkxzhfdbvzldjhfv\";\r\n"
                    "MIME-Version: 1.0\r\n"
                    "Message-ID: <123456@reports.vessarion.invalid>\r\n"
                    "\r\n"
                    "This is a multi-part message in MIME format\r\n\r\n"
                    "--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
                    "Content-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
                    "Line one\r\nLine two\r\n"
                    "--=_xcjvnxkbhvfkxzhfdbvzldjhfv--\r\n.");
}

TEST(MailMessage, AttachmentsInBase64LinesOf80WithTheirType) {
    const std::string archive(200, '\x9C');
    const std::string data = ComposeMail(Message(
        "t", {{"BugReport.zip", archive}, {"Screenshot.PNG", "\x89PNG"}, {"empty.txt", ""}}));
    const std::string encoded = Base64Encode(archive); // 268 characters
    ASSERT_EQ(encoded.size(), 268u);
    EXPECT_NE(data.find("Content-Type: application/octet-stream;\r\n        "
                        "name=\"BugReport.zip\"\r\nContent-Transfer-Encoding: base64\r\n"
                        "Content-Disposition: attachment;\r\n        "
                        "filename=\"BugReport.zip\"\r\n\r\n" +
                        encoded.substr(0, 80) + "\r\n" + encoded.substr(80, 80) + "\r\n" +
                        encoded.substr(160, 80) + "\r\n" + encoded.substr(240) + "\r\n\r\n--"),
              std::string::npos);
    EXPECT_NE(data.find("Content-Type: image/png;\r\n        name=\"Screenshot.PNG\""),
              std::string::npos);
    EXPECT_NE(data.find("filename=\"empty.txt\"\r\n\r\n\r\n--=_"), std::string::npos);
}

// A "." line in an exception message or the user's words would end DATA, and the rest would
// run as commands.
TEST(MailMessage, LinesBeginningWithADotAreDoubled) {
    const std::string data = ComposeMail(Message(".\r\nQUIT\r\n..two\r\nmid.dle\n.bare"));
    EXPECT_NE(data.find("\r\n..\r\nQUIT\r\n...two\r\nmid.dle\n..bare\r\n"), std::string::npos);
    EXPECT_EQ(data.find("\r\n.\r\n"), std::string::npos);
    EXPECT_EQ(data.substr(data.size() - 3), "\r\n.");
}

TEST(MailMessage, HeaderValuesStayOnOneLine) {
    TMailMessage message = Message("t");
    message.Subject = "Error\r\nBcc: everyone@example.test";
    message.Recipient = "dev@example.test>\r\nX-Injected: 1";
    const std::string data = ComposeMail(message);
    EXPECT_NE(data.find("Subject: Error Bcc: everyone@example.test\r\n"), std::string::npos);
    EXPECT_NE(data.find("To: <dev@example.test> X-Injected: 1>\r\n"), std::string::npos);
}

TEST(MailMessage, SendersDatesAndRecipients) {
    EXPECT_EQ(DisplaySender("reports@example.test", "ann"), "\"ann\" <reports@example.test>");
    EXPECT_EQ(DisplaySender("Reports <r@example.test>", "ann"), "Reports <r@example.test>");
    EXPECT_EQ(DisplaySender("\"Desk\" r@example.test", "ann"), "\"Desk\" r@example.test");
    EXPECT_EQ(EnvelopeSender("\"ann\" <reports@example.test>"), "reports@example.test");
    EXPECT_EQ(EnvelopeSender("Reports <r@example.test>"), "Reports <r@example.test>");

    const SYSTEMTIME time{2024, 12, 2, 31, 23, 59, 5, 0};
    EXPECT_EQ(MailDate(time, 0), "Tue, 31 Dec 2024 23:59:05 +0000");
    EXPECT_EQ(MailDate(time, -300), "Tue, 31 Dec 2024 23:59:05 -0500");
    EXPECT_EQ(MailDate(time, 330), "Tue, 31 Dec 2024 23:59:05 +0600");

    EXPECT_EQ(SplitRecipients(" a@x.test;;b@x.test , c ,"),
              (std::vector<std::string>{"a@x.test", "b@x.test", "c"}));
    EXPECT_TRUE(SplitRecipients(" ; , ").empty());
}

TEST(MailtoLink, EncodesEveryPartAndKeepsToTheLimit) {
    EXPECT_EQ(MailtoLink("a@x.test", "Err: 1/2", "Line 1\r\n\xC4-ok"),
              "mailto:a@x.test?Subject=Err%3A%201%2F2&Body=Line%201%0D%0A\xC4-ok");
    const std::string link = MailtoLink("a@x.test", "s", std::string(20000, '.'));
    EXPECT_LE(link.size(), kMailtoLinkLimit);
    EXPECT_GT(link.size(), kMailtoLinkLimit - 3);
    EXPECT_EQ(link.size() - link.rfind('%'), 3u) << "cut inside an escape";
}
