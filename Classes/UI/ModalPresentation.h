// Classes/UI/ModalPresentation.h
#pragma once
// One controller presented over another's window, as movies and advertisements are: the
// presenter's view disappears behind the presented view, which fills the window, and comes back
// when it is dismissed. Each side hears its appearance messages in the platform's order.

namespace Orvex {

class ViewController;

// False when the presenter's view is in no window or already presents one.
bool PresentViewController(ViewController& presenter, ViewController& presented);
// Takes the presented controller away from whoever presents it; nothing when nobody does.
void DismissViewController(ViewController& presented);
ViewController* GetPresentedViewController(const ViewController& presenter);

} // namespace Orvex
