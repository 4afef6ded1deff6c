/*
 * Builds a JSON tree in place through an untyped pointer to an ordered_json node. Each Set call
 * replaces what the node held, while Append and Member return a writer for a child.
 */
#include "engine/core/DataWriter.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
Json& Node(void* node) {
    return *static_cast<Json*>(node);
}
} // namespace

void DataWriter::SetNull() {
    Node(node_) = nullptr;
}

void DataWriter::SetBool(bool value) {
    Node(node_) = value;
}

void DataWriter::SetInteger(long long value) {
    Node(node_) = value;
}

void DataWriter::SetNumber(double value) {
    Node(node_) = value;
}

void DataWriter::SetString(std::string_view value) {
    Node(node_) = std::string(value);
}

void DataWriter::SetArray() {
    Node(node_) = Json::array();
}

DataWriter DataWriter::Append() {
    Json& list = Node(node_);
    // The null keeps the element's place, and stays if the returned writer sets nothing.
    list.push_back(nullptr);
    return DataWriter(&list.back());
}

void DataWriter::SetObject() {
    Node(node_) = Json::object();
}

DataWriter DataWriter::Member(std::string_view key) {
    return DataWriter(&Node(node_)[std::string(key)]);
}

} // namespace engine
