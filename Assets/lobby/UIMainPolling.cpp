#include "Assets/lobby/UIMain.h"

namespace Game {

void UIMain::RequestMainEventPolling(MainEventPollingComplete) {}

void UIMain::OnMainEventPolling(int32_t, const brask::protocol::game_item_info*, int32_t) {}

} // namespace Game
