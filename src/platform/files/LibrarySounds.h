#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/files/AssetFiles.h"

namespace platform {

class Library;

// Finds the file of a library sound for the mixer: its source under the assets' library folder,
// through the same checks as every file named by data (no "..", no absolute path, no link out of
// the folder). Empty, logged, for an unknown sound, one without a source, or a refused file.
std::function<std::string(const std::string& sound)> librarySounds(const Library& library,
                                                                   std::shared_ptr<const AssetFiles> assets,
                                                                   std::string folder = "library");

}  // namespace platform
