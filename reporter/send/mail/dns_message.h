// The DNS question for a domain's mail exchanger and the reading of the answer, one UDP datagram
// each way. The answer comes from the network: every read is bounded by the datagram.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The identifier every question carries; an answer with another one is not ours.
constexpr uint16_t kMxQueryId = 0x4141;

// A standard query with recursion desired for the MX records of `domain`.
std::string MxQuery(const std::string& domain);

// The mail exchangers the answer records name, the most preferred first (records of equal
// preference in answer order); when no MX record has a readable name, the first record's data
// read as a plain name. Empty when the answer gives none: another identifier, not an answer, no
// answer record, or no readable name there.
std::vector<std::string> MxAnswerHosts(std::string_view answer);
