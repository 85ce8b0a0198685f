// Assets/clan/ClanMainScreenParts.h
#pragma once
// What the clan main screen asks of the parts other clan screens build, through the module-interface
// registry: the timeline made under it, the management pop-up added beside it, and the clan result
// pop-up. Until one is installed the timeline does nothing and is never open, the management
// pop-up takes no opener (the screen takes input back), and the result pop-up opens nothing.
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

struct UIClanner;

class ClanMainScreenParts {
public:
    virtual ~ClanMainScreenParts() = default;

    // The timeline instance made from its prefab under the screen, told its owner.
    virtual void AttachTimeline(OrvexEngine::GameObject /*timeline*/, UIClanner* /*owner*/) {}
    virtual void DestroyTimeline(OrvexEngine::GameObject /*timeline*/) {}
    virtual bool IsChatOpen(OrvexEngine::GameObject /*timeline*/) { return false; }
    virtual void OpenChat(OrvexEngine::GameObject /*timeline*/) {}
    virtual void CloseChat(OrvexEngine::GameObject /*timeline*/) {}
    // The management pop-up added beside the screen, told its opener; false when nobody took it.
    virtual bool AttachManage(OrvexEngine::GameObject /*popup*/, UIClanner* /*opener*/) { return false; }
    // The last clan battle's result pop-up; false when none opened.
    virtual bool ShowClanResult(UIClanner& clanner);
};

} // namespace Game
