// Assets/shop/PurchaseSubscription.h
#pragma once
// The handlers a shop screen keeps on the persistent store's four purchase events while it sells:
// made from the screen's own members, added to the store, and taken off again on whatever path the
// screen leaves by, its destruction included, so that none outlives the screen's scene. Subscribing
// again replaces the last subscription, so one purchase calls the screen once. Held as a field of
// the screen's layout, which the collector scans.
#include "Assets/shop/IABManager.h"

#include <type_traits>

namespace Game {

class PurchaseSubscription {
public:
    template <typename Screen>
    using Handler = std::type_identity_t<void (Screen::*)()>;
    template <typename Screen>
    using SuccessHandler = std::type_identity_t<void (Screen::*)(Orvex::ManagedString*, Orvex::ManagedString*)>;
    template <typename Screen>
    using FailHandler = std::type_identity_t<void (Screen::*)(Orvex::ManagedString*)>;

    template <typename Screen>
    void Subscribe(Screen* screen, SuccessHandler<Screen> success, FailHandler<Screen> fail, Handler<Screen> finish,
                   Handler<Screen> cancel) {
        Unsubscribe();
        m_Store = IABManager::instance();
        if (m_Store == nullptr)
            return;
        m_Success = MakeDelegate<PurchaseItemSuccess>(screen, success);
        m_Fail = MakeDelegate<PurchaseItemFail>(screen, fail);
        m_Finish = MakeDelegate<PurchaseItemFinish>(screen, finish);
        m_Cancel = MakeDelegate<PurchaseItemCancel>(screen, cancel);
        Add();
    }
    // Every handler taken off the store, when it is still there; nothing when none is on.
    void Unsubscribe();

    // Declares the value and its references, before the classes of the image that hold one.
    static void Define(Orvex::ManagedImage& image, const char* nameSpace);

private:
    void Add();

    IABManager* m_Store = nullptr;
    PurchaseItemSuccess* m_Success = nullptr;
    PurchaseItemFail* m_Fail = nullptr;
    PurchaseItemFinish* m_Finish = nullptr;
    PurchaseItemCancel* m_Cancel = nullptr;
};

} // namespace Game
