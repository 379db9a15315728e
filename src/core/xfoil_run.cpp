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
#include "core/process_orphans.hpp"
#include "core/process_signals.hpp"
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
    const TerminationSignals& signals;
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

// Polls XFOIL until it ends or runs out of time, pumping its output into the log meanwhile.
void wait_for_xfoil(const AttemptContext& context, ChildProcess& child, CappedOutput& log, XfoilPhase phase,
                    double timeout_s) {
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        context.signals.check();
        const auto status = child.poll();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (context.on_progress) context.on_progress({.elapsed_s = elapsed, .timeout_s = timeout_s, .phase = phase});
        if (status) {
            if (*status != 0) throw XfoilError(XfoilFailure::non_converged);
            return;
        }
        if (elapsed >= timeout_s) {
            child.kill();
            throw XfoilError(XfoilFailure::timeout);
        }
        // Woken by the child's exit, so a finished run is read at once rather than a poll later.
        child.wait_for(context.poll_interval, &log);
    }
}

PolarRow exec_attempt(const AttemptContext& context, XfoilPhase phase, double timeout_s) {
    // Every attempt starts without a polar file, so it never reads an earlier attempt's.
    const fs::path polar_path = context.folder / kPolarName;
    std::error_code ec;
    fs::remove(polar_path, ec);
    if (ec) throw OsError(ec.value(), polar_path);
    write_file(context.folder / kInputName, attempt_script(context.inputs, phase));

    CappedOutput log(context.folder / kLogName, kXfoilLogMaxBytes);
    // Declared before the child, so whatever XFOIL started is ended after XFOIL itself, however the
    // attempt ends.
    OrphanCatcher left_behind;
    {
        SpawnOptions spawn = context.spawn;
        spawn.output_fd = log.child_end();
        // Killed with its group and reaped when anything below leaves this block; after a normal
        // end its group goes with it.
        ChildProcess child = spawn_process({context.inputs.xfoil_path.string()}, spawn);
        log.close_child_end();
        wait_for_xfoil(context, child, log, phase, timeout_s);
    }
    // Nothing of XFOIL's may still write to the polar file while it is read.
    left_behind.end_caught();
    log.pump();
    const auto rows = parse_xfoil_polar_rows(polar_path);
    return pick_nearest_alpha_row(rows, context.inputs.alpha_deg);
}

PolarRow run_in_scratch_folder(const XfoilRunInputs& inputs, const XfoilRunSettings& settings,
                               const XfoilProgressCallback& on_progress, const TerminationSignals& signals) {
    ScratchFolder scratch(settings.temp_folder.empty() ? fs::temp_directory_path() : settings.temp_folder);
    const fs::path& folder = scratch.path();
    write_file(folder / kDatName, xfoil_section_file_text(inputs.section));

    // The executable's path is absolute, so it is never looked up on PATH nor taken relative to
    // the scratch folder the child starts in.
    XfoilRunInputs absolute_inputs = inputs;
    absolute_inputs.xfoil_path = fs::absolute(inputs.xfoil_path);
    AttemptContext context{
        .inputs = absolute_inputs,
        .on_progress = on_progress,
        .signals = signals,
        .poll_interval = settings.poll_interval,
        .folder = folder,
        .spawn = {.stdin_path = folder / kInputName, .working_dir = folder, .end_group_with_child = true}};
    if (!settings.preload_library.empty()) {
        // The loader splits LD_PRELOAD at blanks and colons, so the library is named through a link
        // in the scratch folder: the program folder's own path may hold either.
        fs::create_symlink(fs::absolute(settings.preload_library), folder / kXfoilPreloadFileName);
        context.spawn.extra_env.emplace_back("LD_PRELOAD", "./" + std::string(kXfoilPreloadFileName));
    }

    // A failed first or second attempt is dropped; the third attempt's failure is the run's. A
    // signal ends the run in any attempt.
    constexpr std::array kAttempts{XfoilPhase::single, XfoilPhase::aseq, XfoilPhase::init_aseq};
    const auto attempts = [&] {
        for (std::size_t i = 0; i + 1 < kAttempts.size(); ++i) {
            try {
                return exec_attempt(context, kAttempts[i], settings.timeouts_s[i]);
            } catch (const TerminationRequest&) {
                throw;
            } catch (const std::exception&) {}
        }
        return exec_attempt(context, kAttempts.back(), settings.timeouts_s.back());
    };
    const PolarRow row = attempts();
    scratch.remove();
    return row;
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
        throw InputError("Reynolds number must be a finite number greater than zero.");
    const TerminationSignals signals;
    try {
        const PolarRow row = run_in_scratch_folder(inputs, settings, on_progress, signals);
        signals.check();
        return row;
    } catch (const TerminationRequest&) {
        throw;
    } catch (...) {
        // A signal that came while the run failed otherwise still ends it as a signal.
        signals.check();
        throw;
    }
}

}  // namespace fw
