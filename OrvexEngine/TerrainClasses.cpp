// OrvexEngine/TerrainClasses.cpp
#include "OrvexEngine/TerrainClasses.h"

#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/Interop/GameObjectMembers.h"
#include "OrvexEngine/Interop/TerrainMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <iterator>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;
namespace S = TerrainSettings;

template <typename Function>
Function* Call(ManagedInternalCallBinding& binding) {
    return binding.Get<Function>();
}

TerrainMembers& MembersOf(TerrainLayout* terrain) {
    if (terrain == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return *static_cast<TerrainMembers*>(terrain);
}

ComponentLayout* AsComponent(EngineObjectLayout* object) {
    return static_cast<ComponentLayout*>(object);
}

} // namespace

void TerrainMembers::Construct() {
    m_TerrainData = nullptr;
    m_TreeDistance = 5000.0f;
    m_TreeBillboardDistance = 50.0f;
    m_TreeCrossFadeLength = 5.0f;
    m_TreeMaximumFullLODCount = 50;
    m_DetailObjectDistance = 80.0f;
    m_DetailObjectDensity = 1.0f;
    m_HeightmapPixelError = 5.0f;
    m_SplatMapDistance = 1000.0f;
    m_HeightmapMaximumLOD = 0;
    m_CastShadows = true;
    m_LightmapIndex = -1;
    m_LightmapSize = 1024;
    m_DrawTreesAndFoliage = true;
    m_CollectDetailPatches = true;
    m_MaterialTemplate = nullptr;
    m_TerrainInstance = 0;
}

intptr_t TerrainMembers::InstanceObject() {
    static ManagedInternalCallBinding alive("OrvexEngine.Terrain::MakeSureObjectIsAlive()");
    Call<TerrainCalls::MakeSureObjectIsAlive>(alive)(this);
    if (m_TerrainInstance == 0) {
        static ManagedInternalCallBinding construct("OrvexEngine.Terrain::Construct()");
        m_TerrainInstance = Call<TerrainCalls::Construct>(construct)(this);
        PushSettings(m_TerrainInstance);
    }
    return m_TerrainInstance;
}

void TerrainMembers::PushSettings(intptr_t instance) {
    WriteInstance<S::TerrainData>(instance, m_TerrainData);
    WriteInstance<S::TreeDistance>(instance, m_TreeDistance);
    WriteInstance<S::TreeBillboardDistance>(instance, m_TreeBillboardDistance);
    WriteInstance<S::TreeCrossFadeLength>(instance, m_TreeCrossFadeLength);
    WriteInstance<S::TreeMaximumFullLODCount>(instance, m_TreeMaximumFullLODCount);
    WriteInstance<S::DetailObjectDistance>(instance, m_DetailObjectDistance);
    WriteInstance<S::DetailObjectDensity>(instance, m_DetailObjectDensity);
    WriteInstance<S::HeightmapPixelError>(instance, m_HeightmapPixelError);
    WriteInstance<S::BasemapDistance>(instance, m_SplatMapDistance);
    WriteInstance<S::HeightmapMaximumLOD>(instance, m_HeightmapMaximumLOD);
    WriteInstance<S::CastShadows>(instance, m_CastShadows);
    WriteInstance<S::LightmapIndex>(instance, m_LightmapIndex);
    WriteInstance<S::LightmapSize>(instance, m_LightmapSize);
    WriteInstance<S::DrawTreesAndFoliage>(instance, m_DrawTreesAndFoliage);
    WriteInstance<S::CollectDetailPatches>(instance, m_CollectDetailPatches);
    WriteInstance<S::MaterialTemplate>(instance, m_MaterialTemplate);
}

int32_t TerrainMembers::GetEditorRenderFlags() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::GetEditorRenderFlags(System.IntPtr)");
    return Call<TerrainCalls::Get<int32_t>>(binding)(this, InstanceObject());
}

void TerrainMembers::SetEditorRenderFlags(int32_t flags) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Terrain::SetEditorRenderFlags(System.IntPtr,System.Int32)");
    Call<TerrainCalls::Set<int32_t>>(binding)(this, InstanceObject(), flags);
}

float TerrainMembers::SampleHeight(Vector3Layout worldPosition) {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight("
                                              "OrvexEngine.Terrain,System.IntPtr,OrvexEngine.Vector3&)");
    return Call<TerrainCalls::INTERNAL_CALL_Internal_SampleHeight>(binding)(this, InstanceObject(), &worldPosition);
}

void TerrainMembers::ApplyDelayedHeightmapModification() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Terrain::Internal_ApplyDelayedHeightmapModification(System.IntPtr)");
    Call<TerrainCalls::Act>(binding)(this, InstanceObject());
}

void TerrainMembers::AddTreeInstance(TreeInstanceLayout instance) {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance("
                                              "OrvexEngine.Terrain,System.IntPtr,OrvexEngine.TreeInstance&)");
    Call<TerrainCalls::INTERNAL_CALL_Internal_AddTreeInstance>(binding)(this, InstanceObject(), &instance);
}

void TerrainMembers::SetNeighbors(TerrainLayout* left, TerrainLayout* top, TerrainLayout* right,
                                  TerrainLayout* bottom) {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::Internal_SetNeighbors(System.IntPtr,System."
                                              "IntPtr,System.IntPtr,System.IntPtr,System.IntPtr)");
    // A destroyed neighbour is no neighbour.
    const auto instanceOf = [](TerrainLayout* terrain) -> intptr_t {
        return ObjectMembers::Implicit(terrain) ? static_cast<TerrainMembers*>(terrain)->InstanceObject() : 0;
    };
    Call<TerrainCalls::Internal_SetNeighbors>(binding)(this, InstanceObject(), instanceOf(left), instanceOf(top),
                                                       instanceOf(right), instanceOf(bottom));
}

Vector3Layout TerrainMembers::GetPosition() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::Internal_GetPosition(System.IntPtr)");
    return Call<TerrainCalls::Internal_GetPosition>(binding)(this, InstanceObject());
}

void TerrainMembers::Flush() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::Internal_Flush(System.IntPtr)");
    Call<TerrainCalls::Act>(binding)(this, InstanceObject());
}

void TerrainMembers::RemoveTrees(Vector2Layout position, float radius, int32_t prototypeIndex) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees(OrvexEngine.Terrain,System.IntPtr,OrvexEngine."
        "Vector2&,System.Single,System.Int32)");
    Call<TerrainCalls::INTERNAL_CALL_Internal_RemoveTrees>(binding)(this, InstanceObject(), &position, radius,
                                                                    prototypeIndex);
}

void TerrainMembers::OnTerrainChanged(int32_t flags) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Terrain::Internal_OnTerrainChanged(System.IntPtr,OrvexEngine.TerrainChangedFlags)");
    Call<TerrainCalls::Set<int32_t>>(binding)(this, InstanceObject(), flags);
}

void TerrainMembers::OnEnable() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::Internal_OnEnable(System.IntPtr)");
    Call<TerrainCalls::Act>(binding)(this, InstanceObject());
}

void TerrainMembers::OnDisable() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::Internal_OnDisable(System.IntPtr)");
    Call<TerrainCalls::Act>(binding)(this, InstanceObject());
}

void TerrainMembers::OnDestroy() {
    OnDisable();
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::Cleanup(System.IntPtr)");
    Call<TerrainCalls::Cleanup>(binding)(this, m_TerrainInstance);
    m_TerrainInstance = 0;
}

TerrainLayout* TerrainMembers::GetActiveTerrain() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::get_activeTerrain()");
    return static_cast<TerrainLayout*>(Call<TerrainCalls::get_activeTerrain>(binding)());
}

ManagedArray* TerrainMembers::GetActiveTerrains() {
    static ManagedInternalCallBinding binding("OrvexEngine.Terrain::get_activeTerrains()");
    return Call<TerrainCalls::get_activeTerrains>(binding)();
}

EngineObjectLayout* TerrainMembers::CreateTerrainGameObject(TerrainDataLayout* assignTerrain) {
    ManagedArray* types = ManagedHeap::NewArray(GetCoreClass(kCoreType), 2);
    auto* slots = static_cast<ManagedObject**>(ManagedArrayElementAddress(types, 0, sizeof(ManagedObject*)));
    slots[0] = GenericQueries::TypeOf<TerrainLayout>();
    slots[1] = GenericQueries::TypeOf<TerrainColliderMembers>();
    auto* made = static_cast<GameObjectMembers*>(
        ManagedHeap::NewObject(ManagedTypeArgument<GameObjectLayout>::s_Class));
    made->ConstructWithComponents(ManagedStringFromUTF8("Terrain"), types);
    made->SetIsStatic(true);
    TerrainMembers& terrain = MembersOf(made->GetComponent<TerrainLayout>());
    auto* collider = made->GetComponent<TerrainColliderMembers>();
    if (collider == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    collider->SetTerrainData(assignTerrain);
    terrain.Set<S::TerrainData>(assignTerrain);
    terrain.OnEnable();
    return made;
}

void TerrainMembers::ReconnectTerrainData() {
    // The array is the copy: terrains that leave or rejoin while it is walked do not change it.
    ManagedArray* terrains = GetActiveTerrains();
    auto* items = static_cast<TerrainLayout**>(ManagedArrayElementAddress(terrains, 0, sizeof(TerrainLayout*)));
    for (int32_t index = 0; index < ManagedArrayGetLength(terrains); ++index) {
        TerrainMembers& terrain = MembersOf(items[index]);
        TerrainDataLayout* data = terrain.Get<S::TerrainData>();
        if (!ObjectMembers::Implicit(data)) {
            terrain.OnDisable();
        } else if (!static_cast<TerrainDataMembers*>(data)->HasUser(AsComponent(&terrain)->GetGameObject())) {
            terrain.OnDisable();
            terrain.OnEnable();
        }
    }
}

bool TerrainDataMembers::HasUser(GameObjectLayout* user) {
    static ManagedInternalCallBinding binding("OrvexEngine.TerrainData::HasUser(OrvexEngine.GameObject)");
    return Call<TerrainDataCalls::HasUser>(binding)(this, user);
}

void TerrainColliderMembers::SetTerrainData(TerrainDataLayout* terrainData) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.TerrainCollider::set_terrainData(OrvexEngine.TerrainData)");
    Call<TerrainColliderCalls::set_terrainData>(binding)(this, terrainData);
}

namespace {

EnumMember g_ChangedFlags[] = {
    {"NoChange", 0},
    {"Heightmap", 1},
    {"TreeInstances", 2},
    {"DelayedHeightmapUpdate", 4},
    {"FlushEverythingImmediately", 8},
    {"RemoveDirtyDetailsImmediately", 16},
    {"WillBeDestroyed", 256},
};

EnumMember g_RenderFlags[] = {
    {"heightmap", 1},
    {"trees", 2},
    {"details", 4},
    {"all", 7},
};

ManagedClass* DefineTreeInstance(ManagedImage& image) {
    using T = TreeInstanceLayout;
    ManagedClass* tree = image.DefineValueType<T>(kNamespace, "TreeInstance", kPublicClass);
    ManagedValueClass<T>::s_Class = tree;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* color32 = image.FindClass(kNamespace, "Color32")->GetType();
    tree->AddField("position", &T::m_Position, image.FindClass(kNamespace, "Vector3")->GetType(),
                   kManagedFieldPublic);
    tree->AddField("widthScale", &T::m_WidthScale, single, kManagedFieldPublic);
    tree->AddField("heightScale", &T::m_HeightScale, single, kManagedFieldPublic);
    tree->AddField("color", &T::m_Color, color32, kManagedFieldPublic);
    tree->AddField("lightmapColor", &T::m_LightmapColor, color32, kManagedFieldPublic);
    tree->AddField("index", &T::m_Index, GetCoreType(kCoreInt32), kManagedFieldPublic);
    tree->AddField("temporaryDistance", &T::m_TemporaryDistance, single, kManagedFieldPublic);
    return tree;
}

// The sixteen settings, each kept in a stored field and reached through a property; the method
// keeps the names it is given, so they are literals.
template <class Setting>
void DefineSetting(ManagedClass& terrain, const char* getter, const char* setter, const ManagedType* type,
                   uint32_t access) {
    DefineManagedMethod<&TerrainMembers::Get<Setting>>(terrain, getter, access, type, {});
    DefineManagedMethod<&TerrainMembers::Set<Setting>>(terrain, setter, access, GetCoreType(kCoreVoid), {type});
}

void DefineTerrainFields(ManagedImage& image, ManagedClass& terrain, const ManagedType* data,
                         const ManagedType* material) {
    using L = TerrainLayout;
    ManagedClass* serializeField = image.FindClass(kNamespace, "SerializeField");
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const auto stored = [&](const char* name, auto L::*member, const ManagedType* type) {
        terrain.AddField(name, member, type, kManagedFieldPrivate)->AddAttribute(serializeField);
    };
    stored("m_TerrainData", &L::m_TerrainData, data);
    stored("m_TreeDistance", &L::m_TreeDistance, single);
    stored("m_TreeBillboardDistance", &L::m_TreeBillboardDistance, single);
    stored("m_TreeCrossFadeLength", &L::m_TreeCrossFadeLength, single);
    stored("m_TreeMaximumFullLODCount", &L::m_TreeMaximumFullLODCount, integer);
    stored("m_DetailObjectDistance", &L::m_DetailObjectDistance, single);
    stored("m_DetailObjectDensity", &L::m_DetailObjectDensity, single);
    stored("m_HeightmapPixelError", &L::m_HeightmapPixelError, single);
    stored("m_SplatMapDistance", &L::m_SplatMapDistance, single);
    stored("m_HeightmapMaximumLOD", &L::m_HeightmapMaximumLOD, integer);
    stored("m_CastShadows", &L::m_CastShadows, boolean);
    stored("m_LightmapIndex", &L::m_LightmapIndex, integer);
    stored("m_LightmapSize", &L::m_LightmapSize, integer);
    stored("m_DrawTreesAndFoliage", &L::m_DrawTreesAndFoliage, boolean);
    stored("m_CollectDetailPatches", &L::m_CollectDetailPatches, boolean);
    stored("m_MaterialTemplate", &L::m_MaterialTemplate, material);
    terrain.AddField("m_TerrainInstance", &L::m_TerrainInstance, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
}

void DefineTerrainSettings(ManagedClass& terrain, const ManagedType* data, const ManagedType* material) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineSetting<S::TerrainData>(terrain, "get_terrainData", "set_terrainData", data, kProperty);
    DefineSetting<S::TreeDistance>(terrain, "get_treeDistance", "set_treeDistance", single, kProperty);
    DefineSetting<S::TreeBillboardDistance>(terrain, "get_treeBillboardDistance", "set_treeBillboardDistance", single, kProperty);
    DefineSetting<S::TreeCrossFadeLength>(terrain, "get_treeCrossFadeLength", "set_treeCrossFadeLength", single, kProperty);
    DefineSetting<S::TreeMaximumFullLODCount>(terrain, "get_treeMaximumFullLODCount", "set_treeMaximumFullLODCount", integer, kProperty);
    DefineSetting<S::DetailObjectDistance>(terrain, "get_detailObjectDistance", "set_detailObjectDistance", single, kProperty);
    DefineSetting<S::DetailObjectDensity>(terrain, "get_detailObjectDensity", "set_detailObjectDensity", single, kProperty);
    DefineSetting<S::HeightmapPixelError>(terrain, "get_heightmapPixelError", "set_heightmapPixelError", single, kProperty);
    DefineSetting<S::HeightmapMaximumLOD>(terrain, "get_heightmapMaximumLOD", "set_heightmapMaximumLOD", integer, kProperty);
    DefineSetting<S::BasemapDistance>(terrain, "get_basemapDistance", "set_basemapDistance", single, kProperty);
    DefineSetting<S::LightmapIndex>(terrain, "get_lightmapIndex", "set_lightmapIndex", integer, kProperty);
    DefineSetting<S::LightmapSize>(terrain, "get_lightmapSize", "set_lightmapSize", integer, kInternalProperty);
    DefineSetting<S::CastShadows>(terrain, "get_castShadows", "set_castShadows", boolean, kProperty);
    DefineSetting<S::MaterialTemplate>(terrain, "get_materialTemplate", "set_materialTemplate", material, kProperty);
    DefineSetting<S::DrawTreesAndFoliage>(terrain, "get_drawTreesAndFoliage", "set_drawTreesAndFoliage", boolean, kInternalProperty);
    DefineSetting<S::CollectDetailPatches>(terrain, "get_collectDetailPatches", "set_collectDetailPatches", boolean, kProperty);
}

void DefineTerrainMembers(ManagedImage& image, ManagedClass& terrain, const ManagedType* data,
                          const ManagedType* renderFlags, const ManagedType* changedFlags,
                          const ManagedType* tree) {
    using M = TerrainMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* self = terrain.GetType();
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    constexpr uint32_t kPrivate = kManagedMethodPrivate | kManagedMethodHideBySignature;
    DefineManagedMethod<&M::Construct>(terrain, ".ctor", kInternalConstructor, none, {});
    DefineManagedMethod<&M::GetSplatmapDistance>(terrain, "get_splatmapDistance", kProperty, single, {});
    DefineManagedMethod<&M::SetSplatmapDistance>(terrain, "set_splatmapDistance", kProperty, none, {single});
    DefineManagedMethod<&M::SetLightmapIndex>(terrain, "SetLightmapIndex", kPrivate, none, {integer});
    DefineManagedMethod<&M::ShiftLightmapIndex>(terrain, "ShiftLightmapIndex", kPrivate, none, {integer});
    DefineManagedMethod<&M::GetEditorRenderFlags>(terrain, "get_editorRenderFlags", kProperty, renderFlags, {});
    DefineManagedMethod<&M::SetEditorRenderFlags>(terrain, "set_editorRenderFlags", kProperty, none,
                                                  {renderFlags});
    DefineManagedMethod<&M::SampleHeight>(terrain, "SampleHeight", kPublicMethod, single, {vector3});
    DefineManagedMethod<&M::ApplyDelayedHeightmapModification>(terrain, "ApplyDelayedHeightmapModification",
                                                               kInternalMethod, none, {});
    DefineManagedMethod<&M::AddTreeInstance>(terrain, "AddTreeInstance", kPublicMethod, none, {tree});
    DefineManagedMethod<&M::SetNeighbors>(terrain, "SetNeighbors", kPublicMethod, none, {self, self, self, self});
    DefineManagedMethod<&M::GetPosition>(terrain, "GetPosition", kPublicMethod, vector3, {});
    DefineManagedMethod<&M::Flush>(terrain, "Flush", kPublicMethod, none, {});
    DefineManagedMethod<&M::RemoveTrees>(terrain, "RemoveTrees", kInternalMethod, none, {vector2, single, integer});
    DefineManagedMethod<&M::OnTerrainChanged>(terrain, "OnTerrainChanged", kPrivate, none, {changedFlags});
    DefineManagedMethod<&M::OnEnable>(terrain, "OnEnable", kInternalMethod, none, {});
    DefineManagedMethod<&M::OnDisable>(terrain, "OnDisable", kInternalMethod, none, {});
    DefineManagedMethod<&M::OnDestroy>(terrain, "OnDestroy", kPrivate, none, {});
    DefineManagedMethod<&M::GetActiveTerrain>(terrain, "get_activeTerrain", kStaticProperty, self, {});
    DefineManagedMethod<&M::GetActiveTerrains>(terrain, "get_activeTerrains", kStaticProperty,
                                               terrain.GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&M::CreateTerrainGameObject>(terrain, "CreateTerrainGameObject", kStaticMethod,
                                                     image.FindClass(kNamespace, "GameObject")->GetType(), {data});
    DefineManagedMethod<&M::ReconnectTerrainData>(terrain, "ReconnectTerrainData", kPrivateStatic, none, {});
}

} // namespace

void DefineTerrainClasses(ManagedImage& image) {
    ManagedClass* data = DefineClass<TerrainDataLayout>(image, "TerrainData", image.FindClass(kNamespace, "Object"));
    DefineManagedMethod<&TerrainDataMembers::HasUser>(*data, "HasUser", kInternalMethod, GetCoreType(kCoreBoolean),
                                                      {image.FindClass(kNamespace, "GameObject")->GetType()});
    ManagedClass* collider =
        DefineClass<EngineObjectLayout>(image, "TerrainCollider", image.FindClass(kNamespace, "Collider"));
    ManagedTypeArgument<TerrainColliderMembers>::s_Class = collider;
    DefineManagedMethod<&TerrainColliderMembers::SetTerrainData>(*collider, "set_terrainData", kProperty,
                                                                 GetCoreType(kCoreVoid), {data->GetType()});
    const ManagedType* changedFlags = DefineEnum(image, "TerrainChangedFlags", g_ChangedFlags);
    const ManagedType* renderFlags = DefineEnum(image, "TerrainRenderFlags", g_RenderFlags);
    const ManagedType* tree = DefineTreeInstance(image)->GetType();
    ManagedClass* terrain =
        DefineClass<TerrainLayout>(image, "Terrain", image.FindClass(kNamespace, "ScriptBehaviour"));
    ManagedTypeArgument<TerrainLayout>::s_Class = terrain;
    const ManagedType* material = image.FindClass(kNamespace, "Material")->GetType();
    DefineTerrainFields(image, *terrain, data->GetType(), material);
    DefineTerrainSettings(*terrain, data->GetType(), material);
    DefineTerrainMembers(image, *terrain, data->GetType(), renderFlags, changedFlags, tree);
}

} // namespace Orvex
