// Runtime/ScriptBindings/GUIContentConversion.h
#pragma once
// A script's GUIContent as the native GUI reads it: text and tooltip in UTF-16, the image by the
// instance ID of its texture.
namespace Orvex {

struct GUIContent;
struct GUIContentLayout;

// A null content logs the warning "GUIContent is null. Use GUIContent.none." and gives an empty one.
void GUIContentFromManaged(const GUIContentLayout* managed, GUIContent& native);
// Into the one temporary content, overwritten by the next conversion.
GUIContent& GetTempGUIContent(const GUIContentLayout* managed);

} // namespace Orvex
