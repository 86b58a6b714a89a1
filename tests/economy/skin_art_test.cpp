/*
 * Checks the skin artwork on disk: all 40 skin folders must hold the same pictures at the same
 * sizes, and no two thumbnails may be too much alike. The part names are read out of the man
 * prefab's text, so a sprite added to the prefab is asked of the skins as well. Both tests fetch
 * their pictures through one helper, and the thumbnail is handled as one more part under the name
 * MAN_SHORTCUT.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "economy/man_style_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/res/resources.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace {

using economy_testing::EconomyTest;

constexpr int kSkins = 40;

class SkinArt : public EconomyTest {
 protected:
  // The part names the figure's sprites use: what every skin folder must hold.
  static std::set<std::string> figureParts() {
    // A set, so a sprite that the prefab names several times is checked once.
    std::set<std::string> parts;
    auto text = engine::Resources::loadText("Prefabs/Man");
    // A prefab that cannot be read gives an empty set, which the size check in the test turns into
    // a failure.
    if (!text) return parts;
    const std::regex sprite("\"Man/man0/([A-Za-z]+)\"");
    for (std::sregex_iterator it(text->begin(), text->end(), sprite), end; it != end; ++it)
      parts.insert((*it)[1].str());
    return parts;
  }
  static std::shared_ptr<engine::Bitmap> picture(int skin, const std::string& part) {
    auto file = engine::Resources::locate("Man/man" + std::to_string(skin) + "/" + part, {".png"});
    return file ? engine::Bitmap::load(*file) : nullptr;
  }
};

TEST_F(SkinArt, EverySkinHasEveryPartAtTheSameSizeAndItsThumbnail) {
  auto parts = figureParts();
  // Without this stop an empty or short list would let the loops below pass while checking next to
  // nothing.
  ASSERT_GE(parts.size(), 9u) << "head, body, arms, legs and the fuse pieces";
  parts.insert(ManStyleManager::MAN_SHORTCUT);
  for (const std::string& part : parts) {
    auto reference = picture(0, part);
    ASSERT_TRUE(reference) << part;
    for (int skin = 0; skin < kSkins; ++skin) {
      auto art = picture(skin, part);
      ASSERT_TRUE(art) << "skin " << skin << " has no " << part;
      EXPECT_EQ(art->width(), reference->width()) << "skin " << skin << " " << part;
      EXPECT_EQ(art->height(), reference->height()) << "skin " << skin << " " << part;
    }
  }
}

// Over the gallery's cell colour, the mean difference per channel (0..1) of two thumbnails
// where either draws the figure.
double difference(const engine::Bitmap& a, const engine::Bitmap& b) {
  // Thumbnails are compared as they look on this background, so colour hidden in transparent
  // pixels does not count.
  const engine::Color cell{0.85f, 0.89f, 0.93f, 1.0f};
  double sum = 0;
  long covered = 0;
  // The loops run over the size of a and read b at the same spots, so both pictures must be
  // equally large.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      engine::Color p = a.pixel(x, y), q = b.pixel(x, y);
      // Pixels that are mostly clear in both pictures are left out; counting them would pull the
      // mean towards 0 for small figures.
      if (p.a < 0.5f && q.a < 0.5f) continue;
      ++covered;
      auto over = [&](float c, float alpha, float base) { return c * alpha + base * (1 - alpha); };
      sum += std::abs(over(p.r, p.a, cell.r) - over(q.r, q.a, cell.r)) +
             std::abs(over(p.g, p.a, cell.g) - over(q.g, q.a, cell.g)) +
             std::abs(over(p.b, p.a, cell.b) - over(q.b, q.a, cell.b));
    }
  return covered ? sum / (3.0 * static_cast<double>(covered)) : 0.0;
}

TEST_F(SkinArt, NoTwoThumbnailsLookAlike) {
  std::vector<std::shared_ptr<engine::Bitmap>> thumbs;
  for (int skin = 0; skin < kSkins; ++skin) {
    thumbs.push_back(picture(skin, ManStyleManager::MAN_SHORTCUT));
    ASSERT_TRUE(thumbs.back()) << skin;
  }
  double closest = 1;
  std::string pair;
  // Starting j after i takes a pair once and never compares a skin with itself, which would give
  // 0. For 40 skins that makes 780 pairs.
  for (int i = 0; i < kSkins; ++i)
    for (int j = i + 1; j < kSkins; ++j) {
      const double d = difference(*thumbs[i], *thumbs[j]);
      if (d < closest) {
        closest = d;
        pair = std::to_string(i) + " and " + std::to_string(j);
      }
    }

  RecordProperty("closest_pair", pair);
  // The closest pairs differ by about 0.12; the graduate and the punk were at 0.09 before
  // the graduate got its blue gown.
  EXPECT_GT(closest, 0.11) << "skins " << pair << " look alike (" << closest << ")";
}

}  // namespace
