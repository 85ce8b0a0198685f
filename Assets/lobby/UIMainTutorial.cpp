/*
 * Gives the main screen's tutorial methods empty bodies, so calling one changes nothing and
 * returns immediately.
 */
#include "Assets/lobby/UIMain.h"

namespace Game {

void UIMain::ShowFirstTutorial() {}

void UIMain::ShowTutorialComment() {}

void UIMain::LoadString() {}

void UIMain::SkipTutorialComment() {}

void UIMain::BrightOpenBG() {}

void UIMain::AfterBrightBG() {}

void UIMain::TutorialCommentComplete() {}

} // namespace Game
