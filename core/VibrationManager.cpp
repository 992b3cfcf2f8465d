/*
 * Passes vibration calls on to the SDK while the flag is on, and loads and saves that flag with
 * the settings store. The SDK's vibration object is held by reference, so it must outlive this
 * manager.
 */
#include "core/VibrationManager.h"

#include "platform/sdk/SdkHost.h"

namespace orvane {

VibrationManager::VibrationManager(SdkHost& sdk) : vibration_(sdk.Vibration()) {}

Task<> VibrationManager::InitializeAsync() {
    vibration_.Initialize();
    co_return;
}

void VibrationManager::VibratePop() {
    if (enable_) vibration_.VibratePop();
}

void VibrationManager::VibratePeek() {
    if (enable_) vibration_.VibratePeek();
}

void VibrationManager::Vibrate(const std::function<void()>& action) {
    // An empty function is skipped, since calling it would throw std::bad_function_call.
    if (enable_ && action) action();
}

void VibrationManager::Vibrate(int64_t milliseconds) {
    if (enable_) vibration_.Vibrate(milliseconds);
}

void VibrationManager::SaveServiceState(StateStore& store) { store.SetRecord(Settings{enable_}); }

void VibrationManager::LoadServiceState(const StateStore& store) {
    enable_ = store.GetRecordOrDefault<Settings>({}, Settings{true}).Enable;
}

}  // namespace orvane
