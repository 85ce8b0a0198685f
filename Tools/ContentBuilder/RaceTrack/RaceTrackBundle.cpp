// Tools/ContentBuilder/RaceTrack/RaceTrackBundle.cpp
#include "Tools/ContentBuilder/RaceTrack/RaceTrackBundle.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <algorithm>
#include <deque>
#include <set>

namespace Game {
namespace {

// Every object reached from the starts through any reference, each once in the order found, but
// the global managers and the objects already taken elsewhere.
class ReferenceClosure final : public Orvex::GenerateIDFunctor {
public:
    // Only a reference to the set is kept, so the caller's set must outlive the closure.
    explicit ReferenceClosure(const std::set<int32_t>& elsewhere) : m_Elsewhere(elsewhere) {}

    // A start goes through the same filter as a found reference: one taken elsewhere or a global
    // manager is dropped, and one added twice is queued once.
    void Add(Orvex::Object& object) { GenerateInstanceID(object.GetInstanceID(), 0); }

    // The transfer calls this for the references it meets. It hands each id back unchanged, since
    // the walk only collects and must not redirect a reference.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        Orvex::Object* object = Orvex::PPtr<Orvex::Object>::Resolve(instanceID);
        // The order of the tests matters: null is ruled out before the class is asked for, and the
        // insert comes last so that only accepted objects are marked as seen.
        if (object == nullptr || m_Elsewhere.count(instanceID) != 0 ||
            Orvex::Object::IsDerivedFrom(object->GetClassID(), Orvex::GlobalGameManager::kClassID) ||
            !m_Seen.insert(instanceID).second)
            return instanceID;
        // The object goes on two lists: m_Found keeps the order for the result, while m_Pending is
        // used up by the walk.
        m_Found.push_back(object);
        m_Pending.push_back(object);
        return instanceID;
    }

    // The starts and all they reach.
    std::vector<Orvex::Object*> Walk() {
        Orvex::RemapPPtrTransfer transfer(0, false);
        transfer.SetGenerateIDFunctor(this);
        // Breadth first: TransferRemap calls back into GenerateInstanceID, which appends to
        // m_Pending while this loop runs. Cycles end because an id is queued once. If A refers to
        // B and C, and B back to A, the result is A, B, C.
        while (!m_Pending.empty()) {
            Orvex::Object* object = m_Pending.front();
            m_Pending.pop_front();
            object->TransferRemap(transfer);
        }
        return m_Found;
    }

private:
    const std::set<int32_t>& m_Elsewhere;
    std::set<int32_t> m_Seen;
    std::vector<Orvex::Object*> m_Found;
    std::deque<Orvex::Object*> m_Pending;
};

std::set<int32_t> InstanceIDs(const std::vector<Orvex::Object*>& objects) {
    std::set<int32_t> ids;
    for (const Orvex::Object* object : objects)
        ids.insert(object->GetInstanceID());
    return ids;
}

// A scene object stored in the scene file: a game object or component of the scene, never of a
// prefab.
bool IsSceneObject(const Orvex::Object& object, const std::set<int32_t>& sceneGameObjects) {
    // A prefab's game object is not among the track's scene objects, so it counts as an asset.
    if (object.GetClassID() == Orvex::GameObject::kClassID)
        return sceneGameObjects.count(object.GetInstanceID()) != 0;
    if (!Orvex::Object::IsDerivedFrom(object.GetClassID(), Orvex::Component::kClassID))
        return false;
    // The class test above makes this cast valid. A component without an owner counts as an asset
    // too.
    const Orvex::GameObject* owner = static_cast<const Orvex::Component&>(object).GetGameObject();
    return owner != nullptr && sceneGameObjects.count(owner->GetInstanceID()) != 0;
}

// Each object at its position from path id 1 on; false, with a line, on a failure.
bool AddObjects(Orvex::SerializedFileWriter& writer, const std::vector<Orvex::Object*>& objects) {
    // Index 0 gets path id 1 and the third object gets 3. The `position` lambda in Write counts
    // the same way, and both must agree or references between the files would point at the wrong
    // object.
    for (size_t index = 0; index < objects.size(); ++index) {
        if (!writer.AddObject(*objects[index], static_cast<int32_t>(index + 1)))
            return false;
    }
    return true;
}

// Enters the file once and then tells the writer, for each object, under which path id it lies
// there. `pathID` must give the numbers used when that other file is written.
bool AddExternals(Orvex::SerializedFileWriter& writer, const char* file, const std::vector<Orvex::Object*>& objects,
                  const RaceTrackBundle::ResourcePathID& pathID) {
    Orvex::ExternalReference reference;
    reference.pathName = file;
    const int32_t fileID = writer.AddExternalFile(reference);
    for (const Orvex::Object* object : objects) {
        if (!writer.AddExternalObject(object->GetInstanceID(), fileID, pathID(*object)))
            return false;
    }
    return true;
}

// An empty string stands for a failed write, which is what Write tests for.
std::string Bytes(const Orvex::SerializedFileWriter& writer) {
    Orvex::DynamicArray<uint8_t> bytes;
    if (!writer.WriteToMemory(bytes))
        return std::string();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

// Being a set, it lists an object once even when several paths name it.
std::set<int32_t> RaceTrackBundle::ResourceIDs(const Orvex::ResourceManager& resources) {
    std::set<int32_t> ids;
    const auto [first, last] = resources.GetAllResources();
    for (auto entry = first; entry != last; ++entry)
        ids.insert(entry->second.GetInstanceID());
    return ids;
}

// The resources are walked before the scene, so an object both reach, such as a shared mesh, lands
// in m_ResourceObjects alone and the scene refers to it there.
RaceTrackBundle::RaceTrackBundle(RaceTrack& track, const Orvex::ResourceManager& resources,
                                 const std::set<int32_t>& resourcesBefore) {
    track.ActivateAsStored();
    ReferenceClosure fromResources(resourcesBefore);
    // Resources from before are not sorted out here: Add drops them, as `resourcesBefore` is the
    // closure's set of objects elsewhere.
    for (const int32_t id : ResourceIDs(resources)) {
        if (Orvex::Object* object = Orvex::PPtr<Orvex::Object>::Resolve(id))
            fromResources.Add(*object);
    }
    // The scripting manager of the game data lists every script, so all live there.
    for (Orvex::Object* script : track.ScriptAssets())
        fromResources.Add(*script);
    m_ResourceObjects = fromResources.Walk();

    // Taken only after the first walk is complete, and kept in a local because fromScene refers to
    // it until its own walk ends.
    const std::set<int32_t> taken = InstanceIDs(m_ResourceObjects);
    ReferenceClosure fromScene(taken);
    std::set<int32_t> sceneGameObjects;
    for (Orvex::GameObject* object : track.SceneObjects()) {
        sceneGameObjects.insert(object->GetInstanceID());
        fromScene.Add(*object);
    }
    // The split waits until sceneGameObjects is full, so that a component is recognised by its
    // owner whatever the order. Both lists keep the order found, which sets the path ids in Write.
    for (Orvex::Object* object : fromScene.Walk())
        (IsSceneObject(*object, sceneGameObjects) ? m_SceneObjects : m_SceneAssets).push_back(object);
}

std::string RaceTrackBundle::Write(const std::string& trackName, const std::string& resourceFile,
                                   const ResourcePathID& resourcePathID) const {
    const std::string sceneFile = "BuildPlayer-" + trackName;
    const std::string assetsFile = sceneFile + ".sharedAssets";
    // Gives an object's path id as its place in the list plus one. It holds the list by reference,
    // which is fine for the member lists used here, and searches from the front on each call.
    const auto position = [](const std::vector<Orvex::Object*>& objects) {
        return [&objects](const Orvex::Object& object) {
            return static_cast<int32_t>(std::find(objects.begin(), objects.end(), &object) - objects.begin() + 1);
        };
    };
    Orvex::SerializedFileWriter scene;
    Orvex::SerializedFileWriter assets;
    // The chain stops at the first failure. The scene file refers to the shared assets and the
    // resource file, the shared assets to the resource file alone.
    const bool tabled = AddObjects(scene, m_SceneObjects) &&
                        AddExternals(scene, assetsFile.c_str(), m_SceneAssets, position(m_SceneAssets)) &&
                        AddExternals(scene, resourceFile.c_str(), m_ResourceObjects, resourcePathID) &&
                        AddObjects(assets, m_SceneAssets) &&
                        AddExternals(assets, resourceFile.c_str(), m_ResourceObjects, resourcePathID);
    // Bytes are made only once all tables are filled, and the assets' only if the scene's
    // succeeded, so the one test of assetBytes below covers every failure.
    const std::string sceneBytes = tabled ? Bytes(scene) : std::string();
    const std::string assetBytes = sceneBytes.empty() ? std::string() : Bytes(assets);
    if (assetBytes.empty()) {
        Orvex::PrintfConsole("The race track's scene %s cannot be written\n", sceneFile.c_str());
        return std::string();
    }
    Orvex::WebContainerWriter container;
    container.AddFile(sceneFile, sceneBytes);
    container.AddFile(assetsFile, assetBytes);
    return container.Write(true);
}

} // namespace Game
