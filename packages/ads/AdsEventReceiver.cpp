/*
 * Passes each Update on to AdsSdk, which delivers the due events.
 */
#include "packages/ads/AdsEventReceiver.h"

#include "packages/ads/AdsSdk.h"

namespace ads {

void AdsEventReceiver::Update() {
    AdsSdk::DeliverDueEvents();
}

} // namespace ads
