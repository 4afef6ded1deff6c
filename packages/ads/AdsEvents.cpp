/*
 * Turns a stored AdsEvent into a call on the one listener list that matches its kind, passing on
 * just the member that kind carries.
 */
#include "packages/ads/AdsEvents.h"

namespace ads {

// Each case returns straight after its Invoke, so one event reaches one list. There is no default:
// a value outside the enumerators calls nobody, and compilers that check switches over enums can
// report a new kind that has no case.
void SdkEvents::Raise(const AdsEvent& event) const {
    switch (event.kind) {
    case AdsEventKind::BannerLoaded:
        return bannerLoaded.Invoke();
    case AdsEventKind::BannerLoadFailed:
        return bannerLoadFailed.Invoke(event.error);
    case AdsEventKind::BannerClicked:
        return bannerClicked.Invoke();
    case AdsEventKind::BannerScreenPresented:
        return bannerScreenPresented.Invoke();
    case AdsEventKind::BannerScreenDismissed:
        return bannerScreenDismissed.Invoke();
    case AdsEventKind::BannerLeftApplication:
        return bannerLeftApplication.Invoke();
    case AdsEventKind::InterstitialReady:
        return interstitialReady.Invoke();
    case AdsEventKind::InterstitialShowSucceeded:
        return interstitialShowSucceeded.Invoke();
    case AdsEventKind::InterstitialShowFailed:
        return interstitialShowFailed.Invoke(event.error);
    case AdsEventKind::InterstitialClicked:
        return interstitialClicked.Invoke();
    case AdsEventKind::InterstitialLoadFailed:
        return interstitialLoadFailed.Invoke(event.error);
    case AdsEventKind::InterstitialOpened:
        return interstitialOpened.Invoke();
    case AdsEventKind::InterstitialClosed:
        return interstitialClosed.Invoke();
    case AdsEventKind::InterstitialRewarded:
        return interstitialRewarded.Invoke();
    case AdsEventKind::RewardedVideoRewarded:
        // Among the rewarded video events, this and the click pass the placement; opened, started,
        // ended and closed pass nothing.
        return rewardedVideoRewarded.Invoke(event.placement);
    case AdsEventKind::RewardedVideoShowFailed:
        return rewardedVideoShowFailed.Invoke(event.error);
    case AdsEventKind::RewardedVideoClicked:
        return rewardedVideoClicked.Invoke(event.placement);
    case AdsEventKind::RewardedVideoOpened:
        return rewardedVideoOpened.Invoke();
    case AdsEventKind::RewardedVideoClosed:
        return rewardedVideoClosed.Invoke();
    case AdsEventKind::RewardedVideoAvailabilityChanged:
        // Losing availability is raised as well as gaining it, so listeners must read the flag.
        return rewardedVideoAvailabilityChanged.Invoke(event.available);
    case AdsEventKind::RewardedVideoStarted:
        return rewardedVideoStarted.Invoke();
    case AdsEventKind::RewardedVideoEnded:
        return rewardedVideoEnded.Invoke();
    }
}

} // namespace ads
