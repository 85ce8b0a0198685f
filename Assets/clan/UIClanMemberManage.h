// Assets/clan/UIClanMemberManage.h
#pragma once
// One member's role or removal, "UIClan"/"ClanMemberManagePopup", over the clan member screen: the
// master may give any role and remove; a sub-master may make a high-class or normal member a
// sub-master, or remove one. Its four role toggles are one exclusive group, all four set from the
// member's role when it opens; closing sends the chosen role when it changed. A cancel while a
// change is out is ignored, so that the answer still finds the pop-up. Its widgets are declared in
// UIClanMemberManageScreen.h.
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct ClanManager;
struct OnBackKeyEvent;
struct UILabel;
struct UIToggle;

struct UIClanMemberManage : Orvex::ScriptBehaviourLayout {
    static constexpr int32_t kMaster = 0;
    static constexpr int32_t kSubMaster = 1;
    static constexpr int32_t kHighClass = 2;
    static constexpr int32_t kNormal = 3;
    static constexpr int32_t kNoRole = -1;

    // The member screen takes its input back, reloads its list, or goes, through these, which its
    // own source sets when its class is defined; unset, nobody hears them.
    static inline void (*memberScreenInput)(Orvex::ScriptBehaviourLayout* clanMember) = nullptr;
    static inline void (*memberScreenReload)(Orvex::ScriptBehaviourLayout* clanMember) = nullptr;
    static inline void (*memberScreenDestroy)(Orvex::ScriptBehaviourLayout* clanMember) = nullptr;

    ClanManager* clanMgr;
    UIToggle* toggleHighClanner;
    UIToggle* toggleNormalClanner;
    UIToggle* toggleSubMaster;
    UIToggle* toggleMaster;
    UILabel* labelNickname;
    int32_t authority;
    int64_t memberNo;
    OrvexEngine::Transform trKick;
    OrvexEngine::Transform trPanel;
    Orvex::ScriptBehaviourLayout* mClanMemer;
    PopupUIManager* popupUIManager;
    bool enableClick;
    // A change is out: a cancel waits for its answer.
    bool m_requesting;
    bool m_closed;
    PopupSubscription m_popupSubscription;
    OnBackKeyEvent* m_onBackKey;

    void Start();
    void Update() {}
    void OnDestroy();

    void OnClose();
    void OnCancle();
    void OnKick();
    void BackEvent() { OnClose(); }
    Orvex::ManagedCoroutine ChangeCloseButton();
    void OnEdit(int32_t result);
    void Close();
    void ShowErrorResult(int32_t resultCode);
    void OnOkBtn(int32_t popupType);
    void RemovePopupDelegate();
    Orvex::ManagedCoroutine LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // The role the toggles choose: the one toggle on; kNoRole for none or more than one.
    int32_t ChosenAuthority() const;

private:
    void SendEdit(int32_t newAuthority, int32_t fire);
    void DropBackKey();
};

} // namespace Game
