// The texts table a translator edits: what a good file holds, and the sentence a bad one gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PersistLogCapture.h"
#include "PersistTempDir.h"
#include "platform/LocalizationPackage.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader = "key\tChinese\tEnglish\tArabic\n";

TEST(TextTable, ReadsRowsSkipsCommentsAndDecodesEscapes) {
    qm::LocalizationPackage p;
    std::string err;
    // A spreadsheet's byte-order mark and CRLF line ends are taken as they come.
    ASSERT_TRUE(p.Parse("\xEF\xBB\xBF# texts\r\n" + kHeader +
                            "\r\n# the counter\r\ndeal\t成交\tDeal\tموافق\r\n"
                            "note\t第一行\\r\\n第二行\tA\\tB \\\\ C\tسطر\\nسطر\r\n",
                        "t.tsv", &err))
        << err;
    // The comment and blank lines between the rows leave no key behind.
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"deal", "note"}));
    // No language has been set yet, and English is what Lookup falls back on.
    EXPECT_EQ(p.Lookup("deal"), "Deal");
    // LookupIn takes a language by its place after the key column: 0 is Chinese, 1 English, 2
    // Arabic, whatever language is set.
    EXPECT_EQ(p.LookupIn("note", 0), "第一行\r\n第二行");
    EXPECT_EQ(p.LookupIn("note", 1), "A\tB \\ C");
    EXPECT_EQ(p.LookupIn("note", 2), "سطر\nسطر");
    p.SetLanguage("Arabic", nullptr);
    EXPECT_EQ(p.Lookup("deal"), "موافق");
    p.SetLanguage("Chinese", nullptr);
    EXPECT_EQ(p.Lookup("deal"), "成交");
}

TEST(TextTable, AKeyTheTableLacksReadsAsItselfWithOneErrorLine) {
    qm::LocalizationPackage p;
    std::string err;
    ASSERT_TRUE(p.Parse(kHeader + "deal\t成交\tDeal\tموافق\n", "t.tsv", &err)) << err;
    PersistLogCapture log;
    EXPECT_EQ(p.Lookup("refuse"), "refuse");
    EXPECT_EQ(p.LookupIn("refuse", 2), "refuse");
    // Two lookups of the same key, by different methods, leave one line between them. The
    // assertion stops the test here because lines[0] is read next.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, qm::Log::Level::Error);
    EXPECT_NE(log.lines[0].text.find("'refuse'"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("t.tsv"), std::string::npos) << log.lines[0].text;
}

TEST(TextTable, AFileOnDiskWithARowShortOfALanguageNamesFileAndLine) {
    const fs::path fixture = fs::path(QUILL_TEST_DATA).parent_path() / "platform" / "texts_short_row.tsv";
    qm::LocalizationPackage p;
    std::string err;
    ASSERT_FALSE(p.Load(fixture, &err));
    // The whole sentence is compared, so a change of wording in the loader has to be made here
    // too. Load puts the path where Parse puts the name it was handed.
    EXPECT_EQ(err, "the texts file " + fixture.string() +
                       ", line 4: a row holds 4 cells separated by tabs (key, Chinese, English, Arabic); this one "
                       "holds 3.");
}

TEST(TextTable, AMissingFileOrAFolderIsNamed) {
    PersistTempDir dir;
    qm::LocalizationPackage p;
    std::string err;
    EXPECT_FALSE(p.Load(dir / "texts.tsv", &err));
    EXPECT_EQ(err, "the texts file " + (dir / "texts.tsv") + " cannot be read: it does not exist.");
    // The same err is passed again: the second failure has to replace the first sentence, not add
    // to it.
    EXPECT_FALSE(p.Load(dir.Path(), &err));
    EXPECT_EQ(err, "the texts file " + dir.Path() + " cannot be read: it is not a regular file.");
}

TEST(TextTable, EachFaultNamesItsLineAndKeepsTheTextsBefore) {
    struct Case {
        // `says` is the start of the message after the file's name; the rest of the sentence is
        // left open.
        std::string content, says;
    };
    const std::string ok = "deal\t成交\tDeal\tموافق\n";
    // Comments and blank lines count towards line numbers: in the duplicate-key case the header is
    // 1, the note 2, the first row 3, the blank 4 and the repeat 5. The last case cuts a
    // three-byte character after two bytes.
    const Case cases[] = {
        {"", "line 1: the file holds no header row"},
        {"# only a comment\n", "line 1: the file holds no header row"},
        {"key\tChinese\tEnglish\n" + ok,
         "line 1: the first row must name the columns key, Chinese, English and Arabic"},
        {"deal\t成交\tDeal\tموافق\n", "line 1: the first row must name the columns"},
        {
            kHeader + ok + "refuse\t拒绝\tNo thanks\tلا شكراً\textra\n",
            "line 3: a row holds 4 cells",
        },
        {kHeader + "# note\n" + ok + "\n" + ok, "line 5: the key 'deal' is given twice (first on line 3)."},
        {kHeader + "refuse\t拒绝\tNo thanks\t\n", "line 2: 'refuse' has no Arabic text."},
        {kHeader + "refuse\t\tNo thanks\tلا شكراً\n", "line 2: 'refuse' has no Chinese text."},
        {kHeader + "No thanks\t拒绝\tNo thanks\tلا شكراً\n", "line 2: the key 'No thanks' may hold only"},
        {kHeader + "\t拒绝\tNo thanks\tلا شكراً\n", "line 2: the key '' may hold only"},
        {kHeader + "refuse\t拒绝\tNo\\x thanks\tلا شكراً\n", "line 2: the English text of 'refuse' holds '\\x'"},
        {kHeader + "refuse\t拒绝\tNo thanks\\\tلا شكراً\n", "line 2: the English text of 'refuse' holds '\\'"},
        {kHeader + ok + "refuse\t\xE6\x8B\tNo thanks\tلا شكراً\n", "line 3: the line is not UTF-8 text."},
    };
    for (const Case& c : cases) {
        qm::LocalizationPackage p;
        std::string err;
        // The texts differ from those in `ok` on purpose: if a bad file's good first row slipped
        // in before its fault was found, "deal" would read "Deal" instead of "B".
        ASSERT_TRUE(p.Parse(kHeader + "deal\tA\tB\tC\n", "before.tsv", &err)) << err;
        EXPECT_FALSE(p.Parse(c.content, "bad.tsv", &err)) << c.content;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(err.rfind("the texts file bad.tsv, " + c.says, 0), 0u) << c.content << "\n -> " << err;
        EXPECT_EQ(p.Lookup("deal"), "B") << c.content;
        EXPECT_EQ(p.file(), "before.tsv");
    }
}

}  // namespace
