#include "Assets/race/localmatch/LocalMatchScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race/localmatch/LANBroadcastService.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineDiscovery(Orvex::ManagedImage& image) {
    DefineDelegate<delJoinServer>(image, "", "delJoinServer");
    DefineDelegate<delStartServer>(image, "", "delStartServer");
    using L = LANBroadcastService;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LANBroadcastService")
        .Constructor<&L::Construct>()
        .Field<&L::strMessage>("strMessage")
        .Field<&L::currentState>("currentState")
        .Field<&L::objUDPClient>("objUDPClient")
        .Field<&L::lstReceivedMessages>("lstReceivedMessages")
        .Field<&L::delWhenServerFound>("delWhenServerFound")
        .Field<&L::delWhenServerMustStarted>("delWhenServerMustStarted")
        .SerializedField<&L::strServerNotReady>("strServerNotReady")
        .SerializedField<&L::strServerReady>("strServerReady")
        .Field<&L::fTimeLastMessageSent>("fTimeLastMessageSent")
        .SerializedField<&L::fIntervalMessageSending>("fIntervalMessageSending")
        .SerializedField<&L::fTimeToSearch>("fTimeToSearch")
        .Field<&L::fTimeSearchStarted>("fTimeSearchStarted")
        .Field<&L::strLocalIP>("strLocalIP")
        .Message<&L::Start>(Messages::Start)
        .Message<&L::Update>(Messages::Update)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::Message>("get_Message")
        .Method<&L::StartSearchBroadCasting>("StartSearchBroadCasting")
        .Method<&L::StartAnnounceBroadCasting>("StartAnnounceBroadCasting")
        .Method<&L::StopBroadCasting>("StopBroadCasting")
        .Method<&L::setLocalIP>("setLocalIP");
}

void DefineLocalMatchScripts(Orvex::ManagedImage& image) {
    DefineDiscovery(image);
}

} // namespace

void RegisterLocalMatchScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kLocalMatchAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    domain->RegisterImage("Assembly-LocalMatch", kLocalMatchAssemblyName, &DefineLocalMatchScripts);
}

} // namespace Game
