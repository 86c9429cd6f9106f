#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Writes a file (and its folders) under this folder.
    void writeFile(const std::string& name, const std::string& text) const;
    std::size_t entryCount() const;

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
