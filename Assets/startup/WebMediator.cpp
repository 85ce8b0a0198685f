// Assets/startup/WebMediator.cpp
#include "Assets/startup/WebMediator.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/WebMediatorMessage.h"
#include "Assets/startup/WebViewCalls.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

WebViewCalls& View() {
    return Orvex::GetModuleInterface<WebViewCalls>();
}

} // namespace

void WebMediator::Install() {
    if (instance != nullptr)
        return;
    OrvexEngine::GameObject holder("WebMediator");
    OrvexEngine::Object::DontDestroyOnLoad(holder);
    instance = holder.AddComponent<WebMediator>();
    View().Install();
}

void WebMediator::SetMargin(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (instance == nullptr)
        return;
    instance->leftMargin = left;
    instance->topMargin = top;
    instance->rightMargin = right;
    instance->bottomMargin = bottom;
    View().SetMargins(left, top, right, bottom);
}

void WebMediator::Show() {
    if (instance != nullptr)
        instance->visibility = true;
}

void WebMediator::Hide() {
    if (instance != nullptr)
        instance->visibility = false;
}

bool WebMediator::IsVisible() {
    return instance != nullptr && instance->visibility;
}

void WebMediator::LoadUrl(const std::string& url) {
    if (instance == nullptr)
        return;
    instance->lastRequestedUrl = Orvex::ManagedStringFromUTF8(url.data(), url.size());
    instance->loadRequest = true;
}

std::optional<WebMediatorMessage> WebMediator::PollMessage() {
    if (instance == nullptr)
        return std::nullopt;
    const std::optional<std::string> message = View().PollMessage();
    if (!message || message->empty())
        return std::nullopt;
    return WebMediatorMessage(*message);
}

void WebMediator::MakeTransparentWebViewBackground() {
    if (instance != nullptr)
        View().MakeTransparentBackground();
}

void WebMediator::Update() {
    if (visibility != viewVisibility) {
        viewVisibility = visibility;
        View().SetVisibility(viewVisibility);
    }
    if (loadRequest) {
        loadRequest = false;
        View().LoadUrl(Orvex::ManagedStringToUTF8(lastRequestedUrl), isClearCache);
    }
}

void WebMediator::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

ORVEX_SCRIPT_CLASS(WebMediator) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "WebMediator")
        ORVEX_FIELD(lastRequestedUrl)
        ORVEX_FIELD(loadRequest)
        ORVEX_FIELD(visibility)
        ORVEX_FIELD(leftMargin)
        ORVEX_FIELD(topMargin)
        ORVEX_FIELD(rightMargin)
        ORVEX_FIELD(bottomMargin);
}

} // namespace Game
