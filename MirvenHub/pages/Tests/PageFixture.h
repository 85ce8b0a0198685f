// MirvenHub/pages/Tests/PageFixture.h
#pragma once
// The hub client against the project's hub service, with an application, a key window and the
// page door installed, and pages whose bridge answers are kept instead of evaluated.
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/pages/MVArticleViewController.h"
#include "MirvenHub/pages/MVHubPages.h"
#include "MirvenHub/pages/MVProfileViewController.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Testing/DisplayRequirement.h"

#include <string>
#include <vector>

namespace Mirven {

// A page whose answers to the page are kept.
template <typename Controller>
class RecordingPage : public Controller {
public:
    using Controller::Controller;
    bool executeScriptAsync(const std::string& script) override {
        scripts.push_back(script);
        return true;
    }
    // The "result" of every dialog answer, in order.
    std::vector<nlohmann::ordered_json> DialogAnswers() const {
        std::vector<nlohmann::ordered_json> answers;
        for (const std::string& script : scripts) {
            const size_t start = script.find(" , ") + 3;
            answers.push_back(nlohmann::ordered_json::parse(script.substr(start, script.rfind(" );") - start))["result"]);
        }
        return answers;
    }
    std::vector<std::string> scripts;
};

class PageFixture : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        m_Window.MakeKeyAndVisible();
        MVPageController::setHomeFolder(m_Folder.Path("home"));
        MVHubPages::install();
    }
    void TearDown() override {
        MVAuth::setPageDoor(nullptr);
        MVPageController::setHomeFolder("");
        m_Loop.RunUntilIdle();
        HubClientFixture::TearDown();
    }
    // A call of the page's bridge as the page makes it.
    static Json DialogCall(const std::string& callback, const Json& argument) {
        return Json{{"callback", callback}, {"param", Json{{"function", "dialog"}, {"argument", argument}}.dump()}};
    }

    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    Orvex::Window m_Window{Orvex::Rect{{0.0f, 0.0f}, {320.0f, 480.0f}}};
    // Headless unless a test starts its own display.
    Orvex::HeadlessScope m_Headless;
};

} // namespace Mirven
