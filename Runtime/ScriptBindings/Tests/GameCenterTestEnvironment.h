// Runtime/ScriptBindings/Tests/GameCenterTestEnvironment.h
#pragma once
// The scripts' Game Center platform over the engine assembly, with a probe script class whose
// callbacks record what they receive, and a local game service in a temporary folder.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <string>
#include <thread>
#include <vector>

namespace Orvex {

class ManagedClass;
struct ManagedArray;

// What the probe's callbacks heard, in order. It is a global, so the collector sees the objects
// it holds; vectors hold no managed objects.
struct ProbeRecord {
    std::vector<int> bools;
    int arrayCount = 0;
    ManagedArray* lastArray = nullptr;
    // Internal_UserImage read inside the last boolean callback.
    ManagedObject* lastImageSeen = nullptr;
    std::vector<std::thread::id> threads;
    // Per callback: the profiles still without an image (the friends for a boolean callback).
    std::vector<int> missingImages;
    std::vector<std::string> logs;
};
ProbeRecord& GetProbe();
void ResetProbe();

ManagedClass* EngineClass(const char* nameSpace, const char* name);
ManagedClass* PlatformClass();
// A probe delegate of the named callback class ("BooleanCallback", "ScoresCallback", ...).
ManagedObject* ProbeCallback(const char* callbackClass);
// The address of a static field of GameCenterPlatform.
ManagedObject** PlatformStatic(const char* name);
// A new GameCenterPlatform, as scripts get it.
ManagedObject* NewPlatform();

// Writes the service file into a fresh folder and turns the service on; Disable turns it off.
std::string EnableGameService(const std::string& contents, const std::vector<std::string>& images = {});
// Runs frames of Game Center delivery, each after the service finished its work.
void DeliverFrames(int frames);

} // namespace Orvex
