// Tools/ContentBuilder/EngineDemo/NavigationLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/NavigationLevel.h"

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/NavMeshLevel.h"

namespace Orvex {

NavigationLevel::~NavigationLevel() {
    // Game objects go before the assets, so the navmesh and the settings outlast the agents and
    // obstacles.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (Object* asset : m_Assets)
        DestroySingleObject(asset);
}

GameObject* NavigationLevel::AddGameObject(const char* name, float x, float z) {
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(x, 0.0f, z));
    // A null is kept out of the list, so the destructor and the activation loop can use each entry
    // unchecked.
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    return gameObject;
}

bool NavigationLevel::Build() {
    Object* mesh = ProduceDemoNavMesh();
    auto* settings = static_cast<NavMeshSettings*>(
        Object::Produce(NavMeshSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Recorded before the first step that can fail, so an early return still leaves both to the
    // destructor.
    m_Assets = {mesh, settings};
    settings->SetNavMesh(static_cast<NavMesh*>(mesh));
    m_Objects.Append(*mesh);
    m_Objects.Append(*settings);
    // The mesh and the settings hold path IDs 1 and 2. The seven game objects follow, each with
    // its transform right after it, as 3 to 16: walker A is 3 and its transform 4. The components
    // added below take 17 to 21.
    GameObject* walkerA = AddGameObject("WalkerA", kWalkerAStartX, kWalkerAStartZ);
    GameObject* walkerB = AddGameObject("WalkerB", kWalkerBStartX, kWalkerBStartZ);
    GameObject* link = AddGameObject("Link", 1.0f, 1.0f);
    GameObject* linkStart = AddGameObject("LinkStart", 1.0f, 1.0f);
    GameObject* linkEnd = AddGameObject("LinkEnd", 3.0f, 3.0f);
    GameObject* crowdObstacle = AddGameObject("CrowdObstacle", 13.0f, 13.0f);
    GameObject* carvingObstacle = AddGameObject("CarvingObstacle", kCarvingObstacleX, kCarvingObstacleZ);
    if (walkerA == nullptr || walkerB == nullptr || link == nullptr || linkStart == nullptr || linkEnd == nullptr ||
        crowdObstacle == nullptr || carvingObstacle == nullptr)
        return false;
    if (m_Objects.Add<NavMeshAgent>(*walkerA) == nullptr || m_Objects.Add<NavMeshAgent>(*walkerB) == nullptr)
        return false;
    auto* offMeshLink = m_Objects.Add<OffMeshLink>(*link);
    if (offMeshLink == nullptr || m_Objects.Add<NavMeshObstacle>(*crowdObstacle) == nullptr)
        return false;
    offMeshLink->SetEnds(linkStart->GetTransformComponent(), linkEnd->GetTransformComponent());
    auto* carving = m_Objects.Add<NavMeshObstacle>(*carvingObstacle);
    if (carving == nullptr)
        return false;
    // A radius of 2 around (8, 8) reaches from 6 to 10 along x and z, so it cuts into each of the
    // four 8-unit tiles.
    carving->SetRadius(kCarvingObstacleHalfSize);
    carving->SetHeight(kCarvingObstacleHalfSize);
    carving->SetCarving(true);
    // Activation waits until the components are attached and set up; a failed build returns before
    // it.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

bool WriteNavigationLevel(const std::string& path) {
    NavigationLevel level;
    // A failed build writes no file. The level's objects live until the function returns, so they
    // are still there for the writer.
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
