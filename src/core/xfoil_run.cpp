#include "core/xfoil_run.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "core/process.hpp"
#include "core/xfoil_error.hpp"
#include "core/xfoil_script.hpp"
#include "core/xfoil_section.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// The scratch files, named bare in the command script: XFOIL works inside the scratch folder.
constexpr std::string_view kDatName = "profile.dat";
constexpr std::string_view kPolarName = "polar.txt";
constexpr std::string_view kInputName = "xfoil.inp";
constexpr std::string_view kLogName = "xfoil.log";

void write_file(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw OsError(errno, path);
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw OsError(error, path);
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0) throw OsError(errno, path);
}

// A new folder of its own (mode 0700), removed with its contents when the run is over.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& parent) {
        std::string pattern = (parent / "brenlow_xfoil_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw OsError(errno, parent);
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // On a failed run the run's own failure is what counts, so removal here stays quiet.
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }

    const fs::path& path() const { return path_; }

    void remove() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        if (ec) throw OsError(ec.value(), path_);
        path_.clear();
    }

private:
    fs::path path_;
};

struct AttemptContext {
    const XfoilRunInputs& inputs;
    const XfoilProgressCallback& on_progress;
    std::chrono::nanoseconds poll_interval;
    fs::path folder;
    SpawnOptions spawn;
};

std::string attempt_script(const XfoilRunInputs& inputs, XfoilPhase phase) {
    const XfoilScriptCommon common{.dat_name = kDatName,
                                   .polar_name = kPolarName,
                                   .reynolds = inputs.reynolds,
                                   .mach = inputs.flow.mach,
                                   .ncrit = inputs.flow.ncrit};
    if (phase == XfoilPhase::single) return build_xfoil_single_alpha_input(common, inputs.alpha_deg);
    return build_xfoil_aseq_input(common, inputs.alpha_deg, phase == XfoilPhase::init_aseq);
}

PolarRow exec_attempt(const AttemptContext& context, XfoilPhase phase, double timeout_s) {
    // Every attempt starts without a polar file, so it never reads an earlier attempt's.
    const fs::path polar_path = context.folder / kPolarName;
    std::error_code ec;
    fs::remove(polar_path, ec);
    if (ec) throw OsError(ec.value(), polar_path);
    write_file(context.folder / kInputName, attempt_script(context.inputs, phase));

    // The child is killed with its group and reaped when anything below leaves this function.
    ChildProcess child = spawn_process({context.inputs.xfoil_path.string()}, context.spawn);
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const auto status = child.poll();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (context.on_progress) context.on_progress({.elapsed_s = elapsed, .timeout_s = timeout_s, .phase = phase});
        if (status) {
            if (*status != 0) throw XfoilError(XfoilFailure::non_converged);
            break;
        }
        if (elapsed >= timeout_s) {
            child.kill();
            throw XfoilError(XfoilFailure::timeout);
        }
        // Woken by the child's exit, so a finished run is read at once rather than a poll later.
        child.wait_for(context.poll_interval);
    }
    const auto rows = parse_xfoil_polar_rows(polar_path);
    return pick_nearest_alpha_row(rows, context.inputs.alpha_deg);
}

}  // namespace

std::string_view xfoil_phase_label(XfoilPhase phase) {
    switch (phase) {
    case XfoilPhase::single:
        return "single";
    case XfoilPhase::aseq:
        return "aseq";
    case XfoilPhase::init_aseq:
        return "init+aseq";
    }
    return "single";
}

PolarRow run_xfoil(const XfoilRunInputs& inputs, const XfoilRunSettings& settings,
                   const XfoilProgressCallback& on_progress) {
    if (!(std::isfinite(inputs.reynolds) && inputs.reynolds > 0.0))
        throw std::invalid_argument("Reynolds number must be a finite number greater than zero.");
    ScratchFolder scratch(settings.temp_folder.empty() ? fs::temp_directory_path() : settings.temp_folder);
    const fs::path& folder = scratch.path();
    write_file(folder / kDatName, xfoil_section_file_text(inputs.section));

    // The executable's path is absolute, so it is never looked up on PATH nor taken relative to
    // the scratch folder the child starts in.
    XfoilRunInputs absolute_inputs = inputs;
    absolute_inputs.xfoil_path = fs::absolute(inputs.xfoil_path);
    AttemptContext context{.inputs = absolute_inputs,
                           .on_progress = on_progress,
                           .poll_interval = settings.poll_interval,
                           .folder = folder,
                           .spawn = {.stdin_path = folder / kInputName,
                                     .stdout_path = folder / kLogName,
                                     .stderr_path = folder / kLogName,
                                     .working_dir = folder}};
    if (!settings.preload_library.empty()) {
        // The loader splits LD_PRELOAD at blanks and colons, so the library is named through a link
        // in the scratch folder: the program folder's own path may hold either.
        fs::create_symlink(fs::absolute(settings.preload_library), folder / kXfoilPreloadFileName);
        context.spawn.extra_env.emplace_back("LD_PRELOAD", "./" + std::string(kXfoilPreloadFileName));
    }

    // A failed first or second attempt is dropped; the third attempt's failure is the run's.
    constexpr std::array kAttempts{XfoilPhase::single, XfoilPhase::aseq, XfoilPhase::init_aseq};
    const auto attempts = [&] {
        for (std::size_t i = 0; i + 1 < kAttempts.size(); ++i) {
            try {
                return exec_attempt(context, kAttempts[i], settings.timeouts_s[i]);
            } catch (const std::exception&) {}
        }
        return exec_attempt(context, kAttempts.back(), settings.timeouts_s.back());
    };
    const PolarRow row = attempts();
    scratch.remove();
    return row;
}

}  // namespace fw
