// Layout: the panel widget. A rectangle with an optional colour fill (with its own opacity) and
// an optional background picture (plain, stretched as nine slices), that can clip its children.
//
// Clipping cuts both drawing (through the renderer's stencil) and touches (a child's hit test
// also needs the point inside every clipping ancestor), so touches are clipped without GL.
// Children are placed where the file or the code puts them: a panel does not arrange them.
#pragma once

#include <string>

#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {


class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };
    // Both clip to the panel's rectangle through the stencil (scissor is kept for the files).
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    // A clipping panel that shows nothing (its one picture lies outside its clip): drawn on a
    // frame at start-up, it makes the GL driver build what stencil clipping needs there, not on
    // the first screen that clips (a masked stencil clear costs a software driver a shader
    // build of some milliseconds).
    static Layout* createClipWarmUp();
    Layout();
    ~Layout() override;
    bool init() override;
    const char* typeName() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    // The fill (a colour layer of the panel's size); null while the colour type is NONE.
    LayerColor* getColorRenderer() const { return colorRenderer_; }

    // The picture is centred; with nine slices it is stretched to the panel's size.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const { return bgImageFile_; }
    TextureResType getBackGroundImageResType() const { return bgImageType_; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
    void setBackGroundImageCapInsets(const Rect& insets);
    const Rect& getBackGroundImageCapInsets() const { return bgCapInsets_; }
    // The background picture's renderer (null without one).
    PictureRenderer* getBackGroundImageRenderer() const { return bgImage_; }
    Size getBackGroundImageTextureSize() const;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }
    bool clipsChildren() const override { return clipping_; }

    Node* getVirtualRenderer() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool hasPlainVisit() const override { return !clipping_; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;
    void fitBackGround();

private:
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B bgColor_{255, 255, 255};
    uint8_t bgOpacity_ = 255;
    LayerColor* colorRenderer_ = nullptr;  // a protected child
    PictureRenderer* bgImage_ = nullptr;   // a protected child
    std::string bgImageFile_;
    TextureResType bgImageType_ = TextureResType::LOCAL;
    bool bgScale9_ = false;
    Rect bgCapInsets_;
    bool clipping_ = false;
    ClippingType clippingType_ = ClippingType::STENCIL;
};

}  // namespace engine::ui
