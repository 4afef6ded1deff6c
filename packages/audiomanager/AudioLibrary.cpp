/*
 * Turns JSON sound data into an AudioLibrary whose clips are already loaded. Load fetches the text
 * and hands it to Parse, which checks the overall shape first and then reads the entries one by
 * one. The small readers throw through Fail when the data is wrong; EachItem catches that for each
 * list item, logs it with its position and goes on, so a mistake costs only the innermost item it
 * sits in.
 */
#include "packages/audiomanager/AudioLibrary.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace audiomanager {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

const Json& Members(const Json& node) {
    if (!node.is_object()) {
        Fail("expected an object, got " + engine::Excerpt(node));
    }
    return node;
}

const Json& List(const Json& object, const char* key) {
    // A missing list counts as an empty one. The function returns a reference, so the empty list
    // has to outlive the call.
    static const Json empty = Json::array();
    auto found = object.find(key);
    if (found == object.end()) {
        return empty;
    }
    if (!found->is_array()) {
        Fail(std::string(key) + ": expected a list, got " + engine::Excerpt(*found));
    }
    return *found;
}

std::string Text(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) {
        Fail(std::string(key) + ": expected a name or path");
    }
    return found->get<std::string>();
}

// A volume or pitch: a finite number, from 0 up to `most`.
float Level(const Json& object, const char* key, float fallback, float most) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // The kind is tested first, since get<double>() on a text would throw the JSON library's own
    // error instead of this message. Both ends are allowed: with `most` at 3, a pitch of 3 passes
    // and 3.1 fails.
    if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < 0 ||
        found->get<double>() > most) {
        Fail(fmt::format("{}: expected a number from 0 to {}, got {}", key, most, engine::Excerpt(*found)));
    }
    return found->get<float>();
}

bool Flag(const Json& object, const char* key, bool fallback) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        Fail(std::string(key) + ": expected true or false, got " + engine::Excerpt(*found));
    }
    return found->get<bool>();
}

std::shared_ptr<engine::AudioClip> Clip(const Json& object) {
    std::string path = Text(object, "clip");
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    // A path that gives no clip fails its item while the data is read, not later when the sound
    // should play.
    if (!clip) {
        Fail("the clip '" + path + "' is missing or damaged");
    }
    return clip;
}

// Reads each item of a list with `read`; an item that fails is reported and left out.
template <class Read> void EachItem(const Json& list, const std::string& where, Read read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Positions nest: the second variation of the first sound in "Audio/AudioManager" is
        // reported as "Audio/AudioManager.sounds[0].variations[1]".
        const std::string at = where + "[" + std::to_string(i) + "]";
        try {
            read(Members(list[i]), at);
        } catch (const std::exception& error) {
            engine::Debug::LogError(at + ": " + error.what() + "; left out");
        }
    }
}

SoundGroup ReadSound(const Json& item, const std::string& where) {
    SoundGroup group;
    group.name = Text(item, "name");
    group.volume = Level(item, "volume", 1, 1);
    // The clip and both levels are read before push_back runs, so a variation that fails leaves no
    // half-filled entry behind.
    EachItem(List(item, "variations"), where + ".variations", [&group](const Json& variation, const std::string&) {
        group.variations.push_back(
            SoundVariation{Clip(variation), Level(variation, "volume", 1, 1), Level(variation, "pitch", 1, 3)});
    });
    // Bad variations have been dropped by now. If none is left, this throws to the EachItem around
    // the whole sound, which leaves the sound out.
    if (group.variations.empty()) {
        Fail("the sound '" + group.name + "' has no variation that can play");
    }
    return group;
}

Playlist ReadPlaylist(const Json& item, const std::string& where) {
    Playlist playlist;
    playlist.name = Text(item, "name");
    playlist.loop = Flag(item, "loop", true);
    playlist.shuffle = Flag(item, "shuffle", false);
    playlist.volume = Level(item, "volume", 1, 1);
    EachItem(List(item, "clips"), where + ".clips", [&playlist](const Json& clip, const std::string&) {
        playlist.clips.push_back(PlaylistClip{Clip(clip), Level(clip, "volume", 1, 1)});
    });
    if (playlist.clips.empty()) {
        Fail("the playlist '" + playlist.name + "' has no clip that can play");
    }
    return playlist;
}

// The first entry of a name wins; a later one fails, so EachItem reports it and leaves it out.
// Sounds and playlists are separate lists, so a sound and a playlist may share a name.
template <class Entry> void AddUnique(std::vector<Entry>& entries, Entry entry) {
    for (const Entry& existing : entries) {
        if (existing.name == entry.name) {
            Fail("a second entry named '" + entry.name + "'");
        }
    }
    entries.push_back(std::move(entry));
}

} // namespace

AudioLibrary AudioLibrary::Load(std::string_view resourcePath) {
    auto text = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (text) {
        return Parse(text->text(), std::string(resourcePath));
    }
    // A file that is there but unreadable has been reported by the resources already.
    if (!engine::Resources::Locate(typeid(engine::TextAsset), resourcePath)) {
        engine::Debug::LogWarning("The audio manager has no sound data: there is no " +
                                  (engine::Resources::root() / (std::string(resourcePath) + ".json")).string());
    }
    return {};
}

// `where` is used only to label the messages.
AudioLibrary AudioLibrary::Parse(std::string_view json, std::string_view where) {
    const std::string file(where);
    AudioLibrary library;
    Json root;
    try {
        std::string error;
        std::optional<Json> parsed = engine::ParseJson<Json>(json, error);
        if (!parsed) {
            throw std::runtime_error("not JSON: " + error);
        }
        root = std::move(*parsed);
        Members(root);
        // Called for the check alone. A "sounds" or "playlists" that is no list rejects the whole
        // file here, before any entry is read; the same calls further down stand outside the try,
        // where a throw would leave Parse.
        List(root, "sounds");
        List(root, "playlists");
    } catch (const std::exception& error) {
        engine::Debug::LogError("The sound data " + file + " is damaged (" + error.what() +
                                "); no sounds or playlists are loaded from it");
        return {};
    }
    EachItem(List(root, "sounds"), file + ".sounds",
             [&library](const Json& item, const std::string& at) { AddUnique(library.sounds, ReadSound(item, at)); });
    EachItem(List(root, "playlists"), file + ".playlists", [&library](const Json& item, const std::string& at) {
        AddUnique(library.playlists, ReadPlaylist(item, at));
    });
    return library;
}

} // namespace audiomanager
