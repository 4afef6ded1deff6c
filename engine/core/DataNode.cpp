/*
 * Reads a parsed JSON tree through an untyped pointer that is cast back to ordered_json. The
 * accessors run the type checks before touching the node, so a null pointer or a wrong type gives
 * false, 0, an empty result or an invalid node instead of an exception. Lookups can therefore be
 * chained and checked once at the end. A view owns nothing, so the tree must outlive it.
 */
#include "engine/core/DataNode.h"

#include "engine/core/JsonText.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
// The pointer must come from an ordered_json node and must not be null; the cast can check
// neither.
const Json& Node(const void* node) {
    return *static_cast<const Json*>(node);
}
} // namespace

bool DataNode::isNull() const {
    // A missing node and a JSON null both count as null; valid() tells them apart.
    return node_ == nullptr || Node(node_).is_null();
}
bool DataNode::isBool() const {
    return node_ != nullptr && Node(node_).is_boolean();
}
bool DataNode::isNumber() const {
    return node_ != nullptr && Node(node_).is_number();
}
bool DataNode::isInteger() const {
    return node_ != nullptr && Node(node_).is_number_integer();
}
bool DataNode::isString() const {
    return node_ != nullptr && Node(node_).is_string();
}
bool DataNode::isArray() const {
    return node_ != nullptr && Node(node_).is_array();
}
bool DataNode::isObject() const {
    return node_ != nullptr && Node(node_).is_object();
}

bool DataNode::asBool() const {
    return isBool() && Node(node_).get<bool>();
}
double DataNode::asNumber() const {
    return isNumber() ? Node(node_).get<double>() : 0.0;
}
long long DataNode::asInteger() const {
    if (isInteger()) {
        return Node(node_).get<long long>();
    }
    // A fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return isNumber() ? static_cast<long long>(Node(node_).get<double>()) : 0;
}
std::string DataNode::asString() const {
    return isString() ? Node(node_).get<std::string>() : std::string();
}

std::size_t DataNode::size() const {
    return node_ != nullptr && (isArray() || isObject()) ? Node(node_).size() : 0;
}

DataNode DataNode::operator[](std::size_t index) const {
    if (!isArray() || index >= Node(node_).size()) {
        return DataNode();
    }
    return DataNode(&Node(node_)[index]);
}

DataNode DataNode::member(std::string_view key) const {
    if (!isObject()) {
        return DataNode();
    }
    const Json& json = Node(node_);
    auto found = json.find(key);
    return found == json.end() ? DataNode() : DataNode(&*found);
}

std::vector<std::string> DataNode::keys() const {
    std::vector<std::string> names;
    if (isObject()) {
        for (const auto& [key, value] : Node(node_).items()) {
            names.push_back(key);
        }
    }
    return names;
}

std::string DataNode::dump() const {
    if (node_ == nullptr) {
        return "nothing";
    }
    return Excerpt(Node(node_));
}

} // namespace engine
