// An amount of one resource, and the lists of them that price, reward and carry things.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "game/core/CurrencyType.h"

namespace gloop {

struct Transaction {
  CurrencyType Type = CurrencyType::Brain;
  uint64_t Value = 0;

  Transaction() = default;
  Transaction(CurrencyType type, uint64_t value) : Type(type), Value(value) {}
  void SetValue(uint64_t value) { Value = value; }

  // Designers and the remote configuration write {"Type": 2, "Value": 150}.
  void VisitFields(FieldVisitor& v) {
    v("Type", Type);
    v("Value", Value);
  }
  bool operator==(const Transaction&) const = default;
};

// The full price of one purchase, possibly in several resources.
struct Order {
  std::vector<Transaction> CostByValues;

  void VisitFields(FieldVisitor& v) { v("CostByValues", CostByValues); }
  bool operator==(const Order&) const = default;
};

// A line that is changed in place inside a list while the courier splits the cargo.
class CurrencyClassCrunch {
 public:
  CurrencyClassCrunch() = default;
  explicit CurrencyClassCrunch(const Transaction& t) : Type(t.Type), Value(t.Value) {}
  Transaction ToTransaction() const { return {Type, Value}; }

  CurrencyType Type = CurrencyType::Brain;
  uint64_t Value = 0;
};

}  // namespace gloop
