// OrvexEngine/WWWClasses.h
// OrvexEngine.WWW, a web request, form post or cached bundle download started by its constructor and
// polled until done, with its URL escapers; the form and transcoder it builds on; and the static
// OrvexEngine.Caching that asks the bundle cache.
#pragma once

namespace Orvex {

class ManagedImage;

// After Texture2D and AssetBundle, which its members answer.
void DefineWWWClasses(ManagedImage& image);

} // namespace Orvex
