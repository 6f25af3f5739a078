// The counter of one resource inside the inventory and the cargo, with the text the player sees.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Fields.h"
#include "game/core/CurrencyType.h"

namespace gloop {

class Asset;

// The resource's icon: an image asset of the "Sprite Currency" folder, or null before it is loaded.
using CurrencySprite = const Asset*;

class Currency {
 public:
  // Sums stop at the largest amount rather than wrapping to a small one.
  void Add(uint64_t newVal);
  // Callers check with Check first; a take beyond the amount stops at zero.
  void Remove(uint64_t newVal);
  void SetValue(uint64_t value);
  // The text keeps the last amount until the next change or RecalculateString: a cleared counter
  // on screen still shows what it held.
  void ClearValue() { _value = 0; }
  void RecalculateString();

  uint64_t GetValue() const { return _value; }
  uint64_t GetULong() const { return _value; }
  bool Check(uint64_t newVal) const { return _value >= newVal; }
  // A counter never formatted shows "0".
  const std::string& GetFormattedString();

  void SetSprite(CurrencySprite sprite) { _sprite = sprite; }
  CurrencySprite GetSprite(CurrencyType /*type*/ = CurrencyType::Brain) const { return _sprite; }

  // The icon is art, looked up at boot; only the amount and its text belong to the data.
  void VisitFields(FieldVisitor& v) {
    v("_value", _value);
    v("_valueFormatted", _valueFormatted);
  }

 private:
  uint64_t _value = 0;
  std::string _valueFormatted;
  CurrencySprite _sprite = nullptr;
};

}  // namespace gloop
