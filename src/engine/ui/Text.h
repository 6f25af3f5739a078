// A line or block of words on the UI: labels, counters, percentages.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace gloop {

class Text : public Graphic {
  GLOOP_COMPONENT(Text)
 public:
  enum class Alignment : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // Pixels of the canvas; at least 1.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment) { _alignment = alignment; }

  void VisitFields(FieldVisitor& v) override;

 private:
  std::string _text;
  int _fontSize = 32;
  Alignment _alignment = Alignment::UpperLeft;
};

}  // namespace gloop
