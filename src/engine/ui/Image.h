// A picture on the UI: a sprite tinted by a colour, optionally filled part way (bars, gauges, timers).
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace gloop {

class Image : public Graphic {
  GLOOP_COMPONENT(Image)
 public:
  enum class Type : uint8_t { Simple, Sliced, Filled };
  // How a filled image grows as fillAmount rises: from the left, from the bottom, or round the clock.
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

  // Sprite id in the game's picture library; empty draws a plain rectangle of the colour.
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // Held in [0, 1]; a value that is not a number is ignored.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  void VisitFields(FieldVisitor& v) override;

 private:
  std::string _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.0f;
};

}  // namespace gloop
