/*
 * Shows one controller over another by moving the presented view into and out of the presenter's
 * window between the appearance messages. A map shared by the three functions records who presents
 * whom; it holds plain pointers and owns neither side, so a controller must be dismissed before it
 * is destroyed.
 */
#include "Classes/UI/ModalPresentation.h"

#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/ViewController.h"
#include "Platform/AppFramework/Window.h"

#include <algorithm>
#include <map>

namespace Orvex {

namespace {

// Presenter to presented; looked up by a presenter given as const.
using PresentationMap = std::map<ViewController*, ViewController*, std::less<>>;

PresentationMap& Presentations() {
    static PresentationMap presentations;
    return presentations;
}

} // namespace

bool PresentViewController(ViewController& presenter, ViewController& presented) {
    Window* window = presenter.GetView()->GetWindow();
    if (window == nullptr || GetPresentedViewController(presenter) != nullptr)
        return false;
    // Recorded before the first message goes out, so a handler that tries to present again from
    // the same presenter is refused.
    Presentations()[&presenter] = &presented;
    View& view = *presented.GetView();
    presenter.ViewWillDisappear(true);
    presented.ViewWillAppear(true);
    view.SetFrame(window->GetBounds());
    window->AddSubview(view);
    presenter.ViewDidDisappear(true);
    presented.ViewDidAppear(true);
    return true;
}

void DismissViewController(ViewController& presented) {
    auto& presentations = Presentations();
    const auto found = std::find_if(presentations.begin(), presentations.end(),
                                    [&](const auto& entry) { return entry.second == &presented; });
    if (found == presentations.end())
        return;
    ViewController& presenter = *found->first;
    // Erased before the messages, so a handler that dismisses the same controller again finds no
    // entry. The presenter reference names the controller, not the map node, and outlives the
    // erase.
    presentations.erase(found);
    presented.ViewWillDisappear(true);
    presenter.ViewWillAppear(true);
    presented.GetView()->RemoveFromSuperview();
    presented.ViewDidDisappear(true);
    presenter.ViewDidAppear(true);
}

ViewController* GetPresentedViewController(const ViewController& presenter) {
    const auto found = Presentations().find(&presenter);
    return found != Presentations().end() ? found->second : nullptr;
}

} // namespace Orvex
