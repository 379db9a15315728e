// Libraries loaded when first needed instead of at start-up: libcurl and libzip bring TLS,
// Kerberos, LDAP and more, and loading them took several milliseconds of every start while only a
// download or the XFOIL archive uses them.
#pragma once

#include <string>
#include <vector>

namespace fw {

// A library opened for the rest of the process: the libraries it serves keep global state, so it is
// never closed.
class LoadedLibrary {
public:
    // Throws std::runtime_error naming the file, the use it serves and the loader's reason.
    LoadedLibrary(const std::string& file_name, const std::string& needed_for);

    // Sets `function` to the library's function `name`; throws std::runtime_error if it lacks it.
    template <typename Function>
    void bind(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(address_of(name));
    }

private:
    void* address_of(const char* name) const;

    void* handle_ = nullptr;
    std::string file_name_;
};

// The file names of the libraries the program loads at need, as it loads them.
const std::vector<std::string>& libraries_loaded_at_need();

// The file names of the two libraries.
const std::string& curl_library_file();
const std::string& zip_library_file();

}  // namespace fw
