// Runtime/ScriptBindings/ScriptNetworkServices.cpp
#include "Runtime/ScriptBindings/ScriptNetworkServices.h"

#include "OrvexEngine/Interop/NetworkCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkStreamSerializer.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/RPCParameter.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {
namespace {

// Unpack fills this class in on the receiving side instead of reading it from the stream, and it
// is the only parameter PackMethod lets a sender leave out.
constexpr const char* kMessageInfoClass = "OrvexEngine.NetworkMessageInfo";

// Only logs; the caller still has to give up on its own, so a call to it is followed by a false or
// -1 result.
void Report(const std::string& text, int32_t contextInstanceID) {
    ReportLogMessage(text.c_str(), 0, "", 0, kLogError, contextInstanceID, 0);
}

void Report(const std::string& text, const NetworkView& view) {
    Report(text, view.GetInstanceID());
}

// Namespace and name joined by a dot, so Vector3 in OrvexEngine gives "OrvexEngine.Vector3"; with
// an empty namespace the name stands alone, without a leading dot. KindOf and PackMethod compare
// these strings exactly.
std::string FullName(ScriptingClass* klass) {
    const std::string nameSpace = ScriptingClassGetNamespace(klass);
    return nameSpace.empty() ? ScriptingClassGetName(klass) : nameSpace + "." + ScriptingClassGetName(klass);
}

std::string ParameterClass(ScriptingMethod* method, int32_t index) {
    return FullName(ScriptingClassFromType(ScriptingMethodGetParamType(method, index)));
}

// The wire kind of a parameter's class; nothing for a class that does not travel. A one-dimensional
// array travels as its elements' bytes, so only elements of a fixed size the receiver can place
// again (no strings, no other references) are accepted.
std::optional<RPCParameterKind> KindOf(const std::string& className) {
    // The match is on the exact full name, so an enum or a derived class is refused even if its
    // bytes would fit. A new kind also needs a case in FromArgument and in PointerTo: without them
    // the value stays unset on sending and the pointer is null on arrival.
    static const std::pair<const char*, RPCParameterKind> kKinds[] = {
        {"System.Boolean", RPCParameterKind::kBool},
        {"System.Int32", RPCParameterKind::kInt},
        {"System.Single", RPCParameterKind::kFloat},
        {"System.String", RPCParameterKind::kString},
        {"OrvexEngine.NetworkPlayer", RPCParameterKind::kNetworkPlayer},
        {"OrvexEngine.NetworkViewID", RPCParameterKind::kNetworkViewID},
        {"OrvexEngine.Vector3", RPCParameterKind::kVector3},
        {"OrvexEngine.Quaternion", RPCParameterKind::kQuaternion},
    };
    // System.Byte is listed here but not above, so bytes travel in an array and not as a single
    // argument.
    static const char* const kArrayElements[] = {"System.Boolean", "System.Byte", "System.Int32", "System.Single",
                                                 "OrvexEngine.NetworkPlayer", "OrvexEngine.NetworkViewID",
                                                 "OrvexEngine.Vector3", "OrvexEngine.Quaternion"};
    constexpr std::string_view kArraySuffix = "[]";
    // "System.Int32[]" loses its last two characters and "System.Int32" is found, giving kArray.
    // "System.Int32[][]" leaves "System.Int32[]", which is no listed element, and
    // "System.Int32[,]" does not end in "[]" and matches nothing below either, so both are
    // refused.
    if (className.ends_with(kArraySuffix)) {
        const std::string element = className.substr(0, className.size() - kArraySuffix.size());
        for (const char* name : kArrayElements)
            if (element == name)
                return RPCParameterKind::kArray;
        return std::nullopt;
    }
    for (const auto& [name, kind] : kKinds)
        if (className == name)
            return kind;
    return std::nullopt;
}

// The value of a boxed argument (or a string) as a parameter of that kind.
RPCParameter FromArgument(RPCParameterKind kind, ManagedObject* argument) {
    RPCParameter parameter;
    parameter.kind = kind;
    // For a boxed value this is the start of its bytes, and the cases below copy just the size of
    // their kind. The string and array cases go through the object itself instead.
    const void* data = ManagedObjectGetData(argument);
    switch (kind) {
    case RPCParameterKind::kBool:
        std::memcpy(&parameter.boolValue, data, sizeof(bool));
        break;
    case RPCParameterKind::kInt:
    // A player is copied as one 32-bit integer, so it shares the integer's slot here and in
    // PointerTo.
    case RPCParameterKind::kNetworkPlayer:
        std::memcpy(&parameter.intValue, data, sizeof(int32_t));
        break;
    case RPCParameterKind::kFloat:
        std::memcpy(&parameter.floatValue, data, sizeof(float));
        break;
    case RPCParameterKind::kString:
        parameter.stringValue = ManagedStringToUTF8(static_cast<ManagedString*>(argument));
        break;
    case RPCParameterKind::kNetworkViewID: {
        NetworkViewIDLayout id;
        std::memcpy(&id, data, sizeof(id));
        // The managed words are signed and the native ones unsigned; the cast keeps the bits, so
        // -1 becomes 4294967295 and turns back into -1 when read as a signed word.
        parameter.viewID = {static_cast<uint32_t>(id.a), static_cast<uint32_t>(id.b), static_cast<uint32_t>(id.c)};
        break;
    }
    case RPCParameterKind::kVector3:
        std::memcpy(&parameter.vector, data, sizeof(float) * 3);
        break;
    case RPCParameterKind::kQuaternion:
        std::memcpy(&parameter.quaternion, data, sizeof(float) * 4);
        break;
    case RPCParameterKind::kArray: {
        // The casts are unchecked and rely on KindOf having classified the argument's own class as
        // an array.
        auto* array = static_cast<ScriptingArray*>(AsScripting(argument));
        parameter.elementSize =
            static_cast<uint32_t>(ScriptingArrayClassGetElementSize(ScriptingObjectGetClass(array)));
        const auto* bytes = static_cast<const uint8_t*>(ScriptingArrayElementAddress(array, 0, 0));
        // Length times element size is the byte count: two Vector3 elements of 12 bytes give 24.
        // An empty array leaves elements empty.
        parameter.elements.assign(bytes, bytes + static_cast<size_t>(ScriptingArrayGetLength(array)) *
                                                     parameter.elementSize);
        break;
    }
    }
    return parameter;
}

// -1 after reporting, 0 when the script has no such method, 1 with the method.
int32_t FindRPCMethod(Component& component, const char* name, NetworkView& view, ScriptingMethod*& method) {
    // The cast is unchecked: both callers first skip components that are not derived from
    // ScriptBehaviour.
    auto& script = static_cast<ScriptBehaviour&>(component);
    method = script.FindMethod(name);
    if (method == nullptr) {
        // With an instance present the class just lacks the method, and the caller moves on to the
        // next component. Without one the script counts as not loaded, and the -1 ends the call
        // for the whole game object.
        if (script.GetInstance() != nullptr)
            return 0;
        Report(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name), view);
        return -1;
    }
    ScriptingClass* attribute = ScriptingFindClass("OrvexEngine.dll", "OrvexEngine", "RPC");
    // If the attribute class itself cannot be found, the method is treated as unmarked, so nothing
    // becomes callable without a confirmed attribute. One unmarked method of that name stops the
    // call even when another script has a marked one.
    if (attribute == nullptr || !ScriptingMethodHasAttribute(method, attribute)) {
        Report(Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need "
                      "to add the RPC attribute in front of the function declaration",
                      name, ScriptingClassGetName(script.GetClass())),
               view);
        return -1;
    }
    return 1;
}

std::vector<ManagedObject*> ArgumentsOf(const void* arguments) {
    std::vector<ManagedObject*> list;
    auto* array = static_cast<ManagedArray*>(const_cast<void*>(arguments));
    // A null array gives an empty list. Null elements are kept, so positions still line up with
    // the declaration and PackMethod can report which one was null.
    for (int32_t i = 0; array != nullptr && i < ManagedArrayGetLength(array); ++i)
        list.push_back(*static_cast<ManagedObject**>(ManagedArrayElementAddress(array, i, kManagedReferenceSize)));
    return list;
}

// Checks the arguments against one method and writes each as soon as it passes. A null stream runs
// the same checks and writes nothing. No count or class name is added here, so the receiver
// depends on its own declaration to know what to read.
bool PackMethod(ScriptingMethod* method, const char* name, const std::vector<ManagedObject*>& arguments,
                BitStream* stream, NetworkView& view) {
    const int32_t declared = ScriptingMethodGetParamCount(method);
    const int32_t supplied = static_cast<int32_t>(arguments.size());
    // One argument fewer is let through for now, for the message information. With three declared
    // parameters, three or two arguments pass; with two, the loop decides at i == 2 whether the
    // third is really NetworkMessageInfo.
    if (supplied != declared && supplied != declared - 1) {
        Report(Format("Sending RPC '%s' failed because the number of supplied parameters doesn't match the rpc "
                      "declaration. Expected %d but got %d parameters.",
                      name, declared, supplied),
               view);
        return false;
    }
    for (int32_t i = 0; i < declared; ++i) {
        const std::string declaredClass = ParameterClass(method, i);
        // This can only be the last parameter, since supplied is then declared - 1. Both outcomes
        // return, so arguments[i] is never read past its end. The comma expression reports and
        // then yields false.
        if (i == supplied)
            return declaredClass == kMessageInfoClass ||
                   (Report(Format("Sending RPC '%s' failed because the number of supplied parameters doesn't match "
                                  "the RPC declaration. Expected %d but got %d parameters.",
                                  name, declared, supplied),
                           view),
                    false);
        // Null is refused for strings and arrays too, because the kind is taken from the
        // argument's own class.
        if (arguments[i] == nullptr) {
            Report(Format("Sending RPC failed because '%s' parameter %d was null", name, i), view);
            return false;
        }
        const std::string suppliedClass = FullName(ScriptingObjectGetClass(AsScripting(arguments[i])));
        // A message information passed explicitly has no kind and is refused here; the sender has
        // to leave it out.
        const std::optional<RPCParameterKind> kind = KindOf(suppliedClass);
        if (!kind) {
            Report(Format("Sending RPC failed because '%s' parameter %d (%s) is not supported.", name, i,
                          suppliedClass.c_str()),
                   view);
            return false;
        }
        // No conversion takes place: an integer for a System.Single parameter is refused, and so
        // is a string for one declared as System.Object. The receiver reads by the declared class,
        // so the written kind has to be the same.
        if (suppliedClass != declaredClass) {
            Report(Format("Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. Expected "
                          "'%s' but got '%s'",
                          name, i, declaredClass.c_str(), suppliedClass.c_str()),
                   view);
            return false;
        }
        if (stream != nullptr)
            FromArgument(*kind, arguments[i]).Write(*stream);
    }
    return true;
}

// The managed values of one call, each in a slot of its own, with the pointers the invoke takes.
struct UnpackedArguments {
    // The pointers below lead into this vector and infos, so neither may reallocate once filling
    // has begun; Unpack reserves both first.
    std::vector<RPCParameter> parameters;
    std::vector<NetworkMessageInfoLayout> infos;
    std::vector<ManagedString*> strings;
    std::vector<ScriptingArray*> arrays;
    // One entry for each declared parameter, in order. A null entry marks a value that could not
    // be read, and Unpack then answers false.
    std::vector<void*> pointers;
};

// A new managed array of the declared element class holding the elements that arrived.
ScriptingArray* NewArray(ScriptingType* declared, const RPCParameter& parameter) {
    // Twelve bytes with an element size of 4 make three elements. The size is the divisor, so it
    // must be set and not zero; Unpack takes it from the declared array class.
    const int32_t count = static_cast<int32_t>(parameter.elements.size() / parameter.elementSize);
    ScriptingArray* array = ScriptingArrayNew(ScriptingTypeGetClassOrElementClass(declared), count);
    if (!parameter.elements.empty())
        std::memcpy(ScriptingArrayElementAddress(array, 0, 0), parameter.elements.data(), parameter.elements.size());
    return array;
}

// Value kinds answer the address of a field inside the parameter, which therefore has to stay in
// place until the invoke is over. Strings and arrays are references, so the new managed object
// itself is the answer.
void* PointerTo(RPCParameter& parameter, ScriptingType* declared, UnpackedArguments& unpacked) {
    switch (parameter.kind) {
    case RPCParameterKind::kBool:
        return &parameter.boolValue;
    case RPCParameterKind::kInt:
    case RPCParameterKind::kNetworkPlayer:
        return &parameter.intValue;
    case RPCParameterKind::kFloat:
        return &parameter.floatValue;
    case RPCParameterKind::kString:
        unpacked.strings.push_back(ManagedStringFromUTF8(parameter.stringValue.data(), parameter.stringValue.size()));
        return unpacked.strings.back();
    case RPCParameterKind::kNetworkViewID:
        // The three words of the managed value, in place of the native ID's.
        return &parameter.viewID;
    case RPCParameterKind::kVector3:
        return &parameter.vector;
    case RPCParameterKind::kQuaternion:
        return &parameter.quaternion;
    case RPCParameterKind::kArray:
        unpacked.arrays.push_back(NewArray(declared, parameter));
        return unpacked.arrays.back();
    }
    return nullptr;
}

// Walks the declared parameters in order and gives each one a pointer. Message information is
// built from the sender, view ID and timestamp and takes nothing from the stream, so it may stand
// at any position without shifting what the others read.
bool Unpack(ScriptingMethod* method, BitStream& stream, const SystemAddress& sender, const NetworkViewID& viewID,
            uint64_t timestamp, UnpackedArguments& unpacked) {
    const int32_t declared = ScriptingMethodGetParamCount(method);
    // Each parameter adds at most one element to either vector, so with this room reserved the
    // addresses stored in pointers stay valid while later elements are added.
    unpacked.parameters.reserve(declared);
    unpacked.infos.reserve(declared);
    bool matched = true;
    for (int32_t i = 0; i < declared; ++i) {
        const std::string declaredClass = ParameterClass(method, i);
        if (declaredClass == kMessageInfoClass) {
            NetworkManager* manager = GetNetworkManagerPtr();
            // Without a network manager the sender is given as player -1.
            const int32_t player = manager == nullptr ? -1 : manager->GetPlayerIDByAddress(sender);
            // The timestamp is divided by 1000 for the managed double, so 2500 becomes 2.5.
            unpacked.infos.push_back({static_cast<double>(timestamp) / 1000.0, {player},
                                      {static_cast<int32_t>(viewID.m_LevelPrefix), static_cast<int32_t>(viewID.m_ID),
                                       static_cast<int32_t>(viewID.m_Type)}});
            unpacked.pointers.push_back(&unpacked.infos.back());
            continue;
        }
        const std::optional<RPCParameterKind> kind = KindOf(declaredClass);
        RPCParameter& parameter = unpacked.parameters.emplace_back();
        if (!kind) {
            matched = false;
            // The null keeps pointers in step with the declaration. The loop goes on, but the
            // false result keeps the method from being invoked.
            unpacked.pointers.push_back(nullptr);
            continue;
        }
        ScriptingType* declaredType = ScriptingMethodGetParamType(method, i);
        parameter.kind = *kind;
        // The element size comes from the receiver's own declaration and must be in place before
        // Read and NewArray use the parameter.
        if (*kind == RPCParameterKind::kArray)
            parameter.elementSize =
                static_cast<uint32_t>(ScriptingArrayClassGetElementSize(ScriptingClassFromType(declaredType)));
        const bool read = parameter.Read(stream);
        // One failed read makes the whole result false, and later successes cannot undo it.
        matched &= read;
        unpacked.pointers.push_back(read ? PointerTo(parameter, declaredType, unpacked) : nullptr);
    }
    return matched;
}

NetworkMessageInfoLayout ToLayout(const NetworkMessageInfo& info) {
    const NetworkViewID& id = info.viewID;
    // The view ID's words go in the order prefix, ID, type, the same as in Unpack, so a script
    // sees the same layout from a remote call and from serialization.
    return {info.timestamp,
            {info.sender},
            {static_cast<int32_t>(id.m_LevelPrefix), static_cast<int32_t>(id.m_ID), static_cast<int32_t>(id.m_Type)}};
}

// Runs the method with its parameters read from the stream; an exception is logged against the
// script and a returned enumerator goes on as a coroutine of the script.
bool UnpackAndInvokeRPC(ScriptBehaviour& script, ScriptingMethod* method, BitStream& stream,
                        const SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestamp,
                        int32_t contextInstanceID) {
    // Holds the storage behind the argument pointers, so it has to outlive the invoke below.
    UnpackedArguments unpacked;
    if (!Unpack(method, stream, sender, viewID, timestamp, unpacked)) {
        Report(Format("Failed to invoke arriving RPC method because the parameters didn't match the function "
                      "declaration. '%s' of '%s'.",
                      ScriptingMethodGetName(method), ScriptingClassGetName(script.GetClass())),
               contextInstanceID);
        return false;
    }
    ScriptingObject* instance = script.GetInstance();
    ScriptingObject* exception = nullptr;
    ScriptingObject* returned = ScriptingInvokeMethod(method, instance, unpacked.pointers.data(), &exception);
    if (exception != nullptr) {
        LogScriptingException(exception, script.GetInstanceID(), "");
        // An exception counts as a failure, so InvokeRPC goes on to the next script that has the
        // method.
        return false;
    }
    // The method may have destroyed its own script. The check uses the instance fetched before the
    // call, and only a live one has its returned enumerator started as a coroutine.
    if (ScriptBehaviour::IsInstanceAlive(instance))
        HandleCoroutineReturnValue(script, method, returned);
    return true;
}

} // namespace

// Calls the callback on the scripts of this object first and then descends into the children, so a
// parent's scripts hear of the instantiation before those below it.
void ScriptNetworkServices::SendOnNetworkInstantiate(GameObject& root, const SystemAddress& sender,
                                                     uint64_t timestamp) {
    for (size_t i = 0; i < root.GetComponentCount(); ++i) {
        Component* component = root.GetComponentAt(i);
        if (component == nullptr || !Object::IsDerivedFrom(component->GetClassID(), ScriptBehaviour::kClassID))
            continue;
        auto& script = static_cast<ScriptBehaviour&>(*component);
        // A missing script is logged against the game object and skipped; the remaining components
        // still get the callback.
        if (script.GetClass() == nullptr) {
            NetLogErrorFor(root.GetInstanceID(), "Network instantiated object, %s, has a missing script component attached",
                           root.GetName());
            continue;
        }
        if (ScriptingMethod* method = script.GetMethod(kNetworkInstantiateSlot)) {
            // The callback gets an empty stream, so it may declare no parameter or message
            // information; a parameter of a class that travels would have nothing to read. The
            // message information carries a default view ID.
            BitStream noParameters;
            UnpackAndInvokeRPC(script, method, noParameters, sender, NetworkViewID(), timestamp,
                               script.GetInstanceID());
        }
    }
    Transform* transform = root.GetTransformComponent();
    // An object without a transform ends the descent here, and null children or children without a
    // game object are passed over.
    for (size_t i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i); child != nullptr && child->GetGameObject() != nullptr)
            SendOnNetworkInstantiate(*child->GetGameObject(), sender, timestamp);
}

// Hands the serializer to the script's callback inside a new managed stream object and answers
// whether the serializer now has changes. Any value the callback returns is ignored, so it is not
// run on as a coroutine.
bool ScriptNetworkServices::SerializeScriptState(Component& component, NetworkStreamSerializer& serializer,
                                                 const NetworkMessageInfo& info) {
    auto& script = static_cast<ScriptBehaviour&>(component);
    ScriptingMethod* method = script.GetMethod(kSerializeNetworkViewSlot);
    ScriptingObject* instance = script.GetInstance();
    const ScriptingManager* scripting = GetScriptingManagerPtr();
    ScriptingClass* streamClass = scripting != nullptr ? scripting->GetCommonClasses().bitStream : nullptr;
    // When the callback cannot run, the answer is still the serializer's own state, so changes it
    // already held are not lost from the result.
    if (method == nullptr || instance == nullptr || streamClass == nullptr || script.GetGameObject() == nullptr ||
        !script.GetGameObject()->IsActive())
        return serializer.HasChanges();
    auto* stream = reinterpret_cast<NativePointerLayout*>(ScriptingObjectNew(streamClass));
    stream->m_Ptr = &serializer;
    NetworkMessageInfoLayout messageInfo = ToLayout(info);
    // The stream is a reference and goes in as itself; the message information is a value and goes
    // in by address.
    void* arguments[] = {stream, &messageInfo};
    ScriptingObject* exception = nullptr;
    ScriptingInvokeMethod(method, instance, arguments, &exception);
    // The managed object can outlive this call if the script keeps it, while the serializer
    // belongs to the caller. The pointer is cleared before the exception is looked at, so this
    // happens on both paths.
    stream->m_Ptr = nullptr;
    if (exception != nullptr)
        LogScriptingException(exception, script.GetInstanceID(), "");
    return serializer.HasChanges();
}

// Writes the arguments once, however many scripts on the object have the method. With two matching
// scripts the first writes them and the second is only checked, but a mismatch in the second still
// fails the whole call.
bool ScriptNetworkServices::PackRPCParameters(GameObject& gameObject, const char* name, BitStream& stream,
                                              const void* arguments, NetworkView& view) {
    const std::vector<ManagedObject*> list = ArgumentsOf(arguments);
    bool written = false;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i) {
        Component* component = gameObject.GetComponentAt(i);
        if (component == nullptr || !Object::IsDerivedFrom(component->GetClassID(), ScriptBehaviour::kClassID))
            continue;
        ScriptingMethod* method = nullptr;
        const int32_t found = FindRPCMethod(*component, name, view, method);
        if (found < 0)
            return false;
        if (found == 0)
            continue;
        // The first script writes; the others' declarations must fit the same arguments.
        if (!PackMethod(method, name, list, written ? nullptr : &stream, view))
            return false;
        written = true;
    }
    // Reached only when no script had the method; every other failure has returned above with its
    // own report.
    if (!written)
        Report(Format("RPC call failed because the function '%s' does not exist in the any script attached to'%s'",
                      name, gameObject.GetName()),
               view);
    return written;
}

// Tries the scripts in component order and stops at the first whose method runs without an
// exception, so at most one script completes the call.
bool ScriptNetworkServices::InvokeRPC(GameObject& gameObject, const char* name, BitStream& stream,
                                      const SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestamp,
                                      NetworkView& view) {
    // Remembered because each attempt consumes parameters from the same stream.
    const uint32_t start = stream.GetReadOffset();
    bool found = false;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i) {
        Component* component = gameObject.GetComponentAt(i);
        if (component == nullptr || !Object::IsDerivedFrom(component->GetClassID(), ScriptBehaviour::kClassID))
            continue;
        ScriptingMethod* method = nullptr;
        const int32_t result = FindRPCMethod(*component, name, view, method);
        if (result < 0)
            return false;
        if (result == 0)
            continue;
        found = true;
        // A previous script may have read part or all of the parameters before failing, so every
        // attempt starts again at the first one.
        stream.SetReadOffset(start);
        if (UnpackAndInvokeRPC(static_cast<ScriptBehaviour&>(*component), method, stream, sender, viewID, timestamp,
                               view.GetInstanceID()))
            return true;
    }
    // Once a matching method was tried, its failure has already been logged, so this message is
    // kept for the case where none existed.
    if (!found)
        Report(Format("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
                      gameObject.GetName()),
               view);
    return false;
}

} // namespace Orvex
