// The record store's names: a name it takes is a plain file of its own folder, and a name it
// refuses changes nothing. The first byte picks what is done with the name.
#include <filesystem>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/LocalStorage.h"
#include "platform_sdl/support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    if (size == 0) return 0;
    const unsigned action = data[0];
    const std::string name = fuzz_support::textOf(data + 1, size - 1);
    (void)platform::LocalStorage::isOwnTemporary(name);

    static testing_support::TempFolder top;
    const auto folder = top.path() / "records";
    std::filesystem::remove_all(folder);
    auto store = platform::LocalStorage::forFolder(folder);
    const bool valid = platform::LocalStorage::isValidName(name);

    bool changed = false;
    switch (action % 5) {
        case 0:
            changed = store->write(name, "text");
            break;
        case 1:
            changed = store->write(name, "one") && store->write(name, "two");
            break;
        case 2:
            changed = store->write(name, "text") && store->setAside(name).has_value();
            break;
        case 3:
            changed = store->write("plain", "text") && store->rename("plain", name);
            break;
        case 4:
            changed = store->write(name, "text") && store->copy(name, "plain");
            break;
    }
    (void)store->load(name);
    (void)store->loadBackup(name);
    (void)store->exists(name);
    if (changed && !valid) fuzz_support::fault("a refused name changed the folder: " + name);
    if (valid && action % 5 == 0) {
        if (!changed) fuzz_support::fault("a plain name was not written: " + name);
        if (!std::filesystem::is_regular_file(folder / name))
            fuzz_support::fault("no file of its own for " + name);
        if (store->read(name) != "text") fuzz_support::fault("the record does not read back: " + name);
    }
    store->remove(name);
    // Whatever was done, nothing lies outside the records' folder, nor in a folder within it.
    for (const auto& entry : std::filesystem::directory_iterator(top.path()))
        if (entry.path() != folder) fuzz_support::fault("a record name reached outside its folder: " + name);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory()) fuzz_support::fault("a record name made a folder: " + name);
    return 0;
}
