// Tools/ContentBuilder/EngineDemo/DemoContent.h
#pragma once
#include "Game/DemoScripts.h"
#include "Tools/ContentBuilder/EngineDemo/CanvasLevel.h"
#include "Tools/ContentBuilder/EngineDemo/CharacterLevel.h"
#include "Tools/ContentBuilder/EngineDemo/ClothLevel.h"
#include "Tools/ContentBuilder/EngineDemo/CubesLevel.h"
#include "Tools/ContentBuilder/EngineDemo/Drop2DLevel.h"
#include "Tools/ContentBuilder/EngineDemo/DropLevel.h"
#include "Tools/ContentBuilder/EngineDemo/PrimitivesLevel.h"
#include "Tools/ContentBuilder/EngineDemo/RampLevel.h"
#include "Tools/ContentBuilder/EngineDemo/SceneryLevel.h"
#include "Tools/ContentBuilder/EngineDemo/SwingLevel.h"
#include "Tools/ContentBuilder/EngineDemo/TerrainLevel.h"
#include "Tools/ContentBuilder/EngineDemo/TextLevel.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Orvex {

class Font;
class GameObject;
class Object;
class ScriptBehaviour;
struct ScriptingClass;
class SerializedFileWriter;
class Transform;

// The objects of one serialized file the builder writes, in path ID order from 1; destroyed again
// once written.
class DemoContent {
public:
    ~DemoContent();

    // The script assemblies listed are the engine's and those given.
    bool AddGlobalManagers(std::initializer_list<const char*> assemblies = {kGameAssemblyName});

    // Owned from here on, at the next path ID.
    void AddObject(Object& object) { m_Objects.push_back(&object); }
    const std::vector<Object*>& GetObjects() const { return m_Objects; }
    // Written after every other object, and left to their owner, who keeps them until then.
    void AddBorrowed(const std::vector<Object*>& objects);
    // Each object's path ID in this content's file, to look many up at once.
    using PathIDTable = std::unordered_map<const Object*, int32_t>;
    PathIDTable PathIDs() const;
    // The object's path ID in the table; 0 when it holds none such.
    static int32_t PathIDIn(const PathIDTable& pathIDs, const Object& object);

    // A game object with its transform and one script component of the game's class, with the
    // named 32-bit field of its script set when one is given. Null on failure.
    GameObject* AddScriptedGameObject(const char* className, const char* fieldName = nullptr,
                                      int32_t value = 0);

    // A game object of that name with its transform, under the parent when one is given, at the
    // parent's origin in its space (a scaled parent scales it); inactive, so that no script it is
    // given wakes before it is written.
    GameObject* AddGameObject(const char* name, GameObject* parent = nullptr);

    // One script component of the class on the game object, stored as its script and the component.
    // Null, with a line, when the assembly lacks the class.
    ScriptBehaviour* AddScript(GameObject& gameObject, const char* assembly, const char* nameSpace,
                               const char* className);
    ScriptBehaviour* AddScript(GameObject& gameObject, ScriptingClass& klass);

    // Written after every other object, whenever it is added.
    bool AddDrop() { return m_Drop.emplace().Build(); }
    bool AddDrop2D() { return m_Drop2D.emplace().Build(); }
    bool AddSwing(const char* eventText = kSwingEventText) { return m_Swing.emplace().Build(eventText); }
    // Null until AddSwing.
    const SwingLevel* GetSwing() const { return m_Swing ? &*m_Swing : nullptr; }
    bool AddRamp() { return m_Ramp.emplace().Build(); }
    bool AddCubes() { return m_Cubes.emplace().Build(); }
    bool AddScenery() { return m_Scenery.emplace().Build(); }
    bool AddNavMesh();
    bool AddTerrain() { return m_Terrain.emplace().Build(); }
    bool AddPrimitives() { return m_Primitives.emplace().Build(); }
    // Its input field's label refers to the built-in font in the built-in resources.
    bool AddCanvases();
    bool AddCloth() { return m_Cloth.emplace().Build(); }
    bool AddCharacter() { return m_Character.emplace().Build(); }
    // Its texts' renderer refers to the built-in font's material in the built-in resources.
    bool AddText();

    // The built-in font as this content's widgets refer to it, in the built-in resources file; the
    // object made here only stands for it while the file is written.
    Font& BuiltinFont();

    // The scene's flag, "/Track/Flag": a root game object and its child, each with its transform.
    bool AddTrack();

    static bool SetScriptField(ScriptBehaviour& component, const char* fieldName, int32_t value);

    bool Write(const std::string& path) const;

    // The objects, written into another content's file at the path IDs of its table, as this file
    // refers to them.
    void AddExternals(const std::vector<Object*>& objects, const std::string& file, const PathIDTable& pathIDs);

    // The script's field of that name refers to the other script, or to a game object.
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, ScriptBehaviour& target);
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, GameObject& target);
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, void* referenced);

    // Empty when a file cannot be written.
    std::string WriteToMemory() const;

private:
    // Owned by the caller until it is added.
    static GameObject* NewGameObject(const char* name, Transform*& transform);

    // In path ID order.
    std::vector<Object*> AllObjects() const;

    bool AddObjectsTo(SerializedFileWriter& writer) const;

    std::vector<Object*> m_Objects;
    std::vector<Object*> m_Borrowed;
    // Objects of other files this one refers to: the instance ID, the file, the path ID there.
    std::vector<std::tuple<int32_t, std::string, int32_t>> m_Externals;
    bool m_MadeManagers = false;
    Font* m_BuiltinFont = nullptr;
    // Destroyed first, while the managers its bodies and scripts live under are still up.
    std::optional<DropLevel> m_Drop;
    std::optional<Drop2DLevel> m_Drop2D;
    std::optional<SwingLevel> m_Swing;
    std::optional<CharacterLevel> m_Character;
    std::optional<RampLevel> m_Ramp;
    std::optional<CubesLevel> m_Cubes;
    std::optional<SceneryLevel> m_Scenery;
    std::optional<TextLevel> m_Text;
    std::optional<TerrainLevel> m_Terrain;
    std::optional<PrimitivesLevel> m_Primitives;
    std::optional<CanvasLevel> m_Canvases;
    std::optional<ClothLevel> m_Cloth;
};

} // namespace Orvex
