// Scene, Layer and LayerColor: the roots of what the director shows.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A scene fills the design area; its origin is the design area's bottom left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

// A full-screen container; position places its origin.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour (drawn as a quad of its content size).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
};

}  // namespace engine
