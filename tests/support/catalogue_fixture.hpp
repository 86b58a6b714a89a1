#pragma once

#include "core/level_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace testing_support {

// A clean engine whose level catalogue is read afresh from the resources for each test, and
// forgotten after it. Header only: the engine's own tests link no game code.
class CatalogueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelManager::resetForTests();
  }
  void TearDown() override {
    LevelManager::resetForTests();
    EngineTest::TearDown();
  }
};

}  // namespace testing_support
