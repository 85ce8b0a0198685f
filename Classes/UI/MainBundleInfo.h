// Classes/UI/MainBundleInfo.h
#pragma once
// The main bundle's property list as the view handling reads it (status bar, supported
// orientations, launch storyboard, loading indicator).

namespace Orvex {

class Bundle;

// Read again only when the bundle folder changes; answers no values when the folder has no
// property list, which is no error here.
const Bundle& GetMainBundleInfo();

} // namespace Orvex
