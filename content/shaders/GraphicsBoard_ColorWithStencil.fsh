// Graphics board, colour through a stencil: the picture's own alpha is a hard stencil (its soft
// rim is cut at one half) inside which its colour is laid on solid, as much as the mask is painted.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;   // the picture (premultiplied)
uniform sampler2D u_texture1;  // the paint mask
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float paint = texture2D(u_texture1, v_texCoord).a;
    float inside = step(0.5, picture.a);
    vec3 colour = picture.rgb / max(picture.a, 1.0 / 255.0);
    gl_FragColor = v_fragmentColor * vec4(colour, 1.0) * (inside * paint);
}
