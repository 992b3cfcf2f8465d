#pragma once
// A diagnostic: when its scene starts it probes the connection once; the probe logs its result.
#include "platform/engine/Component.h"

namespace orvane {

class TestInternet final : public Component {
public:
    static constexpr const char* kProbePage = "https://www.example.com/";

protected:
    void Start() override;
};

}  // namespace orvane
