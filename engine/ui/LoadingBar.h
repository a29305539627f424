// LoadingBar: a picture shown from one end up to a percentage of its width (LEFT fills from the
// left edge, RIGHT from the right edge). It takes the picture's size unless nine slices are on;
// with slices the shown part is a nine-slice picture of the partial width.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class BarRenderer;

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::LOCAL, float percent = 0);
    LoadingBar();
    ~LoadingBar() override;
    bool init() override;
    const char* typeName() const override { return "LoadingBar"; }

    // A missing picture is logged and leaves the bar empty.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const;
    TextureResType getTextureType() const;
    // Clamped to 0-100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;
    void onFlipChanged() override;

private:
    void refreshBar();
    BarRenderer* bar_ = nullptr;  // a protected child
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
