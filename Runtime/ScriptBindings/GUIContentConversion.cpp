/*
 * Turns a script's GUI content into the native form by copying its two texts and reducing its
 * image to an instance ID, either into a content the caller supplies or into one shared temporary.
 */
#include "Runtime/ScriptBindings/GUIContentConversion.h"

#include "OrvexEngine/Interop/GUIStyleCalls.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// Clears first, so a null string gives empty text and nothing is left from an earlier conversion
// into the same vector.
void CopyText(ManagedString* from, std::vector<uint16_t>& to) {
    to.clear();
    if (from == nullptr)
        return;
    // Copied by m_Length, not up to a terminator, so zero characters inside the text survive.
    const uint16_t* chars = ManagedStringGetChars(from);
    to.assign(chars, chars + from->m_Length);
}

} // namespace

void GUIContentFromManaged(const GUIContentLayout* managed, GUIContent& native) {
    if (managed == nullptr) {
        ReportLogMessage("GUIContent is null. Use GUIContent.none.", 0, "", 0, kLogWarning, 0, 0);
        native.text.clear();
        native.tooltip.clear();
        native.image = 0;
        return;
    }
    CopyText(managed->m_Text, native.text);
    CopyText(managed->m_Tooltip, native.tooltip);
    // A missing or destroyed image becomes ID 0, the same value the null content gets.
    const Object* image = ScriptingObjectToObject(AsScripting(managed->m_Image), Texture::kClassID);
    native.image = image != nullptr ? image->GetInstanceID() : 0;
}

GUIContent& GetTempGUIContent(const GUIContentLayout* managed) {
    // Reused between calls, so the returned reference is good only until the next conversion, and
    // two contents cannot be held through it at once.
    static GUIContent temporary;
    GUIContentFromManaged(managed, temporary);
    return temporary;
}

} // namespace Orvex
