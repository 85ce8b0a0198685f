// Assets/hub/MirvenAPICallbackMgr.cpp
#include "Assets/hub/MirvenAPICallbackMgr.h"

#include "Assets/hub/HubScriptJson.h"
#include "Assets/hub/HubScripts.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <utility>

namespace Game {
namespace {

// Static data, which the collector scans.
MirvenAPICallbackMgr* g_Manager = nullptr;

// The established manager's stack.
MirvenAPICallbackMgr::ListenerStack& CallbackStack() {
    // Takes the bridge's messages as script methods and passes them to C++ code. Instance
    // establishes one manager in g_Manager with a fresh listener stack, and Forward hands a
    // message's text to the top listener alone. Web, status, upload and dialog answers bypass the
    // stack and go to callbacks kept by MirvenHubPlugin. PushListener, PopListener and Forward
    // require the established manager, so Instance has to run first.
    static MirvenAPICallbackMgr::ListenerStack stack;
    return stack;
}

using Operation = void (MirvenAPIInterface::*)(const std::string&);

// Builds the script name and the member pointer from one token, so the two cannot drift apart. An
// entry's place in MIRVEN_API_MESSAGES becomes its index N in Forward.
#define MIRVEN_API_ENTRY(name) {#name, &MirvenAPIInterface::name},
constexpr struct {
    const char* name;
    Operation operation;
} kOperations[] = {MIRVEN_API_MESSAGES(MIRVEN_API_ENTRY)};
#undef MIRVEN_API_ENTRY

[[noreturn]] void FailEmpty() {
    Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreException, "Stack empty."));
}

} // namespace

MirvenAPICallbackMgr* MirvenAPICallbackMgr::Instance() {
    // A non-null pointer is not enough: it must also convert to a true Object, or a manager is
    // looked up again and, if none is found, created.
    if (g_Manager == nullptr || !OrvexEngine::Object(g_Manager)) {
        MirvenAPICallbackMgr* found = OrvexEngine::Object::FindObjectOfType<MirvenAPICallbackMgr>();
        if (found == nullptr)
            found = OrvexEngine::GameObject(kHubCallbackObject).AddComponent<MirvenAPICallbackMgr>();
        g_Manager = found;
        // Listeners pushed on the earlier manager are dropped, so they must be pushed again.
        CallbackStack() = ListenerStack();
    }
    return g_Manager;
}

void MirvenAPICallbackMgr::PushListener(Listener listener) {
    // A manager Instance did not establish has no stack.
    OrvexEngine::Object::RequireReference(this == g_Manager ? this : nullptr);
    CallbackStack().push_back(std::move(listener));
}

void MirvenAPICallbackMgr::PopListener() {
    OrvexEngine::Object::RequireReference(this == g_Manager ? this : nullptr);
    ListenerStack& stack = CallbackStack();
    // Popping an empty container would be undefined behaviour, so this raises a script exception
    // instead.
    if (stack.empty())
        FailEmpty();
    stack.pop_back();
}

void MirvenAPICallbackMgr::Awake() {
    HubScript::Print("MirvenAPICallbackMgr | Awake() ");
    // Keeps the object through scene loads, so the established manager and its listeners stay
    // usable.
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::ScriptBehaviour(this).gameObject());
}

template <size_t N>
void MirvenAPICallbackMgr::Forward(Orvex::ManagedString* msg) {
    static_assert(N < std::size(kOperations));
    const std::string text = Orvex::ManagedStringToUTF8(msg);
    // These two log lines depend on the order of the message list: reordering its first two
    // entries would attach them to other messages.
    if constexpr (N == 0)
        HubScript::Print("onInitialize");
    else if constexpr (N == 1)
        HubScript::Print("onFailedToInit:" + text);
    // The manager the start-up established, not the component the message reached.
    OrvexEngine::Object::RequireReference(g_Manager);
    // An empty stack raises, whereas a null listener on top drops the message without asking the
    // listeners below it.
    if (CallbackStack().empty())
        FailEmpty();
    const Listener& top = CallbackStack().back();
    if (top == nullptr) {
        if (kOperations[N].operation == &MirvenAPIInterface::onFriends)
            HubScript::Print("listener item is null");
        return;
    }
    // The listener may push or pop while it runs; it keeps itself alive through the call.
    const Listener listener = top;
    ((*listener).*kOperations[N].operation)(text);
}

void MirvenAPICallbackMgr::onWebApi(Orvex::ManagedString* msg) {
    HubScript::Json answer = HubScript::ParseObject(Orvex::ManagedStringToUTF8(msg));
    // An answer without an id cannot be matched to a request and is ignored.
    if (!answer.contains("requestId"))
        return;
    const int64_t requestId = HubScript::IntegerMember(answer, "requestId");
    const MirvenHubPlugin::WebApiDelegate callback = MirvenHubPlugin::popCallbackFunction(requestId);
    // The callback sees the answer without the id: {"requestId":42,"a":1} takes the callback for
    // 42 and gives it {"a":1}.
    answer.erase("requestId");
    if (callback)
        callback(HubScript::Write(answer));
}

void MirvenAPICallbackMgr::onStatusChanged(Orvex::ManagedString* msg) {
    const std::string text = Orvex::ManagedStringToUTF8(msg);
    HubScript::Print("onStatusChanged msg:" + text);
    // Parsed before the callback is looked at, so malformed text raises even when nobody listens;
    // the status member is read only for a callback.
    const HubScript::Json status = HubScript::ParseObject(text);
    const MirvenHubPlugin::ProfilePickerStatusChangeDelegate& callback = MirvenHubPlugin::getProfilePickerDelegate();
    if (callback)
        callback(HubScript::IntegerMember(status, "status"));
}

void MirvenAPICallbackMgr::onUpload(Orvex::ManagedString* msg) {
    const HubScript::Json upload = HubScript::ParseObject(Orvex::ManagedStringToUTF8(msg));
    const MirvenHubPlugin::OnUploadDelegate& callback = MirvenHubPlugin::getOnUploadDelegate();
    if (!callback)
        return;
    const int64_t errorCode = HubScript::IntegerMember(upload, "errorCode");
    // Both members are read before the callback runs, so a missing one raises and the callback is
    // not called. A null profile_image arrives as nullopt.
    callback(errorCode, HubScript::TextMember(upload, "profile_image"));
}

void MirvenAPICallbackMgr::onShowYesNoDialog(Orvex::ManagedString* msg) {
    const MirvenHubPlugin::YesNoDialogDelegate& callback = MirvenHubPlugin::getYesNoDialogDelegate();
    // Only the exact text "yes" counts as yes; "Yes", an empty text and a null message all give
    // false.
    if (callback)
        callback(msg != nullptr && Orvex::ManagedStringToUTF8(msg) == "yes");
}

namespace {

// The fold registers Forward<N> under the name in row N, so a message reaches the operation of the
// same row.
template <typename Definition, size_t... N>
void DefineForwarders(Definition& definition, std::index_sequence<N...>) {
    (definition.template Method<&MirvenAPICallbackMgr::template Forward<N>>(kOperations[N].name), ...);
}

} // namespace

void DefineMirvenAPICallbackMgr(Orvex::ManagedImage& image, const char* nameSpace) {
    using M = MirvenAPICallbackMgr;
    // The class name is the same constant Instance gives to the game object it creates.
    auto definition = DefineClass<M, Orvex::ScriptBehaviourLayout>(image, nameSpace, kHubCallbackObject);
    definition.Message<&M::Awake>(Messages::Awake)
        .Method<&M::onWebApi>("onWebApi")
        .Method<&M::onStatusChanged>("onStatusChanged")
        .Method<&M::onUpload>("onUpload")
        .Method<&M::onShowYesNoDialog>("onShowYesNoDialog");
    // The sequence spans the whole table, so a message added to the list gets its script method
    // without a change here.
    DefineForwarders(definition, std::make_index_sequence<std::size(kOperations)>());
}

} // namespace Game
