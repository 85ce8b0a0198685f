// Runtime/Core/Utilities/SettingsFile.cpp
#include "Runtime/Core/Utilities/SettingsFile.h"

#include <sys/stat.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace Orvex {
namespace {

// Trimming '\r' as well lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

bool SettingsFile::Parse(std::string_view text, Values& values, std::string& error) {
    // Lines are gathered in a local map, so a malformed line leaves the caller's values as they
    // were.
    Values parsed;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives "a" the
        // value "b=c".
        const size_t equals = line.find('=');
        const std::string_view name = equals == std::string_view::npos ? line : Trim(line.substr(0, equals));
        if (equals == std::string_view::npos || name.empty()) {
            error = "line " + std::to_string(lineNumber) + " is not \"name = value\"";
            return false;
        }
        // A later line with the same name replaces the earlier value, and an empty value is
        // accepted.
        parsed[std::string(name)] = std::string(Trim(line.substr(equals + 1)));
    }
    values = std::move(parsed);
    return true;
}

bool SettingsFile::Load(const std::string& path, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = path + " is missing";
        return false;
    }
    // Any permission bit for group or others refuses the file: mode 0640 leaves 0040 here, 0600
    // leaves nothing.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = path + " holds secrets but its group or others may use it (it must be mode 0600)";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    Values values;
    // An empty file sets the failure bit on the text stream, not on the file, so it loads as no
    // values.
    if (!file || !Parse(text.str(), values, error)) {
        error = path + ": " + (error.empty() ? "unreadable" : error);
        return false;
    }
    Install(std::move(values));
    return true;
}

void SettingsFile::Install(Values values) {
    // Parsing is over by now, so the lock is held only for the replacement.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values = std::move(values);
}

void SettingsFile::Clear() {
    Install({});
}

std::string SettingsFile::Get(std::string_view name) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Values.find(name);
    // The value is copied out under the lock, since a reference into the map could dangle after
    // the next Install.
    return found != m_Values.end() ? found->second : std::string();
}

std::optional<uint64_t> SettingsFile::GetNumber(std::string_view name) const {
    const std::string text = Get(name);
    std::string_view digits = text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole text must be consumed and fit in 64 bits: "0x1F" gives 31, while "12ms", "-1" and
    // a bare "0x" give nothing.
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace Orvex
