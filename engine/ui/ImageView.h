// ImageView: a picture widget. By default it takes the picture's size; with nine slices (or
// ignoreContentAdaptWithSize(false)) the picture is stretched to the size asked for.
#pragma once

#include <string>

#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {


class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    ImageView();
    ~ImageView() override;
    bool init() override;
    const char* typeName() const override { return "ImageView"; }

    // A missing picture is logged and leaves the view empty (size zero when it adapts).
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // kind 0: a picture file, 1: a frame of a loaded atlas.
    void loadTexture(const std::string& name, int kind) { loadTexture(name, static_cast<TextureResType>(kind)); }
    const std::string& getTextureFile() const;
    TextureResType getTextureType() const;
    // Slicing also makes the view take the size asked for.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const;

    Size getVirtualRendererSize() const override;
    // The picture's renderer; getRenderer()->getSprite() is the sprite that draws.
    Node* getVirtualRenderer() override;
    PictureRenderer* getRenderer() const { return renderer_; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;
    void onFlipChanged() override;

private:
    PictureRenderer* renderer_ = nullptr;  // a protected child
};

}  // namespace engine::ui
