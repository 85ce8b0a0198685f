// Assets/garage/IconListCompletion.h
#pragma once

namespace Game {

// Icons may come after a car list's build: the last of them raises the completion the build's end
// could not. The list keeps m_isBuilt, its counts and its scrollListComplete delegate.
template <typename List>
void RaiseCompleteWhenAllIconsCame(List& list) {
    if (!list.m_isBuilt || list.scrollListComplete == nullptr || list.curScrollItemIndex < list.scrollItemCount)
        return;
    list.m_isBuilt = false;
    list.scrollListComplete->Invoke();
}

} // namespace Game
