#pragma once
// The static interface texts of each language, read from a table shipped beside the assets and
// swapped in when the language name changes.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace qm {

class World;

struct LocalizedEntry {
    std::string chinese, english, arabic;
};

class LocalizationPackage {
public:
    // The table: UTF-8 text, one row per line with tab-separated cells. The first row is the
    // header "key Chinese English Arabic"; each further row is a key and its three texts, none
    // empty, with \r, \n, \t and \\ standing for a carriage return, a line feed, a tab and a
    // backslash. Lines starting with '#' and empty lines are skipped. On failure *err is one
    // sentence naming the file and the line, and the package keeps the texts it had.
    bool Load(const std::filesystem::path& file, std::string* err);
    // The same for text already read; `file` names it in the messages.
    bool Parse(std::string_view content, const std::string& file, std::string* err);
    // Where the texts came from, for messages.
    const std::string& file() const { return file_; }

    // "Chinese", "English" or "Arabic"; any other name keeps the current one.
    void SetLanguage(const std::string& name, World* world);
    const std::string& language() const { return language_; }
    // The key's text in the current language. A key the table lacks reads as itself, with an
    // error line the first time it is asked for.
    std::string Lookup(const std::string& key) const;
    // The key's text in a given language: 0 Chinese, 2 Arabic, anything else English.
    std::string LookupIn(const std::string& key, int language) const;
    bool Has(const std::string& key) const { return table_.count(key) != 0; }
    const LocalizedEntry* Find(const std::string& key) const;
    std::vector<std::string> Keys() const;

private:
    const LocalizedEntry* FindOrReport(const std::string& key) const;
    std::map<std::string, LocalizedEntry> table_;
    std::string file_;
    std::string language_ = "English";
    mutable std::set<std::string> reported_;
};

// Put on a Text object: the text follows the package's language.
class LocalizedText : public ComponentOf<LocalizedText> {
public:
    std::string key;
    void Awake() override { Apply(); }
    void Apply();
};

}  // namespace qm
