// OrvexEngine/Api/AnimationClip.h
#pragma once
// OrvexEngine.AnimationClip for compiled game code: a clip asset as the animator's clip information
// names it; scripts reach nothing of it beyond the object.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"

namespace OrvexEngine {

class AnimationClip : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "AnimationClip";
    static AnimationClip FromManagedReference(Orvex::ManagedObject* object) {
        return AnimationClip(static_cast<Layout*>(object));
    }

    using Object::Object;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AnimationClip)
