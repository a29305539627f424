// LabelAtlas: a number (or any short text) drawn from a character-map picture: equal cells of
// itemWidth x itemHeight, left to right and top to bottom, the first cell showing `startChar`.
// Characters outside the map leave an empty cell.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
public:
    // Null (one log line) when the picture is missing.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    LabelAtlas();
    ~LabelAtlas() override;
    const char* typeName() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    RefPtr<Texture2D> texture_;
    std::string text_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
};

}  // namespace engine
