/*
 * Stands in for a script host where none overrides these methods: packing and invoking a remote
 * call each report the called name and the game object's name as an error, then return false.
 * Neither touches the stream, so its positions stay as they were.
 */
#include "Runtime/Network/NetworkScriptServices.h"

#include "Runtime/Network/NetworkLog.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

bool NetworkScriptServices::PackRPCParameters(GameObject& gameObject, const char* name, BitStream&, const void*,
                                              NetworkView&) {
    NetReportError("RPC call failed because the function '%s' does not exist in the any script attached to'%s'",
                   name, gameObject.GetName());
    return false;
}

bool NetworkScriptServices::InvokeRPC(GameObject& gameObject, const char* name, BitStream&, const SystemAddress&,
                                      const NetworkViewID&, uint64_t, NetworkView&) {
    NetReportError("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
                   gameObject.GetName());
    return false;
}

} // namespace Orvex
