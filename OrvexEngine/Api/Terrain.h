// OrvexEngine/Api/Terrain.h
#pragma once
// OrvexEngine.Terrain, TerrainData and TerrainCollider for compiled game code: a terrain's settings
// (kept by the component and pushed to its native instance), height sampling, trees, neighbours and
// the active terrains.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Interop/TerrainMembers.h"

namespace OrvexEngine {

// OrvexEngine.TerrainRenderFlags.
enum class TerrainRenderFlags : int32_t { heightmap = 1, trees = 2, details = 4, all = 7 };
// Ties the C++ enumeration to its managed type name. It stands ahead of the Terrain registration,
// whose editorRenderFlags accessors have this type in their signatures.
template <>
inline constexpr const char* kManagedName<TerrainRenderFlags> = "OrvexEngine.TerrainRenderFlags";
// Tree instances are passed as the runtime's own struct, with no wrapper class here that could
// carry a kClassName, so the managed name is attached to the layout type itself.
template <>
inline constexpr const char* kManagedName<Orvex::TreeInstanceLayout> = "OrvexEngine.TreeInstance";

// A handle on terrain data that adds no operations of its own. Terrain and TerrainCollider accept
// it as an argument and unwrap it again with GetLayout().
class TerrainData : public Object {
public:
    using Layout = Orvex::TerrainDataLayout;
    static constexpr const char* kClassName = "TerrainData";
    static TerrainData FromManagedReference(Orvex::ManagedObject* object) {
        // An unchecked cast: the reference must be terrain data or null.
        return TerrainData(static_cast<Layout*>(object));
    }

    using Object::Object;
    // Object keeps the pointer under its more general type. That is why code which needs the
    // terrain data layout back casts the result of GetLayout().
    explicit TerrainData(Orvex::TerrainDataLayout* layout) : Object(layout) {}
};

class TerrainCollider : public Collider {
public:
    static constexpr const char* kClassName = "TerrainCollider";
    static TerrainCollider FromManagedReference(Orvex::ManagedObject* object) {
        // Casts to the general engine object layout, the pointer type accepted by the constructors
        // inherited from Collider; the class declares no constructor of its own.
        return TerrainCollider(static_cast<Orvex::EngineObjectLayout*>(object));
    }

    using Collider::Collider;

    // Another terrain data rebuilds the collider's shapes at once.
    void terrainData(TerrainData value) const {
        EngineFrame<"TerrainCollider", "set_terrainData", 1> frame;
        // GetLayout() yields the general object pointer, so it is narrowed to TerrainDataLayout
        // here. The narrowing holds because the parameter is a TerrainData handle, and a null
        // pointer passes through as null.
        MembersAs<Orvex::TerrainColliderMembers>().SetTerrainData(
            static_cast<Orvex::TerrainDataLayout*>(value.GetLayout()));
    }
};

// A handle on a terrain component. Most properties are a pair of overloads with one name: without
// an argument it reads, with one it writes, so treeDistance(80.0f) sets the value that
// treeDistance() reads. These pairs go through the private Get and Set templates, which take a tag
// type from Orvex::TerrainSettings and the managed accessor name. The splatmap distance and the
// editor render flags have runtime functions of their own instead, so they set up their frames by
// hand, as the methods further down do.
class Terrain : public ScriptBehaviour {
public:
    using Layout = Orvex::TerrainLayout;
    static constexpr const char* kClassName = "Terrain";
    static Terrain FromManagedReference(Orvex::ManagedObject* object) {
        // Layout means TerrainLayout here, hiding the one inherited from ScriptBehaviour, so this
        // selects the TerrainLayout constructor below.
        return Terrain(static_cast<Layout*>(object));
    }

    using ScriptBehaviour::ScriptBehaviour;
    // The cast to ScriptBehaviourLayout selects the base constructor for that type, which carries
    // the pointer on to Behaviour.
    explicit Terrain(Orvex::TerrainLayout* layout) : ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(layout)) {}

    TerrainData terrainData() const {
        // Get returns the bare layout pointer held by the setting, and the wrapper is built on the
        // spot. A terrain without data would therefore give a null handle, not an error at this
        // line.
        return TerrainData(Get<Orvex::TerrainSettings::TerrainData, "get_terrainData">());
    }
    void terrainData(TerrainData value) const {
        Set<Orvex::TerrainSettings::TerrainData, "set_terrainData">(
            static_cast<Orvex::TerrainDataLayout*>(value.GetLayout()));
    }
    // As a trace of the pattern, this read sets up the frame Terrain, get_treeDistance, 0 and then
    // asks the runtime for the TreeDistance setting. The setter beside it does the same with
    // set_treeDistance and a count of 1.
    float treeDistance() const { return Get<Orvex::TerrainSettings::TreeDistance, "get_treeDistance">(); }
    void treeDistance(float value) const { Set<Orvex::TerrainSettings::TreeDistance, "set_treeDistance">(value); }
    float treeBillboardDistance() const {
        return Get<Orvex::TerrainSettings::TreeBillboardDistance, "get_treeBillboardDistance">();
    }
    void treeBillboardDistance(float value) const {
        Set<Orvex::TerrainSettings::TreeBillboardDistance, "set_treeBillboardDistance">(value);
    }
    float treeCrossFadeLength() const {
        return Get<Orvex::TerrainSettings::TreeCrossFadeLength, "get_treeCrossFadeLength">();
    }
    void treeCrossFadeLength(float value) const {
        Set<Orvex::TerrainSettings::TreeCrossFadeLength, "set_treeCrossFadeLength">(value);
    }
    // A count, so its setting is an int32_t where the tree distances around it are floats.
    int32_t treeMaximumFullLODCount() const {
        return Get<Orvex::TerrainSettings::TreeMaximumFullLODCount, "get_treeMaximumFullLODCount">();
    }
    void treeMaximumFullLODCount(int32_t value) const {
        Set<Orvex::TerrainSettings::TreeMaximumFullLODCount, "set_treeMaximumFullLODCount">(value);
    }
    float detailObjectDistance() const {
        return Get<Orvex::TerrainSettings::DetailObjectDistance, "get_detailObjectDistance">();
    }
    void detailObjectDistance(float value) const {
        Set<Orvex::TerrainSettings::DetailObjectDistance, "set_detailObjectDistance">(value);
    }
    float detailObjectDensity() const {
        return Get<Orvex::TerrainSettings::DetailObjectDensity, "get_detailObjectDensity">();
    }
    void detailObjectDensity(float value) const {
        Set<Orvex::TerrainSettings::DetailObjectDensity, "set_detailObjectDensity">(value);
    }
    float heightmapPixelError() const {
        return Get<Orvex::TerrainSettings::HeightmapPixelError, "get_heightmapPixelError">();
    }
    void heightmapPixelError(float value) const {
        Set<Orvex::TerrainSettings::HeightmapPixelError, "set_heightmapPixelError">(value);
    }
    int32_t heightmapMaximumLOD() const {
        return Get<Orvex::TerrainSettings::HeightmapMaximumLOD, "get_heightmapMaximumLOD">();
    }
    void heightmapMaximumLOD(int32_t value) const {
        Set<Orvex::TerrainSettings::HeightmapMaximumLOD, "set_heightmapMaximumLOD">(value);
    }
    float basemapDistance() const { return Get<Orvex::TerrainSettings::BasemapDistance, "get_basemapDistance">(); }
    void basemapDistance(float value) const {
        Set<Orvex::TerrainSettings::BasemapDistance, "set_basemapDistance">(value);
    }
    // Does not use a TerrainSettings tag: the runtime has a named getter and setter for this
    // property, so do not fold it into Get and Set without checking what those two functions do.
    float splatmapDistance() const {
        EngineFrame<"Terrain", "get_splatmapDistance", 0> frame;
        return Members().GetSplatmapDistance();
    }
    void splatmapDistance(float value) const {
        EngineFrame<"Terrain", "set_splatmapDistance", 1> frame;
        Members().SetSplatmapDistance(value);
    }
    int32_t lightmapIndex() const { return Get<Orvex::TerrainSettings::LightmapIndex, "get_lightmapIndex">(); }
    void lightmapIndex(int32_t value) const { Set<Orvex::TerrainSettings::LightmapIndex, "set_lightmapIndex">(value); }
    bool castShadows() const { return Get<Orvex::TerrainSettings::CastShadows, "get_castShadows">(); }
    void castShadows(bool value) const { Set<Orvex::TerrainSettings::CastShadows, "set_castShadows">(value); }
    Material materialTemplate() const {
        return Material(Get<Orvex::TerrainSettings::MaterialTemplate, "get_materialTemplate">());
    }
    // No cast is needed, unlike for terrain data, because the setting accepts the pointer type
    // that GetLayout() returns.
    void materialTemplate(Material value) const {
        Set<Orvex::TerrainSettings::MaterialTemplate, "set_materialTemplate">(value.GetLayout());
    }
    bool collectDetailPatches() const {
        return Get<Orvex::TerrainSettings::CollectDetailPatches, "get_collectDetailPatches">();
    }
    void collectDetailPatches(bool value) const {
        Set<Orvex::TerrainSettings::CollectDetailPatches, "set_collectDetailPatches">(value);
    }
    // Kept by the native instance alone.
    TerrainRenderFlags editorRenderFlags() const {
        EngineFrame<"Terrain", "get_editorRenderFlags", 0> frame;
        // The runtime hands back a plain integer, and the cast does not check it. The result can
        // be a combination without an enumerator of its own: 3 means heightmap and trees, 1 + 2.
        return static_cast<TerrainRenderFlags>(Members().GetEditorRenderFlags());
    }
    // The flags are a scoped enumeration, so a combination has to be made by a cast. For example,
    // static_cast<TerrainRenderFlags>(5) stands for heightmap and details, 1 + 4.
    void editorRenderFlags(TerrainRenderFlags value) const {
        EngineFrame<"Terrain", "set_editorRenderFlags", 1> frame;
        Members().SetEditorRenderFlags(static_cast<int32_t>(value));
    }

    // The terrain's height under the position, relative to the terrain's own position.
    float SampleHeight(Orvex::Vector3Layout worldPosition) const {
        EngineFrame<"Terrain", "SampleHeight", 1> frame;
        // To get a world height, add the terrain's own y. With the terrain at y = 10 and ground at
        // world height 25 the result is 15, and 15 + GetPosition().y gives 25 again.
        return Members().SampleHeight(worldPosition);
    }
    // The instance is passed by value, so changing the caller's struct afterwards does not alter
    // what was handed over.
    void AddTreeInstance(Orvex::TreeInstanceLayout instance) const {
        EngineFrame<"Terrain", "AddTreeInstance", 1> frame;
        Members().AddTreeInstance(instance);
    }
    // The four parameters share one type, so a wrong order still compiles; it is left, top, right,
    // bottom. The call is made on this terrain alone, and the neighbours are only arguments to it.
    void SetNeighbors(Terrain left, Terrain top, Terrain right, Terrain bottom) const {
        EngineFrame<"Terrain", "SetNeighbors", 4> frame;
        // Terrains() unwraps each neighbour to its layout pointer, since the runtime wants the
        // objects and not the member view that Members() gives.
        Members().SetNeighbors(left.Terrains(), top.Terrains(), right.Terrains(), bottom.Terrains());
    }
    Orvex::Vector3Layout GetPosition() const {
        EngineFrame<"Terrain", "GetPosition", 0> frame;
        return Members().GetPosition();
    }
    void Flush() const {
        EngineFrame<"Terrain", "Flush", 0> frame;
        Members().Flush();
    }

    // Null when no terrain is enabled.
    static Terrain activeTerrain() {
        EngineFrame<"Terrain", "get_activeTerrain", 0> frame;
        // With no enabled terrain the handle wraps null, so test for that before calling an
        // instance member on it.
        return Terrain(Orvex::TerrainMembers::GetActiveTerrain());
    }
    // An array of Terrain, in the order they were enabled.
    static Orvex::ManagedArray* activeTerrains() {
        EngineFrame<"Terrain", "get_activeTerrains", 0> frame;
        return Orvex::TerrainMembers::GetActiveTerrains();
    }
    // Static, because the terrain does not exist yet: the caller supplies the data and receives
    // the game object, not a Terrain handle.
    static GameObject CreateTerrainGameObject(TerrainData assignTerrain) {
        EngineFrame<"Terrain", "CreateTerrainGameObject", 1> frame;
        // Two casts meet here. The inner one narrows the argument to the terrain data layout, the
        // outer one narrows the runtime's result to GameObjectLayout so that it can be wrapped.
        return GameObject(static_cast<Orvex::GameObjectLayout*>(Orvex::TerrainMembers::CreateTerrainGameObject(
            static_cast<Orvex::TerrainDataLayout*>(assignTerrain.GetLayout()))));
    }

private:
    // The same object seen as TerrainMembers, the type that holds the runtime's terrain functions.
    // It hides the private Members() of ScriptBehaviour, which gives a different view.
    Orvex::TerrainMembers& Members() const { return MembersAs<Orvex::TerrainMembers>(); }
    // Returns a single pointer, this terrain's own layout, despite the plural name. SetNeighbors
    // uses it to unwrap its arguments.
    Orvex::TerrainLayout* Terrains() const { return static_cast<Orvex::TerrainLayout*>(GetLayout()); }

    // Setting picks both the value read and its type, through Setting::Value. Name is a
    // compile-time string that only labels the frame, so nothing ties it to the tag: a mismatched
    // pair still compiles and would record the wrong member name. Keep it equal to the name in the
    // registration below.
    template <class Setting, FixedName Name>
    typename Setting::Value Get() const {
        EngineFrame<"Terrain", Name, 0> frame;
        return Members().template Get<Setting>();
    }
    // The argument's type comes from Setting::Value and is not deduced, so the tag has to be
    // written out at each use and the argument is converted to the setting's type. The frame is
    // set up before Members() is reached, so it covers the whole write.
    template <class Setting, FixedName Name>
    void Set(typename Setting::Value value) const {
        EngineFrame<"Terrain", Name, 1> frame;
        Members().template Set<Setting>(value);
    }
};

} // namespace OrvexEngine

// Only a setter is listed, as the class offers no way to read the data back. In the Terrain list
// that follows, one overloaded name serves both Getter and Setter, and each takes the overload
// that fits, so Pick is not needed there.
ORVEX_API_MEMBERS(TerrainCollider, Setter<"set_terrainData">(&TerrainCollider::terrainData))

ORVEX_API_MEMBERS(
    Terrain, Getter<"get_terrainData">(&Terrain::terrainData), Setter<"set_terrainData">(&Terrain::terrainData),
    Getter<"get_treeDistance">(&Terrain::treeDistance), Setter<"set_treeDistance">(&Terrain::treeDistance),
    Getter<"get_treeBillboardDistance">(&Terrain::treeBillboardDistance),
    Setter<"set_treeBillboardDistance">(&Terrain::treeBillboardDistance),
    Getter<"get_treeCrossFadeLength">(&Terrain::treeCrossFadeLength),
    Setter<"set_treeCrossFadeLength">(&Terrain::treeCrossFadeLength),
    Getter<"get_treeMaximumFullLODCount">(&Terrain::treeMaximumFullLODCount),
    Setter<"set_treeMaximumFullLODCount">(&Terrain::treeMaximumFullLODCount),
    Getter<"get_detailObjectDistance">(&Terrain::detailObjectDistance),
    Setter<"set_detailObjectDistance">(&Terrain::detailObjectDistance),
    Getter<"get_detailObjectDensity">(&Terrain::detailObjectDensity),
    Setter<"set_detailObjectDensity">(&Terrain::detailObjectDensity),
    Getter<"get_heightmapPixelError">(&Terrain::heightmapPixelError),
    Setter<"set_heightmapPixelError">(&Terrain::heightmapPixelError),
    Getter<"get_heightmapMaximumLOD">(&Terrain::heightmapMaximumLOD),
    Setter<"set_heightmapMaximumLOD">(&Terrain::heightmapMaximumLOD),
    Getter<"get_basemapDistance">(&Terrain::basemapDistance), Setter<"set_basemapDistance">(&Terrain::basemapDistance),
    Getter<"get_splatmapDistance">(&Terrain::splatmapDistance),
    Setter<"set_splatmapDistance">(&Terrain::splatmapDistance),
    Getter<"get_lightmapIndex">(&Terrain::lightmapIndex), Setter<"set_lightmapIndex">(&Terrain::lightmapIndex),
    Getter<"get_castShadows">(&Terrain::castShadows), Setter<"set_castShadows">(&Terrain::castShadows),
    Getter<"get_materialTemplate">(&Terrain::materialTemplate),
    Setter<"set_materialTemplate">(&Terrain::materialTemplate),
    Getter<"get_collectDetailPatches">(&Terrain::collectDetailPatches),
    Setter<"set_collectDetailPatches">(&Terrain::collectDetailPatches),
    Getter<"get_editorRenderFlags">(&Terrain::editorRenderFlags),
    Setter<"set_editorRenderFlags">(&Terrain::editorRenderFlags), Method<"SampleHeight">(&Terrain::SampleHeight),
    Method<"AddTreeInstance">(&Terrain::AddTreeInstance), Method<"SetNeighbors">(&Terrain::SetNeighbors),
    Method<"GetPosition">(&Terrain::GetPosition), Method<"Flush">(&Terrain::Flush),
    Getter<"get_activeTerrain">(&Terrain::activeTerrain), Getter<"get_activeTerrains">(&Terrain::activeTerrains),
    Method<"CreateTerrainGameObject">(&Terrain::CreateTerrainGameObject))
