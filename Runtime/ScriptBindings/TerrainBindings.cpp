// Runtime/ScriptBindings/TerrainBindings.cpp
#include "Runtime/ScriptBindings/TerrainBindings.h"

#include "OrvexEngine/Interop/TerrainCalls.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <set>
#include <vector>

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

// Every instance Construct made and Cleanup has not freed: a script that keeps an address past its
// cleanup gets a null-reference exception instead of reaching freed memory.
std::set<TerrainInstance*>& LiveInstances() {
    // One set for the whole process, created on first use. It holds plain pointers and frees
    // nothing itself: Terrain_Construct adds an instance, and Terrain_Cleanup removes and deletes
    // it.
    static std::set<TerrainInstance*> s_Instances;
    return s_Instances;
}

// Turns the address a script holds back into an instance, with three outcomes: 0 gives null, an
// address in the live set gives its instance, and any other address raises. Callers for which 0 is
// a legal value use this one directly.
TerrainInstance* FindInstance(intptr_t address) {
    auto* instance = reinterpret_cast<TerrainInstance*>(address);
    if (address == 0)
        return nullptr;
    // The address is only compared with the set's entries and not followed, so looking up a freed
    // one touches no memory behind it.
    if (LiveInstances().count(instance) == 0)
        RaiseNullReferenceException("%s", "");
    return instance;
}

// For calls that cannot work without an instance: 0 raises here as well, with the same empty
// message as a freed address.
TerrainInstance& RequireInstance(intptr_t address) {
    TerrainInstance* instance = FindInstance(address);
    if (instance == nullptr)
        RaiseNullReferenceException("%s", "");
    return *instance;
}

// The Terrain script component on the instance's game object, as its script object.
EngineObjectLayout* GetTerrainComponent(TerrainInstance* instance) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    // Any missing link, whether instance, owning game object or scripting manager, gives a null
    // script object instead of an exception. Terrain_get_activeTerrain relies on this when there
    // is no active terrain.
    if (instance == nullptr || instance->GetOwner() == nullptr || manager == nullptr)
        return nullptr;
    // The native instance keeps no script object here; the component is searched for on the owner
    // by the Terrain script class each time.
    return AsEngineObject(GetComponentOfScriptingClass(*instance->GetOwner(), manager->GetCommonClasses().terrain));
}

// The conversion is called for its exception alone, and its result is dropped.
void Terrain_MakeSureObjectIsAlive(EngineObjectLayout* self) {
    ScriptingObjectToNativeOrThrow(AsScripting(self));
}

// The script keeps the returned address and passes it back as the instance argument of the other
// calls. The instance belongs to the script from here on and lives until Terrain_Cleanup is called
// with that address.
intptr_t Terrain_Construct(EngineObjectLayout* self) {
    ScriptBehaviour& component = ScriptingObjectToNativeOrThrow(AsScripting(self));
    auto* instance = new TerrainInstance(component.GetGameObject());
    // Without this entry FindInstance would reject the new address on its first use.
    LiveInstances().insert(instance);
    return reinterpret_cast<intptr_t>(instance);
}

// An address of 0 is ignored, so a component that never constructed an instance can still be
// cleaned up. A second cleanup with the same address finds it gone from the set and raises instead
// of deleting twice. The terrain manager is not told here; Terrain_Internal_OnDisable does that
// and belongs before this call.
void Terrain_Cleanup(EngineObjectLayout*, intptr_t address) {
    TerrainInstance* instance = FindInstance(address);
    if (instance == nullptr)
        return;
    // Erased before the delete, so the address has stopped passing FindInstance by the time its
    // memory goes.
    LiveInstances().erase(instance);
    delete instance;
}

// One body for the settings that are plain members, with the member chosen at compile time. The
// auto return type drops the reference, so the script gets a copy of the value.
template <auto Field>
auto Terrain_GetField(EngineObjectLayout*, intptr_t instance) {
    return RequireInstance(instance).*Field;
}

// Writes the member and does nothing else: no flush and no change notice. A setting that needs
// more work when it changes wants a function of its own, as the detail density has.
template <auto Field, typename Value>
void Terrain_SetField(EngineObjectLayout*, intptr_t instance, Value value) {
    RequireInstance(instance).*Field = value;
}

// The instance holds a reference by ID, which is resolved on each call before the script object is
// fetched for it.
EngineObjectLayout* Terrain_Internal_GetTerrainData(EngineObjectLayout*, intptr_t instance) {
    return WrapperOf(PPtr<TerrainData>::Resolve(RequireInstance(instance).GetTerrainData().GetInstanceID()));
}

// The ID is read straight from the script object's own data, so the terrain data is not looked up
// at this point. A null object stores the ID 0, which means no terrain data.
void Terrain_Internal_SetTerrainData(EngineObjectLayout*, intptr_t instance, EngineObjectLayout* data) {
    RequireInstance(instance).SetTerrainData(
        PPtr<TerrainData>(data != nullptr ? data->m_OrvexRuntimeReferenceData.instanceID : 0));
}

float Terrain_Internal_GetDetailObjectDensity(EngineObjectLayout*, intptr_t instance) {
    return RequireInstance(instance).GetDetailObjectDensity();
}

// Goes through the instance's setter instead of Terrain_SetField, so whatever the setter does with
// the value is kept.
void Terrain_Internal_SetDetailObjectDensity(EngineObjectLayout*, intptr_t instance, float density) {
    RequireInstance(instance).SetDetailObjectDensity(density);
}

int32_t Terrain_Internal_GetLightmapIndex(EngineObjectLayout*, intptr_t instance) {
    return RequireInstance(instance).GetLightmapIndex();
}

void Terrain_Internal_SetLightmapIndex(EngineObjectLayout*, intptr_t instance, int32_t index) {
    RequireInstance(instance).SetLightmapIndex(index);
}

// The size is fixed; a script's value is dropped.
void Terrain_Internal_SetLightmapSize(EngineObjectLayout*, intptr_t instance, int32_t) {
    // The call still checks the instance, so a freed or zero address raises here as it does in the
    // other setters.
    RequireInstance(instance);
}

// materialTemplate is a public member, but it holds a reference and not an object, so it needs
// this resolving getter and cannot use Terrain_GetField.
EngineObjectLayout* Terrain_Internal_GetMaterialTemplate(EngineObjectLayout*, intptr_t instance) {
    return WrapperOf(PPtr<Material>::Resolve(RequireInstance(instance).materialTemplate.GetInstanceID()));
}

// A null, destroyed or other object stores no material.
void Terrain_Internal_SetMaterialTemplate(EngineObjectLayout*, intptr_t instance, EngineObjectLayout* material) {
    // Unlike the terrain data setter, this converts the script object to its native object and
    // asks for the Material class, which is what filters out destroyed and foreign objects.
    Object* native = ScriptingObjectToObject(AsScripting(material), Material::kClassID);
    RequireInstance(instance).materialTemplate = PPtr<Material>(native != nullptr ? native->GetInstanceID() : 0);
}

// The position comes by pointer, as vectors do in the INTERNAL_CALL functions, and is converted to
// the native vector before sampling. The height is returned as the instance computes it.
float Terrain_INTERNAL_CALL_Internal_SampleHeight(EngineObjectLayout*, intptr_t instance,
                                                  const Vector3Layout* worldPosition) {
    return RequireInstance(instance).SampleHeight(FromLayout(*worldPosition));
}

void Terrain_Internal_ApplyDelayedHeightmapModification(EngineObjectLayout*, intptr_t instance) {
    RequireInstance(instance).ApplyDelayedHeightmapModification();
}

// Rebuilds the script's tree as a native TreeInstance member by member, so the two structs need
// not share a layout. A member added to either one has to be copied here by hand, or it keeps its
// default.
void Terrain_INTERNAL_CALL_Internal_AddTreeInstance(EngineObjectLayout*, intptr_t instance,
                                                    const TreeInstanceLayout* tree) {
    TreeInstance added;
    added.position = FromLayout(tree->m_Position);
    added.widthScale = tree->m_WidthScale;
    added.heightScale = tree->m_HeightScale;
    // Copies by channel name, so a colour stays right even if the two types order their bytes
    // differently. Used for both the tree's colour and its lightmap colour.
    const auto color = [](const Color32Layout& c) {
        ColorRGBA32 packed;
        packed.r = c.r, packed.g = c.g, packed.b = c.b, packed.a = c.a;
        return packed;
    };
    added.color = color(tree->m_Color);
    added.lightmapColor = color(tree->m_LightmapColor);
    added.index = tree->m_Index;
    added.temporaryDistance = tree->m_TemporaryDistance;
    // The address is checked only now, after the copying, but still before anything is added: a
    // freed instance raises and no tree is stored.
    RequireInstance(instance).AddTreeInstance(added);
}

// The neighbours are addresses from Terrain_Construct too, and 0 means no neighbour on that side.
// With left 0 and top a live address, the instance receives null and that terrain. Since all four
// are looked up before SetNeighbors runs, one freed neighbour raises and leaves the old neighbours
// in place.
void Terrain_Internal_SetNeighbors(EngineObjectLayout*, intptr_t instance, intptr_t left, intptr_t top,
                                   intptr_t right, intptr_t bottom) {
    RequireInstance(instance).SetNeighbors(FindInstance(left), FindInstance(top), FindInstance(right),
                                           FindInstance(bottom));
}

Vector3Layout Terrain_Internal_GetPosition(EngineObjectLayout*, intptr_t instance) {
    return ToLayout(RequireInstance(instance).GetPosition());
}

void Terrain_Internal_Flush(EngineObjectLayout*, intptr_t instance) {
    RequireInstance(instance).Flush();
}

// The two coordinates are handed over separately, with the radius and prototype index passed on
// unchanged; no range is checked here.
void Terrain_INTERNAL_CALL_Internal_RemoveTrees(EngineObjectLayout*, intptr_t instance, const Vector2Layout* position,
                                                float radius, int32_t prototypeIndex) {
    RequireInstance(instance).RemoveTrees(position->x, position->y, radius, prototypeIndex);
}

// The flags go through as the script gave them, and their meaning is left to the instance.
void Terrain_Internal_OnTerrainChanged(EngineObjectLayout*, intptr_t instance, int32_t flags) {
    RequireInstance(instance).OnTerrainChanged(flags);
}

// The instance is enabled first and then handed to the manager, so the manager receives one that
// has already had its OnEnable. Without a terrain manager the instance is still enabled, but it
// will not show up among the active terrains.
void Terrain_Internal_OnEnable(EngineObjectLayout*, intptr_t address) {
    TerrainInstance& instance = RequireInstance(address);
    instance.OnEnable();
    if (ITerrainManager* manager = GetITerrainManager())
        manager->AddTerrainAndSetActive(&instance);
}

// Undoes Terrain_Internal_OnEnable in the opposite order: out of the manager first, then disabled,
// then flushed. The manager thus no longer lists the instance while it is being shut down.
void Terrain_Internal_OnDisable(EngineObjectLayout*, intptr_t address) {
    TerrainInstance& instance = RequireInstance(address);
    // The manager is optional here as well, and the instance's own disabling and flushing do not
    // depend on it.
    if (ITerrainManager* manager = GetITerrainManager())
        manager->RemoveTerrain(&instance);
    instance.OnDisable();
    instance.Flush();
}

// No manager and no active terrain end the same way: a null instance goes to GetTerrainComponent,
// and the script gets null.
EngineObjectLayout* Terrain_get_activeTerrain() {
    ITerrainManager* manager = GetITerrainManager();
    return GetTerrainComponent(manager != nullptr ? manager->GetActiveTerrain() : nullptr);
}

// Builds a new script array with one element for each instance the manager lists, in the manager's
// order. Without a manager the list, and so the array, has length 0.
ManagedArray* Terrain_get_activeTerrains() {
    ITerrainManager* manager = GetITerrainManager();
    // Held by value, so the loop below walks its own list and not one the manager may change.
    const std::vector<TerrainInstance*> terrains =
        manager != nullptr ? manager->GetActiveTerrains() : std::vector<TerrainInstance*>{};
    const ScriptingManager* scripting = GetScriptingManagerPtr();
    ScriptingArray* array = ScriptingArrayNew(scripting != nullptr ? scripting->GetCommonClasses().terrain : nullptr,
                                              int32_t(terrains.size()));
    // The index is shared by list and array. An instance whose Terrain component is not found puts
    // null in its place, so three active terrains give length 3 even if one has no component.
    for (size_t index = 0; index < terrains.size(); ++index)
        ScriptingArraySetObject(array, index, AsScripting(GetTerrainComponent(terrains[index])));
    return reinterpret_cast<ManagedArray*>(array);
}

// The terrain data must be live and of its class, or the call raises. The user is optional: an
// object that does not convert to a GameObject reaches HasUser as null.
bool TerrainData_HasUser(EngineObjectLayout* self, EngineObjectLayout* user) {
    auto& data = *static_cast<TerrainData*>(SelfCheck<TerrainData::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    return data.HasUser(static_cast<GameObject*>(ScriptingObjectToObject(AsScripting(user), GameObject::kClassID)));
}

// The collider is checked and raises, whereas the data is taken by the ID in its script object, as
// in Terrain_Internal_SetTerrainData; null clears the reference with 0.
void TerrainCollider_set_terrainData(EngineObjectLayout* self, EngineObjectLayout* data) {
    auto& collider =
        *static_cast<TerrainCollider*>(SelfCheck<TerrainCollider::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    collider.SetTerrainData(PPtr<TerrainData>(data != nullptr ? data->m_OrvexRuntimeReferenceData.instanceID : 0));
}

// A setting the instance keeps as a plain field: its two calls.
template <auto Field>
void RegisterField(const char* getter, const char* setter) {
    using Value = decltype(Terrain_GetField<Field>(nullptr, 0));
    // Value comes from the getter's return type, worked out in decltype without running it, so
    // getter, setter and the declared call types all follow the member's type. Changing that type
    // in TerrainInstance changes both registrations together.
    RegisterInternalCall<TerrainCalls::Get<Value>>(getter, &Terrain_GetField<Field>);
    RegisterInternalCall<TerrainCalls::Set<Value>>(setter, &Terrain_SetField<Field, Value>);
}

} // namespace

// Binds Terrain's script-side names to the bodies above. Plain members go through RegisterField as
// a getter and setter pair, while settings with accessors, references or extra work are registered
// one by one. Calls of the same shape share one declared type, so the name string is what tells
// them apart.
void RegisterTerrainInternalCalls() {
    using C = TerrainCalls;
    using T = TerrainInstance;
    RegisterInternalCall<C::MakeSureObjectIsAlive>("OrvexEngine.Terrain::MakeSureObjectIsAlive",
                                                   &Terrain_MakeSureObjectIsAlive);
    RegisterInternalCall<C::Construct>("OrvexEngine.Terrain::Construct", &Terrain_Construct);
    RegisterInternalCall<C::Cleanup>("OrvexEngine.Terrain::Cleanup", &Terrain_Cleanup);
    RegisterField<&T::editorRenderFlags>("OrvexEngine.Terrain::GetEditorRenderFlags",
                                         "OrvexEngine.Terrain::SetEditorRenderFlags");
    RegisterInternalCall<C::Get<EngineObjectLayout*>>("OrvexEngine.Terrain::Internal_GetTerrainData",
                                                      &Terrain_Internal_GetTerrainData);
    RegisterInternalCall<C::Set<EngineObjectLayout*>>("OrvexEngine.Terrain::Internal_SetTerrainData",
                                                      &Terrain_Internal_SetTerrainData);
    RegisterField<&T::treeDistance>("OrvexEngine.Terrain::Internal_GetTreeDistance",
                                    "OrvexEngine.Terrain::Internal_SetTreeDistance");
    RegisterField<&T::treeBillboardDistance>("OrvexEngine.Terrain::Internal_GetTreeBillboardDistance",
                                             "OrvexEngine.Terrain::Internal_SetTreeBillboardDistance");
    RegisterField<&T::treeCrossFadeLength>("OrvexEngine.Terrain::Internal_GetTreeCrossFadeLength",
                                           "OrvexEngine.Terrain::Internal_SetTreeCrossFadeLength");
    RegisterField<&T::treeMaximumFullLODCount>("OrvexEngine.Terrain::Internal_GetTreeMaximumFullLODCount",
                                               "OrvexEngine.Terrain::Internal_SetTreeMaximumFullLODCount");
    RegisterField<&T::detailObjectDistance>("OrvexEngine.Terrain::Internal_GetDetailObjectDistance",
                                            "OrvexEngine.Terrain::Internal_SetDetailObjectDistance");
    RegisterInternalCall<C::Get<float>>("OrvexEngine.Terrain::Internal_GetDetailObjectDensity",
                                        &Terrain_Internal_GetDetailObjectDensity);
    RegisterInternalCall<C::Set<float>>("OrvexEngine.Terrain::Internal_SetDetailObjectDensity",
                                        &Terrain_Internal_SetDetailObjectDensity);
    RegisterField<&T::heightmapPixelError>("OrvexEngine.Terrain::Internal_GetHeightmapPixelError",
                                           "OrvexEngine.Terrain::Internal_SetHeightmapPixelError");
    RegisterField<&T::heightmapMaximumLOD>("OrvexEngine.Terrain::Internal_GetHeightmapMaximumLOD",
                                           "OrvexEngine.Terrain::Internal_SetHeightmapMaximumLOD");
    RegisterField<&T::basemapDistance>("OrvexEngine.Terrain::Internal_GetBasemapDistance",
                                       "OrvexEngine.Terrain::Internal_SetBasemapDistance");
    RegisterInternalCall<C::Get<int32_t>>("OrvexEngine.Terrain::Internal_GetLightmapIndex",
                                          &Terrain_Internal_GetLightmapIndex);
    RegisterInternalCall<C::Set<int32_t>>("OrvexEngine.Terrain::Internal_SetLightmapIndex",
                                          &Terrain_Internal_SetLightmapIndex);
    // Reading is a plain member access, but the pair is written out by hand because the setter
    // must not store; RegisterField would make the size writable.
    RegisterInternalCall<C::Get<int32_t>>("OrvexEngine.Terrain::Internal_GetLightmapSize",
                                          &Terrain_GetField<&T::lightmapSize>);
    RegisterInternalCall<C::Set<int32_t>>("OrvexEngine.Terrain::Internal_SetLightmapSize",
                                          &Terrain_Internal_SetLightmapSize);
    RegisterField<&T::castShadows>("OrvexEngine.Terrain::Internal_GetCastShadows",
                                   "OrvexEngine.Terrain::Internal_SetCastShadows");
    RegisterInternalCall<C::Get<EngineObjectLayout*>>("OrvexEngine.Terrain::Internal_GetMaterialTemplate",
                                                      &Terrain_Internal_GetMaterialTemplate);
    RegisterInternalCall<C::Set<EngineObjectLayout*>>("OrvexEngine.Terrain::Internal_SetMaterialTemplate",
                                                      &Terrain_Internal_SetMaterialTemplate);
    RegisterField<&T::drawTreesAndFoliage>("OrvexEngine.Terrain::Internal_GetDrawTreesAndFoliage",
                                           "OrvexEngine.Terrain::Internal_SetDrawTreesAndFoliage");
    RegisterField<&T::collectDetailPatches>("OrvexEngine.Terrain::Internal_GetCollectDetailPatches",
                                            "OrvexEngine.Terrain::Internal_SetCollectDetailPatches");
    RegisterInternalCall<C::INTERNAL_CALL_Internal_SampleHeight>(
        "OrvexEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight", &Terrain_INTERNAL_CALL_Internal_SampleHeight);
    // Act is the shape of calls that take just the object and the instance address; Flush,
    // OnEnable and OnDisable use it too.
    RegisterInternalCall<C::Act>("OrvexEngine.Terrain::Internal_ApplyDelayedHeightmapModification",
                                 &Terrain_Internal_ApplyDelayedHeightmapModification);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_AddTreeInstance>(
        "OrvexEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance",
        &Terrain_INTERNAL_CALL_Internal_AddTreeInstance);
    RegisterInternalCall<C::Internal_SetNeighbors>("OrvexEngine.Terrain::Internal_SetNeighbors",
                                                   &Terrain_Internal_SetNeighbors);
    RegisterInternalCall<C::Internal_GetPosition>("OrvexEngine.Terrain::Internal_GetPosition",
                                                  &Terrain_Internal_GetPosition);
    RegisterInternalCall<C::Act>("OrvexEngine.Terrain::Internal_Flush", &Terrain_Internal_Flush);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_RemoveTrees>(
        "OrvexEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees", &Terrain_INTERNAL_CALL_Internal_RemoveTrees);
    // Not a setting, though it uses Set<int32_t>: it has the same parameters, an object, an
    // address and one integer.
    RegisterInternalCall<C::Set<int32_t>>("OrvexEngine.Terrain::Internal_OnTerrainChanged",
                                          &Terrain_Internal_OnTerrainChanged);
    RegisterInternalCall<C::Act>("OrvexEngine.Terrain::Internal_OnEnable", &Terrain_Internal_OnEnable);
    RegisterInternalCall<C::Act>("OrvexEngine.Terrain::Internal_OnDisable", &Terrain_Internal_OnDisable);
    RegisterInternalCall<C::get_activeTerrain>("OrvexEngine.Terrain::get_activeTerrain", &Terrain_get_activeTerrain);
    RegisterInternalCall<C::get_activeTerrains>("OrvexEngine.Terrain::get_activeTerrains",
                                                &Terrain_get_activeTerrains);
}

void RegisterTerrainDataInternalCalls() {
    RegisterInternalCall<TerrainDataCalls::HasUser>("OrvexEngine.TerrainData::HasUser", &TerrainData_HasUser);
}

void RegisterTerrainColliderInternalCalls() {
    RegisterInternalCall<TerrainColliderCalls::set_terrainData>("OrvexEngine.TerrainCollider::set_terrainData",
                                                                &TerrainCollider_set_terrainData);
}

// Terrain, TerrainData and TerrainCollider are separate script classes, so each gets its own
// registration function. A call added to one of them belongs in that class's function.
void InstallTerrainInternalCalls() {
    SetInternalCallClassRegistration("Terrain", &RegisterTerrainInternalCalls);
    SetInternalCallClassRegistration("TerrainData", &RegisterTerrainDataInternalCalls);
    SetInternalCallClassRegistration("TerrainCollider", &RegisterTerrainColliderInternalCalls);
}

} // namespace Orvex
