/*
 * Makes clips either from code or from ".anim" files. The registered loader reads a file whole and
 * hands the text to Parse, which checks it through the animation_json readers. Both ways leave the
 * events sorted by time, and AddEvent keeps them so.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimationJson.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// The last part of the resource path becomes the clip's name, so "Hero/Run" gives "Run".
std::shared_ptr<Asset> LoadClip(const std::filesystem::path& file, const std::string& path) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return AnimationClip::Parse(std::filesystem::path(path).filename().string(), text.str());
}

const ResourceLoaderRegistration clips(typeid(AnimationClip), {".anim"}, LoadClip);

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    // The finite test is needed for NaN, for which length <= 0 is false.
    if (!std::isfinite(length) || length <= 0) {
        Debug::LogError("AnimationClip::Create '" + name + "': the length must be above 0, got " +
                        std::to_string(length));
        return nullptr;
    }
    // Uses new because make_shared can't reach the private constructor.
    std::shared_ptr<AnimationClip> clip(new AnimationClip(length, loop));
    clip->name = std::move(name);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string name, std::string_view json) {
    namespace read = animation_json;
    const read::Json root = read::Parse(json);
    const read::Json& clip = read::Members(root, name);
    // A file without a length gets one second.
    double length = read::Length(clip, 1, name);
    std::shared_ptr<AnimationClip> made(
        new AnimationClip(static_cast<float>(length), read::Flag(clip, "loop", false, name)));
    made->events_ = read::Events(clip, length, name);
    // Moved last, since the readers above still need the name for their error messages.
    made->name = std::move(name);
    return made;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Written as a negation so that a NaN time is refused as well.
    if (!(event.time >= 0 && event.time <= length_)) {
        Debug::LogError("AnimationClip '" + name + "': the event '" + event.functionName + "' at " +
                        std::to_string(event.time) + " s is outside the clip");
        return;
    }
    // Finds the place after events of equal time, so those keep the order in which they were
    // added.
    auto after = std::upper_bound(events_.begin(), events_.end(), event.time,
                                  [](float time, const AnimationEvent& other) { return time < other.time; });
    events_.insert(after, std::move(event));
}

} // namespace engine
