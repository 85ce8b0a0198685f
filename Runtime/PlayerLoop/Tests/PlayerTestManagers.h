// Runtime/PlayerLoop/Tests/PlayerTestManagers.h
#pragma once
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// What the player's fakes were asked to do, in order, one line each.
std::vector<std::string>& RecordedSteps();
void RecordStep(const std::string& step);
// The steps recorded since the given count of steps.
std::vector<std::string> StepsSince(size_t count);

// The player's managers for tests: one class per manager-context slot, on class IDs that no engine
// class uses. Each records its set-up; a class's factory can be switched off.
template <int32_t ID, class Base>
class TestManager : public Base {
public:
    static constexpr int32_t kClassID = ID;

    TestManager(MemLabelId label, ObjectCreationMode mode) : Base(label, mode) {}

    int32_t GetClassID() const override { return ID; }
    void Reset() override { RecordStep(std::string(this->GetClassName()) + " reset"); }
    void OnLoaded(int32_t awakeMode) override {
        Base::OnLoaded(awakeMode);
        RecordStep(std::string(this->GetClassName()) + " awake " + std::to_string(awakeMode));
    }
    void SetName(const char* name) override {
        RecordStep(std::string(this->GetClassName()) + " named " + name);
    }
};

class TestInputManager : public TestManager<201, InputManager> {
public:
    using TestManager::TestManager;
    void ProcessInput() override { RecordStep("input axes"); }
    void ClearFrameState() override { RecordStep("input frame state cleared"); }
};

class TestTimeManager : public TestManager<210, TimeManager> {
public:
    using TestManager::TestManager;
    void Update() override {
        RecordStep("time update");
        TimeManager::Update();
    }
};

class TestDelayedCallManager : public TestManager<211, DelayedCallManager> {
public:
    using TestManager::TestManager;
    void Update(int32_t modeMask) override { RecordStep("delayed calls " + std::to_string(modeMask)); }
};

class TestBuildSettings : public TestManager<215, BuildSettings> {
public:
    using TestManager::TestManager;
    // Stores the levels and version as a read of the settings would, then derives the rest.
    void Load(const std::vector<std::string>& levels, const char* version);
    void SetUsesOnMouseEvents(bool uses) { m_UsesOnMouseEvents = uses; }
};

template <int32_t ID>
class TestNetworkManager : public TestManager<ID, GlobalGameManager> {
public:
    using TestManager<ID, GlobalGameManager>::TestManager;
    void NetworkUpdate() override { RecordStep("network update " + std::to_string(ID)); }
    void NetworkOnApplicationQuit() override { RecordStep("network quit " + std::to_string(ID)); }
};

// The test managers' class IDs by slot; the audio manager's slot has none, as in a build without audio.
extern const int32_t kTestManagerClassIDs[kManagerContextSlotCount];

// The engine's classes and the test managers, registered once per program.
void EnsurePlayerTestClassesRegistered();
void SetTestManagerFactoryEnabled(int32_t classID, bool enabled);

// Made through the class registry from the slot's class and stored in the slot.
Object* CreateTestManager(int32_t slot);
void CreateAllTestManagers();
// Every live manager is destroyed.
void DestroyAllManagers();

} // namespace Orvex
