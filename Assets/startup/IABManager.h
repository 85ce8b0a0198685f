// Assets/startup/IABManager.h
#pragma once
// The store manager as the start-up calls it: the shop's area installs it through the
// module-interface registry. The default fetches no store list: it reports the list as skipped
// (GameManager::LoadStoreItemDataFail with 951), which goes on to the main menu.
namespace Game {

class IABManager {
public:
    static constexpr long kSkipped = 951;

    virtual ~IABManager() = default;

    virtual bool IsInitialed() const { return m_Initialed; }
    virtual void MarkInitialed() { m_Initialed = true; }
    // Skips the store item list altogether.
    virtual bool IsSkipItemCheck() const { return false; }
    virtual void InitStoreItemList();

private:
    bool m_Initialed = false;
};

} // namespace Game
