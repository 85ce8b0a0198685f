// Assets/startup/IIABManager.h
#pragma once
// The store manager as the start-up calls it: the shop's area installs it through the
// module-interface registry. The default asks the game server for the store codes and, with them,
// goes on to the main menu; a failed request goes to GameManager::LoadStoreItemDataFail with its
// code, whose retry receives the player's data again.
#include <cstdint>
#include <functional>

namespace Game {

class IIABManager {
public:
    static constexpr long kSkipped = 951;
    // The store's locale number, which the main event polling sends as local_no.
    static inline int32_t shopLocale = 0;

    virtual ~IIABManager() = default;

    virtual bool IsInitialed() const { return m_Initialed; }
    virtual void MarkInitialed() { m_Initialed = true; }
    // Skips the store item list altogether.
    virtual bool IsSkipItemCheck() const { return false; }
    virtual void InitStoreItemList();
    // The store code request with the platform's number; the answer's code, or the sender's.
    static void RequestStoreCode(std::function<void(int32_t result)> OnComplete);

private:
    bool m_Initialed = false;
};

} // namespace Game
