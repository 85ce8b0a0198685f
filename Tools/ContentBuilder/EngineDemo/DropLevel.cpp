// Tools/ContentBuilder/EngineDemo/DropLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/DropLevel.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <cstdint>

namespace Orvex {

// Works on a partly built level too: the list holds just the game objects made so far, and the
// script, destroyed after them, may still be null.
DropLevel::~DropLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

// The script asset is made first, which gives it the lowest path ID and lets AddBodyAndReporter
// dereference m_Script without a check.
bool DropLevel::Build() {
    m_Script = m_Objects.AddReporterScript();
    if (m_Script == nullptr)
        return false;
    GameObject* box = nullptr;
    // The floor is centred at y = 0 and 1 high, so its top is at 0.5 and the unit box comes to
    // rest with its centre at 1.
    if (AddBox("Floor", 0, Vector3f(10, 1, 10)) == nullptr ||
        (box = AddBox("Box", kDropHeight, Vector3f(1, 1, 1))) == nullptr || !AddBodyAndReporter(*box))
        return false;
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

// A game object at the height with its transform and a box collider of the size; null on failure.
GameObject* DropLevel::AddBox(const char* name, float height, const Vector3f& size) {
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(0, height, 0));
    if (gameObject == nullptr)
        return nullptr;
    // Listed at once, so that a failure to add the collider still leaves the game object to the
    // destructor.
    m_GameObjects.push_back(gameObject);
    auto* box = m_Objects.Add<BoxCollider>(*gameObject);
    if (box == nullptr)
        return nullptr;
    box->SetSize(size);
    return gameObject;
}

// The reporter is added only if the body could be.
bool DropLevel::AddBodyAndReporter(GameObject& gameObject) {
    return m_Objects.Add<Rigidbody>(gameObject) != nullptr && m_Objects.AddReporter(gameObject, *m_Script);
}

bool WriteDropLevel(const std::string& path) {
    DropLevel level;
    // A failed Build skips the write, so no file is written from a partial level.
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
