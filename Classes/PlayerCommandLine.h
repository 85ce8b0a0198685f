// Classes/PlayerCommandLine.h
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The player program's reading of the stored command line: its own options (the frame after which
// it quits, the frame before which it unloads the level, the data folder, a screenshot, the
// server-information endpoint, help),
// checked against one table that also names the engine's options. What it does not know it reports
// as a warning and leaves alone: scripts may read options of their own.
class PlayerCommandLine {
public:
    enum class Outcome {
        Run,
        // Asked for the usage line; status 0.
        Help,
        // An option of the program without a usable value; status 2, with the error first.
        Misuse,
    };

    // At most this many frames; a larger count is a misuse.
    static constexpr long kMaximumFrames = 10000000;

    // Reads the arguments StoreCommandLine kept, forgetting an earlier reading.
    Outcome Read();

    // 0: no limit, no unload, and the Data folder beside the program.
    long GetFrameLimit() const { return m_FrameLimit; }
    long GetUnloadFrame() const { return m_UnloadFrame; }
    // Absolute and normalised, as given; the engine changes its current folder to it.
    const std::string& GetDataFolder() const { return m_DataFolder; }
    // Empty: no screenshot. The super-size factor is 1 unless given, and so is the frame captured.
    const std::string& GetScreenshotPath() const { return m_ScreenshotPath; }
    int32_t GetScreenshotFactor() const { return m_ScreenshotFactor; }
    long GetScreenshotFrame() const { return m_ScreenshotFrame; }
    // Empty: no game service, so the Game Center platform is unsupported.
    const std::string& GetGameServicesFile() const { return m_GameServicesFile; }
    // The server-information endpoint's scheme and host (http:// or https://); empty: not asked.
    const std::string& GetServerInfoURL() const { return m_ServerInfoURL; }

    // One line each, for standard error: the warnings, then on a misuse its error.
    const std::vector<std::string>& GetWarnings() const { return m_Warnings; }
    const std::string& GetError() const { return m_Error; }
    // The usage line, listing every option the program knows.
    static std::string GetUsage(const char* programName);

    // How many values an option takes.
    enum class Values { None, One, Any };

private:
    struct Option;
    static const Option kOptions[];

    // Answers the index of the first argument after the option's values.
    int ReadOption(int index);
    bool TakeFrameLimit(const std::string& value);
    bool TakeUnloadFrame(const std::string& value);
    bool TakeDataFolder(const std::string& value);
    bool TakeScreenshotPath(const std::string& value);
    bool TakeScreenshotFactor(const std::string& value);
    bool TakeScreenshotFrame(const std::string& value);
    bool TakeGameServicesFile(const std::string& value);
    bool TakeServerInfoURL(const std::string& value);
    bool TakeHelp(const std::string& value);
    void Warn(std::string text) { m_Warnings.push_back(std::move(text)); }
    bool HasSeen(const char* name) const;
    // The first error is the one reported.
    void SetError(std::string text);

    long m_FrameLimit = 0;
    long m_UnloadFrame = 0;
    std::string m_DataFolder;
    std::string m_ScreenshotPath;
    int32_t m_ScreenshotFactor = 1;
    long m_ScreenshotFrame = 1;
    std::string m_GameServicesFile;
    std::string m_ServerInfoURL;
    bool m_HelpAsked = false;
    // Each option read so far, with its first value.
    std::vector<std::pair<std::string, std::string>> m_Seen;
    std::vector<std::string> m_Warnings;
    std::string m_Error;
};

} // namespace Orvex
