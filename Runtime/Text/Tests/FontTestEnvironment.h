// Runtime/Text/Tests/FontTestEnvironment.h
#pragma once
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Text/Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class Object;

// The folder of the system's DejaVu fonts.
extern const char* const kDejaVuFolder;
std::vector<char> ReadFileBytes(const std::string& path);

// Textures, meshes, renderers and fonts registered once per test program over a recording device;
// every object made through the fixture is destroyed after the test, and the text mesh cache emptied.
class FontTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A dynamic font of the file with its own atlas texture, loaded as from an asset file.
    Font& MakeDynamicFont(const std::string& path, int32_t fontSize);
    // A static font whose glyphs A to Z and the space have fixed metrics: advance 10 (space 5), quad
    // (0, 8, 8, -10) and line spacing 12 at font size 10, and the kerning pair (A, V) of -3.
    Font& MakeFixedFont();
    void Own(Object& object) { m_Objects.push_back(&object); }

    std::unique_ptr<RecordingGfxDevice> m_Device;

private:
    std::vector<Object*> m_Objects;
    int32_t m_SavedMaxTextureSize = 0;
};

} // namespace Orvex
