// Platform/ManagedRuntime/ManagedStringFormat.h
#pragma once
// Composite formatting, as System.String.Format does it in the invariant culture: "{index}",
// "{index,alignment}", "{index:format}" and "{{", "}}" for braces. Numbers go through the
// invariant number formats, strings as they are, null as nothing, other objects through their
// ToString(). A malformed text or an index past the arguments raises System.FormatException.
#include <span>
#include <string>
#include <string_view>

namespace Orvex {

class ManagedImage;
struct ManagedObject;
struct ManagedString;

std::string FormatComposite(std::string_view format, std::span<ManagedObject* const> arguments);
ManagedString* ManagedStringFormat(ManagedString* format, std::span<ManagedObject* const> arguments);
// One argument's text; a numeric format on a value that is not a number is ignored.
std::string FormatManagedObject(ManagedObject* value, std::string_view format);

// String.Format's overloads and the primitive numbers' ToString members, into the core image.
void DefineFormattingMembers(ManagedImage& coreImage);

} // namespace Orvex
