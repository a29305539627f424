// A gift icon that glints: the picture slightly brightened, with a soft band of light sweeping
// across it diagonally every two seconds (u_time.x is the time in seconds, set by the renderer).
// Colours are premultiplied, so the light is scaled by the picture's alpha.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_time;

void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float sweep = fract(u_time.x * 0.5) * 3.0 - 1.0;
    float band = 1.0 - smoothstep(0.0, 0.18, abs(v_texCoord.x + v_texCoord.y * 0.5 - sweep));
    vec3 lit = c.rgb * 1.12 + vec3(0.55, 0.5, 0.35) * band * c.a;
    gl_FragColor = vec4(min(lit, vec3(c.a)), c.a);
}
