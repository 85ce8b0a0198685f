// Tools/ContentBuilder/EngineDemo/LevelObjects.h
#pragma once
// The objects of a level the content builder writes, in path ID order: components made with their
// defaults and attached, the game's reporter script and its components, and the level file.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <string>
#include <vector>

namespace Orvex {

class Object;
class ScriptAsset;
class ScriptBehaviour;
class SerializedFileWriter;

class LevelObjects {
public:
    const std::vector<Object*>& Get() const { return m_Objects; }
    // At the next path ID.
    void Append(Object& object) { m_Objects.push_back(&object); }

    // Made with its defaults and attached, at the next path ID; null, with a line, on failure.
    template <class T>
    T* Add(GameObject& gameObject) {
        std::string error;
        auto* component = static_cast<T*>(gameObject.ProduceAndAttachComponent(T::kClassID, error));
        if (component == nullptr) {
            PrintfConsole("%s cannot be added: %s\n", gameObject.GetName(), error.c_str());
            return nullptr;
        }
        m_Objects.push_back(component);
        return component;
    }

    // A game object of the name with its transform at the position, both at the next path IDs; the
    // caller destroys it. Null, with a line, when the transform cannot be added.
    GameObject* AddGameObject(const char* name, const Vector3f& position);

    // The script asset of the class of that assembly; null, with a line, when the scripting
    // manager has no such class.
    ScriptAsset* AddScriptAsset(const char* assembly, const char* nameSpace, const char* className);
    // The script asset of the game's collision reporter.
    ScriptAsset* AddReporterScript();
    // A script component running the script on the game object; null on failure.
    ScriptBehaviour* AddScript(GameObject& gameObject, const ScriptAsset& script);
    // The script's field of that name made to hold the managed object; false, with a line, when the
    // script has no such field.
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, void* referenced);
    bool AddReporter(GameObject& gameObject, const ScriptAsset& script) {
        return AddScript(gameObject, script) != nullptr;
    }

    // The objects under path IDs from 1, into the writer, or as a level file at the path. False,
    // with a line, on failure.
    bool AddTo(SerializedFileWriter& writer) const;
    bool Write(const std::string& path) const;

private:
    std::vector<Object*> m_Objects;
};

} // namespace Orvex
