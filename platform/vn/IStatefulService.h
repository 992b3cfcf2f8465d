#pragma once
// A service that keeps records in state stores. The state manager asks it for its records when a
// store it is bound to is saved, and hands it the store when that store is loaded: the global and
// settings stores at the start (and on LoadGlobalAsync / LoadSettingsAsync), a game store when a
// game save is loaded. The store passed tells which one it is (`store.Kind()`).
#include "platform/tasks/Task.h"
#include "platform/vn/StateStore.h"

namespace orvane {

class IStatefulService {
public:
    virtual ~IStatefulService() = default;

    virtual bool IsBoundTo(StoreKind kind) const = 0;
    // Writes the service's current records; called at the moment the save is asked for.
    virtual void SaveServiceState(StateStore& store) = 0;
    // Reads the records back; a record is absent on a fresh installation. Override one of the two.
    virtual void LoadServiceState(const StateStore& /*store*/) {}
    virtual Task<> LoadServiceStateAsync(const StateStore& store) {
        LoadServiceState(store);
        co_return;
    }
};

}  // namespace orvane
