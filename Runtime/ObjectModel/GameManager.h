// Runtime/ObjectModel/GameManager.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

// The base of every manager. A destroyed manager leaves every manager-context slot that holds it,
// so it is never reachable through the context afterwards.
class GameManager : public Object {
public:
    static constexpr int32_t kClassID = 9;

    GameManager(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    ~GameManager() override;

    int32_t GetClassID() const override { return kClassID; }

    // The quit and per-frame operations of the legacy networking managers; no other manager has them.
    virtual void NetworkOnApplicationQuit() {}
    virtual void NetworkUpdate() {}
};

// The base of the per-scene managers, which are loaded with each scene.
class LevelGameManager : public GameManager {
public:
    static constexpr int32_t kClassID = 3;

    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

    const char* GetName() const override;
    int32_t GetClassID() const override { return kClassID; }

    // The base part of every scene manager's stored record: no fields of its own.
    template <class TransferFunction>
    void Transfer(TransferFunction&) {}
};

// The base of the project-wide managers, loaded once from the global settings.
class GlobalGameManager : public GameManager {
public:
    static constexpr int32_t kClassID = 6;

    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

    const char* GetName() const override;
    int32_t GetClassID() const override { return kClassID; }
    // A manager without stored fields describes itself as an empty record of its class.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The base part of every global manager's stored record: no fields of its own.
    template <class TransferFunction>
    void Transfer(TransferFunction&) {}
};

ORVEX_DECLARE_CLASS(GameManager)
ORVEX_DECLARE_CLASS(LevelGameManager)
ORVEX_DECLARE_CLASS(GlobalGameManager)

} // namespace Orvex
