// Graphics board, colour through a palette: the brush colour stamped into the mask recolours the
// picture (a multiply), and the mask's alpha says how much of it shows. A white brush leaves the
// picture's own colours.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;   // the picture (premultiplied)
uniform sampler2D u_texture1;  // the paint mask (premultiplied brush colour)
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    vec4 mask = texture2D(u_texture1, v_texCoord);
    vec3 palette = mask.rgb / max(mask.a, 1.0 / 255.0);
    gl_FragColor = v_fragmentColor * vec4(picture.rgb * palette, picture.a) * mask.a;
}
