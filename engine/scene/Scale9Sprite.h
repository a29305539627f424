// Scale9Sprite: a nine-slice picture. The corners keep their size, the edges stretch along one
// axis and the centre along both, so a small picture frames any content size.
//
// Cap insets are the centre slice's rectangle inside the picture (pixels from its top left);
// an empty rectangle means the middle third in each direction. The picture, program state and
// blend function live in an inner sprite (getSprite), which is what shader effects change.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Sprite;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Null (logged) when the picture is missing.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    Scale9Sprite();
    ~Scale9Sprite() override;
    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    const char* typeName() const override { return "Scale9Sprite"; }

    // Changes the picture, keeping the content size when one was set.
    bool setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    bool setTexture(const std::string& filename);
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own size.
    Size getOriginalSize() const;
    void setPreferredSize(const Size& s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    // Off: the picture is simply stretched to the content size.
    void setScale9Enabled(bool on) { scale9Enabled_ = on; }
    bool isScale9Enabled() const { return scale9Enabled_; }
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    RefPtr<Sprite> sprite_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
};

}  // namespace engine
