/*
 * Builds a throwaway installation tree to check that the resource folder is found from the
 * executable's path only once it exists, and that the running program can locate itself.
 */
#include "app/install_layout.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(InstallLayout, FindsTheResourcesBesideAnInstalledExecutable) {
  fs::path prefix =
      fs::path(::testing::TempDir()) / ("splash_prefix_" + std::to_string(::getpid()));
  fs::create_directories(prefix / "bin");
  EXPECT_FALSE(installedResourceRoot(prefix / "bin" / "splashdown"))
      << "a build tree has no share/ beside it and keeps the built-in resources";

  fs::create_directories(prefix / "share" / "splashdown" / "Resources");
  auto root = installedResourceRoot(prefix / "bin" / "splashdown");
  ASSERT_TRUE(root);
  EXPECT_EQ(*root, (prefix / "share" / "splashdown" / "Resources").lexically_normal());
  // An empty executable path must give no root rather than one relative to the working directory.
  EXPECT_FALSE(installedResourceRoot({}));
  fs::remove_all(prefix);
}

TEST(InstallLayout, KnowsItsOwnExecutable) {
  fs::path self = executablePath();
  EXPECT_TRUE(fs::exists(self)) << self;
}

}  // namespace
