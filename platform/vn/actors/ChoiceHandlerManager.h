#pragma once
// The choice handlers, by id, and the ids of the choices they offer: GUID-shaped text from a
// counter, so a run (and a headless transcript) is the same every time. The counter is saved so a
// loaded game does not hand out an id that is already on offer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/vn/actors/ActorManager.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "platform/vn/actors/ChoiceHandlerActor.h"

namespace orvane {

class ChoiceHandlerManager : public ActorManager<ChoiceHandlerActor> {
public:
    static constexpr const char* kDefaultHandler = "Default";

    explicit ChoiceHandlerManager(const ChoiceButtonTemplates& templates);

    ChoiceHandlerActor& DefaultHandler() { return GetOrAddActor(kDefaultHandler); }
    std::string NewChoiceId();

    // {"actors": [...], "nextChoiceId": n}
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;
    void ResetService() override;

protected:
    std::unique_ptr<ChoiceHandlerActor> CreateActor(const std::string& id) override;

private:
    const ChoiceButtonTemplates& templates_;
    uint64_t nextChoiceId_ = 1;
};

}  // namespace orvane
