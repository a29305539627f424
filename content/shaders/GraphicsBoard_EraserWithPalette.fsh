// Graphics board, eraser through a palette: the picture shows where the mask is NOT painted; where
// paint is partly there (a soft stroke edge, a fade) the paint's colour tints what still shows.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;   // the picture (premultiplied)
uniform sampler2D u_texture1;  // the paint mask (premultiplied brush colour)
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    vec4 mask = texture2D(u_texture1, v_texCoord);
    // mix(white, mask colour, mask alpha) with the mask's premultiplied colour.
    vec3 palette = vec3(1.0 - mask.a) + mask.rgb;
    gl_FragColor = v_fragmentColor * vec4(picture.rgb * palette, picture.a) * (1.0 - mask.a);
}
