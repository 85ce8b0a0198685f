/*
 * Walks the stored arguments as groups, an option and the values up to the next option, and looks
 * each option up in one table. Its row says how many values the option takes and which member
 * checks and stores the first. A value that is refused becomes an error, while unknown and
 * repeated options only leave warnings. Rules between two options are checked once all of them
 * have been read, so their order on the line is free. The usage line is built from the same table.
 */
#include "Classes/PlayerCommandLine.h"

#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace Orvex {

namespace {

// Accepts the text only if the number reaches its last character: "12x" stops at the x and is
// refused. An empty text parses as 0 with nothing left over, so it needs its own test. On a
// refusal the caller's value is left untouched.
bool ParseFrameCount(const std::string& text, long& frames) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // refuse a good number.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || text.empty() || *end != '\0' || parsed < 0 ||
        parsed > PlayerCommandLine::kMaximumFrames)
        return false;
    frames = parsed;
    return true;
}

// "-1" is a value, a negative number, that the option it follows refuses by name; "-x" is an option.
bool IsOption(const char* argument) {
    // A lone "-" counts as an option, since its second character is the terminator. The cast keeps
    // bytes above 127 from reaching isdigit as negative values, which it does not allow.
    return argument[0] == '-' && !std::isdigit(static_cast<unsigned char>(argument[1]));
}

// The range is half-open, and its result is used only in the text of warnings.
std::string JoinValues(const char* const* first, const char* const* last) {
    std::string joined;
    for (const char* const* value = first; value != last; ++value) {
        if (!joined.empty())
            joined += ' ';
        joined += *value;
    }
    return joined;
}

} // namespace

using Values = PlayerCommandLine::Values;

struct PlayerCommandLine::Option {
    const char* name;
    // For the usage line and the error; null when the option takes no value.
    const char* valueName;
    // Completes the "needs ..." errors. A row may leave it null only if it does not require a
    // value and its member never refuses one, because it is formatted without a null check.
    const char* valueMeaning;
    Values values;
    // Called with the first value (empty when it takes none); null for the engine's options.
    bool (PlayerCommandLine::*take)(const std::string& value);
    // False keeps a row out of the usage line; the option is still accepted.
    bool listed;
};

// One row per option the program or the engine reads; a new option of the program is a row and
// the member that takes its value.
const PlayerCommandLine::Option PlayerCommandLine::kOptions[] = {
    {"frames", "N", "a whole number from 0 to 10000000", Values::One, &PlayerCommandLine::TakeFrameLimit,
     true},
    {"unloadlevel", "N", "a whole number from 0 to 10000000", Values::One,
     &PlayerCommandLine::TakeUnloadFrame, true},
    {"data", "folder", "a folder", Values::One, &PlayerCommandLine::TakeDataFolder, true},
    {"screenshot", "file", "a file path", Values::One, &PlayerCommandLine::TakeScreenshotPath, true},
    {"supersize", "factor", "a whole number from 1 to 16384", Values::One, &PlayerCommandLine::TakeScreenshotFactor,
     true},
    {"screenshotframe", "N", "a whole number from 1 to 10000000", Values::One,
     &PlayerCommandLine::TakeScreenshotFrame, true},
    {"gameservices", "file", "a file path", Values::One, &PlayerCommandLine::TakeGameServicesFile, true},
    {"fetch", "URL", "a URL", Values::One, nullptr, true},
    {"bundle", "URL", "a URL", Values::One, nullptr, true},
    {"asset", "name", "an asset name", Values::One, nullptr, true},
    {"serverInfoUrl", "URL", "an http:// or https:// URL", Values::One, &PlayerCommandLine::TakeServerInfoURL,
     true},
    {"batchmode", nullptr, nullptr, Values::None, nullptr, true},
    {"verbose", nullptr, nullptr, Values::None, nullptr, true},
    {"automated", nullptr, nullptr, Values::None, nullptr, true},
    {"fmodprofiler", nullptr, nullptr, Values::None, nullptr, true},
    {"fmoddebuglevel", "level", nullptr, Values::Any, nullptr, true},
    {"help", nullptr, nullptr, Values::None, &PlayerCommandLine::TakeHelp, true},
    // "--help", as most programs take it.
    {"-help", nullptr, nullptr, Values::None, &PlayerCommandLine::TakeHelp, false},
};

// Asking for help wins over any error, so a line with both a bad value and "-help" answers Help.
PlayerCommandLine::Outcome PlayerCommandLine::Read() {
    *this = PlayerCommandLine();
    const int count = GetArgumentCount();
    const char* const* arguments = GetArguments();
    // Argument 0 is the program's own name.
    int index = 1;
    // Every argument after an option is one of its values, so only these lead no option.
    for (; index < count && !IsOption(arguments[index]); ++index)
        Warn(Format("warning: ignoring '%s': options begin with '-'", arguments[index]));
    while (index < count)
        index = ReadOption(index);
    // An option counts as seen even when its value was refused. In that case the earlier error
    // stays, as SetError keeps the first.
    if (HasSeen("supersize") && !HasSeen("screenshot"))
        SetError("error: -supersize needs -screenshot: it sizes the screenshot");
    if (HasSeen("screenshotframe") && !HasSeen("screenshot"))
        SetError("error: -screenshotframe needs -screenshot: it picks the screenshot's frame");
    if (m_HelpAsked)
        return Outcome::Help;
    return m_Error.empty() ? Outcome::Run : Outcome::Misuse;
}

// For "-frames 100 200 -verbose" the group ends at "-verbose": valueCount is 2, 100 is stored, 200
// is named in a warning, and the index of "-verbose" is returned. The result is always past the
// given index, which ends the loop in Read.
int PlayerCommandLine::ReadOption(int index) {
    const int count = GetArgumentCount();
    const char* const* arguments = GetArguments();
    const char* argument = arguments[index];
    int end = index + 1;
    while (end < count && !IsOption(arguments[end]))
        ++end;
    const char* const* firstValue = arguments + index + 1;
    const int valueCount = end - index - 1;

    // One dash is removed before the comparison, so "--help" is looked up as "-help" and finds the
    // unlisted row. Case matters.
    const auto found =
        std::find_if(std::begin(kOptions), std::end(kOptions),
                     [argument](const Option& option) { return std::string(argument + 1) == option.name; });
    if (found == std::end(kOptions)) {
        Warn(Format("warning: unknown option %s, ignored", argument));
        return end;
    }
    const Option& option = *found;
    const auto seen = std::find_if(m_Seen.begin(), m_Seen.end(),
                                   [&option](const auto& entry) { return entry.first == option.name; });
    // A repeat is skipped with its values, which are not checked. The first value is quoted only
    // if there was one.
    if (seen != m_Seen.end()) {
        Warn(option.valueName && !seen->second.empty()
                 ? Format("warning: %s is given more than once; the first value, %s, is used", argument,
                          seen->second.c_str())
                 : Format("warning: %s is given more than once; the first is used", argument));
        return end;
    }
    const std::string value = valueCount > 0 ? firstValue[0] : "";
    // Recorded before the value is checked, so a later repeat cannot replace a refused first
    // value.
    m_Seen.emplace_back(option.name, value);

    if (option.values == Values::None && valueCount > 0)
        Warn(Format("warning: %s takes no value; ignoring %s", argument,
                    JoinValues(firstValue, firstValue + valueCount).c_str()));
    if (option.values == Values::One && valueCount > 1)
        Warn(Format("warning: %s takes one value; ignoring %s", argument,
                    JoinValues(firstValue + 1, firstValue + valueCount).c_str()));
    // A missing value is reported here and never reaches the member. "-frames -1" does reach it,
    // and gives "-frames needs a whole number from 0 to 10000000, not '-1'".
    if (option.values == Values::One && valueCount == 0)
        SetError(Format("error: %s needs %s", argument, option.valueMeaning));
    else if (option.take && !(this->*option.take)(value))
        SetError(Format("error: %s needs %s, not '%s'", argument, option.valueMeaning, value.c_str()));
    return end;
}

bool PlayerCommandLine::HasSeen(const char* name) const {
    return std::any_of(m_Seen.begin(), m_Seen.end(), [name](const auto& entry) { return entry.first == name; });
}

void PlayerCommandLine::SetError(std::string text) {
    if (m_Error.empty())
        m_Error = std::move(text);
}

bool PlayerCommandLine::TakeFrameLimit(const std::string& value) {
    return ParseFrameCount(value, m_FrameLimit);
}

bool PlayerCommandLine::TakeUnloadFrame(const std::string& value) {
    return ParseFrameCount(value, m_UnloadFrame);
}

bool PlayerCommandLine::TakeDataFolder(const std::string& value) {
    if (value.empty())
        return false;
    std::error_code error;
    // Resolved against the folder that is current during the reading. Normalising works on the
    // text alone, so the folder need not exist. A bare "/" has no relative part and keeps its form
    // below.
    std::filesystem::path folder = std::filesystem::absolute(value, error).lexically_normal();
    if (error)
        return false;
    // "Other/" names the folder Other, whose parent is the bundle.
    if (!folder.has_filename() && folder.has_relative_path())
        folder = folder.parent_path();
    m_DataFolder = folder.string();
    return true;
}

bool PlayerCommandLine::TakeScreenshotPath(const std::string& value) {
    m_ScreenshotPath = value;
    return !value.empty();
}

// Parsed into a local first, so a refused factor leaves the member at its default; the upper bound
// makes the narrowing cast lossless.
bool PlayerCommandLine::TakeScreenshotFactor(const std::string& value) {
    long factor = 0;
    if (!ParseFrameCount(value, factor) || factor < 1 || factor > 16384)
        return false;
    m_ScreenshotFactor = static_cast<int32_t>(factor);
    return true;
}

bool PlayerCommandLine::TakeScreenshotFrame(const std::string& value) {
    // The parser lets 0 through, so the lower bound of 1 is tested here.
    return ParseFrameCount(value, m_ScreenshotFrame) && m_ScreenshotFrame >= 1;
}

bool PlayerCommandLine::TakeGameServicesFile(const std::string& value) {
    m_GameServicesFile = value;
    return !value.empty();
}

bool PlayerCommandLine::TakeServerInfoURL(const std::string& value) {
    // The endpoint is asked over HTTP only: another scheme is a misuse now, not a failure mid-run.
    if (!value.starts_with("http://") && !value.starts_with("https://"))
        return false;
    m_ServerInfoURL = value;
    return true;
}

// Never refuses, which is why the help rows can have a null valueMeaning.
bool PlayerCommandLine::TakeHelp(const std::string&) {
    m_HelpAsked = true;
    return true;
}

// Rows come out in table order as " [-frames N]", " [-batchmode]" or, for any number of values, "
// [-fmoddebuglevel level...]".
std::string PlayerCommandLine::GetUsage(const char* programName) {
    std::string usage = Format("usage: %s", programName ? programName : "Pipkar");
    for (const Option& option : kOptions) {
        if (!option.listed)
            continue;
        usage += Format(" [-%s", option.name);
        if (option.valueName)
            usage += Format(" %s%s", option.valueName, option.values == Values::Any ? "..." : "");
        usage += "]";
    }
    return usage + Format("   (N: 0 to %ld; 0 frames runs until quit)", kMaximumFrames);
}

} // namespace Orvex
