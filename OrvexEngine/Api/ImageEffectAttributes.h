// OrvexEngine/Api/ImageEffectAttributes.h
#pragma once
// OrvexEngine.ImageEffectOpaque and OrvexEngine.ImageEffectTransformsToLDR for compiled game code:
// on a game class's "OnRenderImage", the filter runs after the opaque queues, or turns HDR into LDR.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"

namespace OrvexEngine {

using ImageEffectOpaque = MarkerAttribute<"ImageEffectOpaque">;
using ImageEffectTransformsToLDR = MarkerAttribute<"ImageEffectTransformsToLDR">;

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ImageEffectOpaque, DeclaredInstance<".ctor", void() const, ImageEffectOpaque>())
ORVEX_API_MEMBERS(ImageEffectTransformsToLDR, DeclaredInstance<".ctor", void() const, ImageEffectTransformsToLDR>())
