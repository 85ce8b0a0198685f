// Assets/ui/Tests/TypedKeyboard.h
#pragma once
// The device's keyboard, which a headless run has not: it shows what it is given and takes what
// the test types; install it as the shell's keyboard for the test's time.
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"

#include <string>

namespace Game {

struct TypedKeyboard : Orvex::KeyboardOnScreenServices {
    void Show(int32_t, bool, bool, bool, bool, const char* shown, const char*) override {
        text = shown != nullptr ? shown : "";
        active = true;
        done = false;
        ++shows;
    }
    void Hide() override { active = false; }
    void SetText(const char* typed) override { text = typed; }
    void GetText(std::string& typed) override { typed = text; }
    bool IsActive() override { return active; }
    bool IsDone() override { return done; }

    std::string text;
    bool active = false;
    bool done = false;
    int shows = 0;
};

} // namespace Game
