// Tools/HubServer/HubJson.cpp
#include "Tools/HubServer/HubJson.h"

namespace Orvex::HubJson {
namespace {

// Turns request targets into JSON parameters and reads members back without throwing on a missing
// or mistyped one. QueryOf cuts the query into pairs first and decodes names and values
// afterwards, through PercentDecoded and HexValue, so an encoded separator stays inside its value.
// Text and Texts treat bad members as empty, and Reply builds the common answer.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        // Both digits must lie within the text. In "%41", high is 4 and low is 1, giving 0x41,
        // "A"; a "%4" at the end or "%zz" is kept as written.
        const int high = text[at] == '%' && at + 2 < text.size() ? HexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
        if (low < 0) {
            decoded += text[at] == '+' ? ' ' : text[at];
            continue;
        }
        decoded += static_cast<char>(high << 4 | low);
        // The loop's own step passes the "%", this one the two digits.
        at += 2;
    }
    return decoded;
}

} // namespace

Json Reply(int error, Json result) {
    Json answer{{"error", error}};
    // Only null is left out; false, 0 and empty arrays are real results and are sent.
    if (!result.is_null())
        answer["result"] = std::move(result);
    return answer;
}

Json QueryOf(const std::string& target) {
    Json query = Json::object();
    const size_t mark = target.find('?');
    // start rests on the separator before the next pair. For "/p?a=1?b=2&c" the pairs are a=1, b=2
    // and c with an empty text; a repeated name keeps its last value.
    for (size_t start = mark; start != std::string::npos && start < target.size();) {
        // A client that writes its query after a URL holding one separates the two with a second "?".
        const size_t end = target.find_first_of("&?", start + 1);
        const std::string pair = target.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        const size_t equals = pair.find('=');
        if (!pair.empty())
            query[PercentDecoded(pair.substr(0, equals))] =
                equals == std::string::npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        start = end;
    }
    return query;
}

std::string Text(const Json& parameters, const char* name) {
    const auto found = parameters.find(name);
    return found != parameters.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::vector<std::string> Texts(const Json& parameters, const char* name) {
    std::vector<std::string> texts;
    const auto found = parameters.find(name);
    if (found == parameters.end() || !found->is_array())
        return texts;
    for (const Json& item : *found) {
        // Other items are dropped, so the list can be shorter than the array and positions need
        // not match.
        if (item.is_string())
            texts.push_back(item.get<std::string>());
    }
    return texts;
}

} // namespace Orvex::HubJson
