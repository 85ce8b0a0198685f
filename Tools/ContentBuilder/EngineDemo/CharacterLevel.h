// Tools/ContentBuilder/EngineDemo/CharacterLevel.h
#pragma once
// The test character without a human rig: "Character" holds an animator and a chain of three bones,
// Bone0, Bone1 and Bone2 a unit apart upwards, skinned by "Body", a bar along the chain. Its
// controller crossfades between "Idle", the chain straight, and "Bend", Bone1 and Bone2 each turned
// a quarter of a right angle about z, without end; entering the bend, its clip event has the game's
// event reporter on the character print its text. The body has no material, so the level's draws
// stay as they are.
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>

namespace Orvex {

class AnimationClip;
class AnimatorController;
class GameObject;
class Mesh;
class ScriptAsset;

constexpr float kCharacterX = 10.0f;
constexpr float kCharacterBendDegrees = 22.5f;
constexpr int kCharacterBoneCount = 3;
constexpr const char* kCharacterEventText = "bent";

// The character's objects in path ID order, destroyed with it.
class CharacterLevel {
public:
    CharacterLevel() = default;
    CharacterLevel(const CharacterLevel&) = delete;
    CharacterLevel& operator=(const CharacterLevel&) = delete;
    ~CharacterLevel();

    // The reporter's script asset, the two clips, the controller and the body's mesh, then the
    // character's game objects, the animator, the skinned renderer and the reporter. The engine's
    // classes and a scripting manager that loaded the game assembly must be up. False, with a line,
    // on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }
    GameObject* GetGameObject() const { return m_GameObject; }

private:
    ScriptAsset* m_Script = nullptr;
    AnimationClip* m_Clips[2] = {};
    AnimatorController* m_Controller = nullptr;
    Mesh* m_Mesh = nullptr;
    GameObject* m_GameObject = nullptr;
    LevelObjects m_Objects;
};

// The character alone as a level file at the path; false, with a line, on failure.
bool WriteCharacterLevel(const std::string& path);

} // namespace Orvex
