// The soak: the real game headless on the virtual clock for a stretch of simulated time of the
// story autoplay and random play, exiting and starting again on one kept record.
//
//   gloamhall_soak [--seed S] [--minutes M] [--save-dir D]
//
// Ends 0 when nothing went wrong; the figures are printed either way.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "SoakRun.h"

int main(int argc, char** argv) {
    uint64_t seed = 1;
    int64_t minutes = 10;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--minutes" && hasValue)
            minutes = std::strtoll(argv[++i], nullptr, 10);
        else if (arg == "--save-dir" && hasValue)
            folder = argv[++i];
        else {
            std::cerr << "usage: gloamhall_soak [--seed S] [--minutes M] [--save-dir D]\n";
            return 2;
        }
    }
    const bool ownFolder = folder.empty();
    if (ownFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloamhall-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "gloamhall_soak: no temporary folder\n";
            return 2;
        }
        folder = pattern;
    }
    std::filesystem::create_directories(folder);
    SoakRun soak(seed, minutes * 60 * 1000, folder, std::cout);
    const bool ok = soak.run();
    soak.print();
    if (ownFolder) std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
