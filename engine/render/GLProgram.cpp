/*
 * Compiles shader programs, keeps named uniform values for them, and caches both so that sprites
 * can share them. A program stores its sources first and becomes a GL object in ensureBuilt(), at
 * once if a context is ready or else on a later call. A state retains its program and records
 * values without touching GL; apply() uploads them when drawing. The cache owns the programs and
 * the one shared state of each, and also holds raw shortcut pointers to the standard pair, which
 * must be reset whenever the entries behind them change.
 */
#include "engine/render/GLProgram.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLSupport.h"
#include "engine/render/LoadWork.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Vertex stage of all three built-in programs. The varying names are the link to the fragment
// sources below, so renaming one here means renaming it in each of them.
const char* kSpriteVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kSpriteFragment = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The test reads the texture's own alpha before the vertex colour is multiplied in, so fading a
// sprite does not change the shape it cuts. The comparison includes equality: with a threshold of
// 0, fully transparent texels are still discarded.
const char* kAlphaTestFragment = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.a <= u_alpha_value) discard;
    gl_FragColor = v_fragmentColor * c;
}
)";

// The tint is applied before the grey is computed. The weights add up to 1, so white stays white,
// while pure red becomes a grey of 0.299; alpha passes through unchanged.
const char* kGreyFragment = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// GL info logs span lines; the engine log wants one.
std::string oneLine(char* log) {
    for (char* p = log; *p; ++p)
        if (*p == '\n') *p = ' ';
    return log;
}

// Returns 0 on failure, with the shader object already deleted, so the caller only has to clean up
// shaders it received.
GLuint compile(GLenum type, const std::string& source, const std::string& file) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled and passed as one byte shorter, so the text is terminated even if GL writes
        // nothing.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        Log::error("Shader \"%s\" does not compile: %s", file.c_str(), oneLine(log).c_str());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    auto& fu = FileUtils::shared();
    std::string vs, fs;
    std::string vPath = fu.fullPathForFilename(vertexFile), fPath = fu.fullPathForFilename(fragmentFile);
    if (vPath.empty() || !fu.readFile(vPath, vs)) {
        Log::error("Shader program \"%s\" + \"%s\": vertex file not found", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    if (fPath.empty() || !fu.readFile(fPath, fs)) {
        Log::error("Shader program \"%s\" + \"%s\": fragment file not found", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    // The "+" joins the two names so that ensureBuilt() can split them again and blame the right
    // file.
    return createWithSources(vs, fs, vertexFile + "+" + fragmentFile);
}

GLProgram* GLProgram::createWithSources(const std::string& vs, const std::string& fs, const std::string& name) {
    auto* p = new GLProgram();
    p->name_ = name;
    if (!p->build(vs, fs)) {
        delete p;
        return nullptr;
    }
    // The caller gets a borrowed pointer and must retain it to keep it; the cache does so by
    // storing it in a RefPtr.
    p->autorelease();
    return p;
}

GLProgram::~GLProgram() {
    // Without a context there is nothing to delete the GL object with, so the call is skipped.
    if (program_ && glContextReady()) glDeleteProgram(program_);
}

bool GLProgram::build(const std::string& vs, const std::string& fs) {
    vertexSource_ = vs;
    fragmentSource_ = fs;
    // Without GL the sources were at least found and read; the compile waits for a context.
    return !glContextReady() || ensureBuilt();
}

// Cheap to call repeatedly: a finished or failed build returns at once. A missing context is not
// recorded as a failure, so a later call can still build.
bool GLProgram::ensureBuilt() {
    if (program_) return true;
    if (!glContextReady() || buildFailed_) return false;
    buildFailed_ = true;  // until it succeeds: a broken program is logged once
    // Counts attempts, including those that go on to fail.
    ++LoadWork::counted().programs;
    const std::string& vs = vertexSource_;
    const std::string& fs = fragmentSource_;
    auto split = name_.find('+');
    // "a.vert+b.frag" splits into "a.vert" and "b.frag". A name without "+", such as
    // "builtin:Grey", is used whole for both stages.
    std::string vName = name_.substr(0, split), fName = split == std::string::npos ? name_ : name_.substr(split + 1);
    GLuint v = compile(GL_VERTEX_SHADER, vs, vName);
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, fName) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    // Attribute bindings take effect only at link time, so these must come before glLinkProgram.
    // The fixed slots 0, 1 and 2 let one vertex layout serve every program.
    glBindAttribLocation(prog, 0, "a_position");
    glBindAttribLocation(prog, 1, "a_color");
    glBindAttribLocation(prog, 2, "a_texCoord");
    glLinkProgram(prog);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
        Log::error("Shader program \"%s\" + \"%s\" does not link: %s", vName.c_str(), fName.c_str(), oneLine(log).c_str());
        glDeleteProgram(prog);
        return false;
    }
    program_ = prog;
    buildFailed_ = false;
    // Looked up once per build. A uniform the program does not declare, or that the linker dropped
    // as unused, gives -1.
    mvp_ = glGetUniformLocation(prog, "u_MVPMatrix");
    texture_ = glGetUniformLocation(prog, "u_texture");
    time_ = glGetUniformLocation(prog, "u_time");
    alphaValue_ = glGetUniformLocation(prog, "u_alpha_value");
    return true;
}

int GLProgram::getUniformLocation(const std::string& name) const {
    // Returns before the map is touched, so a query made too early does not leave a stale -1
    // behind. After the build, a real -1 is cached like any other location.
    if (!program_) return -1;
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name.c_str());
    locations_[name] = loc;
    return loc;
}

// ---- GLProgramState ---------------------------------------------------------------------------

GLProgramState::GLProgramState() = default;
// Defined here, where Texture2D is a complete type; the header only declares it, and destroying
// the uniforms releases texture references.
GLProgramState::~GLProgramState() = default;

GLProgramState* GLProgramState::create(GLProgram* program) { return createAutoreleased<GLProgramState>(program); }

bool GLProgramState::init(GLProgram* program) {
    program_ = program ? program : GLProgramCache::shared().getStandardProgram();
    return true;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    auto& cache = GLProgramCache::shared();
    if (!program) return cache.getStandardState();
    // The state retains its program, so the raw pointer used as key stays valid as long as the
    // entry exists. The standard state lives in the same map, so passing the standard program
    // explicitly gives the same object as passing null.
    auto& slot = cache.sharedStates_[program];
    if (!slot) slot = create(program);
    return slot.get();
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    GLProgram* p = GLProgramCache::shared().getProgram(name);
    if (!p) Log::error("GLProgramState: no program named \"%s\"; using the standard one", name.c_str());
    return getOrCreateWithGLProgram(p);
}

GLProgramState* GLProgramState::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    // A failed pair arrives as null, and init() then puts the standard program in its place.
    return create(GLProgramCache::shared().getOrCreateWithFilenames(vertexFile, fragmentFile));
}

uint64_t GLProgramState::texturesRevision() const {
    uint64_t sum = 0;
    for (const auto& [n, v] : uniforms_)
        if (v.texture) sum += v.texture->revision();
    return sum;
}

GLProgramState::Value& GLProgramState::slot(const std::string& name) {
    // Counted for every write, even one that repeats the old value, because the setters do not
    // compare.
    ++revision_;
    for (auto& [n, v] : uniforms_)
        if (n == name) return v;
    // New names go to the end and existing ones keep their place, since apply() derives texture
    // units from this order. Adding a name can move the stored values, so a returned reference is
    // good only until the next slot() call.
    uniforms_.emplace_back(name, Value{});
    return uniforms_.back().second;
}

const GLProgramState::Value* GLProgramState::getUniform(const std::string& name) const {
    for (auto& [n, v] : uniforms_)
        if (n == name) return &v;
    return nullptr;
}

void GLProgramState::setUniformFloat(const std::string& name, float x) {
    Value& v = slot(name);
    v.kind = Value::Kind::Float;
    v.f[0] = x;
}

void GLProgramState::setUniformVec2(const std::string& name, Vec2 p) {
    Value& v = slot(name);
    v.kind = Value::Kind::Vec2;
    v.f[0] = p.x;
    v.f[1] = p.y;
}

void GLProgramState::setUniformVec3(const std::string& name, Vec3 p) {
    Value& v = slot(name);
    v.kind = Value::Kind::Vec3;
    v.f[0] = p.x;
    v.f[1] = p.y;
    v.f[2] = p.z;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Value& v = slot(name);
    v.kind = Value::Kind::Vec4;
    v.f[0] = x;
    v.f[1] = y;
    v.f[2] = z;
    v.f[3] = w;
}

void GLProgramState::setUniformInt(const std::string& name, int i) {
    Value& v = slot(name);
    v.kind = Value::Kind::Int;
    v.i = i;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& m) {
    Value& v = slot(name);
    v.kind = Value::Kind::Mat4;
    std::memcpy(v.f, m.m, sizeof m.m);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    Value& v = slot(name);
    v.kind = Value::Kind::Texture;
    v.texture = texture;
}

// Uniform calls act on the program currently in use, and none is selected here, so this state's
// program must be in use beforehand. Does nothing while the program is unbuilt.
void GLProgramState::apply() const {
    if (!glContextReady() || !program_ || !program_->getProgram()) return;
    // Unit 0 belongs to the quad's own texture.
    int unit = 1;
    for (auto& [name, v] : uniforms_) {
        int loc = program_->getUniformLocation(name);
        if (v.kind == Value::Kind::Texture) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, v.texture ? v.texture->getName() : 0);
            if (loc >= 0) glUniform1i(loc, unit);
            // The unit is used up even if the program lacks the sampler or the texture is null.
            // With two textures set, the second is on unit 2 whether or not the first is declared.
            ++unit;
            continue;
        }
        if (loc < 0) continue;
        switch (v.kind) {
            case Value::Kind::Float: glUniform1f(loc, v.f[0]); break;
            case Value::Kind::Vec2: glUniform2fv(loc, 1, v.f); break;
            case Value::Kind::Vec3: glUniform3fv(loc, 1, v.f); break;
            case Value::Kind::Vec4: glUniform4fv(loc, 1, v.f); break;
            case Value::Kind::Int: glUniform1i(loc, v.i); break;
            case Value::Kind::Mat4: glUniformMatrix4fv(loc, 1, GL_FALSE, v.f); break;
            case Value::Kind::Texture: break;
        }
    }
    // Later texture binds expect unit 0 to be active; without this, the next quad's texture would
    // land on the last unit used above.
    if (unit > 1) glActiveTexture(GL_TEXTURE0);
}

// ---- GLProgramCache ---------------------------------------------------------------------------

namespace {
GLProgramCache* g_programs = nullptr;
}

// Created on first use, and created anew if asked for after destroy(); references from before
// destroy() are then dangling.
GLProgramCache& GLProgramCache::shared() {
    if (!g_programs) g_programs = new GLProgramCache();
    return *g_programs;
}

void GLProgramCache::destroy() {
    delete g_programs;
    g_programs = nullptr;
}

void GLProgramCache::addBuiltins() {
    // Built when first drawn with (ensureBuilt): compiling costs milliseconds a program, and
    // the first frame needs only the standard one.
    auto add = [this](const char* key, const char* fs) {
        auto* p = new GLProgram();
        p->name_ = key;
        p->vertexSource_ = kSpriteVertex;
        p->fragmentSource_ = fs;
        programs_[key] = RefPtr<GLProgram>::adopt(p);
    };
    add(GLProgram::kPositionTextureColor, kSpriteFragment);
    add(GLProgram::kPositionTextureColorAlphaTest, kAlphaTestFragment);
    add(GLProgram::kGrey, kGreyFragment);
}

GLProgram* GLProgramCache::getStandardProgram() {
    if (standard_) return standard_;
    auto it = programs_.find(GLProgram::kPositionTextureColor);
    if (it == programs_.end()) {
        addBuiltins();
        it = programs_.find(GLProgram::kPositionTextureColor);
    }
    // Borrowed from the map without a reference of its own, which is why addProgram() and clear()
    // reset it.
    standard_ = it->second.get();
    return standard_;
}

GLProgramState* GLProgramCache::getStandardState() {
    if (standardState_) return standardState_;
    GLProgram* program = getStandardProgram();
    auto& slot = sharedStates_[program];
    if (!slot) slot = GLProgramState::create(program);
    standardState_ = slot.get();
    return standardState_;
}

GLProgram* GLProgramCache::getProgram(const std::string& key) const {
    // Only a key with the "builtin:" prefix triggers the lazy insertion, and the presence of the
    // standard program stands for all three. Other unknown keys simply give null.
    if (key.rfind("builtin:", 0) == 0 && !programs_.count(GLProgram::kPositionTextureColor))
        const_cast<GLProgramCache*>(this)->addBuiltins();
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second.get();
}

// Replaces whatever the key held. States created earlier retain the old program and go on drawing
// with it.
void GLProgramCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    if (key == GLProgram::kPositionTextureColor) {
        standard_ = nullptr;  // replaced: found again on the next use
        standardState_ = nullptr;
    }
    programs_[key] = program;
}

GLProgram* GLProgramCache::getOrCreateWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    std::string key = vertexFile + "+" + fragmentFile;
    // A hit means the files were read, not that GL accepted them: a program made without a context
    // is cached uncompiled, and a later compile failure is kept in the program itself, not in
    // failed_.
    if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;
    GLProgram* p = GLProgram::createWithFilenames(vertexFile, fragmentFile);
    if (!p) {
        failed_[key] = true;
        return nullptr;
    }
    programs_[key] = p;
    return p;
}

// The shortcuts go first because they point into the maps. A program is destroyed only once
// nothing else retains it, and frees its GL object only if the context is still marked ready, so
// call this before that mark is removed. Failed pairs may be tried again afterwards.
void GLProgramCache::clear() {
    standard_ = nullptr;
    standardState_ = nullptr;
    sharedStates_.clear();
    programs_.clear();
    failed_.clear();
}

}  // namespace engine
