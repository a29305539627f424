// Button: three pictures (normal, pressed, disabled) and an optional title.
//
// Pressed shows the pressed picture (the normal one when there is none); not bright or not
// enabled shows the disabled picture (the normal one when there is none). With the pressed
// action on, the pictures and the title zoom by the zoom scale while pressed (the hit area does
// not change). The button takes the normal picture's size unless nine slices are on.
#pragma once

#include <string>

#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {


class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    Button();
    ~Button() override;
    bool init() override;
    const char* typeName() const override { return "Button"; }

    // Empty names leave that state's picture as it is.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // For all three pictures.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    // The renderer of each state; getRendererNormal()->getSprite() is the sprite that draws it.
    PictureRenderer* getRendererNormal() const { return normal_; }
    PictureRenderer* getRendererClicked() const { return pressed_; }
    PictureRenderer* getRendererDisabled() const { return disabled_; }

    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    // 0.1 zooms to 110 % while pressed.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // The title is a TTF label centred on the button, made once there is text and a font (the
    // title font, else Text's default font).
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const;
    Label* getTitleRenderer() const { return title_; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;
    void onFlipChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void show(PictureRenderer* which);
    void zoomTo(float scale, bool animated);
    void refreshTitle();

    PictureRenderer* normal_ = nullptr;  // protected children
    PictureRenderer* pressed_ = nullptr;
    PictureRenderer* disabled_ = nullptr;
    Label* title_ = nullptr;
    bool scale9_ = false;
    Rect capInsets_;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    std::string titleText_, titleFont_;
    float titleSize_ = 24;
    Color3B titleColor_{255, 255, 255};
};

}  // namespace engine::ui
