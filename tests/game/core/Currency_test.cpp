/*
 * Pins down the counter that keeps an amount beside its display text, and the arithmetic beneath
 * it. Additions and products stop at kMaxAmount and subtraction stops at 0. The text is stored
 * rather than worked out on reading, so a test has to change the value or call RecalculateString
 * before it sees new text.
 */
#include <gtest/gtest.h>

#include "game/core/Amount.h"
#include "game/core/Currency.h"

namespace gloop {
namespace {

TEST(CurrencyTest, FreshCounterShowsZeroAndClearKeepsTheLastText) {
  Currency c;
  EXPECT_EQ(c.GetFormattedString(), "0");
  c.Add(12345);
  EXPECT_EQ(c.GetFormattedString(), "12.3 K");
  c.ClearValue();
  EXPECT_EQ(c.GetValue(), 0u);
  EXPECT_EQ(c.GetFormattedString(), "12.3 K") << "a cleared counter shows its last amount until the next change";
  c.RecalculateString();
  EXPECT_EQ(c.GetFormattedString(), "0");
}

TEST(CurrencyTest, AmountsSaturateInsteadOfWrapping) {
  Currency c;
  c.SetValue(kMaxAmount - 5);
  c.Add(10);
  EXPECT_EQ(c.GetValue(), kMaxAmount) << "a fortune must not wrap into almost nothing";
  EXPECT_EQ(c.GetFormattedString(), "18.4 Sx");
  c.SetValue(3);
  EXPECT_FALSE(c.Check(4));
  c.Remove(4);
  EXPECT_EQ(c.GetValue(), 0u);
}

TEST(AmountTest, BonusFactorsRoundHalvesToEvenInSinglePrecision) {
  struct Case {
    float percent;
    uint64_t factor;
  };
  // The factor is 1 + percent / 100, rounded: 150 gives 2.5 and goes to 2, 250 gives 3.5 and goes
  // to 4, and -400 would give -3, so it is held at 0.
  const Case cases[] = {{0, 1}, {20, 1}, {49.9f, 1}, {50, 2}, {100, 2}, {150, 2}, {150.1f, 3},
                        {200, 3}, {250, 4}, {350, 4}, {450, 6}, {-100, 0}, {-400, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(BonusFactor(c.percent), c.factor);
  }
}

TEST(AmountTest, SaturatingArithmetic) {
  EXPECT_EQ(SaturatingMul(kMaxAmount / 2 + 1, 2), kMaxAmount);
  EXPECT_EQ(SaturatingMul(kMaxAmount / 3, 3), kMaxAmount / 3 * 3);
  EXPECT_EQ(SaturatingMul(0, 7), 0u);
  EXPECT_EQ(SaturatingAdd(kMaxAmount, 1), kMaxAmount);
  EXPECT_EQ(AmountFromDouble(-1.0), 0u);
  EXPECT_EQ(AmountFromDouble(1e30), kMaxAmount);
  EXPECT_EQ(AmountFromDouble(3.99), 3u);
}

}  // namespace
}  // namespace gloop
