// A sprite on a rect, or without one a plain rectangle. A sprite with a border is sliced: its corners keep their size.
#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace tf {

// The side from which an image fills.
enum class FillFrom : int32_t { Left, Right, Bottom, Top };

constexpr auto NamesOf(FillFrom) {
    using enum FillFrom;
    return std::to_array<EnumName<FillFrom>>({{"Left", Left}, {"Right", Right}, {"Bottom", Bottom}, {"Top", Top}});
}

// A rect that is authored without a size takes the sprite's.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { Change(sprite_, std::move(sprite)); }
    // The share that is shown, 0 to 1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { Change(fillAmount_, Clamp01(amount)); }
    FillFrom GetFillFrom() const { return fillFrom_; }
    void SetFillFrom(FillFrom side) { Change(fillFrom_, side); }
    // Fits the sprite into the middle of the rect instead of stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }

    // Gives the rect the sprite's size, if there is a sprite.
    void SetNativeSize();

    const Texture* MainTexture() const override { return sprite_ ? sprite_->texture.get() : nullptr; }
    Vec2 PreferredSize() override;
    void Fields(FieldList& fields) override;

protected:
    void OnCreate() override;
    void PopulateMesh(Mesh& mesh) override;

private:
    Rect DrawnArea();
    Rect FilledPart(const Rect& area) const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    FillFrom fillFrom_ = FillFrom::Left;
    bool preserveAspect_ = false;
};

}  // namespace tf
