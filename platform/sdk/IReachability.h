#pragma once
// How the device reaches the network, as the operating system reports it.
#include <optional>
#include <string_view>

namespace orvane {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

std::string_view ToString(NetworkReachability reachability);
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text);

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability Reachability() const = 0;
};

}  // namespace orvane
