// The web mediator over a recording web view under the kit's scene: nothing before it is
// installed, requests passed on at its next update, and the pages' messages parsed and logged
// without their values.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/WebMediator.h"
#include "Assets/startup/WebMediatorMessage.h"
#include "Assets/startup/WebViewCalls.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace Game {
namespace {

// Writes each call as one line of text into a single list, so a test can compare the order across
// different kinds of call as well as their arguments.
class RecordedWebView : public WebViewCalls {
public:
    void Install() override { calls.push_back("install"); }
    void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
        calls.push_back("margins " + std::to_string(left) + " " + std::to_string(top) + " " +
                        std::to_string(right) + " " + std::to_string(bottom));
    }
    void SetVisibility(bool visibility) override { calls.push_back(visibility ? "show" : "hide"); }
    void LoadUrl(const std::string& url, bool clearCache) override {
        calls.push_back("load " + url + (clearCache ? " clearing" : ""));
    }
    // Hands out messages in the order they were queued. No value means that nothing is waiting,
    // while an empty text still counts as something the view returned.
    std::optional<std::string> PollMessage() override {
        if (queued.empty())
            return std::nullopt;
        std::string message = queued.front();
        queued.pop_front();
        return message;
    }

    std::vector<std::string> calls;
    std::deque<std::string> queued;
};

class WebMediatorTest : public testing::Test {
protected:
    WebMediatorTest() { Orvex::InstallModuleInterface<WebViewCalls>(&m_View); }
    // The mediator's object exists only if the test installed it, hence the check. It is destroyed
    // while the scene and the view are still there. Visibility and the cache setting are static,
    // so they are put back for the next test.
    ~WebMediatorTest() override {
        if (WebMediator::instance != nullptr)
            OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(WebMediator::instance).gameObject());
        WebMediator::viewVisibility = false;
        WebMediator::SetCache();
        Orvex::InstallModuleInterface<WebViewCalls>(nullptr);
    }

    RecordedWebView m_View;
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
};

TEST_F(WebMediatorTest, NothingHappensBeforeInstallAndRequestsGoOutAtTheNextUpdate) {
    // These calls come too early and are dropped, not kept for later: neither the early address
    // nor the margins 1 2 3 4 appear in the list at the end.
    WebMediator::Show();
    WebMediator::LoadUrl("http://127.0.0.1/early");
    WebMediator::SetMargin(1, 2, 3, 4);
    m_View.queued.push_back("early");
    EXPECT_FALSE(WebMediator::IsVisible());
    EXPECT_FALSE(WebMediator::PollMessage());
    EXPECT_TRUE(m_View.calls.empty());

    WebMediator::Install();
    // The second install must do nothing, so the list holds "install" once.
    WebMediator::Install();
    EXPECT_TRUE(OrvexEngine::GameObject::Find("WebMediator"));
    EXPECT_EQ(m_View.calls, std::vector<std::string>{"install"});
    WebMediator::SetMargin(10, 20, 30, 40);
    WebMediator::SetClearCache();
    WebMediator::LoadUrl("http://127.0.0.1/page");
    WebMediator::Show();
    EXPECT_TRUE(WebMediator::IsVisible());
    m_Scene.RunFrame();
    // The first frame sends the requests. The second is there to show that they are not sent
    // again.
    m_Scene.RunFrame();
    // The load was asked for before the view was shown, yet "show" comes first, so the order is
    // the update's own and not that of the calls.
    const std::vector<std::string> expected = {"install", "margins 10 20 30 40", "show",
                                               "load http://127.0.0.1/page clearing"};
    EXPECT_EQ(m_View.calls, expected) << "the visibility goes first, and each request once";
}

TEST_F(WebMediatorTest, MessagesAreSplitBeforeTheirValuesAreDecoded) {
    struct Case {
        const char* message;
        const char* path;
        std::map<std::string, std::string> args;
    };
    const Case cases[] = {
        {"close", "close", {}},
        {"open?url=http%3A%2F%2Fa%3Fb%3D1%26c&title=A%20B", "open", {{"url", "http://a?b=1&c"}, {"title", "A B"}}},
        {"pay?flag&id=1&id=2", "pay", {{"id", "2"}}},
        {"a?x=1?y=2", "a", {{"x", "1"}}},
    };
    for (const Case& c : cases) {
        const WebMediatorMessage message(c.message);
        EXPECT_EQ(message.rawMessage, c.message);
        EXPECT_EQ(message.path, c.path) << c.message;
        EXPECT_EQ(message.args, c.args) << c.message;
    }
}

TEST_F(WebMediatorTest, APolledMessageIsLoggedByItsPathAlone) {
    WebMediator::Install();
    // Two messages wait: one with a value that must not be logged, and an empty one. The second
    // poll therefore meets a real but empty text and not an empty queue.
    m_View.queued = {"login?token=s3cret", ""};
    Orvex::ConsoleCapture console;
    const std::optional<WebMediatorMessage> message = WebMediator::PollMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->args.at("token"), "s3cret");
    EXPECT_NE(console.GetText().find("WebMediatorMessage msg: login"), std::string::npos) << console.GetText();
    EXPECT_EQ(console.GetText().find("s3cret"), std::string::npos) << "the query's values stay out of the log";
    EXPECT_FALSE(WebMediator::PollMessage()) << "an empty text is no message";
}

} // namespace
} // namespace Game
