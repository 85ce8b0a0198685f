// Runtime/UI/EventSystems/RaycastResult.cpp
#include "Runtime/UI/EventSystems/RaycastResult.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

#include <string>

namespace OrvexEngine::EventSystems {
namespace {

// Turns a hit into labelled text, tests and resets it, and registers it as a value type with the
// managed runtime. ToString puts its text together from the TextOf overloads, one for each kind of
// value, and PriorityOf, so a missing object or module leaves its label with nothing after it.
// Registration runs in two steps: DeclareRaycastResult stores the class that
// DefineRaycastResultFields later reads back and adds the fields to.
std::string TextOf(float value) {
    return Orvex::FormatSingleInvariant(value, "").value_or(std::string());
}

std::string TextOf(int32_t value) {
    return std::to_string(value);
}

std::string TextOf(const Orvex::Vector3Layout& value) {
    return ToUTF8(Vector3(value).ToString());
}

std::string TextOf(Object value) {
    return value ? ToUTF8(value.ToString()) : std::string();
}

// The module's priority through its class, or empty text when there is no module.
template <auto Priority>
std::string PriorityOf(BaseRaycaster* module) {
    // The wrapper's test comes before the call, so a null or destroyed module is never called. The
    // virtual call gives the priority of the raycaster's own class where that class overrides it.
    return ScriptBehaviour(module) ? TextOf(Game::CallVirtual<Priority>(module)) : std::string();
}

} // namespace

bool RaycastResult::isValid() const {
    // The wrapper's test also fails for a raycaster destroyed since the cast, where a plain null
    // check would still pass.
    return ScriptBehaviour(module) && m_GameObject;
}

void RaycastResult::Clear() {
    *this = RaycastResult{};
    // Set after the whole value is reset, which would otherwise zero it.
    worldNormal = {0.0F, 1.0F, 0.0F};
}

Orvex::ManagedString* RaycastResult::ToString() const {
    const ScriptBehaviour raycaster(module);
    std::string text = "Name: " + (m_GameObject ? ToUTF8(m_GameObject.name()) : std::string());
    // This shows the camera reached through the raycaster's component, not the raycaster: with a
    // camera on an object named Raycaster it reads "Raycaster (OrvexEngine.Camera)".
    text += "\nmodule: " + (raycaster ? TextOf(raycaster.camera()) : std::string());
    text += "\ndistance: " + TextOf(distance);
    text += "\nindex: " + TextOf(index);
    text += "\ndepth: " + TextOf(depth);
    text += "\nworldNormal: " + TextOf(worldNormal);
    text += "\nworldPosition: " + TextOf(worldPosition);
    text += "\nmodule.sortOrderPriority: " + PriorityOf<&BaseRaycaster::sortOrderPriority>(module);
    text += "\nmodule.renderOrderPriority: " + PriorityOf<&BaseRaycaster::renderOrderPriority>(module);
    text += "\nsortingLayer: " + TextOf(sortingLayer);
    text += "\nsortingOrder: " + TextOf(sortingOrder);
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

void DeclareRaycastResult(Orvex::ManagedImage& image) {
    Orvex::ManagedValueClass<RaycastResult>::s_Class = image.DefineValueType<RaycastResult>(
        kEventSystemsNamespace, "RaycastResult", Orvex::kManagedTypePublic);
}

void DefineRaycastResultFields() {
    Orvex::ManagedClass* klass = Orvex::ManagedValueClass<RaycastResult>::s_Class;
    // Takes the managed type from the member pointer, so a field's declaration follows its C++
    // type.
    const auto field = [klass](const char* name, auto member) {
        using Type = std::remove_cvref_t<decltype(std::declval<RaycastResult>().*member)>;
        klass->AddField(name, member, Game::ManagedTypeFor<Type>(), Orvex::kManagedFieldPublic);
    };
    field("m_GameObject", &RaycastResult::m_GameObject);
    field("module", &RaycastResult::module);
    field("distance", &RaycastResult::distance);
    field("index", &RaycastResult::index);
    field("depth", &RaycastResult::depth);
    field("sortingLayer", &RaycastResult::sortingLayer);
    field("sortingOrder", &RaycastResult::sortingOrder);
    field("worldPosition", &RaycastResult::worldPosition);
    field("worldNormal", &RaycastResult::worldNormal);
}

} // namespace OrvexEngine::EventSystems
