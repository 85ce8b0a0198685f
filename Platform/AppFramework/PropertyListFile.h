// Platform/AppFramework/PropertyListFile.h
#pragma once
#include <string>
#include <string_view>

namespace Orvex {

class PropertyValue;

// The property-list file format: a file's top-level dictionary read into typed values, and a
// dictionary written back as an XML property list. The bundle's information file and the user
// defaults are both kept in it.
class PropertyListFile {
public:
    // False, leaving the output alone, when the bytes (XML or binary) hold no dictionary or nest
    // deeper than any file of ours. Entries of types without a value here (dates, identifiers)
    // read as null, so their keys are still present.
    static bool ReadDictionary(std::string_view bytes, PropertyValue& out);
    // False when the value is no dictionary or cannot be encoded. Null entries are left out, and a
    // text holding a NUL is stored up to it, where the format's strings end.
    static bool WriteXML(const PropertyValue& dictionary, std::string& out);
};

} // namespace Orvex
