// Tools/ContentBuilder/Screens/ScreenContent.cpp
#include "Tools/ContentBuilder/Screens/ScreenContent.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Game {

// A content that does not override this refuses the button: nothing is made on the object or
// target, and the printed method name tells which button was asked for.
bool ScreenContent::AddMessageButton(Orvex::GameObject&, Orvex::ScriptBehaviourLayout&, const char* method, float,
                                     float) {
    Orvex::PrintfConsoleError("This content has no buttons that send a method by name (%s)\n", method);
    return false;
}

bool ScreenContent::AddTouchBox(Orvex::GameObject&, float, float) {
    Orvex::PrintfConsoleError("This content has no touch boxes for a screen's own buttons\n");
    return false;
}

} // namespace Game
