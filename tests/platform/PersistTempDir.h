/*
 * Creates a uniquely named folder on construction and deletes its tree on destruction, with
 * helpers to build paths and to move raw bytes in and out.
 */
#pragma once
// A fresh folder per test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

class PersistTempDir {
public:
    PersistTempDir() {
        // mkdtemp needs the six trailing X characters and overwrites them in place, so pattern
        // holds the real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quill-persist-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~PersistTempDir() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PersistTempDir(const PersistTempDir&) = delete;
    PersistTempDir& operator=(const PersistTempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        // Binary mode keeps bytes unchanged; existing content is replaced.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};
