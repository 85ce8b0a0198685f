/*
 * Takes a destroyed manager out of the shared context slots and names the scene and global
 * managers after their class.
 */
#include "Runtime/ObjectModel/GameManager.h"

#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

GameManager::~GameManager() {
    // Does not stop at the first match, since one manager may sit in several slots.
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        if (GetManagerFromContext(slot) == this)
            SetManagerInContext(slot, nullptr);
    }
}

// The class ID is virtual, so a derived manager reports its own class.
const char* LevelGameManager::GetName() const {
    return Object::ClassIDToString(GetClassID());
}

const char* GlobalGameManager::GetName() const {
    return Object::ClassIDToString(GetClassID());
}

void GlobalGameManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    transfer.EndField();
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(GameManager, GameManager::kClassID, Object::kObjectClassID)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(LevelGameManager, LevelGameManager::kClassID, GameManager::kClassID)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(GlobalGameManager, GlobalGameManager::kClassID, GameManager::kClassID)

} // namespace Orvex
