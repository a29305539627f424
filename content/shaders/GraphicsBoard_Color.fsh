// Graphics board, plain colour: the picture shows as it is, as much as the mask is painted.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;   // the picture (premultiplied)
uniform sampler2D u_texture1;  // the paint mask
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float paint = texture2D(u_texture1, v_texCoord).a;
    gl_FragColor = v_fragmentColor * picture * paint;
}
