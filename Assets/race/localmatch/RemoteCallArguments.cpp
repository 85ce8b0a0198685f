#include "Assets/race/localmatch/RemoteCallArguments.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Game {

RemoteCallArgument::RemoteCallArgument(int32_t number)
    : object(Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreInt32), &number)) {}

RemoteCallArgument::RemoteCallArgument(OrvexEngine::NetworkViewID id)
    : object(Orvex::ManagedHeap::Box(ManagedClassFor<OrvexEngine::NetworkViewID>(), &id)) {}

RemoteCallArgument::RemoteCallArgument(OrvexEngine::NetworkPlayer player)
    : object(Orvex::ManagedHeap::Box(ManagedClassFor<OrvexEngine::NetworkPlayer>(), &player)) {}

Orvex::ManagedArray* RemoteCallArguments(std::initializer_list<RemoteCallArgument> arguments) {
    Orvex::ManagedArray* array =
        Orvex::ManagedHeap::NewArray(Orvex::GetCoreClass(Orvex::kCoreObject), arguments.size());
    size_t index = 0;
    for (const RemoteCallArgument& argument : arguments)
        *static_cast<Orvex::ManagedObject**>(
            Orvex::ManagedArrayElementAddress(array, index++, Orvex::kManagedReferenceSize)) = argument.object;
    return array;
}

} // namespace Game
