// Graphics board, stencil: the mask works as a stencil that is full from half its alpha up, so a
// stroke's soft edge stays narrow and stacked colours cover each other; a fading mask still fades.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;   // the picture (premultiplied)
uniform sampler2D u_texture1;  // the paint mask
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float paint = clamp(texture2D(u_texture1, v_texCoord).a * 2.0, 0.0, 1.0);
    gl_FragColor = v_fragmentColor * picture * paint;
}
