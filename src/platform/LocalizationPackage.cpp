/*
 * Texts in three languages are read from a tab-separated file and served by key, with the key
 * itself standing in for a missing text. Load reads the whole file and passes it to Parse, which
 * checks each row and replaces the current table only once all have passed, so a failed load
 * leaves the earlier texts in use. Lookups choose the column by the current language. Components
 * showing a text keep their own copy, so SetLanguage has to apply them again when given a world.
 */
#include "platform/LocalizationPackage.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Utf8.h"
#include "platform/World.h"

namespace qm {

namespace {

constexpr const char* kColumns[4] = {"key", "Chinese", "English", "Arabic"};

std::vector<std::string_view> SplitTabs(std::string_view line) {
    // Empty cells are kept, so the count is always the tabs plus one: two tabs in a row give an
    // empty cell between them. The cells are views into the line and live only as long as its
    // buffer.
    std::vector<std::string_view> cells;
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

bool IsKey(std::string_view k) {
    if (k.empty()) return false;
    for (char c : k)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// \r \n \t \\ in a cell; false at any other backslash, with `bad` the sequence.
bool Unescape(std::string_view cell, std::string& out, std::string& bad) {
    out.clear();
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        // A backslash at the very end has no partner; the zero sends it to the default case, which
        // reports the backslash alone.
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        switch (next) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            default: bad = std::string("\\") + (next ? std::string(1, next) : std::string()); return false;
        }
        // Skips the character already used. Without it, two backslashes followed by n would give a
        // backslash and then a line break, instead of a backslash and the letter n.
        ++i;
    }
    return true;
}

}  // namespace

bool LocalizationPackage::Load(const std::filesystem::path& file, std::string* err) {
    // With an error code these checks return false on failure instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (err)
            *err = "the texts file " + file.string() + " cannot be read: " +
                   (std::filesystem::exists(file, ec) ? "it is not a regular file." : "it does not exist.");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // An empty file marks only the string stream as failed, not the file stream, so it goes on to
    // Parse and is refused there for lacking a header.
    s << in.rdbuf();
    if (!in || in.bad()) {
        if (err) *err = "the texts file " + file.string() + " cannot be read: " + std::strerror(errno) + ".";
        return false;
    }
    return Parse(s.str(), file.string(), err);
}

bool LocalizationPackage::Parse(std::string_view content, const std::string& file, std::string* err) {
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);  // a spreadsheet's byte-order mark
    // Filled aside and moved into place at the end, so that any early return leaves the object
    // untouched.
    std::map<std::string, LocalizedEntry> table;
    std::map<std::string, int> firstLine;
    bool header = false;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (err) *err = "the texts file " + file + ", line " + std::to_string(number) + ": " + why;
        return false;
    };
    for (size_t start = 0; start < content.size();) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in an editor.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // Sanitize serves as the check: a line it would change is refused rather than repaired.
        if (Utf8::Sanitize(line) != line) return fail("the line is not UTF-8 text.");
        const std::vector<std::string_view> cells = SplitTabs(line);
        if (!header) {
            if (cells.size() != 4 || cells[0] != kColumns[0] || cells[1] != kColumns[1] || cells[2] != kColumns[2] ||
                cells[3] != kColumns[3])
                return fail("the first row must name the columns key, Chinese, English and Arabic, separated by tabs.");
            header = true;
            continue;
        }
        if (cells.size() != 4)
            return fail("a row holds 4 cells separated by tabs (key, Chinese, English, Arabic); this one holds " +
                        std::to_string(cells.size()) + ".");
        const std::string key(cells[0]);
        if (!IsKey(key)) return fail("the key '" + key + "' may hold only the letters a-z, digits and '_'.");
        if (auto seen = firstLine.find(key); seen != firstLine.end())
            return fail("the key '" + key + "' is given twice (first on line " + std::to_string(seen->second) + ").");
        LocalizedEntry e;
        // In the order of the columns after the key, so text i belongs to cell and column name i +
        // 1.
        std::string* texts[3] = {&e.chinese, &e.english, &e.arabic};
        for (int i = 0; i < 3; ++i) {
            std::string bad;
            if (!Unescape(cells[i + 1], *texts[i], bad))
                return fail("the " + std::string(kColumns[i + 1]) + " text of '" + key + "' holds '" + bad +
                            "'; a backslash starts only \\r, \\n, \\t or \\\\.");
            // With empty texts refused, every entry in the table has something to show in each
            // language.
            if (texts[i]->empty()) return fail("'" + key + "' has no " + kColumns[i + 1] + " text.");
        }
        firstLine[key] = number;
        table[key] = std::move(e);
    }
    if (!header) {
        number = std::max(number, 1);
        return fail("the file holds no header row (key, Chinese, English, Arabic).");
    }
    table_ = std::move(table);
    file_ = file;
    // A key missing from the new table is reported afresh, even if it was already reported for the
    // old one.
    reported_.clear();
    return true;
}

void LocalizationPackage::SetLanguage(const std::string& name, World* world) {
    // An unknown name leaves the current language as it is.
    if (name != "Chinese" && name != "English" && name != "Arabic") return;
    language_ = name;
    if (!world) return;
    world->ForEach(
        [](GameObject* g) {
            if (auto* lt = g->GetComponent<LocalizedText>()) lt->Apply();
        },
        true);
}

// The pointer leads into the table and holds only until the next successful Parse.
const LocalizedEntry* LocalizationPackage::Find(const std::string& key) const {
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : &it->second;
}

const LocalizedEntry* LocalizationPackage::FindOrReport(const std::string& key) const {
    const LocalizedEntry* e = Find(key);
    // The insertion succeeds only the first time, so a text asked for every frame logs its missing
    // key once.
    if (!e && reported_.insert(key).second)
        Log::Error("no text '" + key + "' in " + (file_.empty() ? std::string("the texts file") : file_));
    return e;
}

std::string LocalizationPackage::Lookup(const std::string& key) const {
    // The numbers are 0 for Chinese, 1 for English and 2 for Arabic, as LookupIn reads them.
    return LookupIn(key, language_ == "Chinese" ? 0 : language_ == "Arabic" ? 2 : 1);
}

std::string LocalizationPackage::LookupIn(const std::string& key, int language) const {
    const LocalizedEntry* e = FindOrReport(key);
    if (!e) return key;
    // Any number other than 0 or 2 gives English.
    return language == 0 ? e->chinese : language == 2 ? e->arabic : e->english;
}

std::vector<std::string> LocalizationPackage::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, e] : table_) keys.push_back(k);
    return keys;
}

void LocalizedText::Apply() {
    auto* t = gameObject()->GetComponent<Text>();
    // Without a key the text set by other means is kept; a key not in the table is shown as it
    // stands.
    if (t && !key.empty()) t->text = Engine::Get().localization.Lookup(key);
}

}  // namespace qm
