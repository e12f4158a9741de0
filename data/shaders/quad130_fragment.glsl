// Quad colouring for GL 3 and newer, shared by the quad fragment programs (quad130.fglsl,
// quad130_lean.fglsl, quad130_plain.fglsl); the colouring itself is in quad_colour.glsl.
in vec2 uv;
in vec2 unit;
flat in vec4 qCol;
flat in vec4 qCol2;
flat in vec2 qUd;
flat in ivec2 qUdi;
flat in int qTyp;
flat in int qGrayscale;
flat in float qFill;
out vec4 fragColour;
// The texel is always fetched, so derivatives stay defined. qFill: 0 the texel as the
// quad type says, 1 a fill that takes white instead, 2 a glyph the GL object copies from
// its glyph atlas, where the text program left its coverage: the texel tinted, whatever the type.
#define SAMPLE(c) Fill(texture(tex0, c))
vec4 Fill(vec4 texel) { return qFill > 0.5 && qFill < 1.5 ? vec4(1.0) : texel; }
£include quad_colour.glsl
void main() {
  typ = qFill > 1.5 ? 0 : qTyp;
  col = qCol;
  col2 = qCol2;
  ud = qUd;
  udi = qUdi;
  grayscale = qGrayscale;
  fragColour = QuadColour();
}
