// Reading layout files. Sections: property access with logging, node types, the tree, the
// timeline, the public entry points.
#include "engine/ui/LayoutReader.h"

#include "engine/scene/SpriteFrame.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace engine::ui {

namespace {

using Value = rapidjson::Value;
// The root counts as depth 0 in readObject, so a node at depth 64 is still built and only its
// children are dropped. The walk in preloadPictures stops at the same limit.
constexpr int kMaxDepth = 64;  // deeper trees are cut (and logged): a broken file must not blow the stack

// Carries the file name that log lines start with. Props keeps a reference to it, so it must stay
// alive as long as the Props made with it: buildTree holds it in a local for the whole walk, and
// timelineOf passes a temporary that lasts until readTimeline returns.
struct Context {
    std::string file;
};

// ---- property access ---------------------------------------------------------------------

struct Picture {
    // A file path when kind is LOCAL, a sprite frame name when kind is PLIST.
    std::string path;
    Widget::TextureResType kind = Widget::TextureResType::LOCAL;
};

// The kind test must come first, because rapidjson asserts when GetDouble is called on a value
// that is not a number.
bool isFloat(const Value& v) { return v.IsNumber() && fitsFloat(v.GetDouble()); }

// One object's properties; a present value of the wrong kind is logged and ignored.
class Props {
public:
    // Keeps references to the JSON value and the context and owns only the label, so a Props must
    // not outlive the document it reads. The value has to be an object, since get() calls
    // FindMember on it; the code that builds a Props checks IsObject beforehand.
    Props(const Value& v, const Context& c, std::string where) : v_(v), c_(c), where_(std::move(where)) {}
    const Context& context() const { return c_; }
    const std::string& where() const { return where_; }
    // Returns a pointer into the document, or null for a missing key. Nothing is logged here: a
    // missing property is normal and simply leaves the default.
    const Value* get(const char* key) const {
        auto it = v_.FindMember(key);
        return it == v_.MemberEnd() ? nullptr : &it->value;
    }
    bool has(const char* key) const { return get(key) != nullptr; }
    // Only writes the log line. The readers call it as "return wrong(...), false", where the comma
    // operator logs first and then yields false. The promise "default kept" holds because callers
    // use a value only after a reader returns true, or preset it before calling a reader that
    // leaves it alone on failure.
    void wrong(const char* key, const char* expected) const {
        Log::error("LayoutReader: %s: %s: \"%s\" should be %s; default kept", c_.file.c_str(), where_.c_str(), key, expected);
    }
    bool str(const char* key, std::string& out) const {
        const Value* v = get(key);
        if (!v) return false;
        if (!v->IsString()) return wrong(key, "a string"), false;
        // Copies by length, so a string with an embedded null character is kept whole.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    // Numbers beyond a float's range (1e300) are as wrong as text: they would read as infinity.
    bool num(const char* key, float& out) const {
        const Value* v = get(key);
        if (!v) return false;
        if (!isFloat(*v)) return wrong(key, "a number"), false;
        out = v->GetFloat();
        return true;
    }
    bool integer(const char* key, int& out) const {
        const Value* v = get(key);
        if (!v) return false;
        // IsNumber guards GetDouble, and fitsInt guards the cast below, so the conversion only
        // sees values that fitsInt has accepted.
        if (!v->IsNumber() || !fitsInt<int>(v->GetDouble())) return wrong(key, "a whole number"), false;
        // 12 is stored by rapidjson as an integer and read directly; 12.0 is stored as a double,
        // for which IsInt is false, and takes the cast.
        out = v->IsInt() ? v->GetInt() : static_cast<int>(v->GetDouble());
        return true;
    }
    bool boolean(const char* key, bool& out) const {
        const Value* v = get(key);
        if (!v) return false;
        if (!v->IsBool()) return wrong(key, "true or false"), false;
        out = v->GetBool();
        return true;
    }
    // An array of `n` numbers.
    bool numbers(const char* key, float* out, unsigned n, const char* expected) const {
        const Value* v = get(key);
        if (!v) return false;
        // The count must match exactly: [1, 2, 3] for a pair is refused as a whole, not cut to its
        // first two numbers.
        if (!v->IsArray() || v->Size() != n) return wrong(key, expected), false;
        for (unsigned i = 0; i < n; ++i) {
            if (!isFloat((*v)[i])) return wrong(key, expected), false;
            // Written as the loop goes, so a bad third entry leaves the first two already stored.
            // The callers pass a scratch array and build their result only on success, which keeps
            // their own output untouched on failure.
            out[i] = (*v)[i].GetFloat();
        }
        return true;
    }
    bool vec2(const char* key, Vec2& out) const {
        float f[2];
        if (!numbers(key, f, 2, "[x, y]")) return false;
        out = Vec2(f[0], f[1]);
        return true;
    }
    bool size(const char* key, Size& out) const {
        float f[2];
        if (!numbers(key, f, 2, "[width, height]")) return false;
        out = Size(f[0], f[1]);
        return true;
    }
    bool rect(const char* key, Rect& out) const {
        float f[4];
        if (!numbers(key, f, 4, "[x, y, width, height]")) return false;
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }
    // [r, g, b] or [r, g, b, a], 0-255.
    bool color(const char* key, Color4B& out) const {
        const Value* v = get(key);
        if (!v) return false;
        const char* expected = "[r, g, b] or [r, g, b, a] of 0-255";
        if (!v->IsArray() || (v->Size() != 3 && v->Size() != 4)) return wrong(key, expected), false;
        // Alpha starts at 255, so a colour of three numbers is opaque.
        uint8_t c[4] = {255, 255, 255, 255};
        for (unsigned i = 0; i < v->Size(); ++i) {
            if (!(*v)[i].IsNumber()) return wrong(key, expected), false;
            // Out-of-range channels are pulled in, not refused: 300 becomes 255, -5 becomes 0, and
            // 127.9 is cut to 127. Clamping before the cast also means a huge number such as 1e300
            // needs no separate range test.
            c[i] = static_cast<uint8_t>(std::clamp((*v)[i].GetDouble(), 0.0, 255.0));
        }
        out = Color4B(c[0], c[1], c[2], c[3]);
        return true;
    }
    bool color3(const char* key, Color3B& out) const {
        // Takes the same three or four numbers as color(); a fourth one is checked but then
        // dropped.
        Color4B c;
        if (!color(key, c)) return false;
        out = Color3B(c.r, c.g, c.b);
        return true;
    }
    // "path" (a picture file), or {"path": ..., "kind": "file" | "frame" | 0 | 1}.
    bool picture(const char* key, Picture& out) const {
        const Value* v = get(key);
        if (!v) return false;
        const char* expected = "a file name or {\"path\", \"kind\": \"file\" or \"frame\"}";
        if (v->IsString()) {
            out.path = v->GetString();
            // The short form always means a picture file; a sprite frame needs the object form
            // with a kind.
            out.kind = Widget::TextureResType::LOCAL;
            return true;
        }
        if (!v->IsObject()) return wrong(key, expected), false;
        auto p = v->FindMember("path");
        if (p == v->MemberEnd() || !p->value.IsString()) return wrong(key, expected), false;
        out.path = p->value.GetString();
        // An object without "kind" is a file too. From here on out has been changed, even if a bad
        // kind makes the call return false, so callers may use it only after true.
        out.kind = Widget::TextureResType::LOCAL;
        auto k = v->FindMember("kind");
        if (k != v->MemberEnd()) {
            // Text and number forms are equal: "frame" and 1 select a sprite frame, "file" and 0 a
            // file. Anything else refuses the whole property. preloadPictures repeats the frame
            // test on the raw JSON, so a new kind has to be added there as well.
            if (k->value.IsString() && std::string(k->value.GetString()) == "frame")
                out.kind = Widget::TextureResType::PLIST;
            else if (k->value.IsInt() && k->value.GetInt() == 1)
                out.kind = Widget::TextureResType::PLIST;
            else if (!(k->value.IsString() && std::string(k->value.GetString()) == "file") && !(k->value.IsInt() && k->value.GetInt() == 0))
                return wrong(key, expected), false;
        }
        return true;
    }
    // One of `names`; the index of the match.
    bool choice(const char* key, std::initializer_list<const char*> names, int& out) const {
        // Callers cast the index straight to an enum, so the order of the names must follow the
        // order of the enumerators. With {"none", "vertical", "horizontal", "both"}, "horizontal"
        // gives 2. A missing key returns false silently, a value that is not text is logged by
        // str(), and an unknown word is logged below with the accepted ones.
        std::string s;
        if (!str(key, s)) return false;
        int i = 0;
        for (const char* n : names) {
            if (s == n) {
                out = i;
                return true;
            }
            ++i;
        }
        // Builds the list for the message, for example: one of "left" "right".
        std::string expected = "one of";
        for (const char* n : names) expected += std::string(" \"") + n + "\"";
        wrong(key, expected.c_str());
        return false;
    }

private:
    // Borrowed from the document and from the caller; neither is copied.
    const Value& v_;
    const Context& c_;
    // The node's name or its path in the file, used only in messages.
    std::string where_;
};

// ---- node types --------------------------------------------------------------------------

std::unordered_map<std::string, LayoutReader::NodeFactory>& customTypes() {
    // Built on first use, so a type can be registered from another file's static initialiser
    // without depending on the order in which those run.
    static std::unordered_map<std::string, LayoutReader::NodeFactory> types;
    return types;
}

// Shared by panels, scroll views and list views. Each property that is absent leaves the widget's
// own default in place.
void readLayoutProps(Layout* l, const Props& p) {
    Color4B bg;
    // Giving a colour also turns the fill on, since the file has no key for the colour type. The
    // colour's alpha becomes the fill's opacity, not the widget's.
    if (p.color("backgroundColor", bg)) {
        l->setBackGroundColor(Color3B(bg.r, bg.g, bg.b));
        l->setBackGroundColorOpacity(bg.a);
        l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    }
    int opacity;
    // Comes after the colour, so it wins over the alpha: [0, 0, 0, 128] with a backgroundOpacity
    // of 200 ends at 200. The clamp is needed before the cast, as 300 would otherwise wrap to 44.
    if (p.integer("backgroundOpacity", opacity)) l->setBackGroundColorOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    bool b;
    if (p.boolean("backgroundScale9", b)) l->setBackGroundImageScale9Enabled(b);
    Rect r;
    if (p.rect("backgroundCapInsets", r)) l->setBackGroundImageCapInsets(r);
    Picture pic;
    if (p.picture("backgroundImage", pic)) l->setBackGroundImage(pic.path, pic.kind);
    if (p.boolean("clipping", b)) l->setClippingEnabled(b);
    int type;
    // Index 0 is STENCIL and 1 is SCISSOR, matching ClippingType; a new enumerator needs its name
    // added at the same place in this list.
    if (p.choice("clippingType", {"stencil", "scissor"}, type)) l->setClippingType(static_cast<Layout::ClippingType>(type));
}

void readScrollProps(ScrollView* s, const Props& p) {
    int d;
    // The names stand in the order of ScrollView::Direction, because the index is cast to it.
    if (p.choice("direction", {"none", "vertical", "horizontal", "both"}, d)) s->setDirection(static_cast<ScrollView::Direction>(d));
    bool b;
    if (p.boolean("bounce", b)) s->setBounceEnabled(b);
    if (p.boolean("inertia", b)) s->setInertiaScrollEnabled(b);
}

void readListProps(ListView* l, const Props& p) {
    float margin;
    if (p.num("itemMargin", margin)) l->setItemsMargin(margin);
    int g;
    // As with the direction, the position in this list is the ListView::Gravity value: "top" is 3.
    if (p.choice("gravity", {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"}, g))
        l->setGravity(static_cast<ListView::Gravity>(g));
}

void readButtonProps(Button* btn, const Props& p) {
    bool b;
    if (p.boolean("scale9", b)) btn->setScale9Enabled(b);
    Rect r;
    if (p.rect("capInsets", r)) btn->setCapInsets(r);
    Picture pic;
    // Without this picture the button is still made and the remaining properties are read; the log
    // line is the only consequence. A value of the wrong kind is logged twice, once by picture()
    // and once here.
    if (p.picture("normal", pic))
        btn->loadTextureNormal(pic.path, pic.kind);
    else
        Log::error("LayoutReader: %s: %s: a button without a \"normal\" picture", p.context().file.c_str(), p.where().c_str());
    // The same Picture is reused for each state, which works because it is looked at only when the
    // call has just filled it.
    if (p.picture("pressed", pic)) btn->loadTexturePressed(pic.path, pic.kind);
    if (p.picture("disabled", pic)) btn->loadTextureDisabled(pic.path, pic.kind);
    std::string s;
    if (p.str("titleFont", s)) btn->setTitleFontName(s);
    float f;
    if (p.num("titleFontSize", f)) btn->setTitleFontSize(f);
    Color3B c;
    if (p.color3("titleColor", c)) btn->setTitleColor(c);
    if (p.str("title", s)) btn->setTitleText(s);
    if (p.boolean("pressedAction", b)) btn->setPressedActionEnabled(b);
    if (p.num("zoomScale", f)) btn->setZoomScale(f);
}

void readImageProps(ImageView* img, const Props& p) {
    bool b;
    if (p.boolean("scale9", b)) img->setScale9Enabled(b);
    Rect r;
    if (p.rect("capInsets", r)) img->setCapInsets(r);
    Picture pic;
    if (p.picture("image", pic)) img->loadTexture(pic.path, pic.kind);
}

void readCheckBoxProps(CheckBox* cb, const Props& p) {
    Picture pic;
    // Handled like a button's normal picture: its absence is reported, and the check box is kept.
    if (p.picture("background", pic))
        cb->loadTextureBackGround(pic.path, pic.kind);
    else
        Log::error("LayoutReader: %s: %s: a check box without a \"background\" picture", p.context().file.c_str(), p.where().c_str());
    if (p.picture("backgroundSelected", pic)) cb->loadTextureBackGroundSelected(pic.path, pic.kind);
    if (p.picture("cross", pic)) cb->loadTextureFrontCross(pic.path, pic.kind);
    if (p.picture("backgroundDisabled", pic)) cb->loadTextureBackGroundDisabled(pic.path, pic.kind);
    if (p.picture("crossDisabled", pic)) cb->loadTextureFrontCrossDisabled(pic.path, pic.kind);
    bool b;
    if (p.boolean("selected", b)) cb->setSelected(b);
}

void readTextProps(Text* t, const Props& p) {
    std::string s;
    if (p.str("font", s)) t->setFontName(s);
    float f;
    if (p.num("fontSize", f)) t->setFontSize(f);
    Color4B c;
    if (p.color("textColor", c)) t->setTextColor(c);
    Size area;
    if (p.size("areaSize", area)) t->setTextAreaSize(area);
    int a;
    // The alignment names follow the enumerators of TextHAlignment, and the line below those of
    // TextVAlignment, since both indices are cast.
    if (p.choice("hAlign", {"left", "center", "right"}, a)) t->setTextHorizontalAlignment(static_cast<TextHAlignment>(a));
    if (p.choice("vAlign", {"top", "center", "bottom"}, a)) t->setTextVerticalAlignment(static_cast<TextVAlignment>(a));
    if (const Value* o = p.get("outline")) {
        if (o->IsObject()) {
            // The nested object gets its own reader with a longer label, so a bad width in a text
            // named "title" is reported under "title.outline".
            Props op(*o, p.context(), p.where() + ".outline");
            // Colour and width are preset and the readers' results are ignored, so each may be
            // left out: an empty outline object gives a black outline of width 1.
            Color4B oc = Color4B::BLACK;
            op.color("color", oc);
            int width = 1;
            op.integer("width", width);
            t->enableOutline(oc, width);
        } else {
            p.wrong("outline", "{\"color\": [r, g, b, a], \"width\": n}");
        }
    }
    if (p.str("text", s)) t->setString(s);
}

void readAtlasProps(TextAtlas* t, const Props& p) {
    // The start character is preset to "0", so a file with a plain digit strip can leave out
    // "startChar".
    std::string text, map, start = "0";
    int w = 0, h = 0;
    p.str("text", text);
    p.str("startChar", start);
    // All three are read (no short cut), so each missing one is reported.
    const bool hasMap = p.str("charMap", map), hasWidth = p.integer("itemWidth", w), hasHeight = p.integer("itemHeight", h);
    const bool ok = hasMap && hasWidth && hasHeight;
    if (!ok) {
        // The readers stay silent about a missing key, so this line is what reports one.
        Log::error("LayoutReader: %s: %s: a text atlas needs \"charMap\", \"itemWidth\" and \"itemHeight\"", p.context().file.c_str(),
                   p.where().c_str());
        // The atlas is left without its picture and text, but createOfType still returns it, so
        // its position, children and other common properties are read as usual.
        return;
    }
    t->setProperty(text, map, w, h, start);
}

void readBMFontProps(TextBMFont* t, const Props& p) {
    std::string s;
    // A missing font file is only logged, and the text is set regardless.
    if (p.str("fnt", s))
        t->setFntFile(s);
    else
        Log::error("LayoutReader: %s: %s: a bitmap-font text without \"fnt\"", p.context().file.c_str(), p.where().c_str());
    if (p.str("text", s)) t->setString(s);
}

void readLoadingBarProps(LoadingBar* bar, const Props& p) {
    bool b;
    if (p.boolean("scale9", b)) bar->setScale9Enabled(b);
    Rect r;
    if (p.rect("capInsets", r)) bar->setCapInsets(r);
    Picture pic;
    // The picture is expected but not required: the bar is made either way.
    if (p.picture("texture", pic))
        bar->loadTexture(pic.path, pic.kind);
    else
        Log::error("LayoutReader: %s: %s: a loading bar without a \"texture\"", p.context().file.c_str(), p.where().c_str());
    int d;
    if (p.choice("direction", {"left", "right"}, d)) bar->setDirection(static_cast<LoadingBar::Direction>(d));
    float f;
    if (p.num("percent", f)) bar->setPercent(f);
}

// Makes the node of a type, with the properties that must come before its size.
Node* createOfType(const std::string& type, const Props& p) {
    // Set only when hasIgnore is true, so it must not be read without testing that first.
    bool ignore;
    bool hasIgnore = p.boolean("ignoreSize", ignore);
    // Applies "ignoreSize" right after creation, before the type's own reader and before
    // readCommon sets the size. It returns a Widget*, which the callers cast back with
    // static_cast; that is valid because the object was created as that very type in the same
    // expression. Types that do not go through it do not apply the key.
    auto widget = [&](Widget* w) {
        if (hasIgnore) w->ignoreContentAdaptWithSize(ignore);
        return w;
    };
    // A plain node, not a widget: readCommon stops after the shared properties, and as a root it
    // makes loadWidget return null while loadNode accepts it.
    if (type == "Node") return Node::create();
    if (type == "Widget") return widget(Widget::create());
    if (type == "Panel" || type == "Layout") {
        auto* l = Layout::create();
        readLayoutProps(l, p);
        return l;
    }
    if (type == "ScrollView" || type == "ListView") {
        // A list view is a scroll view, which in turn is a panel, so the readers run from the
        // general to the special, and the dynamic_cast below lets only a list read the list
        // properties.
        ScrollView* s = type == "ListView" ? ListView::create() : ScrollView::create();
        readLayoutProps(s, p);
        readScrollProps(s, p);
        if (auto* l = dynamic_cast<ListView*>(s)) readListProps(l, p);
        return s;
    }
    if (type == "Button") {
        auto* b = static_cast<Button*>(widget(Button::create()));
        readButtonProps(b, p);
        return b;
    }
    if (type == "ImageView") {
        auto* i = static_cast<ImageView*>(widget(ImageView::create()));
        readImageProps(i, p);
        return i;
    }
    if (type == "CheckBox") {
        auto* c = static_cast<CheckBox*>(widget(CheckBox::create()));
        readCheckBoxProps(c, p);
        return c;
    }
    if (type == "Text" || type == "Label") {
        auto* t = static_cast<Text*>(widget(Text::create()));
        readTextProps(t, p);
        return t;
    }
    if (type == "TextAtlas") {
        auto* t = TextAtlas::create();
        readAtlasProps(t, p);
        return t;
    }
    if (type == "TextBMFont") {
        auto* t = TextBMFont::create();
        readBMFontProps(t, p);
        return t;
    }
    if (type == "LoadingBar") {
        auto* b = static_cast<LoadingBar*>(widget(LoadingBar::create()));
        readLoadingBarProps(b, p);
        return b;
    }
    if (type == "Sprite") {
        Sprite* s = Sprite::create();
        Picture pic;
        if (p.picture("image", pic)) {
            // The same path field means two things: a frame name goes to setSpriteFrame, a file
            // name to setTexture.
            if (pic.kind == Widget::TextureResType::PLIST)
                s->setSpriteFrame(pic.path);
            else
                s->setTexture(pic.path);
        }
        bool f;
        if (p.boolean("flipX", f)) s->setFlippedX(f);
        if (p.boolean("flipY", f)) s->setFlippedY(f);
        return s;
    }
    if (type == "Particle") {
        std::string file;
        // Unlike the widgets above, a particle node without its file is not made at all. Null
        // tells readObject to drop the node along with its children.
        if (!p.str("file", file)) {
            Log::error("LayoutReader: %s: %s: a particle system without a \"file\"; skipped", p.context().file.c_str(), p.where().c_str());
            return nullptr;
        }
        ParticleSystem* ps = ParticleSystem::create(file);  // a broken file is logged there
        // Adds which node asked for the file; the null result then skips the node.
        if (!ps) Log::error("LayoutReader: %s: %s: particle file \"%s\" unusable; skipped", p.context().file.c_str(), p.where().c_str(), file.c_str());
        return ps;
    }
    // Looked up after the built-in names, so a factory registered under "Button" is never reached.
    if (auto it = customTypes().find(type); it != customTypes().end()) {
        // NodeProps receives bare pointers to this reader and its context, both of which belong to
        // the callers up the stack. A factory may use it during the call but must not keep it for
        // later.
        Node* n = it->second(NodeProps(&p, &p.context()));
        if (!n) Log::error("LayoutReader: %s: %s: the \"%s\" node could not be made; skipped", p.context().file.c_str(), p.where().c_str(), type.c_str());
        return n;
    }
    // A plain widget stands in for the unknown type, so the name, size, position and children
    // below it still load, and only its special look is lost.
    Log::error("LayoutReader: %s: %s: unknown type \"%s\", read as a plain widget", p.context().file.c_str(), p.where().c_str(), type.c_str());
    return widget(Widget::create());
}

// ---- the tree ----------------------------------------------------------------------------

void readCommon(Node* n, const Props& p) {
    // Applies what any node can have, then, for widgets, what only they have. It runs after
    // createOfType and before the children are read, so a parent is already sized and placed when
    // its children are added.
    std::string s;
    if (p.str("name", s)) n->setName(s);
    int i;
    if (p.integer("tag", i)) n->setTag(i);
    Size size;
    if (p.size("size", size)) n->setContentSize(size);
    Vec2 v;
    if (p.vec2("anchor", v)) n->setAnchorPoint(v);
    if (p.vec2("position", v)) n->setPosition(v);
    // Two forms: 2 scales both axes by 2, and [2, 1] scales them separately. The kind is tested
    // here first so that only the matching reader runs and a wrong value is logged once.
    if (const Value* sc = p.get("scale")) {
        float uniform;
        if (sc->IsNumber()) {
            // The range is still checked by num(), so a number too big for a float is logged and
            // the scale stays as it was.
            if (p.num("scale", uniform)) n->setScale(uniform);
        } else if (p.vec2("scale", v)) {
            n->setScale(v.x, v.y);
        }
    }
    float f;
    if (p.num("rotation", f)) n->setRotation(f);
    if (p.vec2("skew", v)) {
        n->setSkewX(v.x);
        n->setSkewY(v.y);
    }
    bool b;
    if (p.boolean("visible", b)) n->setVisible(b);
    if (p.boolean("cascadeOpacity", b)) n->setCascadeOpacityEnabled(b);
    if (p.boolean("cascadeColor", b)) n->setCascadeColorEnabled(b);
    // Clamped before the narrowing cast, so 256 gives 255 and does not wrap to 0.
    if (p.integer("opacity", i)) n->setOpacity(static_cast<uint8_t>(std::clamp(i, 0, 255)));
    Color3B c;
    if (p.color3("color", c)) n->setColor(c);
    // Must be set before readObject adds this node to its parent, because the parent is given the
    // value read back from the node.
    if (p.integer("zOrder", i)) n->setLocalZOrder(i);

    auto* w = dynamic_cast<Widget*>(n);
    // Nodes that are not widgets, such as sprites and particles, end here; the keys below are
    // ignored for them without a message.
    if (!w) return;
    if (p.vec2("percentPosition", v)) {
        // The file has no key for the position type: giving a percentage is what switches it. The
        // size below works the same way.
        w->setPositionType(Widget::PositionType::PERCENT);
        w->setPositionPercent(v);
    }
    if (p.vec2("percentSize", v)) {
        w->setSizeType(Widget::SizeType::PERCENT);
        w->setSizePercent(v);
    }
    // Sprites have these two keys as well, but theirs are read in createOfType, since a sprite
    // never gets this far.
    if (p.boolean("flipX", b)) w->setFlippedX(b);
    if (p.boolean("flipY", b)) w->setFlippedY(b);
    if (p.boolean("touchEnabled", b)) w->setTouchEnabled(b);
    if (p.boolean("swallowTouches", b)) w->setSwallowTouches(b);
    if (p.boolean("bright", b)) w->setBright(b);
    // Read after "size", so the view has its own size before the inner one is set.
    if (auto* s = dynamic_cast<ScrollView*>(w))
        if (p.size("innerSize", size)) s->setInnerContainerSize(size);
}

// Builds one node and everything below it by recursion. Null means this node was skipped together
// with its subtree; the parent then carries on with the next child, so one bad entry does not lose
// the rest of the file.
Node* readObject(const Value& v, const Context& c, const std::string& where, int depth) {
    if (!v.IsObject()) {
        Log::error("LayoutReader: %s: %s is not an object; skipped", c.file.c_str(), where.c_str());
        return nullptr;
    }
    // Messages name the node if it has a non-empty name, else its path. The third child of a node
    // named "menu" is "menu.children[2]" until its own name replaces that. A name of the wrong
    // kind is passed over here and logged later by readCommon.
    std::string label = where;
    if (auto n = v.FindMember("name"); n != v.MemberEnd() && n->value.IsString() && n->value.GetStringLength())
        label = n->value.GetString();
    Props p(v, c, label);
    std::string type;
    // Covers both a missing type and one that is not text; in the second case str() has logged it
    // already.
    if (!p.str("type", type)) {
        Log::error("LayoutReader: %s: %s has no \"type\", read as a plain widget", c.file.c_str(), label.c_str());
        type = "Widget";
    }
    Node* n = createOfType(type, p);
    // The children are not looked at, as there is no node to hold them.
    if (!n) return nullptr;
    readCommon(n, p);
    if (const Value* kids = p.get("children")) {
        if (!kids->IsArray()) {
            p.wrong("children", "an array of objects");
        } else if (depth >= kMaxDepth) {
            // The node itself stays; only what lies below it is cut. Depth grows by one for each
            // level of children, whatever their number.
            Log::error("LayoutReader: %s: %s: children deeper than %d levels are left out", c.file.c_str(), label.c_str(), kMaxDepth);
        } else {
            // Children are added in file order. Each is finished, including its own children,
            // before it is added, and its zOrder is passed on so that adding it keeps the order
            // the file gave.
            for (rapidjson::SizeType i = 0; i < kids->Size(); ++i)
                if (Node* child = readObject((*kids)[i], c, label + ".children[" + std::to_string(i) + "]", depth + 1))
                    n->addChild(child, child->getLocalZOrder());
        }
    }
    // Last, so it reaches the children as well.
    bool enabled;
    // Testing the widget first means the key is not even read for a plain node.
    if (auto* w = dynamic_cast<Widget*>(n); w && p.boolean("enabled", enabled)) w->setEnabled(enabled);
    return n;
}

// ---- the timeline ------------------------------------------------------------------------

bool easeByName(const std::string& name, EaseCurve& out) {
    // Built once, on the first key frame that names an ease. The names are matched exactly,
    // capitals included.
    static const std::map<std::string, EaseCurve> kNames = {
        {"linear", EaseCurve::Linear},           {"quadIn", EaseCurve::QuadIn},
        {"quadOut", EaseCurve::QuadOut},         {"quadInOut", EaseCurve::QuadInOut},
        {"cubicIn", EaseCurve::CubicIn},         {"cubicOut", EaseCurve::CubicOut},
        {"cubicInOut", EaseCurve::CubicInOut},   {"sineIn", EaseCurve::SineIn},
        {"sineOut", EaseCurve::SineOut},         {"sineInOut", EaseCurve::SineInOut},
        {"expoIn", EaseCurve::ExponentialIn},    {"expoOut", EaseCurve::ExponentialOut},
        {"expoInOut", EaseCurve::ExponentialInOut}, {"backIn", EaseCurve::BackIn},
        {"backOut", EaseCurve::BackOut},         {"backInOut", EaseCurve::BackInOut},
        {"bounceIn", EaseCurve::BounceIn},       {"bounceOut", EaseCurve::BounceOut},
        {"bounceInOut", EaseCurve::BounceInOut}, {"elasticIn", EaseCurve::ElasticIn},
        {"elasticOut", EaseCurve::ElasticOut},   {"elasticInOut", EaseCurve::ElasticInOut},
    };
    auto it = kNames.find(name);
    // The output is left alone, so a key with an unknown ease keeps the one it started with.
    if (it == kNames.end()) return false;
    out = it->second;
    return true;
}

// Reads one key frame of a track. False means the key is unusable and has been logged; the caller
// then leaves it out and keeps the others. The key may be partly filled in that case.
bool readKey(const Value& fv, const Context& c, const std::string& where, TimelineData::Property prop, TimelineData::Key& k) {
    using P = TimelineData::Property;
    if (!fv.IsObject()) {
        Log::error("LayoutReader: %s: %s is not an object; skipped", c.file.c_str(), where.c_str());
        return false;
    }
    Props p(fv, c, where);
    // The frame is required, and 0 is valid. The negative test runs only after a successful read,
    // so it never looks at a value that was not read.
    if (!p.integer("frame", k.frame) || k.frame < 0) {
        Log::error("LayoutReader: %s: %s has no \"frame\" (a whole number from 0); skipped", c.file.c_str(), where.c_str());
        return false;
    }
    bool ok = false;
    Vec2 v;
    // The property decides what kind "value" has to be and which field of the key receives it:
    // numbers go to x and y, a flag to visible, a text to event.
    switch (prop) {
        case P::POSITION:
            ok = p.vec2("value", v);
            k.x = v.x, k.y = v.y;
            break;
        case P::SCALE:
            // One number scales both axes: 1.5 is stored as x = 1.5 and y = 1.5, so later code can
            // treat both forms alike.
            if (const Value* s = p.get("value"); s && s->IsNumber()) {
                ok = p.num("value", k.x);
                k.y = k.x;
            } else if ((ok = p.vec2("value", v))) {
                k.x = v.x, k.y = v.y;
            }
            break;
        case P::ROTATION:
        // Single numbers use x alone.
        case P::OPACITY: ok = p.num("value", k.x); break;
        case P::VISIBLE: ok = p.boolean("value", k.visible); break;
        case P::EVENT: ok = p.str("value", k.event); break;
    }
    if (!ok) {
        Log::error("LayoutReader: %s: %s has no usable \"value\"; skipped", c.file.c_str(), where.c_str());
        return false;
    }
    // Optional, so the result is ignored and a missing or wrong flag leaves the key's default.
    p.boolean("tween", k.tween);
    std::string ease;
    // easeByName runs only when a text was read, so a key without "ease" causes no message.
    if (p.str("ease", ease) && !easeByName(ease, k.ease))
        Log::error("LayoutReader: %s: %s: unknown ease \"%s\", linear used", c.file.c_str(), where.c_str(), ease.c_str());
    return true;
}

// Turns the "timeline" object into data for ActionTimeline. Bad tracks, keys and animations are
// skipped one by one with a log line, so the result is never null, though it may be empty.
std::shared_ptr<TimelineData> readTimeline(const Value& tv, const Context& c) {
    auto data = std::make_shared<TimelineData>();
    data->source = c.file;
    Props p(tv, c, "timeline");
    p.num("speed", data->speed);
    // The last key frame found over the tracks, kept as a fallback for the duration.
    int maxFrame = 0;
    if (const Value* tracks = p.get("tracks"); tracks && tracks->IsArray()) {
        for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
            const Value& t = (*tracks)[i];
            std::string where = "timeline.tracks[" + std::to_string(i) + "]";
            if (!t.IsObject()) {
                Log::error("LayoutReader: %s: %s is not an object; skipped", c.file.c_str(), where.c_str());
                continue;
            }
            Props tp(t, c, where);
            TimelineData::Track track;
            tp.str("target", track.target);
            int prop;
            // The names follow the order of TimelineData::Property, as the index is cast below.
            if (!tp.choice("property", {"position", "scale", "rotation", "opacity", "visible", "event"}, prop)) {
                // choice() logs a wrong value but not a missing key. Testing for the key here
                // gives each case exactly one message.
                if (!tp.has("property")) Log::error("LayoutReader: %s: %s has no \"property\"; skipped", c.file.c_str(), where.c_str());
                continue;
            }
            track.property = static_cast<TimelineData::Property>(prop);
            if (const Value* frames = tp.get("frames"); frames && frames->IsArray()) {
                for (rapidjson::SizeType k = 0; k < frames->Size(); ++k) {
                    TimelineData::Key key;
                    // A refused key is simply not added, so the track keeps its good ones.
                    if (readKey((*frames)[k], c, where + ".frames[" + std::to_string(k) + "]", track.property, key))
                        track.keys.push_back(std::move(key));
                }
            } else {
                // Also reached when "frames" is missing. The track is still added, with no keys.
                tp.wrong("frames", "an array of key frames");
            }
            // The file may list keys in any order. The sort is stable so that keys on one frame
            // keep their file order: frames 10, 0, 10 become 0, then the first 10, then the
            // second.
            std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
            // After the sort the last key has the highest frame; the empty test protects back().
            if (!track.keys.empty()) maxFrame = std::max(maxFrame, track.keys.back().frame);
            data->tracks.push_back(std::move(track));
        }
    } else if (p.has("tracks")) {
        // Tracks are optional, so only a present value that is not an array is reported.
        // Animations follow the same rule below.
        p.wrong("tracks", "an array");
    }
    // Without a usable duration the timeline ends at its last key: tracks ending at 30 and 45 give
    // 45. A given 0 is kept, and a negative one is replaced without a message.
    if (!p.integer("duration", data->duration) || data->duration < 0) data->duration = maxFrame;
    if (const Value* anims = p.get("animations"); anims && anims->IsArray()) {
        for (rapidjson::SizeType i = 0; i < anims->Size(); ++i) {
            std::string where = "timeline.animations[" + std::to_string(i) + "]";
            if (!(*anims)[i].IsObject()) {
                Log::error("LayoutReader: %s: %s is not an object; skipped", c.file.c_str(), where.c_str());
                continue;
            }
            Props ap((*anims)[i], c, where);
            TimelineData::Animation a;
            // The order matters: start and end are both read before they are compared. Equal
            // values pass, giving an animation of a single frame.
            if (!ap.str("name", a.name) || !ap.integer("start", a.start) || !ap.integer("end", a.end) || a.end < a.start) {
                Log::error("LayoutReader: %s: %s needs \"name\", \"start\" and \"end\" (end >= start); skipped", c.file.c_str(), where.c_str());
                continue;
            }
            data->animations.push_back(std::move(a));
        }
    } else if (p.has("animations")) {
        p.wrong("animations", "an array");
    }
    return data;
}

// ---- documents ---------------------------------------------------------------------------

bool readText(const std::string& path, std::string& out) {
    std::string full = FileUtils::shared().fullPathForFilename(path);
    // One message covers both a name that does not resolve and a file that cannot be read, and it
    // shows the path as the caller gave it.
    if (full.empty() || !FileUtils::shared().readFile(full, out)) {
        Log::error("LayoutReader: %s: file not found", path.c_str());
        return false;
    }
    return true;
}

// Shared by the tree and the timeline, so both need a "root" object in the file. On false the
// reason has been logged and the document must not be used.
bool parse(const std::string& text, const std::string& file, rapidjson::Document& doc) {
    // The iterative parser keeps its state on the heap, so deeply nested input does not use up the
    // call stack while parsing, before kMaxDepth can take effect.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        // Looks only for a null character in the first 64 bytes, and only to choose the clearer
        // message. The minimum keeps the range inside a shorter text.
        bool binary = std::any_of(text.begin(), text.begin() + static_cast<long>(std::min<size_t>(text.size(), 64)),
                                  [](char ch) { return ch == '\0'; });
        if (binary)
            Log::error("LayoutReader: %s: not a layout file (binary content)", file.c_str());
        else
            Log::error("LayoutReader: %s: broken JSON at offset %zu: %s", file.c_str(), doc.GetErrorOffset(),
                       rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    // HasMember has to come before the index, as rapidjson asserts on a missing member.
    if (!doc.IsObject() || !doc.HasMember("root") || !doc["root"].IsObject()) {
        Log::error("LayoutReader: %s: not a layout file (no \"root\" object)", file.c_str());
        return false;
    }
    return true;
}

// The document lives only in this call, so nothing built from it may keep pointers into it, and
// the readers copy what they need.
Node* buildTree(const std::string& text, const std::string& file) {
    rapidjson::Document doc;
    if (!parse(text, file, doc)) return nullptr;
    Context c{file};
    Node* root = readObject(doc["root"], c, "root", 0);
    if (!root) {
        Log::error("LayoutReader: %s: the root could not be read", file.c_str());
        return nullptr;
    }
    // Runs once, when the whole tree is linked, so each node already has its parent and siblings.
    Helper::doLayout(root);
    return root;
}

// Null is passed through quietly, because buildTree has logged the cause; a root that is a Node,
// Sprite or Particle is reported here.
Widget* asWidget(Node* n, const std::string& file) {
    if (!n) return nullptr;
    auto* w = dynamic_cast<Widget*>(n);
    if (!w) Log::error("LayoutReader: %s: the root is a plain node, not a widget", file.c_str());
    return w;
}

// Parsed timelines by path, exactly as the caller wrote it, so two spellings of one file get two
// entries. The data is const because timelines made from the same path share it.
std::map<std::string, std::shared_ptr<const TimelineData>>& timelineCache() {
    static std::map<std::string, std::shared_ptr<const TimelineData>> cache;
    return cache;
}

// Parses the text by itself, independently of buildTree. A missing "timeline" is an error here,
// whereas loading the tree does not look for one.
std::shared_ptr<const TimelineData> timelineOf(const std::string& text, const std::string& file) {
    rapidjson::Document doc;
    if (!parse(text, file, doc)) return nullptr;
    auto it = doc.FindMember("timeline");
    if (it == doc.MemberEnd() || !it->value.IsObject()) {
        Log::error("LayoutReader: %s: the file has no \"timeline\" object", file.c_str());
        return nullptr;
    }
    return readTimeline(it->value, Context{file});
}

}  // namespace

// ---- NodeProps ---------------------------------------------------------------------------

namespace {
// NodeProps holds an untyped pointer. The cast is right only as long as createOfType passes the
// address of a Props, so the two must change together.
const Props& propsOf(const void* v) { return *static_cast<const Props*>(v); }
}  // namespace

namespace {
// The value of `key` read by one of Props' readers, or the fallback.
template <class T>
T readOr(const void* props, const char* key, T fallback, bool (Props::*reader)(const char*, T&) const) {
    // The reader leaves this untouched when the key is missing or wrong, which is how the fallback
    // comes back. Its result can therefore be ignored.
    T out = fallback;
    (propsOf(props).*reader)(key, out);
    return out;
}
}  // namespace

// True for a value of any kind, even one the typed getters would refuse.
bool NodeProps::has(const char* key) const { return propsOf(value_).has(key); }
std::string NodeProps::getString(const char* key, const std::string& fallback) const { return readOr(value_, key, fallback, &Props::str); }
float NodeProps::getFloat(const char* key, float fallback) const { return readOr(value_, key, fallback, &Props::num); }
int NodeProps::getInt(const char* key, int fallback) const { return readOr(value_, key, fallback, &Props::integer); }
bool NodeProps::getBool(const char* key, bool fallback) const { return readOr(value_, key, fallback, &Props::boolean); }
Vec2 NodeProps::getVec2(const char* key, Vec2 fallback) const { return readOr(value_, key, fallback, &Props::vec2); }
Color3B NodeProps::getColor(const char* key, Color3B fallback) const { return readOr(value_, key, fallback, &Props::color3); }
// Must match the type of the second pointer that createOfType hands over.
const std::string& NodeProps::fileName() const { return static_cast<const Context*>(context_)->file; }

// ---- entry points ------------------------------------------------------------------------

Widget* LayoutReader::loadWidget(const std::string& path) {
    std::string text;
    // The path doubles as the name in log messages; a file that cannot be read gives null, already
    // logged.
    return readText(path, text) ? loadWidgetFromString(text, path) : nullptr;
}

Node* LayoutReader::loadNode(const std::string& path) {
    std::string text;
    return readText(path, text) ? loadNodeFromString(text, path) : nullptr;
}

// Finds picture files in the raw JSON without making any nodes. Failures return silently, as the
// load functions report the same problems when the file is really used.
void LayoutReader::preloadPictures(const std::string& path) {
    std::string full = FileUtils::shared().fullPathForFilename(path);
    std::string text;
    if (full.empty() || !FileUtils::shared().readFile(full, text)) return;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return;
    // The keys Props::picture reads, wherever they are (widgets, node files, timelines).
    static const char* const kPictureKeys[] = {"backgroundImage",    "normal", "pressed",          "disabled",
                                               "image",              "background", "backgroundSelected", "cross",
                                               "backgroundDisabled", "crossDisabled", "texture", "charMap"};
    // Depth first with a stack of its own: a file's depth never reaches the call stack.
    std::vector<std::pair<const Value*, int>> todo{{&doc, 0}};
    while (!todo.empty()) {
        // The pair is copied out before pop_back, because a reference to the last element would be
        // left dangling.
        auto [v, depth] = todo.back();
        todo.pop_back();
        // Limits how far down the walk goes, counting arrays as well as objects.
        if (depth > kMaxDepth) continue;
        if (v->IsArray()) {
            // Plain values inside an array are pushed too and fall out at the object test below.
            for (const Value& item : v->GetArray()) todo.emplace_back(&item, depth + 1);
            continue;
        }
        if (!v->IsObject()) continue;
        // A new picture property in the readers needs its key in this list to be preloaded. A
        // value under one of these keys that is neither a text nor an object with a text path is
        // passed over.
        for (const char* key : kPictureKeys) {
            auto it = v->FindMember(key);
            if (it == v->MemberEnd()) continue;
            const Value& pic = it->value;
            if (pic.IsString()) {
                SpriteFrameCache::shared().preloadPicture(pic.GetString());
            } else if (pic.IsObject() && pic.HasMember("path") && pic["path"].IsString()) {
                auto kind = pic.FindMember("kind");
                // The same meaning as in Props::picture: "frame" or 1 is a sprite frame name, not
                // a file to load, so it is left out below.
                bool frame = kind != pic.MemberEnd() && ((kind->value.IsString() && std::string(kind->value.GetString()) == "frame") ||
                                                         (kind->value.IsInt() && kind->value.GetInt() == 1));
                if (!frame) SpriteFrameCache::shared().preloadPicture(pic["path"].GetString());
            }
        }
        // Goes into each nested object and array, whatever its key, so pictures are found at the
        // same keys anywhere in the file.
        for (auto& m : v->GetObject())
            if (m.value.IsObject() || m.value.IsArray()) todo.emplace_back(&m.value, depth + 1);
    }
}

ActionTimeline* LayoutReader::loadTimeline(const std::string& path) {
    auto& cache = timelineCache();
    auto it = cache.find(path);
    // Only a successful read is stored. A file that fails is read, and logged, again on the next
    // call.
    if (it == cache.end()) {
        std::string text;
        if (!readText(path, text)) return nullptr;
        auto data = timelineOf(text, path);
        if (!data) return nullptr;
        it = cache.emplace(path, std::move(data)).first;
    }
    // Each call makes a new ActionTimeline, while the parsed data behind it comes from the cache.
    return ActionTimeline::create(it->second);
}

Widget* LayoutReader::loadWidgetFromString(const std::string& text, const std::string& nameForLog) {
    return asWidget(buildTree(text, nameForLog), nameForLog);
}

Node* LayoutReader::loadNodeFromString(const std::string& text, const std::string& nameForLog) { return buildTree(text, nameForLog); }

// Leaves the cache alone: nameForLog appears in messages and as the data's source, but it is not a
// key, so the same text is parsed again on each call.
ActionTimeline* LayoutReader::loadTimelineFromString(const std::string& text, const std::string& nameForLog) {
    auto data = timelineOf(text, nameForLog);
    return data ? ActionTimeline::create(std::move(data)) : nullptr;
}

// Registering a name again replaces its earlier factory. Trees that are already built do not
// change.
void LayoutReader::registerNodeType(const std::string& type, NodeFactory factory) { customTypes()[type] = std::move(factory); }
// A name that was never registered is ignored; afterwards files using the type get a plain widget
// and a log line.
void LayoutReader::unregisterNodeType(const std::string& type) { customTypes().erase(type); }
// Makes the next loadTimeline for any path read its file again, for example after the file has
// changed.
void LayoutReader::purgeCache() { timelineCache().clear(); }

}  // namespace engine::ui
