// Tools/ContentBuilder/RaceTrack/RaceTrackBundle.h
#pragma once
// A built race track split into the files the game reads it from: what its resources and scripts
// reach, which the game data's first-level assets hold (Resources.Load reads the game data, never
// a bundle, and the data's scripting manager lists every script), and
// the served track bundle "<track>.orvex3d" with the scene file "BuildPlayer-<track>" (the scene's
// objects) and "BuildPlayer-<track>.sharedAssets" (the prefabs, scripts and assets only the scene
// uses), which the bundle manager fetches and the scene switcher loads by the track's number.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
class Object;
class ResourceManager;
} // namespace Orvex

namespace Game {

class RaceTrack;

class RaceTrackBundle {
public:
    // Where a resource object lies in the game data's file: its path id there.
    using ResourcePathID = std::function<int32_t(const Orvex::Object&)>;

    // The objects the manager's paths name.
    static std::set<int32_t> ResourceIDs(const Orvex::ResourceManager& resources);

    // Collects the objects of the track's resources (the manager's objects but those named before,
    // `ResourceIDs` then) and of its scene, each once. The track is marked for writing
    // (RaceTrack::ActivateAsStored).
    RaceTrackBundle(RaceTrack& track, const Orvex::ResourceManager& resources, const std::set<int32_t>& resourcesBefore);

    // The objects the resources reach, in the order found; written into the game data's file.
    const std::vector<Orvex::Object*>& ResourceObjects() const { return m_ResourceObjects; }
    const std::vector<Orvex::Object*>& SceneObjects() const { return m_SceneObjects; }
    const std::vector<Orvex::Object*>& SceneAssets() const { return m_SceneAssets; }

    // The compressed container of the scene file and its assets, empty, with a line, when one
    // cannot be written; `resourceFile` names the game data's file the resources lie in.
    std::string Write(const std::string& trackName, const std::string& resourceFile,
                      const ResourcePathID& resourcePathID) const;

private:
    std::vector<Orvex::Object*> m_ResourceObjects;
    std::vector<Orvex::Object*> m_SceneObjects;
    std::vector<Orvex::Object*> m_SceneAssets;
};

} // namespace Game
