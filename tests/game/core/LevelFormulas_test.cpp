#include <gtest/gtest.h>

#include <cmath>

#include "game/core/CostValueStruct.h"
#include "game/core/IncrementFormulaValue.h"
#include "game/core/TypeCurrencySelect.h"

namespace gloop {
namespace {

TEST(CostValueStructTest, PriceOfALevel) {
  struct Case {
    CostValueStruct formula;
    int level;
    uint64_t cost;
  };
  const Case cases[] = {
      // (2^(2/1 + 1) + 2) * 1 + 2^(3/2 + 1) * 0 = 10
      {{.C_coef = 1, .I_coef = 1, .R_coef = 0, .K_coef = 1}, 2, 10},
      // (1 + 1) * 1.5 + 1 * 0.7 = 3.7, truncated
      {{.C_coef = 1.5f, .I_coef = 0, .R_coef = 0.7f, .K_coef = 1}, 1, 3},
      // (10^(10/10 + 1) + 10) * 2 + 10^1.3 * 10 = 220 + 199.526...
      {{.C_coef = 2, .I_coef = 1, .R_coef = 10, .K_coef = 10}, 10, 419},
      // level 0: 3 / 0 is infinite and 0 to that power is 0
      {{.C_coef = 5, .I_coef = 1, .R_coef = 5, .K_coef = 2}, 0, 0},
      // a K of 0 gives no number at all; it must not become a huge price
      {{.C_coef = 5, .I_coef = 1, .R_coef = 0, .K_coef = 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Order order = c.formula.GetNextUpgradeCost(c.level, CurrencyType::Crystal);
    ASSERT_EQ(order.CostByValues.size(), 1u);
    EXPECT_EQ(order.CostByValues[0].Type, CurrencyType::Crystal) << "the resource comes from the caller";
    EXPECT_EQ(order.CostByValues[0].Value, c.cost);
  }
}

TEST(CostValueStructTest, CoefficientsAreWidenedToDouble) {
  // 0.1f is 0.100000001490116 as a double; 1e9 * that truncates to 100000001, where a float product
  // would give 100000000 (or 100000002).
  CostValueStruct formula{.C_coef = 0.1f, .I_coef = 0, .R_coef = 0, .K_coef = 1e30f};
  // level^(level / K + 0) = 1, plus level: (1 + 1e9) * 0.1f
  uint64_t cost = formula.GetNextUpgradeCost(1'000'000'000, CurrencyType::Brain).CostByValues[0].Value;
  EXPECT_EQ(cost, uint64_t((1.0 + 1e9) * double(0.1f)));
  EXPECT_EQ(cost, 100000001u);
}

TEST(IncrementFormulaTest, ValuesAtALevel) {
  IncrementFormulaValue v1{.C_coef = 3, .I_coef = 2};
  EXPECT_FLOAT_EQ(v1.GetNextUpgradeIncrement(4), 48.0f);
  IncrementFormulaValueV3 v3{.C_coef = 10, .I_coef = 1};
  EXPECT_FLOAT_EQ(v3.GetNextUpgradeIncrement(4), 2.5f);
  IncrementFormulaValueV2 v2{.C_coef = 1, .I_coef = 1, .K_coef = 1, .R_coef = 0};
  // (2^(1 + 2) + 2) * 1 = 10
  EXPECT_FLOAT_EQ(v2.GetNextUpgradeIncrement(2), 10.0f);
  EXPECT_FLOAT_EQ(v2.GetNextUpgradeIncrement(0), 0.0f) << "level 0 with positive exponents gives 0";
}

TEST(IncrementFormulaTest, V2ExponentsAreSinglePrecision) {
  // 100^(1 + 100/7): the float exponent is off from the exact one by a few parts in 10^8, and 100 to
  // that power moves by parts in 10^6, far more than a float result can hide.
  IncrementFormulaValueV2 v2{.C_coef = 1, .I_coef = 1, .K_coef = 7, .R_coef = 2};
  int level = 100;
  float e1 = 1.0f + float(level) / 7.0f;
  float e2 = 3.0f / float(level) + 1.0f;
  double L = level;
  float expected = float((std::pow(L, double(e1)) + L) * 1.0 + std::pow(L, double(e2)) * 2.0);
  float allDouble = float((std::pow(L, 1.0 + L / 7.0) + L) + std::pow(L, 3.0 / L + 1.0) * 2.0);
  ASSERT_NE(expected, allDouble) << "the case must tell the two precisions apart";
  EXPECT_EQ(v2.GetNextUpgradeIncrement(level), expected);
}

TEST(TypeCurrencySelectTest, AddToOrder) {
  TypeCurrencySelect formula{.Type = CurrencyType::GreenDNA, .C_coef = 2, .I_coef = 2, .FromLevel = 3, .ToLevel = 6,
                              .isEmptyFormula = false, .values = {}};
  TypeCurrencySelect table{.Type = CurrencyType::PinkDNA, .FromLevel = 2, .ToLevel = 6, .isEmptyFormula = true,
                           .values = {7, 8}};
  struct Case {
    const TypeCurrencySelect* line;
    int level;
    uint64_t amount;
  };
  const Case cases[] = {
      {&formula, 2, 0},  {&formula, 3, 0},  // a formula line adds nothing at its first level
      {&formula, 4, 2},  {&formula, 6, 18}, {&formula, 7, 0},
      {&table, 1, 0},    {&table, 2, 7},    {&table, 3, 8},
      {&table, 4, 1},  // past the end of the list costs 1, not 0
      {&table, 6, 1},    {&table, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.line->Type) << " level " << c.level);
    Transaction t = c.line->AddToOrder(c.level);
    EXPECT_EQ(t.Type, c.line->Type);
    EXPECT_EQ(t.Value, c.amount);
  }
}

}  // namespace
}  // namespace gloop
