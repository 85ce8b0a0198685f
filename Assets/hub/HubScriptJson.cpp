// Assets/hub/HubScriptJson.cpp
#include "Assets/hub/HubScriptJson.h"

#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

namespace Game::HubScript {
namespace {

// Parses the bridge's texts into ordered JSON and reads typed members from them, raising a format
// exception through Fail at the first mismatch. The typed readers look their key up through
// Member, so a missing key fails before its kind is checked. Member and ArrayMember return
// references into the object passed in, which must outlive them.
const Json& Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end())
        Fail(std::string("The given key was not present: ") + name);
    return *found;
}

} // namespace

void Print(const std::string& line) {
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(line.c_str()));
}

// Callers rely on this not returning: after a failed check they go straight on to use the value.
void Fail(const std::string& message) {
    Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreFormatException, message.c_str()));
}

Json ParseObject(const std::string& text) {
    Json parsed = Orvex::BoundedJsonReader::ParseOrdered(text, "hub text");
    // Valid JSON of another kind, such as [1], is turned away as well.
    if (!parsed.is_object())
        Fail("The hub's text is not a JSON object");
    return parsed;
}

int64_t IntegerMember(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    // 42 passes, but 42.0 and "42" do not.
    if (!value.is_number_integer())
        Fail(std::string("Not a whole number: ") + name);
    return value.get<int64_t>();
}

bool BoolMember(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_boolean())
        Fail(std::string("Not a boolean: ") + name);
    return value.get<bool>();
}

std::optional<std::string> TextMember(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    // Only a null that is present gives nullopt; an absent member has already raised.
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        Fail(std::string("Not a text: ") + name);
    return value.get<std::string>();
}

const Json& ArrayMember(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_array())
        Fail(std::string("Not a list: ") + name);
    return value;
}

std::string Write(const Json& value) {
    // Indent -1 writes one line, false leaves non-ASCII characters unescaped, and replace
    // substitutes U+FFFD for invalid UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Game::HubScript
