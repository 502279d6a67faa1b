/*
 * Checks how DataDir::Resolve turns an override or the per-user default into an absolute folder
 * that exists on return. Failure is an empty optional plus a message. Two tests change
 * process-wide state, the working directory and an environment variable, and put it back before
 * their first ASSERT can leave the test.
 */
#include "platform/DataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "PersistTempDir.h"

namespace {

namespace fs = std::filesystem;
using qm::DataDir;

TEST(DataDir, OverrideIsCreatedWithItsParents) {
    PersistTempDir tmp;
    std::string err;
    auto dir = DataDir::Resolve(tmp / "a/b/c/", &err);
    ASSERT_TRUE(dir) << err;
    // The trailing slash of the override is gone from the result, so both spellings give the same
    // path.
    EXPECT_EQ(*dir, tmp / "a/b/c");
    EXPECT_TRUE(fs::is_directory(*dir));
    // Existing folder: fine as it is.
    EXPECT_EQ(DataDir::Resolve(tmp / "a/b/c", &err), dir);
}

TEST(DataDir, RelativeOverrideBecomesAbsolute) {
    PersistTempDir tmp;
    const fs::path old = fs::current_path();
    fs::current_path(tmp.Path());
    std::string err;
    auto dir = DataDir::Resolve("save/here", &err);
    fs::current_path(old);
    ASSERT_TRUE(dir) << err;
    // canonical is needed because the working directory is reported with symbolic links resolved,
    // while the temp path may go through one.
    EXPECT_EQ(*dir, fs::canonical(tmp.Path()).string() + "/save/here");
}

TEST(DataDir, UnusableOverrideIsAClearError) {
    PersistTempDir tmp;
    PersistTempDir::WriteBytes(tmp / "file", "x");
    // One path is a plain file, the other would need that file to be a folder.
    for (const std::string& bad : {tmp / "file", tmp / "file/below"}) {
        SCOPED_TRACE(bad);
        std::string err;
        EXPECT_EQ(DataDir::Resolve(bad, &err), std::nullopt);
        EXPECT_NE(err.find(bad), std::string::npos) << err;
    }
    EXPECT_EQ(PersistTempDir::ReadBytes(tmp / "file"), "x");
}

TEST(DataDir, DefaultIsThePerUserFolder) {
    PersistTempDir tmp;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", tmp.Path().c_str(), 1);
    std::string err;
    auto dir = DataDir::Resolve("", &err);
    // A variable that was unset has to be removed again; set to an empty value it would still
    // exist for later tests.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(dir) << err;
    EXPECT_EQ(*dir, tmp / "Quillmart/Quillmart");
    EXPECT_TRUE(fs::is_directory(*dir));
}

}  // namespace
