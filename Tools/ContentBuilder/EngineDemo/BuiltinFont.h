// Tools/ContentBuilder/EngineDemo/BuiltinFont.h
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class Object;
class SerializedFileWriter;

// The installed sans font file the built-in "Arial.ttf" carries.
extern const char* const kBuiltinFontFile;
// The built-in font's material in the built-in resources file, as the built-in resource table lists it.
constexpr int32_t kBuiltinFontMaterialPathID = 10100;
// The built-in font itself there, which widgets refer to.
constexpr int32_t kBuiltinFontPathID = 10102;

// Adds the built-in "Arial.ttf" to the writer under the built-in resource table's path IDs: a
// dynamic font of the font file's bytes at size 16, its empty atlas texture and its material over
// "Font.shader", which is added too. The objects made are appended to made, for the caller to
// destroy once the file is written. False, with a line, when the font file cannot be read.
bool AddBuiltinFont(SerializedFileWriter& writer, const std::string& fontFile, std::vector<Object*>& made);

} // namespace Orvex
