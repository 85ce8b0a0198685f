// Runtime/Platform/Notifications/PlatformEvents.h
#pragma once

namespace Orvex {

// Events the shell flags between frames and the player loop hands to scripts early in the next
// frame, each as one call of a static script method however often it was flagged. Main thread only.

enum PlatformEvent {
    kPlatformEventDisplaysUpdated,
    kPlatformEventBannerClicked,
    kPlatformEventBannerLoaded,
    kPlatformEventInterstitialLoaded,
    kPlatformEventCount
};

void FlagPlatformEvent(PlatformEvent event);
bool IsPlatformEventPending(PlatformEvent event);

// Calls "FireDisplaysUpdated" (Display), "FireBannerWasClicked" and "FireBannerWasLoaded"
// (ADBannerView), "FireInterstitialWasLoaded" (ADInterstitialAd) for the flagged events, in that
// order, and clears every flag. A script exception is logged and does not stop the others.
void DeliverPendingPlatformEvents();

} // namespace Orvex

// The ad views flag their events through these.
extern "C" {
void OrvexNotifyBannerClicked();
void OrvexNotifyBannerLoaded();
void OrvexNotifyInterstitialLoaded();
}
