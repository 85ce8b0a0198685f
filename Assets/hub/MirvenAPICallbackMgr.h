// Assets/hub/MirvenAPICallbackMgr.h
#pragma once
// The persistent object every general hub answer is sent to: it hands each text, unread, to the
// listener on top of its stack, and answers four messages itself with the callbacks the plug-in
// keeps (web API answers by request id, the picture's status and upload, the yes/no dialog).
// Listeners below the top hear nothing; a message while the stack is empty is lost. Only the
// manager Instance established has a stack, kept natively and replaced whenever it is established.
#include "Assets/hub/MirvenAPIInterface.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <memory>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct MirvenAPICallbackMgr : Orvex::ScriptBehaviourLayout {
    using Listener = std::shared_ptr<MirvenAPIInterface>;
    using ListenerStack = std::vector<Listener>;

    // Found in the scene or made on its own object; a new or destroyed one starts an empty stack.
    static MirvenAPICallbackMgr* Instance();

    // Any listener, null too (a null top silences the forwarded messages).
    void PushListener(Listener listener);
    // An empty stack is an error and changes nothing.
    void PopListener();

    void Awake();

    // The message of that number in the listener's order, handed to the top listener.
    template <size_t N>
    void Forward(Orvex::ManagedString* msg);

    void onWebApi(Orvex::ManagedString* msg);
    void onStatusChanged(Orvex::ManagedString* msg);
    void onUpload(Orvex::ManagedString* msg);
    void onShowYesNoDialog(Orvex::ManagedString* msg);
};

} // namespace Game
