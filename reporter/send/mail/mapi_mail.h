// A report mailed through the user's mail client: Simple MAPI of the client the registry names
// as the default, else the system's MAPI library. The client shows or sends the message itself.
#pragma once
#include "reporter/send/attachment_name.h"
#include <functional>
#include <string>
#include <vector>

struct TMapiMail {
    std::string Recipients; // separated by "," or ";"
    std::string Subject;
    std::string Body;
    std::vector<std::string> Attachments; // files; missing ones are left out
    TAttachmentNaming Naming;
    bool ShowClientDialog = false; // the client's own window, for the user to send
    // Told why the mail could not be handed over.
    std::function<void(const std::string& why)> Failed = nullptr;
};

// True when the client took the message, or the user cancelled it there.
bool SendMapiMail(const TMapiMail& mail);
