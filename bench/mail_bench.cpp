// A report mailed to an SMTP server on loopback 20 times, each with an archive of 1 MB: the
// median time from the start of the delivery to the server's acceptance, and where it goes
// (connecting and the greeting, the commands up to the message, composing it with its Base64
// attachment, sending its data and the server's answer). mail_bench.sh starts the server.
//   mail_bench <folder> <server port>: writes the archive there, prints the figures
#include "reporter/core/options/default_texts.h"
#include "reporter/send/mail/smtp_delivery.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 20;
constexpr size_t kArchiveSize = 1024 * 1024;

enum TPhase { kConnect, kCommands, kCompose, kData, kPhases };
const char* const kPhaseNames[] = {"connect and greeting", "commands up to the message",
                                   "message composed, RCPT, DATA", "data and acceptance"};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mail_bench <folder> <server port>\n");
        return 2;
    }
    const std::string archive = std::string(argv[1]) + "\\BugReport.zip";
    {
        std::mt19937 random(7);
        std::string bytes(kArchiveSize, '\0');
        for (char& c : bytes)
            c = char(random());
        std::ofstream(archive, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::vector<double> totals, phases[kPhases];
    for (int run = 0; run < kRuns; ++run) {
        Clock::time_point marks[kPhases + 1];
        bool dataStarted = false;
        TSmtpDelivery delivery;
        delivery.Sender = "reports@example.test";
        delivery.Host = "127.0.0.1";
        delivery.Port = uint16_t(std::atoi(argv[2]));
        delivery.Recipients = "dev@example.test";
        delivery.Subject = "Report";
        delivery.Text = "The report is attached.";
        delivery.Attachments = {archive};
        delivery.Status = [&marks](int text, int, int) {
            if (text == kTextSendConnected)
                marks[kCommands] = Clock::now();
            else if (text == kTextSendSending)
                marks[kCompose] = Clock::now();
        };
        delivery.Progress = [&](int) {
            if (!dataStarted)
                marks[kData] = Clock::now();
            dataStarted = true;
        };
        marks[kConnect] = Clock::now();
        const bool sent = SendMailSMTP(delivery);
        marks[kPhases] = Clock::now();
        if (!sent) {
            std::fprintf(stderr, "mail_bench: run %d was not delivered\n", run + 1);
            return 1;
        }
        totals.push_back(Ms(marks[kConnect], marks[kPhases]));
        for (int phase = 0; phase < kPhases; ++phase)
            phases[phase].push_back(Ms(marks[phase], marks[phase + 1]));
    }
    std::printf("mail_bench: %d reports with a 1 MB archive to the loopback SMTP server\n", kRuns);
    for (int phase = 0; phase < kPhases; ++phase)
        std::printf("  %-28s median %8.1f ms\n", kPhaseNames[phase], Median(phases[phase]));
    std::printf("  %-28s median %8.1f ms (fastest %.1f, slowest %.1f)\n", "delivery to acceptance",
                Median(totals), *std::min_element(totals.begin(), totals.end()),
                *std::max_element(totals.begin(), totals.end()));
    return 0;
}
