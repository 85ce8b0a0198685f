// Assets/shop/ShopScripts.h
#pragma once
// The shop's assembly, "Assembly-Shop.dll": the shop screen, its data requests, the store purchases
// and the animation relay.

namespace Game {

constexpr const char* kShopAssemblyName = "Assembly-Shop.dll";

// Registers the kit's assembly and this one with the domain, once, and installs the start-up's
// store door and the result screens' offer door.
void RegisterShopScripts();

} // namespace Game
