/*
 * Checks the rating of a used time against three consecutive windows, worth three, two and one
 * stars, where each window drains one third of the bar.
 */
#include <gtest/gtest.h>

#include "core/game_controller.hpp"

TEST(StarTable, RatesTheTimeUsedByItsWindow) {
  struct Case {
    float t;
    int stars;
    float fill;
  };
  // A window includes its upper end: 10 s still gives three stars, 10.01 s gives two. The last one
  // differs, as 30 s already gives none.
  const Case cases[] = {
      {0, 3, 1.0f},
      {5, 3, 2.0f / 3.0f + 0.5f / 3.0f},
      {10, 3, 2.0f / 3.0f},
      {10.01f, 2, 1.0f / 3.0f + (9.99f / 10.0f) / 3.0f},
      {20, 2, 1.0f / 3.0f},
      {25, 1, 0.5f / 3.0f},
      {29.9f, 1, (0.1f / 10.0f) / 3.0f},
      {30, 0, 0},
      {31, 0, 0},
  };
  for (const Case& c : cases) {
    GameController::Rating r = GameController::rate(c.t, 10, 10, 10);
    EXPECT_EQ(r.stars, c.stars) << "t = " << c.t;
    EXPECT_NEAR(r.fill, c.fill, 1e-4f) << "t = " << c.t;
  }
}

TEST(StarTable, UnequalWindowsStillDrainAThirdEach) {
  // Windows of 2 s (three stars), 6 s (two) and 12 s (one).
  EXPECT_NEAR(GameController::rate(1, 2, 6, 12).fill, 2.0f / 3.0f + 0.5f / 3.0f, 1e-5f);
  // The second window ends at 2 + 6 = 8 s, so at 5 s half of it is left.
  EXPECT_NEAR(GameController::rate(5, 2, 6, 12).fill, 1.0f / 3.0f + 0.5f / 3.0f, 1e-5f);
  EXPECT_NEAR(GameController::rate(14, 2, 6, 12).fill, 0.5f / 3.0f, 1e-5f);
}

TEST(StarTable, AnEmptyWindowNeverDividesByZero) {
  GameController::Rating r = GameController::rate(0, 0, 0, 0);
  EXPECT_EQ(r.stars, 3);
  EXPECT_FLOAT_EQ(r.fill, 1.0f);
  // The first window is empty, and 3 s is exactly the end of the second.
  r = GameController::rate(3, 0, 3, 3);
  EXPECT_EQ(r.stars, 2);
  EXPECT_NEAR(r.fill, 1.0f / 3.0f, 1e-6f);
}
