/*
 * Checks that AtomicFile::Write swaps a file's content as a whole, and that a failed write leaves
 * what was there before. Successful writes are read back through qm::ReadFile, while the failure
 * cases compare raw bytes through PersistTempDir. Those cases mostly come from a table: a setup
 * function prepares the obstacle and returns the target path, then one shared test body records
 * the state, attempts the write and compares. The scratch name beside the target, the path plus
 * ".tmp", is part of what is checked.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "PersistTempDir.h"

namespace {

namespace fs = std::filesystem;
using qm::AtomicFile;

TEST(AtomicFile, WritesAndReplacesWholeFiles) {
    PersistTempDir tmp;
    const std::string path = tmp / "stock";
    // The length 17 counts 4 escaped bytes, 12 text characters and the literal's own closing zero.
    // Without it the string would end at the leading zero byte and hold nothing.
    const std::string binary("\x00\x01\xff\x0b zero inside", 17);
    std::string err, read;
    ASSERT_TRUE(AtomicFile::Write(path, binary, &err)) << err;
    ASSERT_TRUE(qm::ReadFile(path, read, &err)) << err;
    EXPECT_EQ(read, binary);

    // A stale scratch file must neither block the next write nor survive it.
    PersistTempDir::WriteBytes(path + ".tmp", "left over from a crash");
    ASSERT_TRUE(AtomicFile::Write(path, "short", &err)) << err;
    ASSERT_TRUE(qm::ReadFile(path, read, &err));
    EXPECT_EQ(read, "short");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    ASSERT_TRUE(AtomicFile::Write(path, "", &err)) << err;
    ASSERT_TRUE(qm::ReadFile(path, read, &err));
    EXPECT_EQ(read, "");
}

struct Blocker {
    const char* name;
    std::function<std::string(const PersistTempDir&)> setUp;  // returns the target path
};

void PrintTo(const Blocker& b, std::ostream* os) { *os << b.name; }

class AtomicFileFailure : public testing::TestWithParam<Blocker> {};

TEST_P(AtomicFileFailure, LeavesTheOldContent) {
    PersistTempDir tmp;
    const std::string path = GetParam().setUp(tmp);
    // State is recorded before the write because the checks below depend on what the setup made.
    // TempNameTaken brings its own stock.tmp, for example, so finding one afterwards says nothing
    // about Write.
    const bool hadFile = fs::is_regular_file(path);
    const bool hadFolder = fs::is_directory(path);
    const std::string before = hadFile ? PersistTempDir::ReadBytes(path) : "";
    const bool tmpWasThere = fs::exists(path + ".tmp");

    std::string err;
    EXPECT_FALSE(AtomicFile::Write(path, "new stock", &err));
    EXPECT_NE(err, "");
    if (hadFile) {
        EXPECT_EQ(PersistTempDir::ReadBytes(path), before);
    }
    if (!tmpWasThere) {
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    if (hadFolder) {
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailure,
                         testing::Values(Blocker{"TargetIsAFolder",
                                                 [](const PersistTempDir& t) {
                                                     fs::create_directories(t / "stock/inside");
                                                     return t / "stock";
                                                 }},
                                         Blocker{"FolderMissing",
                                                 [](const PersistTempDir& t) { return t / "gone/stock"; }},
                                         Blocker{"TempNameTaken",
                                                 [](const PersistTempDir& t) {
                                                     PersistTempDir::WriteBytes(t / "stock", "old stock");
                                                     // A folder under the scratch name can't be opened as
                                                     // a file for writing.
                                                     fs::create_directory(t / "stock.tmp");
                                                     return t / "stock";
                                                 }},
                                         Blocker{"FolderIsAFile",
                                                 [](const PersistTempDir& t) {
                                                     PersistTempDir::WriteBytes(t / "plain", "x");
                                                     return t / "plain/stock";
                                                 }}),
                         [](const testing::TestParamInfo<Blocker>& info) { return std::string(info.param.name); });

TEST(AtomicFile, ReadFileFailsOnMissingOrFolder) {
    PersistTempDir tmp;
    std::string out = "untouched", err;
    EXPECT_FALSE(qm::ReadFile(tmp / "missing", out, &err));
    EXPECT_NE(err.find("missing"), std::string::npos);
    EXPECT_FALSE(qm::ReadFile(tmp.Path(), out, &err));
    EXPECT_EQ(out, "untouched");
}

}  // namespace

namespace {

TEST(AtomicFile, ReadOnlyFolderLeavesTheOldContent) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    PersistTempDir tmp;
    const std::string path = tmp / "ro/stock";
    fs::create_directory(tmp / "ro");
    PersistTempDir::WriteBytes(path, "old stock");
    // Without write permission on the folder no entry can be added or renamed in it, though stock
    // itself stays readable.
    fs::permissions(tmp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    std::string err;
    EXPECT_FALSE(AtomicFile::Write(path, "new stock", &err));
    // Access returns before the checks. The call above is an EXPECT, not an ASSERT, so this line
    // is reached even when the write unexpectedly succeeds.
    fs::permissions(tmp / "ro", fs::perms::owner_all);
    EXPECT_NE(err, "");
    EXPECT_EQ(PersistTempDir::ReadBytes(path), "old stock");
}

}  // namespace
