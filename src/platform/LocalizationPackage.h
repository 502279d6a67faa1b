#pragma once
// The static interface texts of each language, swapped in when the language name changes.
#include <map>
#include <string>

#include "platform/GameObject.h"

namespace qm {

class World;

struct LocalizedEntry {
    std::string chinese, english, arabic;
};

class LocalizationPackage {
public:
    void Add(const std::string& key, LocalizedEntry e) { table_[key] = std::move(e); }
    // "Chinese", "English" or "Arabic"; any other name keeps the current one.
    void SetLanguage(const std::string& name, World* world);
    const std::string& language() const { return language_; }
    std::string Lookup(const std::string& key) const;
    bool Has(const std::string& key) const { return table_.count(key) != 0; }

private:
    std::map<std::string, LocalizedEntry> table_;
    std::string language_ = "English";
};

// Put on a Text object: the text follows the package's language.
class LocalizedText : public ComponentOf<LocalizedText> {
public:
    std::string key;
    void Awake() override { Apply(); }
    void Apply();
};

}  // namespace qm
