#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes one node of a data tree (the counterpart of DataNode). It keeps the JSON library out of the
// headers of every record that can be written. A child writer is good until the next child of the same
// node is made, so a value is written whole before its sibling.
class DataWriter {
public:
    explicit DataWriter(void* node) : node_(node) {}

    void SetNull();
    void SetBool(bool value);
    void SetInteger(long long value);
    void SetNumber(double value);
    void SetString(std::string_view value);
    // Makes the node an empty list; Append adds an element to it.
    void SetArray();
    DataWriter Append();
    // Makes the node an empty object; Member adds a key to it, in call order.
    void SetObject();
    DataWriter Member(std::string_view key);

private:
    void* node_;
};

} // namespace engine
