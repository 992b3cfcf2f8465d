/*
 * Starts one connection check without waiting for it; without the service it does nothing.
 */
#include "story/widgets/TestInternet.h"

#include "core/InternetService.h"
#include "platform/vn/Engine.h"

namespace orvane {

void TestInternet::Start() {
    if (auto* internet = Engine::TryGetService<InternetService>()) internet->CheckInternetConnection(kProbePage).Forget();
}

}  // namespace orvane
