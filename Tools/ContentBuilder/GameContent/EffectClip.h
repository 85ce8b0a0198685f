// Tools/ContentBuilder/GameContent/EffectClip.h
#pragma once
// The garage's effect clips: a legacy animation on the effect's object that plays its clip each
// time the object shows and, at the clip's end, calls the handler the clip carries with it
// (`GachaAnimationHandler::OnStopAnimation`), which tells whoever listens that the effect is over.

namespace Orvex {

class Animation;
class DemoContent;
class GameObject;

// The animation over a clip of that name and length, with its handler; null, with a line, when
// either cannot be made.
Animation* AddEffectClip(DemoContent& prefab, GameObject& object, const char* clipName, float seconds);

} // namespace Orvex
