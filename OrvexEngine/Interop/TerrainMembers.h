// OrvexEngine/Interop/TerrainMembers.h
#pragma once
// The bodies of OrvexEngine.Terrain's, TerrainData's and TerrainCollider's methods: what the engine
// assembly registers for each, and what compiled game code calls directly. Each of Terrain's sixteen
// settings is one TerrainSetting: its managed field and the two internal calls of its instance.
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/Interop/TerrainCalls.h"
#include "OrvexEngine/TerrainClasses.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Keeps a terrain's managed settings and its native instance in step. Each setting is a type that
// ties a managed field to a getter and a setter call, and the templates Get and Set work on it.
// The managed field is the authority: Get compares the instance with it and writes it over a
// differing native value, while Set stores the field and then writes the instance. Both go through
// InstanceObject, so the first access may create the instance. The remaining members cover trees,
// neighbours, component events and the list of active terrains.
struct GameObjectLayout;

// Both strings are complete managed signatures and must outlive the bindings built from them;
// string literals do.
struct TerrainSettingCalls {
    const char* getter;
    const char* setter;
};

// Field and Calls are template arguments, so each setting is its own type with no run-time lookup.
// The compiler checks V against the field's type, but not against the type named in the setter's
// signature; those two must be kept matching by hand.
template <typename V, V TerrainLayout::*Field, const TerrainSettingCalls& Calls>
struct TerrainSetting {
    using Value = V;
    static constexpr V TerrainLayout::*kField = Field;
    static constexpr const TerrainSettingCalls& kCalls = Calls;
};

namespace TerrainSettings {

// Leaves the parameter list open so each use can finish it. For "Internal_GetTreeDistance"
// followed by ")" the literals join into
// OrvexEngine.Terrain::Internal_GetTreeDistance(System.IntPtr), and a setter adds a comma, its
// value type and the bracket.
#define ORVEX_TERRAIN_CALL(name) "OrvexEngine.Terrain::" name "(System.IntPtr"
inline constexpr TerrainSettingCalls kTerrainData{ORVEX_TERRAIN_CALL("Internal_GetTerrainData") ")",
                                                  ORVEX_TERRAIN_CALL("Internal_SetTerrainData") ",OrvexEngine.TerrainData)"};
inline constexpr TerrainSettingCalls kTreeDistance{ORVEX_TERRAIN_CALL("Internal_GetTreeDistance") ")",
                                                   ORVEX_TERRAIN_CALL("Internal_SetTreeDistance") ",System.Single)"};
inline constexpr TerrainSettingCalls kTreeBillboardDistance{
    ORVEX_TERRAIN_CALL("Internal_GetTreeBillboardDistance") ")",
    ORVEX_TERRAIN_CALL("Internal_SetTreeBillboardDistance") ",System.Single)"};
inline constexpr TerrainSettingCalls kTreeCrossFadeLength{
    ORVEX_TERRAIN_CALL("Internal_GetTreeCrossFadeLength") ")",
    ORVEX_TERRAIN_CALL("Internal_SetTreeCrossFadeLength") ",System.Single)"};
inline constexpr TerrainSettingCalls kTreeMaximumFullLODCount{
    ORVEX_TERRAIN_CALL("Internal_GetTreeMaximumFullLODCount") ")",
    ORVEX_TERRAIN_CALL("Internal_SetTreeMaximumFullLODCount") ",System.Int32)"};
inline constexpr TerrainSettingCalls kDetailObjectDistance{
    ORVEX_TERRAIN_CALL("Internal_GetDetailObjectDistance") ")",
    ORVEX_TERRAIN_CALL("Internal_SetDetailObjectDistance") ",System.Single)"};
inline constexpr TerrainSettingCalls kDetailObjectDensity{
    ORVEX_TERRAIN_CALL("Internal_GetDetailObjectDensity") ")",
    ORVEX_TERRAIN_CALL("Internal_SetDetailObjectDensity") ",System.Single)"};
inline constexpr TerrainSettingCalls kHeightmapPixelError{
    ORVEX_TERRAIN_CALL("Internal_GetHeightmapPixelError") ")",
    ORVEX_TERRAIN_CALL("Internal_SetHeightmapPixelError") ",System.Single)"};
// This setting is backed by the field m_SplatMapDistance, so the basemap and splatmap names refer
// to one value.
inline constexpr TerrainSettingCalls kBasemapDistance{ORVEX_TERRAIN_CALL("Internal_GetBasemapDistance") ")",
                                                      ORVEX_TERRAIN_CALL("Internal_SetBasemapDistance") ",System.Single)"};
inline constexpr TerrainSettingCalls kHeightmapMaximumLOD{
    ORVEX_TERRAIN_CALL("Internal_GetHeightmapMaximumLOD") ")",
    ORVEX_TERRAIN_CALL("Internal_SetHeightmapMaximumLOD") ",System.Int32)"};
inline constexpr TerrainSettingCalls kCastShadows{ORVEX_TERRAIN_CALL("Internal_GetCastShadows") ")",
                                                  ORVEX_TERRAIN_CALL("Internal_SetCastShadows") ",System.Boolean)"};
inline constexpr TerrainSettingCalls kLightmapIndex{ORVEX_TERRAIN_CALL("Internal_GetLightmapIndex") ")",
                                                    ORVEX_TERRAIN_CALL("Internal_SetLightmapIndex") ",System.Int32)"};
inline constexpr TerrainSettingCalls kLightmapSize{ORVEX_TERRAIN_CALL("Internal_GetLightmapSize") ")",
                                                   ORVEX_TERRAIN_CALL("Internal_SetLightmapSize") ",System.Int32)"};
inline constexpr TerrainSettingCalls kDrawTreesAndFoliage{
    ORVEX_TERRAIN_CALL("Internal_GetDrawTreesAndFoliage") ")",
    ORVEX_TERRAIN_CALL("Internal_SetDrawTreesAndFoliage") ",System.Boolean)"};
inline constexpr TerrainSettingCalls kCollectDetailPatches{
    ORVEX_TERRAIN_CALL("Internal_GetCollectDetailPatches") ")",
    ORVEX_TERRAIN_CALL("Internal_SetCollectDetailPatches") ",System.Boolean)"};
// The signature says Material, while the C++ value is the general EngineObjectLayout pointer.
inline constexpr TerrainSettingCalls kMaterialTemplate{
    ORVEX_TERRAIN_CALL("Internal_GetMaterialTemplate") ")",
    ORVEX_TERRAIN_CALL("Internal_SetMaterialTemplate") ",OrvexEngine.Material)"};
#undef ORVEX_TERRAIN_CALL

using L = TerrainLayout;
using TerrainData = TerrainSetting<TerrainDataLayout*, &L::m_TerrainData, kTerrainData>;
using TreeDistance = TerrainSetting<float, &L::m_TreeDistance, kTreeDistance>;
using TreeBillboardDistance = TerrainSetting<float, &L::m_TreeBillboardDistance, kTreeBillboardDistance>;
using TreeCrossFadeLength = TerrainSetting<float, &L::m_TreeCrossFadeLength, kTreeCrossFadeLength>;
using TreeMaximumFullLODCount = TerrainSetting<int32_t, &L::m_TreeMaximumFullLODCount, kTreeMaximumFullLODCount>;
using DetailObjectDistance = TerrainSetting<float, &L::m_DetailObjectDistance, kDetailObjectDistance>;
using DetailObjectDensity = TerrainSetting<float, &L::m_DetailObjectDensity, kDetailObjectDensity>;
using HeightmapPixelError = TerrainSetting<float, &L::m_HeightmapPixelError, kHeightmapPixelError>;
using BasemapDistance = TerrainSetting<float, &L::m_SplatMapDistance, kBasemapDistance>;
using HeightmapMaximumLOD = TerrainSetting<int32_t, &L::m_HeightmapMaximumLOD, kHeightmapMaximumLOD>;
using CastShadows = TerrainSetting<bool, &L::m_CastShadows, kCastShadows>;
using LightmapIndex = TerrainSetting<int32_t, &L::m_LightmapIndex, kLightmapIndex>;
using LightmapSize = TerrainSetting<int32_t, &L::m_LightmapSize, kLightmapSize>;
using DrawTreesAndFoliage = TerrainSetting<bool, &L::m_DrawTreesAndFoliage, kDrawTreesAndFoliage>;
using CollectDetailPatches = TerrainSetting<bool, &L::m_CollectDetailPatches, kCollectDetailPatches>;
using MaterialTemplate = TerrainSetting<EngineObjectLayout*, &L::m_MaterialTemplate, kMaterialTemplate>;

} // namespace TerrainSettings

// Adds methods but no fields, so an existing TerrainLayout object can be used through this type.
struct TerrainMembers : TerrainLayout {
    // The settings' values of a new component.
    void Construct();

    // The native instance, made and filled from the managed settings on first use; a component
    // whose engine object is gone raises System.NullReferenceException.
    intptr_t InstanceObject();

    // The managed value, pushed to the instance first when the instance holds another.
    template <class Setting>
    typename Setting::Value Get() {
        const typename Setting::Value value = this->*Setting::kField;
        const intptr_t instance = InstanceObject();
        // Writes only on a mismatch. With 80 in the field and 50 in the instance, 80 is pushed and
        // returned; with 80 in both, the native setter is not called. A native change is therefore
        // overwritten, not adopted.
        if (Differs(ReadInstance<Setting>(instance), value))
            WriteInstance<Setting>(instance, value);
        // Reads the field again, after the native calls, instead of returning the copy taken at
        // the start.
        return this->*Setting::kField;
    }
    template <class Setting>
    void Set(typename Setting::Value value) {
        // The field is stored before the instance is asked for, so an instance created by this
        // very call is already filled with the new value. It also means that the field keeps the
        // new value if InstanceObject raises.
        this->*Setting::kField = value;
        // The write is unconditional, even when the instance already holds the value.
        WriteInstance<Setting>(InstanceObject(), value);
    }

    // Splatmap distance is another name for the basemap distance setting; both use the same field
    // and native calls.
    float GetSplatmapDistance() { return Get<TerrainSettings::BasemapDistance>(); }
    void SetSplatmapDistance(float value) { Set<TerrainSettings::BasemapDistance>(value); }
    void SetLightmapIndex(int32_t value) { Set<TerrainSettings::LightmapIndex>(value); }
    void ShiftLightmapIndex(int32_t offset) {
        // Get first settles the instance on the managed index, then Set stores the sum in both
        // places. From index 3, an offset of 2 gives 5 and an offset of -1 gives 2. The result is
        // not limited to a range.
        Set<TerrainSettings::LightmapIndex>(Get<TerrainSettings::LightmapIndex>() + offset);
    }

    int32_t GetEditorRenderFlags();
    void SetEditorRenderFlags(int32_t flags);
    float SampleHeight(Vector3Layout worldPosition);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(TreeInstanceLayout instance);
    void SetNeighbors(TerrainLayout* left, TerrainLayout* top, TerrainLayout* right, TerrainLayout* bottom);
    Vector3Layout GetPosition();
    void Flush();
    void RemoveTrees(Vector2Layout position, float radius, int32_t prototypeIndex);
    void OnTerrainChanged(int32_t flags);
    void OnEnable();
    void OnDisable();
    // Leaves the active terrains and frees the instance; a later member makes a fresh one.
    void OnDestroy();

    static TerrainLayout* GetActiveTerrain();
    static ManagedArray* GetActiveTerrains();
    // A static "Terrain" game object with a Terrain and a TerrainCollider on the data, enabled.
    static EngineObjectLayout* CreateTerrainGameObject(TerrainDataLayout* assignTerrain);
    // Every active terrain without data leaves; one its data no longer lists as a user rejoins.
    static void ReconnectTerrainData();

private:
    // Engine object references are compared by ObjectMembers::Inequality instead of by raw
    // address.
    static bool Differs(EngineObjectLayout* a, EngineObjectLayout* b) { return ObjectMembers::Inequality(a, b); }
    // Needed besides the overload above: for a TerrainDataLayout pointer the template below would
    // be the exact match, and would compare plain addresses.
    static bool Differs(TerrainDataLayout* a, TerrainDataLayout* b) { return ObjectMembers::Inequality(a, b); }
    template <typename Number>
    static bool Differs(Number a, Number b) {
        // A floating-point NaN differs from itself, so a setting holding NaN would be written to
        // the instance on each Get.
        return a != b;
    }

    template <class Setting>
    typename Setting::Value ReadInstance(intptr_t instance) {
        // The static belongs to one instantiation, so each setting has its own binding. The
        // template must stay keyed by Setting and not by Value: TreeDistance and BasemapDistance
        // are both float and would otherwise share whichever getter was bound first.
        static ManagedInternalCallBinding call(Setting::kCalls.getter);
        // The terrain object goes first as receiver and the instance address second, in the order
        // TerrainCalls::Get lays down.
        return call.Get<TerrainCalls::Get<typename Setting::Value>>()(this, instance);
    }
    template <class Setting>
    void WriteInstance(intptr_t instance, typename Setting::Value value) {
        // Separate from the getter's binding, and built only when this setting is first written.
        static ManagedInternalCallBinding call(Setting::kCalls.setter);
        call.Get<TerrainCalls::Set<typename Setting::Value>>()(this, instance, value);
    }
    void PushSettings(intptr_t instance);
};

// Users of terrain data are game objects, not terrain components, so the argument is a
// GameObjectLayout.
struct TerrainDataMembers : TerrainDataLayout {
    bool HasUser(GameObjectLayout* user);
};

// Derives straight from the engine object and adds no field, so the collider's terrain data is not
// held in this type.
struct TerrainColliderMembers : EngineObjectLayout {
    void SetTerrainData(TerrainDataLayout* terrainData);
};

} // namespace Orvex
