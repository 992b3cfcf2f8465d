#pragma once
// Whole-file writes that never leave a half-written file in place: the bytes go to a temporary
// file beside the target ("<name>.<pid>.<n>.tmp", a name no other write uses; a name left by an
// earlier process is skipped), are flushed to the disk, and the temporary is renamed over the
// target. Missing parent folders are created and synced in their parents. A folder standing at
// the target's path is set aside like a damaged file ("<name>.corrupt"). Safe to call from worker
// threads.
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace orvane {

class AtomicFile {
public:
    // False when anything failed; an error line names the file and the cause, nothing is thrown,
    // and the old file is untouched.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // Makes `copy` hold what `path` holds now, replacing it as Write does (a hard link where the
    // file system allows one, else a written copy). False, with an error line, when it failed.
    static bool Copy(const std::filesystem::path& path, const std::filesystem::path& copy);

    // Creates the folder and its missing parents; each new folder is synced in its parent, so a
    // power loss cannot drop it with the files later written into it.
    static bool CreateFolders(const std::filesystem::path& folder, std::error_code& error);

    // Removes, at any depth under `folder`, the temporaries that writes of JSON files (all the
    // game's own files) cut off by a kill left behind, with a warning line each; gives how many.
    // Only for a folder no other process is writing to (the game calls it once it holds the data
    // folder's lock).
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Test hook: behave as if the process died at the chosen point of every write. The
    // temporary file is left behind as a real kill would leave it, and Write returns false.
    // Cleared by a static-state reset, which also restarts the temporaries' numbering.
    enum class Fault { None, KillBeforeRename };
    static void InjectFault(Fault fault);
    // Test hook: called with every folder synced after a change of its entries. Cleared by a
    // static-state reset.
    static void ObserveFolderSyncs(std::function<void(const std::filesystem::path&)> observer);
};

}  // namespace orvane
