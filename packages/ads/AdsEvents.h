/*
 * Describes an SDK event as plain data and holds the listeners it goes to. The factories of
 * AdsEvent build an event with the payload that suits it, and SdkEvents::Raise later picks the
 * listener list by kind and passes that payload on. A kind, its member in SdkEvents, its case in
 * Raise and its name in the table at the end belong together, so a new kind needs all four.
 */
#pragma once

#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "packages/ads/AdTypes.h"

namespace ads {

// Every event the SDK raises, in the order the SDK documents them: banner, interstitial, rewarded video.
enum class AdsEventKind {
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    InterstitialReady,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialClosed,
    InterstitialRewarded,
    RewardedVideoRewarded,
    RewardedVideoShowFailed,
    RewardedVideoClicked,
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoStarted,
    RewardedVideoEnded,
};

// One event with what it carries: an error for the failures, a placement for the rewarded and clicked
// rewarded videos, the availability for its change. The other members are left at their defaults.
struct AdsEvent {
    // An AdsEvent made without a factory counts as BannerLoaded, so set the kind before raising
    // it.
    AdsEventKind kind = AdsEventKind::BannerLoaded;
    AdError error;
    Placement placement;
    bool available = false;

    // The other factories start from this one. It sets the kind alone, leaving error code 0, an
    // empty placement and available false.
    static AdsEvent Of(AdsEventKind kind) {
        AdsEvent event;
        event.kind = kind;
        return event;
    }
    // The kind is not checked against the payload: given BannerClicked, the error would be stored
    // but Raise would not pass it on.
    static AdsEvent Failure(AdsEventKind kind, AdError error) {
        AdsEvent event = Of(kind);
        event.error = std::move(error);
        return event;
    }
    // Raise reads the placement for RewardedVideoRewarded and RewardedVideoClicked; with another
    // kind it stays unread.
    static AdsEvent WithPlacement(AdsEventKind kind, Placement placement) {
        AdsEvent event = Of(kind);
        event.placement = std::move(placement);
        return event;
    }
    // Takes no kind because just one carries the flag.
    static AdsEvent Availability(bool available) {
        AdsEvent event = Of(AdsEventKind::RewardedVideoAvailabilityChanged);
        event.available = available;
        return event;
    }
};

// The listeners of the SDK's events. They are called on the main thread, from the event receiver's frame.
struct SdkEvents {
    // The template argument is what listeners receive and has to agree with what Raise gives to
    // Invoke for the same kind.
    engine::Event<> bannerLoaded;
    engine::Event<AdError> bannerLoadFailed;
    engine::Event<> bannerClicked;
    engine::Event<> bannerScreenPresented;
    engine::Event<> bannerScreenDismissed;
    engine::Event<> bannerLeftApplication;
    engine::Event<> interstitialReady;
    engine::Event<> interstitialShowSucceeded;
    engine::Event<AdError> interstitialShowFailed;
    engine::Event<> interstitialClicked;
    engine::Event<AdError> interstitialLoadFailed;
    engine::Event<> interstitialOpened;
    engine::Event<> interstitialClosed;
    // Carries no placement, unlike its rewarded video counterpart, so listeners learn only that a
    // reward was given.
    engine::Event<> interstitialRewarded;
    engine::Event<Placement> rewardedVideoRewarded;
    engine::Event<AdError> rewardedVideoShowFailed;
    engine::Event<Placement> rewardedVideoClicked;
    engine::Event<> rewardedVideoOpened;
    engine::Event<> rewardedVideoClosed;
    engine::Event<bool> rewardedVideoAvailabilityChanged;
    engine::Event<> rewardedVideoStarted;
    engine::Event<> rewardedVideoEnded;

    // Calls the listeners of the event's kind with what it carries.
    void Raise(const AdsEvent& event) const;
};

} // namespace ads

// Pairs every kind with its identifier as text, in the enum's order. It stands outside the
// namespace, hence the full names.
ENGINE_ENUM_NAMES(ads::AdsEventKind, {ads::AdsEventKind::BannerLoaded, "BannerLoaded"},
                  {ads::AdsEventKind::BannerLoadFailed, "BannerLoadFailed"},
                  {ads::AdsEventKind::BannerClicked, "BannerClicked"},
                  {ads::AdsEventKind::BannerScreenPresented, "BannerScreenPresented"},
                  {ads::AdsEventKind::BannerScreenDismissed, "BannerScreenDismissed"},
                  {ads::AdsEventKind::BannerLeftApplication, "BannerLeftApplication"},
                  {ads::AdsEventKind::InterstitialReady, "InterstitialReady"},
                  {ads::AdsEventKind::InterstitialShowSucceeded, "InterstitialShowSucceeded"},
                  {ads::AdsEventKind::InterstitialShowFailed, "InterstitialShowFailed"},
                  {ads::AdsEventKind::InterstitialClicked, "InterstitialClicked"},
                  {ads::AdsEventKind::InterstitialLoadFailed, "InterstitialLoadFailed"},
                  {ads::AdsEventKind::InterstitialOpened, "InterstitialOpened"},
                  {ads::AdsEventKind::InterstitialClosed, "InterstitialClosed"},
                  {ads::AdsEventKind::InterstitialRewarded, "InterstitialRewarded"},
                  {ads::AdsEventKind::RewardedVideoRewarded, "RewardedVideoRewarded"},
                  {ads::AdsEventKind::RewardedVideoShowFailed, "RewardedVideoShowFailed"},
                  {ads::AdsEventKind::RewardedVideoClicked, "RewardedVideoClicked"},
                  {ads::AdsEventKind::RewardedVideoOpened, "RewardedVideoOpened"},
                  {ads::AdsEventKind::RewardedVideoClosed, "RewardedVideoClosed"},
                  {ads::AdsEventKind::RewardedVideoAvailabilityChanged, "RewardedVideoAvailabilityChanged"},
                  {ads::AdsEventKind::RewardedVideoStarted, "RewardedVideoStarted"},
                  {ads::AdsEventKind::RewardedVideoEnded, "RewardedVideoEnded"})
