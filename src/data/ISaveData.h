#pragma once
// A component that keeps a record in the save file.
#include <nlohmann/json.hpp>

#include <string_view>

namespace Orvelkit {

class ISaveData {
public:
    virtual ~ISaveData() = default;
    // The record to write: an object of its public fields in declaration order.
    virtual nlohmann::ordered_json GetData() = 0;
    // The stored text of the record, or empty when none was stored: then the defaults.
    virtual void SetData(std::string_view data) = 0;
    // Registers with SaveGameManager under the component's entry name.
    virtual void RegisterSaveData() = 0;
};

}  // namespace Orvelkit
