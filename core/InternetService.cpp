/*
 * Asks the device for its own network state first, which costs no traffic, then sends one GET
 * bounded by kTimeoutSeconds and takes its success as the answer.
 */
#include "core/InternetService.h"

#include "platform/engine/Log.h"
#include "platform/engine/WebRequest.h"
#include "platform/sdk/SdkHost.h"

namespace orvane {

Task<bool> InternetService::CheckInternetConnection(std::string link) {
    if (SdkHost::Shared().reachability->Reachability() == NetworkReachability::NotReachable) co_return false;
    WebResponse response = co_await WebRequest::GetAsync(link, kTimeoutSeconds);
    Log::Info("Check connection to link: " + link + " | result: " + (response.error.empty() ? "True" : "False"));
    co_return response.Succeeded();
}

}  // namespace orvane
