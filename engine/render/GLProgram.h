// Shader programs (GLSL ES 1.00), their per-sprite uniform state, and the program cache.
//
// Every program gets the standard sprite attributes a_position (vec4), a_color (vec4, normalised
// bytes) and a_texCoord (vec2). The renderer sets these uniforms when a program declares them:
//   u_MVPMatrix (mat4; vertices arrive in world space, so this is the projection),
//   u_texture (sampler2D, unit 0, the quad's texture), u_time (vec4: t, t/2, sin t, cos t),
//   u_alpha_value (float, the alpha-test threshold of clipping stencils).
// A program whose files are missing, or fail to compile or link, is logged with the file names
// and is not built; program states fall back to the standard textured-sprite program.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class GLProgram : public Ref {
public:
    // Names of the built-in programs in the cache.
    static constexpr const char* kPositionTextureColor = "builtin:PositionTextureColor";
    static constexpr const char* kPositionTextureColorAlphaTest = "builtin:PositionTextureColorAlphaTest";
    static constexpr const char* kGrey = "builtin:Grey";

    // Reads both files through FileUtils and builds; null (logged) on any failure.
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                        const std::string& nameForLog);
    ~GLProgram() override;

    const std::string& getName() const { return name_; }
    // The GL program object (0 without GL, or before it is built).
    unsigned getProgram() const { return program_; }
    // Compiles and links when a context exists and it has not been built (or failed) yet.
    bool ensureBuilt();
    // -1 when the program has no such active uniform (or without GL).
    int getUniformLocation(const std::string& name) const;
    int mvpLocation() const { return mvp_; }
    int textureLocation() const { return texture_; }
    int timeLocation() const { return time_; }
    int alphaValueLocation() const { return alphaValue_; }

private:
    friend class GLProgramCache;  // makes the built-in programs, built on first use
    GLProgram() = default;
    bool build(const std::string& vs, const std::string& fs);
    std::string name_;
    std::string vertexSource_, fragmentSource_;
    unsigned program_ = 0;
    bool buildFailed_ = false;
    int mvp_ = -1, texture_ = -1, time_ = -1, alphaValue_ = -1;
    mutable std::unordered_map<std::string, int> locations_;
};

// The uniform values a sprite draws with, on top of its program. Sprites that share a state (and
// texture and blend function) batch together; a state of its own (another texture in
// `u_texture1`, say) makes a sprite draw apart.
class GLProgramState : public Ref {
public:
    // A fresh state; a null program (failed build) falls back to the standard program.
    static GLProgramState* create(GLProgram* program);
    // The one state shared by everything that draws with this program and sets no uniforms.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
    // Builds (or reuses from the cache) the program of two files, then a fresh state.
    static GLProgramState* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    bool init(GLProgram* program);
    GLProgramState();
    ~GLProgramState() override;

    GLProgram* getGLProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, Vec2 v);
    void setUniformVec3(const std::string& name, Vec3 v);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformInt(const std::string& name, int v);
    void setUniformMat4(const std::string& name, const Mat4& m);
    // A sampler bound to another texture (units 1, 2 ... in the order first set).
    void setUniformTexture(const std::string& name, Texture2D* texture);

    struct Value {
        enum class Kind { Float, Vec2, Vec3, Vec4, Int, Mat4, Texture } kind = Kind::Float;
        float f[16] = {};
        int i = 0;
        RefPtr<Texture2D> texture;
    };
    const Value* getUniform(const std::string& name) const;
    size_t uniformCount() const { return uniforms_.size(); }
    // Counts uniform writes (any setUniform*): a picture drawn with this state is stale when it moved.
    uint64_t revision() const { return revision_; }
    // The sum of the revisions of the textures bound as uniforms (a paint mask drawn into).
    uint64_t texturesRevision() const;
    // Sets the program and its uniforms on GL (called by the renderer; texture units from 1).
    void apply() const;

private:
    Value& slot(const std::string& name);
    RefPtr<GLProgram> program_;
    std::vector<std::pair<std::string, Value>> uniforms_;
    uint64_t revision_ = 0;
};

class GLProgramCache {
public:
    static GLProgramCache& shared();
    static void destroy();

    // The built-in programs (always available; never null).
    GLProgram* getStandardProgram();
    // The shared state of the standard program: what every sprite without an effect draws with
    // (kept at hand, the renderer asks for it with every quad).
    GLProgramState* getStandardState();
    GLProgram* getProgram(const std::string& key) const;
    void addProgram(GLProgram* program, const std::string& key);
    // Builds each vertex+fragment pair once; a pair that failed is remembered and not retried
    // (so its error is logged once). Null on failure.
    GLProgram* getOrCreateWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    size_t count() const { return programs_.size(); }
    // Drops every program (the GL context goes away).
    void clear();

private:
    GLProgramCache() = default;
    void addBuiltins();
    std::unordered_map<std::string, RefPtr<GLProgram>> programs_;
    std::unordered_map<std::string, bool> failed_;
    std::unordered_map<GLProgram*, RefPtr<GLProgramState>> sharedStates_;
    GLProgram* standard_ = nullptr;
    GLProgramState* standardState_ = nullptr;
    friend class GLProgramState;
};

}  // namespace engine
