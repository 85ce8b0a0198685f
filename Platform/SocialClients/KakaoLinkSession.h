// Platform/SocialClients/KakaoLinkSession.h
#pragma once
// The Kakao client: its link session tells link callbacks (URLs of the application's Kakao scheme,
// "kakao" and the main bundle's "KAKAO_APP_KEY", whose host is "kakaolink"), the app-link test
// answers what a test set, chat app links open with their label objects, and a link sender takes
// a label, an image and a button and sends, calling its failure handler with the outcome a test
// scripted. Nothing leaves the machine: every link is recorded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

struct KakaoError {
    long code = 0;
    std::string description;
};

class KakaoLinkSession {
public:
    static bool IsKakaoLinkCallback(const std::string& url);
    // False until a test installs the chat application.
    static bool CanOpenKakaoTalkAppLink();
    static void SetKakaoTalkInstalled(bool installed);
    // Chat app links opened, each with the texts of its label objects.
    static void OpenKakaoTalkAppLink(const std::vector<std::string>& labels);
    static std::vector<std::vector<std::string>> OpenedAppLinks();
    static void Reset();
};

class KakaoLinkSender {
public:
    struct Image {
        std::string url;
        int width = 0;
        int height = 0;
    };
    struct Link {
        std::optional<std::string> label;
        std::optional<Image> image;
        std::optional<std::string> buttonText;
    };
    using FailureHandler = std::function<void(const std::optional<KakaoError>& error)>;

    void SetLabel(const std::string& text) { m_Link.label = text; }
    void SetImage(const std::string& url, int width, int height) { m_Link.image = Image{url, width, height}; }
    void SetButtonText(const std::string& text) { m_Link.buttonText = text; }
    // Records the link; the handler hears the scripted failure, if any, at once.
    void Send(FailureHandler failureHandler);

    static void ScriptFailure(std::optional<KakaoError> error);
    static std::vector<Link> SentLinks();

private:
    Link m_Link;
};

} // namespace Orvex
