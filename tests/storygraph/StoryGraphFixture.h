#pragma once
// A data folder of its own (player preferences live there) and the captured log.
#include <gtest/gtest.h>

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/TempDir.h"

namespace orvane::testing {

class StoryGraphFixture : public ::testing::Test {
protected:
    StoryGraphFixture() {
        DataFolder::SetPath(data.Path());
        PlayerPrefs::Reload();
    }

    TempDir data;
    ScopedLogCapture log;
};

}  // namespace orvane::testing
