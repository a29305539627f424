// CheckBox: a box picture (with pressed and disabled forms) and a cross picture shown while
// selected. A tap released inside toggles the selection and reports it; setSelected does not
// report. It takes the box picture's size.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {


class CheckBox : public Widget {
public:
    // Names the state after the toggle: a tap on an unselected box reports SELECTED.
    enum class EventType { SELECTED, UNSELECTED };
    using CheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    CheckBox();
    ~CheckBox() override;
    bool init() override;
    const char* typeName() const override { return "CheckBox"; }

    // Empty names leave that picture as it is.
    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // Updates the visible cross at once. Setting the value it already has is harmless, as the look
    // is just worked out again.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // There is one listener: a later call replaces it, and an empty function turns reporting off.
    void addEventListener(CheckBoxCallback cb) { checkCallback_ = std::move(cb); }

    // The five renderers are null until init() has run. Their visibility is rewritten at each
    // change of look, so hiding one by hand doesn't last.
    PictureRenderer* getRendererBackground() const { return box_; }
    PictureRenderer* getRendererBackgroundSelected() const { return boxPressed_; }
    PictureRenderer* getRendererFrontCross() const { return cross_; }
    PictureRenderer* getRendererBackgroundDisabled() const { return boxDisabled_; }
    PictureRenderer* getRendererFrontCrossDisabled() const { return crossDisabled_; }

    // Zero before init() has made the box picture. The other four pictures never affect it.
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
    // Toggles the selection after the base class has handled the release.
    void releaseUpEvent() override;

private:
    // Shared by all the loaders; an empty name returns before anything changes.
    void loadInto(PictureRenderer* r, const std::string& name, TextureResType type);
    // Sets the visibility of all five pictures. The state hooks pass at most one of the two flags
    // as true.
    void showLook(bool pressed, bool disabled);
    // The picture at index 0 to 4, in the order of the fields below.
    PictureRenderer* all(int i) const;

    // Null until init(), which makes all five, so a picture that was never loaded still has a
    // renderer and is told apart by hasPicture().
    PictureRenderer* box_ = nullptr;  // protected children
    PictureRenderer* boxPressed_ = nullptr;
    PictureRenderer* cross_ = nullptr;
    PictureRenderer* boxDisabled_ = nullptr;
    PictureRenderer* crossDisabled_ = nullptr;
    // Changed by setSelected, a release or cloning; only a release calls the listener.
    bool selected_ = false;
    CheckBoxCallback checkCallback_;
};

}  // namespace engine::ui
