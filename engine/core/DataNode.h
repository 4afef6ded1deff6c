#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A read-only view of one node of a parsed data file (scene, template, game data). It keeps the
// parser out of the headers of every component.
class DataNode {
public:
    DataNode() = default;
    explicit DataNode(const void* node) : node_(node) {}

    bool valid() const { return node_ != nullptr; }
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    bool asBool() const;
    double asNumber() const;
    long long asInteger() const;
    std::string asString() const;

    std::size_t size() const;
    DataNode operator[](std::size_t index) const;
    // The member of an object node, or an invalid node.
    DataNode member(std::string_view key) const;
    bool has(std::string_view key) const { return member(key).valid(); }
    // Member names of an object node in file order.
    std::vector<std::string> keys() const;
    // The node as compact text, for messages.
    std::string dump() const;

    const void* raw() const { return node_; }

private:
    const void* node_ = nullptr;
};

} // namespace engine
