#include "engine/render/Renderer.h"

namespace engine {

void Renderer::beginFrame(Size) { current_ = {}; }
void Renderer::endFrame() { last_ = current_; }
void Renderer::drawSolidRect(const Mat4&, const Rect&, const Color4F&) { ++current_.quads; }

}  // namespace engine
