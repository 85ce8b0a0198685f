// Assets/clan/ClanInfoPopupOpener.h
#pragma once
// How a clan list screen hands the clan info pop-up it added the clan of the row pressed and
// itself, to hear its close; the pop-up's own source installs it through the module-interface
// registry. Until then no pop-up takes an opener: the screen removes it again and takes input back.
#include "OrvexEngine/Api/GameObject.h"

#include <memory>

namespace brask::protocol {
class clan_info;
}

namespace Orvex {
struct ScriptBehaviourLayout;
}

namespace Game {

class ClanInfoPopupOpener {
public:
    virtual ~ClanInfoPopupOpener() = default;
    // The pop-up made beside the opener; false when it did not take the clan and the opener.
    virtual bool Attach(OrvexEngine::GameObject /*popup*/, std::shared_ptr<brask::protocol::clan_info> /*clan*/,
                        Orvex::ScriptBehaviourLayout& /*opener*/) {
        return false;
    }
};

} // namespace Game
