#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine::testing {

// Keeps every error a field reader reports, with the path of the field it was in.
class RecordingReadContext : public FieldReadContext {
public:
    std::vector<std::string> errors;

    void Error(std::string_view message) override {
        std::string path;
        for (const std::string& part : path_) {
            path += part + "/";
        }
        errors.push_back(path + std::string(message));
    }
    void ResolveReference(const DataNode&, std::function<void(Object*)>) override {}
    std::shared_ptr<Asset> LoadAsset(const std::type_info&, const std::string&) override { return nullptr; }
    void EnterField(std::string_view name) override { path_.emplace_back(name); }
    void LeaveField() override { path_.pop_back(); }

private:
    std::vector<std::string> path_;
};

// Reads `field` from JSON text with its codec.
template <class T> void ReadJson(T& field, std::string_view json, RecordingReadContext& context) {
    const auto parsed = nlohmann::ordered_json::parse(json);
    FieldCodec<T>::Read(field, DataNode(&parsed), context);
}

} // namespace engine::testing
