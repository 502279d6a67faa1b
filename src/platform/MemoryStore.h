#pragma once
// A store that lives only as long as the process: unit tests and tools.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/KeyValueStore.h"

namespace qm {

class MemoryStore : public KeyValueStore {
public:
    std::vector<std::string> Keys() const override;

protected:
    const Value* Find(const std::string& key) const override;
    void Set(const std::string& key, Value value) override;
    void Erase(const std::string& key) override;

private:
    std::unordered_map<std::string, Value> values_;
};

}  // namespace qm
