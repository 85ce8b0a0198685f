// Platform/SocialClients/FacebookGraph.h
#pragma once
// The Facebook client's graph requests, the requests dialog and the app events. Graph paths are
// answered from a table a test sets (a path it never set fails), the dialog ends with the result a
// test scripts, and every request, dialog and event is recorded; nothing leaves the machine.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

class FacebookSession;

struct FacebookError {
    long code = 0;
    std::string description;
};

class FacebookGraph {
public:
    using Json = nlohmann::ordered_json;
    using Completion = std::function<void(const std::optional<Json>& result, const std::optional<FacebookError>& error)>;
    using DialogHandler =
        std::function<void(int result, const std::string& resultURL, const std::optional<FacebookError>& error)>;

    struct Dialog {
        std::string message;
        std::optional<std::string> title;
        Json parameters;
    };

    // Answers the completion at once, on the calling thread.
    static void StartRequest(const std::string& graphPath, Completion completion);
    static void SetAnswer(const std::string& graphPath, Json result);
    static void SetFailure(const std::string& graphPath, FacebookError error);
    static std::vector<std::string> Requests();

    // 0 completed, 1 not completed.
    static void PresentRequestsDialog(const FacebookSession* session, const std::string& message,
                                      const std::optional<std::string>& title, const Json& parameters,
                                      DialogHandler handler);
    static void ScriptDialog(int result, std::string resultURL, std::optional<FacebookError> error);
    static std::vector<Dialog> Dialogs();

    static void ActivateApp();
    static int Activations();

    static void Reset();
};

} // namespace Orvex
