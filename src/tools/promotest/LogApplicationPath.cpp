/*
 * Reports the running time, folder paths and copy results as lines of text, and copies the files
 * listed in ItemPaths into the promotion cache. AsppendInfo is the one way into the log field, and
 * the other methods report through it. The copy is a coroutine: TryToCacheItem checks a name,
 * turns it into an address, waits for the web request frame by frame and hands the bytes to
 * CacheItem, which names and stores the file through PromotCache. A name that is refused or fails
 * is reported and the run goes on to the next one.
 */
#include "src/tools/promotest/LogApplicationPath.h"

#include <exception>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/promo/PromotCache.h"

namespace parkgame {

namespace {

std::string RealTime() {
    return engine::text::ToString(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

// The shipped-files folder is an ordinary folder here, read through a file:// address.
std::string SourceAddress(const std::string& name) {
    std::string source = engine::Application::streamingAssetsPath() + "/" + name;
    // A path that already carries a scheme goes to the request unchanged; making it absolute and
    // normalising it would collapse the double slash of "://" and spoil the address.
    if (source.find("://") != std::string::npos) {
        return source;
    }
    return "file://" + std::filesystem::absolute(source).lexically_normal().string();
}

} // namespace

void LogApplicationPath::Describe(engine::TypeBuilder<LogApplicationPath>& t) {
    t.field("timeFormat", &LogApplicationPath::timeFormat)
        .field("timeText", &LogApplicationPath::timeText)
        .field("infoText", &LogApplicationPath::infoText)
        .field("ItemPaths", &LogApplicationPath::ItemPaths)
        .op("LogApplicationPathInfo", &LogApplicationPath::LogApplicationPathInfo)
        .op("AsppendInfo", &LogApplicationPath::AsppendInfo)
        .op("TryToCacheItem", &LogApplicationPath::TryToCacheItem)
        .op("Reload", &LogApplicationPath::Reload)
        .op("Quit", &LogApplicationPath::Quit)
        .op("OpenCacheFolder", &LogApplicationPath::OpenCacheFolder);
}

const std::string& LogApplicationPath::CachesDir() {
    return PromotCache::CachesDir();
}

std::string LogApplicationPath::SaveFileToCachesDir(std::string_view fileName, std::span<const std::uint8_t> data) {
    return PromotCache::SaveFileToCachesDir(fileName, data, false);
}

// Splits the name at both kinds of slash and compares whole parts, so "a/../b" is refused at its
// second part while "a..b" passes. A colon anywhere is refused too, which rules out drive letters
// and addresses with a scheme.
bool LogApplicationPath::IsShippedItemName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes name.size(): after a trailing slash, as in "a/", start is 2, the last
    // part is empty, and the next step to 3 ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void LogApplicationPath::Update() {
    if (timeText) {
        timeText->setText(engine::text::Format(timeFormat, static_cast<float>(engine::Time::realtimeSinceStartup())));
    }
}

void LogApplicationPath::AsppendInfo(const std::string& info) {
    std::string message = info + " ->Time  " + RealTime();
    // Without a log field the line still reaches the game log, as an error, so callers need not
    // check infoText.
    if (!infoText) {
        engine::Debug::LogError(message);
        return;
    }
    infoText->setText(infoText->text() + "\n" + message);
    // Headless, the game log is where the panel's lines are read.
    engine::Debug::Log(message);
}

void LogApplicationPath::LogApplicationPathInfo() {
    if (infoText) {
        infoText->setText("");
    }
    const std::pair<std::string_view, std::string> lines[] = {
        {"Caculate CachesDir:", CachesDir()},
        {"Application.dataPath:", engine::Application::dataPath()},
        {"Application.temporaryCachePath:", engine::Application::temporaryCachePath()},
        {"Application.persistentDataPath:", engine::Application::persistentDataPath()},
        {"Application.streamingAssetsPath:", engine::Application::streamingAssetsPath()},
    };
    for (const auto& [caption, path] : lines) {
        // The caption with its leading space is padded to 33 columns to line the paths up. The
        // streamingAssetsPath caption is exactly 33 long, so its path follows with no gap.
        AsppendInfo(fmt::format("{:<33}{}", fmt::format(" {}", caption), path));
    }
}

engine::Coroutine LogApplicationPath::TryToCacheItem() {
    // The run works on its own copy, because ItemPaths may be changed while the coroutine is
    // suspended; the start and end counts therefore agree.
    const std::vector<std::string> names = ItemPaths;
    AsppendInfo("Start ToCache Item Count:" + std::to_string(names.size()));
    for (const std::string& name : names) {
        AsppendInfo("WriteItemToCache:  " + name);
        if (!IsShippedItemName(name)) {
            AsppendInfo("WriteItemToCache Refused: the name leaves the shipped-files folder: " + name);
            co_await engine::EndOfFrame{};
            continue;
        }
        std::string source = SourceAddress(name);
        AsppendInfo("WriteItemToCache:  " + source);
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(source);
        request->Send();
        while (!request->isDone()) {
            co_await engine::NextFrame{};
        }
        if (!request->error().empty()) {
            AsppendInfo("WebRequest Error:" + request->error());
        } else {
            // An exception from storing one file becomes a log line here, so it does not end the
            // coroutine before the remaining names are handled.
            try {
                CacheItem(name, request->data());
            } catch (const std::exception& error) {
                AsppendInfo(std::string("Write ToCache File Error:") + error.what());
            }
        }
        co_await engine::EndOfFrame{};
    }
    AsppendInfo("End ToCache Item Count:" + std::to_string(names.size()));
    co_await engine::EndOfFrame{};
}

void LogApplicationPath::CacheItem(const std::string& item, const std::vector<std::uint8_t>& data) {
    if (CachesDir().find(engine::Application::streamingAssetsPath()) != std::string::npos) {
        AsppendInfo("Write ToCache File Same Folder: the cache is the shipped-files folder, nothing copied");
        return;
    }
    // The cache is one flat folder: a shipped file in a subfolder is kept under its own name.
    const std::string name = item.substr(item.find_last_of("/\\") + 1);
    // Asked before the save, since afterwards the file is there either way and a fresh copy could
    // not be told from a kept one. With "video/a.mp4" the name is "a.mp4"; a name without a slash
    // is used whole, because npos + 1 wraps to 0.
    const bool existed = PromotCache::CheckCachesDirFileExit(name);
    std::string path = SaveFileToCachesDir(name, data);
    if (path.empty()) {
        AsppendInfo("Write ToCache File Error:the file could not be written: " + name);
    } else if (existed) {
        AsppendInfo("Write ToCache File kept:" + path);
    } else {
        AsppendInfo("Write ToCache File :" + path);
    }
}

void LogApplicationPath::Reload() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void LogApplicationPath::Quit() {
    if (!engine::Application::isEditor()) {
        engine::Application::Quit();
    }
}

void LogApplicationPath::OpenCacheFolder() {
    engine::Application::OpenURL(CachesDir());
}

} // namespace parkgame
