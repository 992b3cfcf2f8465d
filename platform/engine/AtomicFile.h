#pragma once
// Whole-file writes that never leave a half-written file in place: the bytes go to a temporary
// file beside the target ("<name>.<pid>.<n>.tmp"), are flushed to the disk, and the temporary is
// renamed over the target. Missing parent folders are created. Safe to call from worker threads.
#include <filesystem>
#include <string_view>

namespace orvane {

class AtomicFile {
public:
    // False when anything failed; an error line names the file and the cause, nothing is thrown,
    // and the old file is untouched.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // Test hook: behave as if the process died at the chosen point of every write. The
    // temporary file is left behind as a real kill would leave it, and Write returns false.
    // Cleared by a static-state reset.
    enum class Fault { None, KillBeforeRename };
    static void InjectFault(Fault fault);
};

}  // namespace orvane
