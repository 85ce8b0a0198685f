// Assets/shop/PurchaseSubscription.cpp
#include "Assets/shop/PurchaseSubscription.h"

#include "Assets/kit/ValueDefinition.h"

namespace Game {

// Puts a screen's four handlers on the store's purchase events and takes the same ones off again.
// Subscribe clears the old subscription, fills the fields and then calls Add, which relies on
// m_Store being set. Unsubscribe removes through the kept pointers and empties the fields, so a
// second call does nothing.
void PurchaseSubscription::Add() {
    m_Store->add_purchaseItemSuccess(m_Success);
    m_Store->add_purchaseItemFail(m_Fail);
    m_Store->add_purchaseItemFinish(m_Finish);
    m_Store->add_purchaseItemCancel(m_Cancel);
}

void PurchaseSubscription::Unsubscribe() {
    // The store may have gone with the program's last scene.
    if (m_Store != nullptr && m_Store == IABManager::instance()) {
        m_Store->remove_purchaseItemSuccess(m_Success);
        m_Store->remove_purchaseItemFail(m_Fail);
        m_Store->remove_purchaseItemFinish(m_Finish);
        m_Store->remove_purchaseItemCancel(m_Cancel);
    }
    *this = {};
}

// A further reference field needs its line here too, since the collector learns the references
// from this definition.
void PurchaseSubscription::Define(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineValue<PurchaseSubscription>(image, nameSpace, "PurchaseSubscription")
        .Field<&PurchaseSubscription::m_Store>("m_Store")
        .Field<&PurchaseSubscription::m_Success>("m_Success")
        .Field<&PurchaseSubscription::m_Fail>("m_Fail")
        .Field<&PurchaseSubscription::m_Finish>("m_Finish")
        .Field<&PurchaseSubscription::m_Cancel>("m_Cancel");
}

} // namespace Game
