// Quad colouring for GL 2, shared by the quad fragment programs (quad120.fglsl,
// quad120_lean.fglsl, quad120_plain.fglsl); the colouring itself is in quad_colour.glsl.
varying vec2 uv;
varying vec2 unit;
varying vec4 qCol;
varying vec4 qCol2;
varying vec2 qUd;
varying vec2 qUdi;
varying float qTyp;
varying float qGrayscale;
varying float qFill;
// The texel is always fetched, so derivatives stay defined. qFill: 0 the texel as the
// quad type says, 1 a fill that takes white instead, 2 a glyph the GL object copies from
// its glyph atlas, where the text program left its coverage: the texel tinted, whatever the type.
#define SAMPLE(c) Fill(texture2D(tex0, c))
vec4 Fill(vec4 texel) { return qFill > 0.5 && qFill < 1.5 ? vec4(1.0) : texel; }
£include quad_colour.glsl
void main() {
  typ = qFill > 1.5 ? 0 : int(qTyp + 0.5);
  col = qCol;
  col2 = qCol2;
  ud = qUd;
  udi = ivec2(floor(qUdi + 0.5));
  grayscale = int(qGrayscale + 0.5);
  gl_FragColor = QuadColour();
}
