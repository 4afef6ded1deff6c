/*
 * Follows single resources through the manager's loaders: download, digest check, cache file,
 * queue, retry and restart. The fixture has the server refuse the flag, so the manager fetches
 * nothing of its own accord and the download counts belong to the test. A test builds a record
 * with Resource, passes it to GetResourceLoader and runs frames through Until while the loader's
 * state changes. Failures come either from a spoiled record or from a fault set on the server. The
 * final tests leave downloading aside and cover cache trimming, the random choice of games and
 * banner locks.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "src/promo/PromotCache.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using promoserver::Fault;
using State = PromotResourceInfoLoaderState;
using testing_support::PromoFixture;

// Tests pick files by position: the index gives the served file and, unless an id is passed, the
// resource id, so the order matters.
const std::vector<std::string> kFiles = {
    "busdriver_icon.png",       "citytaxi_icon.png",       "snowplow_icon.png",        "harbourtruck_icon.png",
    "busdriver_fullscreen.png", "citytaxi_fullscreen.png", "snowplow_interstitial.png"};

// A manager whose flag is refused, so that only the loaders a test asks for download.
class VelmoriaManagersLoaderTest : public PromoFixture {
protected:
    // The fixture's own SetUp has to come first because it provides server_, and the fault must be
    // in place before Manager() sends the flag request. Waiting for inActioning to end makes sure
    // the refusal has been dealt with before a test starts its loaders.
    void SetUp() override {
        PromoFixture::SetUp();
        server_->AddFault({std::string(ServerConnector::getGamePromotFlagAPI), Fault::WrongSignature, -1});
        manager_ = Manager();
        ASSERT_TRUE(Until([&] {
            return server_->CountReceived(ServerConnector::getGamePromotFlagAPI) == 1 &&
                   !ServerConnector::inActioning();
        }));
    }
    // Builds a record that matches the served file, with the digest taken from the same bytes the
    // server sends. The type is left at its default, which the tests see as Icon and as the 0 in
    // cache names: Resource(0) has id 100 and is stored as 0_100.png.
    PromotResponseBodyResourceInfo Resource(int index, std::string id = "") const {
        PromotResponseBodyResourceInfo info;
        info.resource_id = id.empty() ? std::to_string(100 + index) : id;
        info.name = kFiles[index];
        info.url = server_->address() + "/files/" + kFiles[index];
        info.md5 = engine::Digest::Md5Hex(
            engine::Files::ReadAllBytes((kData / "promoserver" / "files" / kFiles[index]).string()));
        return info;
    }
    std::size_t Gets(const std::string& file) const { return server_->CountReceived("/files/" + file); }
    // Failed counts as settled too, so callers still have to check each state. An empty vector is
    // settled at once.
    bool Settled(const std::vector<PromotLoader>& loaders) {
        return std::all_of(loaders.begin(), loaders.end(), [](const PromotLoader& each) {
            return each->state == State::Success || each->state == State::Failed;
        });
    }

    VelmoriaManagers* manager_ = nullptr;
};

TEST_F(VelmoriaManagersLoaderTest, SixAtOnceRunFiveAndQueueTheSixth) {
    std::vector<PromotResponseBodyResourceInfo> resources;
    std::vector<PromotLoader> loaders;
    for (int i = 0; i < 6; ++i) {
        resources.push_back(Resource(i));
        // The pointer may become invalid when the next push_back moves the vector's elements. That
        // does no harm because the loader holds its record by value in resourceInfo.
        loaders.push_back(manager_->GetResourceLoader(true, &resources.back()));
    }
    // Five run at the same time by default, so of 6 loaders one is left waiting.
    EXPECT_EQ(manager_->inRequestingInfoLoaderList.size(), 5u);
    ASSERT_EQ(manager_->waitingInfoLoaderList.size(), 1u);
    EXPECT_EQ(manager_->waitingInfoLoaderList[0], loaders[5]);
    EXPECT_EQ(loaders[5]->state, State::DelayInRequesting);
    ASSERT_TRUE(Until([&] { return Settled(loaders); }));
    for (const PromotLoader& loader : loaders) {
        EXPECT_EQ(loader->state, State::Success) << loader->ToString();
        EXPECT_NE(loader->GetSprite(), nullptr);
    }
    // Six icons were asked for, yet the type is recorded just once.
    EXPECT_EQ(manager_->requireAutoFreshResourceTypes, VelmoriaManagers::ResourceTypes{PromotResourceType::Icon});
    EXPECT_TRUE(engine::Files::Exists(PromotCache::GetCacheFullPath("0_100.png")));
}

TEST_F(VelmoriaManagersLoaderTest, FailedLoadersAtTheHeadOfTheQueueAreStepped) {
    // With one slot the second and third loaders have to queue. The first two get digests that
    // don't match their files and fail, so the third succeeds only if the queue moves on after
    // each failure.
    manager_->maxResourceLoading = 1;
    std::vector<PromotResponseBodyResourceInfo> resources = {Resource(0), Resource(1), Resource(2)};
    resources[0].md5 = std::string(32, '0');
    resources[1].md5 = std::string(32, '0');
    std::vector<PromotLoader> loaders;
    for (const auto& resource : resources) {
        loaders.push_back(manager_->GetResourceLoader(true, &resource));
    }
    ASSERT_TRUE(Until([&] { return Settled(loaders); }));
    EXPECT_EQ(loaders[0]->state, State::Failed);
    EXPECT_EQ(loaders[1]->state, State::Failed);
    EXPECT_EQ(loaders[2]->state, State::Success);
}

TEST_F(VelmoriaManagersLoaderTest, CachedFilesAreReadAndDamagedOnesFetchedAgain) {
    PromotResponseBodyResourceInfo icon = Resource(0, "7");
    PromotLoader first = manager_->GetResourceLoader(true, &icon);
    ASSERT_TRUE(Until([&] { return first->state == State::Success; }));
    EXPECT_EQ(Gets(kFiles[0]), 1u);
    std::string path = PromotCache::GetCacheFullPath("0_7.png");
    EXPECT_EQ(first->GetFilePath(), path);

    // Init(true) drops the loaders but leaves the cache files. Without it the same finished loader
    // could be returned and the file would never be read; the download count staying at 1 shows
    // that it came from the cache.
    manager_->Init(true);
    PromotLoader cached = manager_->GetResourceLoader(true, &icon);
    ASSERT_TRUE(Until([&] { return cached->state == State::Success; }));
    EXPECT_EQ(Gets(kFiles[0]), 1u);

    // The content no longer matches the record's digest, so the cached copy is rejected, logged as
    // an error and downloaded a second time.
    engine::Files::WriteAllText(path, "damaged");
    manager_->Init(true);
    engine::LogCapture log;
    PromotLoader repaired = manager_->GetResourceLoader(true, &icon);
    ASSERT_TRUE(Until([&] { return repaired->state == State::Success; }));
    EXPECT_EQ(Gets(kFiles[0]), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Damaged cache file"));
    // The new download must also have replaced the damaged file, not just filled the loader's
    // memory.
    EXPECT_EQ(engine::Files::ReadAllBytes(path).size(), repaired->data.size());
}

TEST_F(VelmoriaManagersLoaderTest, BadRecordsFailTheirLoader) {
    // spoil either changes the record before it is handed over or sets a fault on the server for
    // that file; the rest of the record stays valid, so the failure has one cause.
    struct Case {
        const char* name;
        std::function<void(PromotResponseBodyResourceInfo&)> spoil;
    };
    // Lies outside the cache folder; the last check of the loop makes sure that no case creates
    // it.
    std::string outside = (state_ / "outside.png").string();
    // In the first case the digest is right apart from its letter case, so digests are accepted in
    // lower case only.
    for (const Case& each : std::vector<Case>{
             {"upper-case md5",
              [](auto& info) { std::transform(info.md5.begin(), info.md5.end(), info.md5.begin(), ::toupper); }},
             {"no md5", [](auto& info) { info.md5.clear(); }},
             {"separator in the id", [](auto& info) { info.resource_id = "../../outside"; }},
             {"separator in the name", [](auto& info) { info.name = "a.p\\ng"; }},
             {"control character", [](auto& info) { info.resource_id = "7\n"; }},
             {"file address", [&outside](auto& info) { info.url = "file://" + outside; }},
             {"wrong bytes",
              [this](auto& info) {
                  server_->AddFault({"/files/" + info.name, Fault::WrongBytes});
              }},
             {"truncated",
              [this](auto& info) {
                  server_->AddFault({"/files/" + info.name, Fault::Truncated});
              }},
         }) {
        SCOPED_TRACE(each.name);
        // Each case uses id 55 again, and a fresh start keeps it from getting the loader that
        // failed in the case before.
        manager_->Init(true);
        PromotResponseBodyResourceInfo info = Resource(3, "55");
        each.spoil(info);
        PromotLoader loader = manager_->GetResourceLoader(true, &info);
        // Success ends the wait as well, so a record wrongly accepted is reported by the next
        // check and not as a timeout.
        ASSERT_TRUE(Until([&] { return loader->state == State::Failed || loader->state == State::Success; }));
        EXPECT_EQ(loader->state, State::Failed);
        EXPECT_TRUE(loader->data.empty());
        // A failed loader must leave no file behind, or a later run could find it in the cache.
        EXPECT_FALSE(engine::Files::Exists(PromotCache::GetCacheFullPath("0_55.png")));
        EXPECT_FALSE(engine::Files::Exists(outside));
    }
}

TEST_F(VelmoriaManagersLoaderTest, AFailedLoaderWaitsForTheReconnectDelayInRealTime) {
    // The fault is used up by the first download, so the retry can succeed.
    server_->AddFault({"/files/" + kFiles[0], Fault::Http500});
    PromotResponseBodyResourceInfo icon = Resource(0);
    PromotLoader loader = manager_->GetResourceLoader(true, &icon);
    ASSERT_TRUE(Until([&] { return loader->state == State::Failed; }));
    // Stops scaled game time, so only real time can end the delay.
    engine::Time::setTimeScale(0);
    // The delay is 10 real seconds. Up to 9 seconds after this moment the file must still have
    // been requested once; the second request, and with it the success, may come only after 10.
    double failedAt = engine::Time::realtimeSinceStartup();
    // Asked for every frame, as a readiness check does, it does not download again before the delay.
    while (engine::Time::realtimeSinceStartup() < failedAt + 9) {
        manager_->GetResourceLoader(false, &icon);
        engine::Engine::RunFrames(1);
    }
    EXPECT_EQ(Gets(kFiles[0]), 1u);
    ASSERT_TRUE(Until([&] {
        // The loader is asked for inside the condition, so the retry happens under the same
        // repeated calls that had no effect before the delay.
        manager_->GetResourceLoader(false, &icon);
        return loader->state == State::Success;
    }));
    EXPECT_EQ(Gets(kFiles[0]), 2u);
    EXPECT_GE(engine::Time::realtimeSinceStartup(), failedAt + 10);
}

TEST_F(VelmoriaManagersLoaderTest, ANewMd5RestartsTheLoaderAndAbortsItsDownload) {
    // The slow reply keeps the first download running while the record is exchanged.
    promoserver::FaultRule slow{"/files/" + kFiles[0], Fault::Slow};
    slow.delayMilliseconds = 400;
    server_->AddFault(slow);
    PromotResponseBodyResourceInfo icon = Resource(0, "9");
    PromotLoader loader = manager_->GetResourceLoader(true, &icon);
    ASSERT_TRUE(Until([&] { return Gets(kFiles[0]) == 1; }));
    PromotResponseBodyResourceInfo changed = Resource(1, "9");
    // Type and id are the same, so the same loader comes back, restarted with the new address and
    // digest.
    EXPECT_EQ(manager_->GetResourceLoader(true, &changed), loader);
    ASSERT_TRUE(Until([&] { return loader->state == State::Success; }));
    EXPECT_EQ(loader->resourceInfo.md5, changed.md5);
    // The aborted download must give its slot back, otherwise it would count against the limit for
    // good.
    EXPECT_EQ(manager_->inRequestingInfoLoaderList.size(), 0u);
    // Leaves time for the slow first reply to arrive. The cache file must still hold the second
    // file's bytes, so a late reply can't overwrite it.
    engine::Engine::RunFrames(40);
    EXPECT_EQ(engine::Files::ReadAllBytes(PromotCache::GetCacheFullPath("0_9.png")),
              engine::Files::ReadAllBytes((kData / "promoserver" / "files" / kFiles[1]).string()));
}

TEST_F(VelmoriaManagersLoaderTest, ExpiredAddressesRestartTheManagerAtTheLimit) {
    // With the limit at 2, the two expired addresses below are enough to restart the manager.
    manager_->maxExpiresResourceUrlCount = 2;
    for (int i = 0; i < 2; ++i) {
        server_->AddFault({"/files/" + kFiles[i], Fault::Expired});
    }
    PromotResponseBodyResourceInfo first = Resource(0);
    PromotResponseBodyResourceInfo second = Resource(1);
    PromotResponseBodyResourceInfo third = Resource(2);
    // Two slots let both expired downloads run side by side while the third waits in the queue, so
    // the restart also has to clear a loader that has not begun.
    manager_->maxResourceLoading = 2;
    engine::LogCapture log;
    PromotLoader a = manager_->GetResourceLoader(true, &first);
    manager_->GetResourceLoader(true, &second);
    manager_->GetResourceLoader(true, &third);
    // This log line marks the restart reaching its list request; by then the old loaders must be
    // gone.
    ASSERT_TRUE(Until([&] { return log.Contains("RequestPromotListFromServer:"); }));
    EXPECT_TRUE(manager_->expiresUrlInfoLoaderList.empty());
    // Both an empty list and arrays without loaders count as cleared.
    EXPECT_TRUE(manager_->items.empty() || std::all_of(manager_->items.begin(), manager_->items.end(),
                                                       [](const auto& array) { return array.loaders.empty(); }));
    // The manager no longer lists this loader, but the handle kept here still shows its final
    // state.
    EXPECT_EQ(a->state, State::Failed);
}

TEST_F(VelmoriaManagersLoaderTest, TrimKeepsTheNewestFiles) {
    std::string folder = PromotCache::CachesDir();
    for (int i = 0; i < 12; ++i) {
        std::string path = folder + "4_" + std::to_string(i) + ".mp4";
        engine::Files::WriteAllText(path, "v");
        // Set by hand, one step apart, so that the age order is fixed however quickly the files
        // are written: 4_0 is the oldest and 4_11 the newest.
        engine::Files::SetLastWriteTime(path, 1000000 + i * 1000);
    }
    engine::Files::WriteAllText(folder + "0_1.png", "i");
    // Zero means no trimming, not that nothing may be kept: all 12 videos and the icon remain, 13
    // files.
    PromotCache::ClaimCachesDirFiles(0, 0);
    EXPECT_EQ(engine::Directories::GetFiles(folder).size(), 13u);
    // Of 12 videos 10 are kept, so the two oldest, 4_0 and 4_1, go. The icon is not counted among
    // the ten, which leaves 10 + 1 = 11 files.
    PromotCache::ClaimCachesDirFiles(10, 200);
    EXPECT_FALSE(engine::Files::Exists(folder + "4_0.mp4"));
    EXPECT_FALSE(engine::Files::Exists(folder + "4_1.mp4"));
    EXPECT_TRUE(engine::Files::Exists(folder + "4_2.mp4"));
    EXPECT_TRUE(engine::Files::Exists(folder + "0_1.png"));
    EXPECT_EQ(engine::Directories::GetFiles(folder).size(), 11u);
}

TEST_F(VelmoriaManagersLoaderTest, PicksAvoidTheShownGameWhenAnotherIsPossible) {
    auto game = [](std::string id) {
        auto made = std::make_shared<PromotResponseBodyGameInfoAndResource>();
        made->game_id = std::move(id);
        return made;
    };
    PromotGameList three = {game("1"), game("2"), game("3")};
    // A fixed seed makes the picks repeatable; sixty of them are enough for both allowed games to
    // turn up.
    engine::Random::InitState(7);
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) {
        picked.insert(VelmoriaManagers::GetRandomGamsInfo(three, three[1])->game_id);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"1", "3"}));
    // When the shown game is the only one it is picked again, since a repeat is better than
    // nothing; an empty list gives null.
    EXPECT_EQ(VelmoriaManagers::GetRandomGamsInfo({three[1]}, three[1]), three[1]);
    EXPECT_EQ(VelmoriaManagers::GetRandomGamsInfo({}, nullptr), nullptr);

    // The refused flag left promotion off and the list empty, so both are filled in by hand. These
    // games have no resources.
    manager_->setEnablePromot(true);
    manager_->promotGames = three;
    manager_->promotBannerResourceTypes = {PromotResourceType::Icon};
    // With true only a game whose resources are loaded will do, and there is none; with false a
    // game is returned regardless.
    EXPECT_EQ(manager_->GetPromotBannerInfo(true, nullptr), nullptr);
    EXPECT_NE(manager_->GetPromotBannerInfo(false, nullptr), nullptr);
    EXPECT_FALSE(manager_->IsPromotBannerReady());

    std::shared_ptr<PromotResourceReadyInfo> one;
    std::shared_ptr<PromotResourceReadyInfo> other;
    VelmoriaManagers::ResourceTypes reversed = {PromotResourceType::FullScreenHouseAd,
                                                PromotResourceType::InterstitialHouseAd};
    VelmoriaManagers::ResourceTypes ordered = {PromotResourceType::InterstitialHouseAd,
                                               PromotResourceType::FullScreenHouseAd};
    // The call sorts the list passed to it, so it needs a variable it can change. Two lists with
    // the same types in different order therefore become equal and lead to the same ready info.
    manager_->IsPromotResourceReady(one, reversed);
    manager_->IsPromotResourceReady(other, ordered);
    EXPECT_EQ(one, other);
    EXPECT_EQ(reversed, ordered);
}

TEST_F(VelmoriaManagersLoaderTest, BannerLocksHideItAndTheLastUnlockShowsItAgain) {
    auto lock = engine::GameObject::Create("lock");
    // Gives the banner something to hide, so that unlocking has a banner to bring back.
    manager_->ShowBannerAd({PromotBannerPosition::Botton, PromotBannerType::SmartBanner});
    VelmoriaManagers::LockBanner(lock.get());
    EXPECT_TRUE(manager_->CheckIsLockBanner());
    VelmoriaManagers::preBannerShowOptions = {};
    VelmoriaManagers::UnLockBanner(lock.get());
    EXPECT_FALSE(manager_->CheckIsLockBanner());
    EXPECT_TRUE(VelmoriaManagers::isBannerWantShowNow);
    // The second lock is never released by hand: destroying its object must end it too, or a
    // vanished owner would keep the banner hidden.
    VelmoriaManagers::LockBanner(lock.get());
    engine::Object::Destroy(lock.get());
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(manager_->CheckIsLockBanner());
    // Empty options read as Top,Banner, not as the Botton and SmartBanner asked for at the start.
    EXPECT_EQ(VelmoriaManagers::GetOptionsInfo(VelmoriaManagers::preBannerShowOptions), "Top,Banner");
}

} // namespace
