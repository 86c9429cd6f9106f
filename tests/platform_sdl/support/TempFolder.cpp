/*
 * Makes a uniquely named folder for a test, fills and counts it on request, and deletes the whole
 * tree when the object goes.
 */
#include "platform_sdl/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloamhall-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The error_code form does not throw on filesystem errors, which a destructor must not let
    // out.
    std::filesystem::remove_all(_path, error);
}

void TempFolder::writeFile(const std::string& name, const std::string& text) const {
    const auto file = _path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) ADD_FAILURE() << "cannot write " << file;
}

std::size_t TempFolder::entryCount() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_path)) ++count;
    return count;
}

}  // namespace testing_support
