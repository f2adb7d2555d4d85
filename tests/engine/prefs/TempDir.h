/*
 * Gives the prefs tests a private folder that lives as long as its TempDir object, and helpers
 * that move whole files in and out of strings byte for byte.
 */
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace prefs_test {

// A fresh folder under the system temp folder, removed (permissions restored) when done.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavorin-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer it is given, so pattern holds the
        // real folder name afterwards. path_ is set only on success.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code error;
        // Owner rights come back first, since entries can't be deleted from a folder without write
        // permission. The error_code overloads report failures without throwing, which matters in
        // a destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace prefs_test
