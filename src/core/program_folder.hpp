// The program folder: the running executable's own folder, where the program keeps its assets.
#pragma once

#include <filesystem>

namespace fw {

// The executable's folder with links resolved, computed once.
const std::filesystem::path& program_folder();

}  // namespace fw
