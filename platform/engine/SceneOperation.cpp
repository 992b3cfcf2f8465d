/*
 * Ends an operation for every copy of it at once, since copies share one State.
 */
#include "platform/engine/SceneOperation.h"

namespace orvane {

SceneOperation::SceneOperation(std::string sceneName) : state_(std::make_shared<State>()) {
    state_->sceneName = std::move(sceneName);
}

// Progress is set first, so whoever the result resumes already reads 1.
void SceneOperation::Complete() {
    state_->progress = 1;
    state_->done.TrySetResult();
}

// Progress keeps its last value on failure.
void SceneOperation::Fail(std::exception_ptr failure) { state_->done.TrySetException(std::move(failure)); }

}  // namespace orvane
