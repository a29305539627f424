// PictureRenderer: what draws a widget's picture. A plain sprite, or a nine-slice sprite while
// slicing is on, stretched to the preferred size; flipping mirrors it about its centre.
//
// The picture comes from a file or from a frame of a loaded atlas (Widget::TextureResType).
// Shader effects go to getSprite(): the plain sprite, or the nine-slice sprite's inner sprite,
// whose program state draws every slice.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

class PictureRenderer : public Node {
public:
    static PictureRenderer* create();
    PictureRenderer();
    ~PictureRenderer() override;
    bool init() override;
    const char* typeName() const override { return "PictureRenderer"; }

    // False (one log line) when the picture or frame is missing; nothing is shown then.
    bool load(const std::string& name, Widget::TextureResType type);
    void clear();
    bool hasPicture() const;
    const std::string& getPictureName() const { return name_; }
    Widget::TextureResType getPictureType() const { return type_; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own (untrimmed) size; zero without a picture.
    Size getOriginalSize() const;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    Sprite* getSprite() const;
    // The nine-slice sprite while slicing is on, else null.
    Scale9Sprite* getScale9Sprite() const;

private:
    void fit();
    RefPtr<SpriteFrame> frame_;
    std::string name_;
    Widget::TextureResType type_ = Widget::TextureResType::LOCAL;
    RefPtr<Sprite> sprite_;        // the child while slicing is off
    RefPtr<Scale9Sprite> slices_;  // the child while slicing is on (made on first use)
    bool scale9_ = false;
    bool flipX_ = false, flipY_ = false;
    Rect capInsets_;
};

}  // namespace engine::ui
