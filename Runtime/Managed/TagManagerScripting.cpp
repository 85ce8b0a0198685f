/*
 * Converts a script's tag name to UTF-8 and looks up its number, raising an exception when the
 * lookup gives -1.
 */
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"

#include <string>

namespace Orvex {

int32_t TagManager::StringToTagChecked(ScriptingString* name) {
    std::string text;
    ScriptingStringToUTF8(text, name);
    const int32_t tag = StringToTag(text.c_str());
    if (tag == -1)
        RaiseOrvexException("Tag: %s is not defined!", text.c_str());
    return tag;
}

} // namespace Orvex
