// OrvexEngine/Api/TextGenerator.h
#pragma once
// OrvexEngine.TextGenerator, UIVertex, UICharInfo, UILineInfo and TextGenerationSettings for
// compiled game code: a string laid out in a rectangle, read back as vertices, character cursors and
// lines, laid out again only when the text or the settings changed.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/TextGeneratorClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

using UIVertex = Orvex::UIVertexLayout;
using UICharInfo = Orvex::UICharInfoLayout;
using UILineInfo = Orvex::UILineInfoLayout;
// The settings a layout is made with; two compare equal when they would lay text out alike.
class TextGenerationSettings : public Orvex::TextGenerationSettingsLayout {
public:
    static constexpr const char* kClassName = "TextGenerationSettings";

    TextGenerationSettings() : Orvex::TextGenerationSettingsLayout{} {}
    TextGenerationSettings(const Orvex::TextGenerationSettingsLayout& layout)
        : Orvex::TextGenerationSettingsLayout(layout) {}

    bool Equals(const TextGenerationSettings& other) const {
        Orvex::TextGenerationSettingsMembers self{*this};
        return self.Equals(other);
    }
};

// The lists the generator keeps, as the check names them.
struct UIVertexList {};
struct UICharInfoList {};
struct UILineInfoList {};
template <>
inline constexpr const char* kManagedName<UIVertexList> = "System.Collections.Generic.List`1<OrvexEngine.UIVertex>";
template <>
inline constexpr const char* kManagedName<UICharInfoList> =
    "System.Collections.Generic.List`1<OrvexEngine.UICharInfo>";
template <>
inline constexpr const char* kManagedName<UILineInfoList> =
    "System.Collections.Generic.List`1<OrvexEngine.UILineInfo>";

class TextGenerator {
public:
    using Layout = Orvex::TextGeneratorLayout;
    static constexpr const char* kClassName = "TextGenerator";

    explicit TextGenerator(Layout* layout = nullptr) : m_Layout(layout) {}

    // "new TextGenerator()": the native generator lives until Dispose or finalization.
    static TextGenerator New() {
        TextGenerator generator(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<TextGenerator>())));
        EngineFrame<"TextGenerator", ".ctor", 0> frame;
        generator.m_Layout->Construct();
        return generator;
    }
    // Room for that many characters before the record lists grow.
    static TextGenerator New(int32_t initialCapacity) {
        TextGenerator generator(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<TextGenerator>())));
        EngineFrame<"TextGenerator", ".ctor", 1> frame;
        generator.m_Layout->ConstructWithCapacity(initialCapacity);
        return generator;
    }
    void Dispose() const {
        EngineFrame<"TextGenerator", "Dispose", 0> frame;
        m_Layout->Dispose();
    }
    // Style, overflows (1 overflows) and anchor by their numbers; extents and pivot in units of
    // the rectangle.
    bool Populate(String str, const TextGenerationSettings& settings) const {
        EngineFrame<"TextGenerator", "Populate", 2> frame;
        return m_Layout->Populate(static_cast<Orvex::ManagedString*>(str), settings);
    }
    bool PopulateAlways(String str, const TextGenerationSettings& settings) const {
        EngineFrame<"TextGenerator", "PopulateAlways", 2> frame;
        return m_Layout->PopulateAlways(static_cast<Orvex::ManagedString*>(str), settings);
    }
    void Invalidate() const {
        EngineFrame<"TextGenerator", "Invalidate", 0> frame;
        m_Layout->Invalidate();
    }
    float GetPreferredWidth(String str, const TextGenerationSettings& settings) const {
        EngineFrame<"TextGenerator", "GetPreferredWidth", 2> frame;
        return m_Layout->GetPreferredWidth(static_cast<Orvex::ManagedString*>(str), settings);
    }
    float GetPreferredHeight(String str, const TextGenerationSettings& settings) const {
        EngineFrame<"TextGenerator", "GetPreferredHeight", 2> frame;
        return m_Layout->GetPreferredHeight(static_cast<Orvex::ManagedString*>(str), settings);
    }
    // The generator's own lists, filled on the first read after a layout.
    Orvex::ManagedList* verts() const {
        EngineFrame<"TextGenerator", "get_verts", 0> frame;
        return m_Layout->GetVerts();
    }
    Orvex::ManagedList* characters() const {
        EngineFrame<"TextGenerator", "get_characters", 0> frame;
        return m_Layout->GetCharactersList();
    }
    Orvex::ManagedList* lines() const {
        EngineFrame<"TextGenerator", "get_lines", 0> frame;
        return m_Layout->GetLinesList();
    }
    int32_t characterCountVisible() const {
        EngineFrame<"TextGenerator", "get_characterCountVisible", 0> frame;
        return m_Layout->GetCharacterCountVisible();
    }
    bool Populate_Internal(String str, Font font, Color color, int32_t fontSize, float scaleFactor,
                           float lineSpacing, int32_t style, bool richText, bool resizeTextForBestFit,
                           int32_t resizeTextMinSize, int32_t resizeTextMaxSize, int32_t verticalOverFlow,
                           int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                           Orvex::Vector2Layout extents, Orvex::Vector2Layout pivot, bool generateOutOfBounds) const {
        EngineFrame<"TextGenerator", "Populate_Internal", 18> frame;
        return m_Layout->Populate_Internal(static_cast<Orvex::ManagedString*>(str), font.GetLayout(), color, fontSize,
                                    scaleFactor, lineSpacing, style, richText, resizeTextForBestFit,
                                    resizeTextMinSize, resizeTextMaxSize, verticalOverFlow, horizontalOverflow,
                                    updateBounds, anchor, extents, pivot, generateOutOfBounds);
    }
    Orvex::RectLayout rectExtents() const {
        EngineFrame<"TextGenerator", "get_rectExtents", 0> frame;
        return m_Layout->GetRectExtents();
    }
    int32_t vertexCount() const {
        EngineFrame<"TextGenerator", "get_vertexCount", 0> frame;
        return m_Layout->GetVertexCount();
    }
    int32_t characterCount() const {
        EngineFrame<"TextGenerator", "get_characterCount", 0> frame;
        return m_Layout->GetCharacterCount();
    }
    int32_t lineCount() const {
        EngineFrame<"TextGenerator", "get_lineCount", 0> frame;
        return m_Layout->GetLineCount();
    }
    int32_t fontSizeUsedForBestFit() const {
        EngineFrame<"TextGenerator", "get_fontSizeUsedForBestFit", 0> frame;
        return m_Layout->GetFontSizeUsedForBestFit();
    }
    // Into a List of UIVertex, UICharInfo or UILineInfo; a null list raises.
    void GetVertices(Orvex::ManagedObject* vertices) const {
        EngineFrame<"TextGenerator", "GetVertices", 1> frame;
        m_Layout->GetVertices(vertices);
    }
    void GetCharacters(Orvex::ManagedObject* characters) const {
        EngineFrame<"TextGenerator", "GetCharacters", 1> frame;
        m_Layout->GetCharacters(characters);
    }
    void GetLines(Orvex::ManagedObject* lines) const {
        EngineFrame<"TextGenerator", "GetLines", 1> frame;
        m_Layout->GetLines(lines);
    }
    Orvex::ManagedArray* GetVerticesArray() const {
        EngineFrame<"TextGenerator", "GetVerticesArray", 0> frame;
        return m_Layout->GetVerticesArray();
    }
    Orvex::ManagedArray* GetCharactersArray() const {
        EngineFrame<"TextGenerator", "GetCharactersArray", 0> frame;
        return m_Layout->GetCharactersArray();
    }
    Orvex::ManagedArray* GetLinesArray() const {
        EngineFrame<"TextGenerator", "GetLinesArray", 0> frame;
        return m_Layout->GetLinesArray();
    }

    operator Orvex::ManagedObject*() const { return m_Layout; }

private:
    Layout* m_Layout;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(TextGenerationSettings,
                  DeclaredInstance<"Equals", bool(TextGenerationSettings) const, TextGenerationSettings>())
ORVEX_API_MEMBERS(TextGenerator, DeclaredInstance<".ctor", void() const, TextGenerator>(),
                  DeclaredInstance<".ctor", void(int32_t) const, TextGenerator>(),
                  Method<"Dispose">(&TextGenerator::Dispose),
                  DeclaredInstance<"Populate", bool(String, TextGenerationSettings) const, TextGenerator>(),
                  DeclaredInstance<"PopulateAlways", bool(String, TextGenerationSettings) const, TextGenerator>(),
                  Method<"Invalidate">(&TextGenerator::Invalidate),
                  DeclaredInstance<"GetPreferredWidth", float(String, TextGenerationSettings) const, TextGenerator>(),
                  DeclaredInstance<"GetPreferredHeight", float(String, TextGenerationSettings) const, TextGenerator>(),
                  DeclaredInstance<"get_verts", UIVertexList() const, TextGenerator>(),
                  DeclaredInstance<"get_characters", UICharInfoList() const, TextGenerator>(),
                  DeclaredInstance<"get_lines", UILineInfoList() const, TextGenerator>(),
                  Getter<"get_characterCountVisible">(&TextGenerator::characterCountVisible),
                  Method<"Populate_Internal">(&TextGenerator::Populate_Internal),
                  Getter<"get_rectExtents">(&TextGenerator::rectExtents),
                  Getter<"get_vertexCount">(&TextGenerator::vertexCount),
                  Getter<"get_characterCount">(&TextGenerator::characterCount),
                  Getter<"get_lineCount">(&TextGenerator::lineCount),
                  Getter<"get_fontSizeUsedForBestFit">(&TextGenerator::fontSizeUsedForBestFit),
                  Method<"GetVertices">(&TextGenerator::GetVertices),
                  Method<"GetCharacters">(&TextGenerator::GetCharacters), Method<"GetLines">(&TextGenerator::GetLines),
                  Method<"GetVerticesArray">(&TextGenerator::GetVerticesArray),
                  Method<"GetCharactersArray">(&TextGenerator::GetCharactersArray),
                  Method<"GetLinesArray">(&TextGenerator::GetLinesArray))
