// Assets/startup/BuildVersion.cpp
#include "Assets/startup/BuildVersion.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Def.h"
#include "Assets/startup/BundleData.h"
#include "Assets/ui/UILabel.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {

// Joins the fixed version, CLIENT_VER and the server name, and keeps the result in the version
// field: a CLIENT_VER of 12 and a server named Test give "1.6.5(12) Test". An unset or empty name
// leaves the text ending in a space.
Orvex::ManagedString* BuildVersion::Version() {
    const std::string text = "1.6.5(" + std::to_string(Common::Def::CLIENT_VER) + ") " +
                             BundleData::ServerName().value_or(std::string());
    version = Orvex::ManagedStringFromUTF8(text.data(), text.size());
    return version;
}

void BuildVersion::ShowVersion() {
    UILabel* label = OrvexEngine::ScriptBehaviour(this).GetComponent<UILabel>();
    // Version runs before the label is tested, so the version field is renewed even on an object
    // without a label.
    const std::string text = "Build Version : " + Orvex::ManagedStringToUTF8(Version());
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

ORVEX_SCRIPT_CLASS(BuildVersion) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "BuildVersion")
        ORVEX_FIELD(version)
        .Method<&Self::Version>("get_Version", kScriptProperty)
        ORVEX_METHOD(ShowVersion);
}

} // namespace Game
