// Runtime/ScriptBindings/SpriteRendererBindings.h
#pragma once
// The native body of OrvexEngine.SpriteRenderer's internal call, over the sprite renderer.

namespace Orvex {

void RegisterSpriteRendererInternalCalls();
// Makes RegisterSpriteRendererInternalCalls the registration of the class SpriteRenderer; before
// the runtime starts.
void InstallSpriteRendererInternalCalls();

} // namespace Orvex
