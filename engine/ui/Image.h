#pragma once
// Draws a sprite (or plain colour) in its rectangle: simple, 9-sliced or filled (horizontal,
// vertical or radial, with an amount 0..1), optionally keeping the sprite's aspect.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
DL_ENUM_NAMES(ImageType, Simple, Sliced, Filled)
DL_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
 public:
  std::string TypeName() const override { return "Image"; }
  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Template fields; "sprite" is a PNG path or {"atlas": "<path>", "name": "<sprite>"}. The image type
  // is "imageType" since "type" names the component.
  static void Describe(meta::Members<Image>& m) {
    m.Base<Graphic>();
    m.Field("sprite", &Image::sprite);
    m.Field("imageType", &Image::type);
    m.Field("fillMethod", &Image::fillMethod);
    m.Field("fillAmount", &Image::fillAmount);
    m.Field("fillOrigin", &Image::fillOrigin);
    m.Field("fillClockwise", &Image::fillClockwise);
    m.Field("preserveAspect", &Image::preserveAspect);
  }

  void Populate(UiDrawContext& ctx) override;
  // The rectangle drawn (pixels): the whole rect, or the aspect-kept part of it.
  glm::vec4 DrawRect();
};

}  // namespace engine
