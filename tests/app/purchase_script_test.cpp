#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/key_value_store.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// The game as a player runs it: a script taps the sale's buy button, then Buy on the store's
// sheet; afterwards the record on disk holds what the sale brings.
TEST(PurchaseScript, AScriptBuysTheSaleThroughTheStoresSheet) {
  fs::path dir = testing_support::freshTestFolder("purchase-script");
  fs::path script = dir / "buy.script";
  {
    std::ofstream out(script);
    out << "1.5 tap-object Dialog_sale/Frame/BtnBuy\n"
           "3.0 tap-object [Store] Purchase/Sheet/Buy\n";
  }
  std::string command = "timeout 120 " + testing_support::splashdownBinary() +
                        " --headless --scene Home --script " + script.string() + " --data-dir " +
                        (dir / "data").string() + " >" + (dir / "out.txt").string() + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(dir / "out.txt");
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << out;
  ASSERT_EQ(WEXITSTATUS(status), 0) << out;

  engine::KeyValueStore record;
  ASSERT_TRUE(record.open(dir / "data" / "player.db"));
  EXPECT_EQ(record.getInt("coin"), 5000) << out;
  EXPECT_EQ(record.getInt("SaleBoughted"), 1);
  EXPECT_EQ(record.getInt("VANTRO_ADS_ENABLED", 1), 0);
  EXPECT_TRUE(fs::exists(dir / "data" / "store.db")) << "the store keeps its own ledger";
  record.close();
  fs::remove_all(dir);
}

}  // namespace
