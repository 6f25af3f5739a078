/*
 * Keeps one resource's amount and its display text together: Add, Remove and SetValue each rebuild
 * the text at once, so reading it formats nothing.
 */
#include "game/core/Currency.h"

#include "game/core/Amount.h"
#include "game/core/FormattedString.h"

namespace gloop {

void Currency::Add(uint64_t newVal) {
  _value = SaturatingAdd(_value, newVal);
  RecalculateString();
}

void Currency::Remove(uint64_t newVal) {
  _value = SaturatingSub(_value, newVal);
  RecalculateString();
}

void Currency::SetValue(uint64_t value) {
  _value = value;
  RecalculateString();
}

void Currency::RecalculateString() { _valueFormatted = FormattedString::GetString(_value); }

const std::string& Currency::GetFormattedString() {
  // Zero formats as "0" too, so this fallback looks like any other empty counter.
  if (_valueFormatted.empty()) _valueFormatted = "0";
  return _valueFormatted;
}

}  // namespace gloop
