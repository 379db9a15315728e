/*
 * Opens shared libraries at run time and looks up their functions by name, turning each failure
 * into an exception that names the library. The file names come from build-time macros, and the
 * same strings serve both for loading and for the list of libraries.
 */
#include "core/setup_libraries.hpp"

#include <stdexcept>

#include <dlfcn.h>

namespace fw {

LoadedLibrary::LoadedLibrary(const std::string& file_name, const std::string& needed_for) : file_name_(file_name) {
    // RTLD_NOW makes unresolved functions fail here, with a reason, instead of at a later call;
    // RTLD_LOCAL keeps the library's symbols from resolving those of others.
    handle_ = ::dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = ::dlerror();
        throw std::runtime_error(needed_for + " needs the library " + file_name +
                                 ", which cannot be loaded: " + (reason ? reason : "unknown reason"));
    }
}

void* LoadedLibrary::address_of(const char* name) const {
    ::dlerror();
    void* address = ::dlsym(handle_, name);
    if (!address) throw std::runtime_error("The library " + file_name_ + " lacks " + name + ".");
    return address;
}

const std::string& curl_library_file() {
    static const std::string file = FW_CURL_LIBRARY_FILE;
    return file;
}

const std::string& zip_library_file() {
    static const std::string file = FW_ZIP_LIBRARY_FILE;
    return file;
}

const std::vector<std::string>& libraries_loaded_at_need() {
    static const std::vector<std::string> files{curl_library_file(), zip_library_file()};
    return files;
}

}  // namespace fw
