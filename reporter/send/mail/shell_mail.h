// A report mailed through the program the system starts for "mailto:" links: it gets the
// recipients, the subject and the text in the link and shows the message to the user.
#pragma once
#include <functional>
#include <string>

// How long the mail program may take before the delivery goes on without it.
constexpr unsigned long kMailProgramWaitMs = 5 * 60 * 1000;

// "mailto:<recipients>?Subject=<subject>&Body=<body>", each encoded: "-", digits, letters and
// bytes from 128 stay, every other byte as "%" and two upper-case hexadecimal digits. A command
// line holds at most 32767 characters: the body is cut so that the link keeps to
// kMailtoLinkLimit.
constexpr size_t kMailtoLinkLimit = 30000;
std::string MailtoLink(const std::string& recipients, const std::string& subject,
                       const std::string& body);

// True when the mail program was started and ended within the wait. `failed` is told the
// system's message when it could not be started.
bool SendShellMail(const std::string& link, const std::function<void(const std::string&)>& failed);
