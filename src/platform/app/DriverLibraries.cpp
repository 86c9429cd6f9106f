/*
 * Walks the modules loaded in the process and pins those whose path contains one of a few fixed
 * name parts.
 */
#include "platform/app/DriverLibraries.h"

#include <cstring>
#include <initializer_list>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace platform {

void keepDriverLibrariesLoaded() {
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* part :
                 {"_dri.so", "libEGL", "libGLESv2", "libGLX", "libGLdispatch", "libgallium", "libdbus-1"}) {
                if (std::strstr(name, part)) {
                    // RTLD_NOLOAD opens only what is already loaded and RTLD_NODELETE keeps it
                    // there, so the returned handle need not be stored.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            // Zero lets the walk go on to the next module.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace platform
