/*
 * Finds the running executable's folder through /proc; a failed lookup throws and is tried again
 * on the next call.
 */
#include "core/program_folder.hpp"

namespace fw {

const std::filesystem::path& program_folder() {
    static const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    return folder;
}

}  // namespace fw
