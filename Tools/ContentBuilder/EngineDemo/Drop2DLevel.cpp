// Tools/ContentBuilder/EngineDemo/Drop2DLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/Drop2DLevel.h"

#include "Game/DemoScripts.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Orvex {

// The script asset goes after the box whose reporter uses it. It is null when Build stopped at its
// first step.
Drop2DLevel::~Drop2DLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

bool Drop2DLevel::Build() {
    m_Script = m_Objects.AddScriptAsset(kGameAssemblyName, kGameNamespace, kDrop2DReporterName);
    if (m_Script == nullptr)
        return false;
    GameObject* box = nullptr;
    // The chain stops at the first failure, and box is assigned before the calls that dereference
    // it. The box's centre starts at 3 and comes to rest at 1, half a unit above the floor's top
    // edge.
    if (AddBox("Floor2D", 0, 10) == nullptr || (box = AddBox(kDrop2DBoxName, kDrop2DHeight, 1)) == nullptr ||
        m_Objects.Add<Rigidbody2D>(*box) == nullptr || !m_Objects.AddReporter(*box, *m_Script) || !AddCamera())
        return false;
    // Nothing is activated until every part has been attached.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

GameObject* Drop2DLevel::AddBox(const char* name, float height, float width) {
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(kDrop2DX, height, 0));
    if (gameObject == nullptr)
        return nullptr;
    // Recorded before the collider is added, so the destructor also reaches a game object whose
    // collider failed.
    m_GameObjects.push_back(gameObject);
    auto* box = m_Objects.Add<BoxCollider2D>(*gameObject);
    if (box == nullptr)
        return nullptr;
    box->SetSize(Vector2f{width, 1.0f});
    return gameObject;
}

// Clears nothing, so that it hides nothing the other cameras drew or find under a click.
bool Drop2DLevel::AddCamera() {
    GameObject* gameObject =
        m_Objects.AddGameObject(kDrop2DCameraName, Vector3f(kDrop2DX, kDrop2DRestHeight, -kDrop2DCameraDistance));
    if (gameObject == nullptr)
        return false;
    m_GameObjects.push_back(gameObject);
    auto* camera = m_Objects.Add<Camera>(*gameObject);
    if (camera == nullptr)
        return false;
    camera->SetClearFlags(Camera::kClearNothing);
    camera->SetOrthographic(true);
    // Taken as half the view's height, 2.5 around the camera's y of 1 shows y from -1.5 to 3.5,
    // which just reaches the top edge of the unit box at its start height of 3.
    camera->SetOrthographicSize(kDrop2DCameraSize);
    return true;
}

bool WriteDrop2DLevel(const std::string& path) {
    // The level must outlive the write, because its destructor destroys the objects being written.
    Drop2DLevel level;
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
