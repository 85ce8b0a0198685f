/*
 * Translates between key codes and their text names through one table built on first use. Building
 * makes the name of each code, then sorts the codes that got a name, so code to name is an array
 * index and name to code a binary search. Both public functions go through the same constant
 * table, so the two directions agree.
 */
#include "Runtime/Input/KeyNames.h"

#include <algorithm>
#include <cstdio>

namespace Orvex {

namespace {

// Long enough for "joystick 11 button 19".
constexpr size_t kMaxKeyNameLength = 24;

struct NamedKey {
    int32_t code;
    const char* name;
};

// MakeName searches this list before it tries the ranges below, so the order of entries does not
// matter.
constexpr NamedKey kFixedNames[] = {
    {8, "backspace"},      {9, "tab"},          {12, "clear"},        {13, "return"},
    {19, "pause"},         {27, "escape"},      {32, "space"},        {127, "delete"},
    {266, "[.]"},          {267, "[/]"},        {268, "[*]"},         {269, "[-]"},
    {270, "[+]"},          {271, "enter"},      {272, "equals"},      {273, "up"},
    {274, "down"},         {275, "right"},      {276, "left"},        {277, "insert"},
    {278, "home"},         {279, "end"},        {280, "page up"},     {281, "page down"},
    {300, "numlock"},      {301, "caps lock"},  {302, "scroll lock"}, {303, "right shift"},
    {304, "left shift"},   {305, "right ctrl"}, {306, "left ctrl"},   {307, "right alt"},
    {308, "left alt"},     {309, "right cmd"},  {310, "left cmd"},    {311, "left super"},
    {312, "right super"},  {313, "alt gr"},     {314, "compose"},     {315, "help"},
    {316, "print screen"}, {317, "sys req"},    {318, "break"},       {319, "menu"},
    {320, "power"},        {321, "euro"},       {322, "undo"},
};

constexpr int32_t kWorldKeysFirst = 160;
constexpr int32_t kWorldKeysLast = 255;
constexpr int32_t kKeypadDigitsFirst = 256;
constexpr int32_t kFunctionKeysFirst = 282;
constexpr int32_t kFunctionKeysLast = 296;
constexpr int32_t kMouseButtonsFirst = 323;
constexpr int32_t kMouseButtonsLast = 329;
constexpr int32_t kJoystickButtonsFirst = 330;
constexpr int32_t kButtonsPerJoystick = 20;
// A larger kKeyCodeCount could make the byte cast in MakeJoystickButtonName wrap and give two
// joysticks one name; this stops the build first.
static_assert((kKeyCodeCount - kJoystickButtonsFirst) / kButtonsPerJoystick < 256);

// Codes named by their own ASCII character. 65 to 90, the capital letters, have no name, since
// letter keys use the lower case codes: 98 is "b". 37, the percent sign, is left out too.
bool IsCharacterKey(int32_t code) {
    return (code >= 33 && code <= 64 && code != 37) || (code >= 91 && code <= 122);
}

// Both maps, built once: the names by code, and the named codes sorted by name.
class KeyNameTable {
public:
    KeyNameTable() {
        // All names must exist before the second loop and the sort, which read them.
        for (int32_t code = 0; code < kKeyCodeCount; ++code)
            MakeName(code, m_Names[code]);
        for (int32_t code = 0; code < kKeyCodeCount; ++code) {
            if (m_Names[code][0] != '\0')
                m_ByName[m_NamedCount++] = static_cast<int16_t>(code);
        }
        // Stable, so that of two codes with one name the lower one is found.
        std::stable_sort(m_ByName, m_ByName + m_NamedCount,
                         [this](int16_t a, int16_t b) { return NameOf(a) < NameOf(b); });
    }

    const char* GetName(int32_t code) const { return m_Names[code]; }

    // Matches the whole name with its case, so "Mouse 0" is not found. lower_bound gives the first
    // name not less than the key, hence the equality test. 0 is free to mean not found because
    // code 0 gets no name.
    int32_t Find(std::string_view name) const {
        const int16_t* end = m_ByName + m_NamedCount;
        const int16_t* found = std::lower_bound(
            m_ByName, end, name, [this](int16_t code, std::string_view key) { return NameOf(code) < key; });
        return found != end && NameOf(*found) == name ? *found : 0;
    }

private:
    std::string_view NameOf(int32_t code) const { return m_Names[code]; }

    // Takes the array by reference so that sizeof(name) is the buffer's size, not a pointer's. A
    // code that no branch matches, such as 297, keeps the empty name.
    static void MakeName(int32_t code, char (&name)[kMaxKeyNameLength]) {
        name[0] = '\0';
        for (const NamedKey& key : kFixedNames) {
            if (key.code == code) {
                std::snprintf(name, sizeof(name), "%s", key.name);
                return;
            }
        }
        if (IsCharacterKey(code))
            std::snprintf(name, sizeof(name), "%c", static_cast<char>(code));
        else if (code >= kWorldKeysFirst && code <= kWorldKeysLast)
            std::snprintf(name, sizeof(name), "world %d", code - kWorldKeysFirst);
        else if (code >= kKeypadDigitsFirst && code < kKeypadDigitsFirst + 10)
            std::snprintf(name, sizeof(name), "[%d]", code - kKeypadDigitsFirst);
        else if (code >= kFunctionKeysFirst && code <= kFunctionKeysLast)
            std::snprintf(name, sizeof(name), "f%d", code - kFunctionKeysFirst + 1);
        else if (code >= kMouseButtonsFirst && code <= kMouseButtonsLast)
            std::snprintf(name, sizeof(name), "mouse %d", code - kMouseButtonsFirst);
        else if (code >= kJoystickButtonsFirst)
            MakeJoystickButtonName(code - kJoystickButtonsFirst, name);
    }

    // Joystick 0 stands for any joystick and is left out of the name.
    // The codes end at kKeyCodeCount, so both numbers fit a byte; saying so lets the compiler see
    // that the name always fits, at any optimisation level.
    static void MakeJoystickButtonName(int32_t index, char (&name)[kMaxKeyNameLength]) {
        // Code 374 has index 44: 44 / 20 is joystick 2 and 44 % 20 is button 4, giving "joystick 2
        // button 4".
        const unsigned joystick = static_cast<uint8_t>(index / kButtonsPerJoystick);
        const unsigned button = static_cast<uint8_t>(index % kButtonsPerJoystick);
        if (joystick == 0)
            std::snprintf(name, sizeof(name), "joystick button %u", button);
        else
            std::snprintf(name, sizeof(name), "joystick %u button %u", joystick, button);
    }

    char m_Names[kKeyCodeCount][kMaxKeyNameLength];
    int16_t m_ByName[kKeyCodeCount];
    int32_t m_NamedCount = 0;
};

const KeyNameTable& GetKeyNameTable() {
    // Initialised once even when several threads call first. The names live as long as the table,
    // so KeyToString can hand out plain pointers.
    static const KeyNameTable table;
    return table;
}

} // namespace

int32_t StringToKey(std::string_view name) {
    return GetKeyNameTable().Find(name);
}

const char* KeyToString(int32_t keyCode) {
    // GetName indexes the array unchecked, so the range is tested here.
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return "";
    return GetKeyNameTable().GetName(keyCode);
}

} // namespace Orvex
