/*
 * Writes a set of faulty shaders into the test content, runs the content check over all of it and
 * compares the complaints with the expected ones. Each case holds the text of a shader file and
 * the start of its complaint, whose line number counts from the top of that file, not of the code
 * block. The cases share one sound base shader and override parts of it, so a complaint can be
 * traced to the part that was replaced.
 */
#include "engine/assets/content_check.h"
#include "tests/support/world_test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;

/// With no window, as the check runs, each shader still compiles, and a complaint names the line of its file where the
/// compiler found the fault.
TEST_F(WorldTest, TheCheckCompilesEachShaderAndNamesTheLineAtFault) {
    AddContent("Shaders/Base", R"(asset: Shader
colors: {_Color: "#FFFFFF"}
varyings: vec4 color;
vertex: |
  void main() {
      color = _Color;
      gl_Position = Project(WorldPosition());
  }
fragment: "void main() { Result = color; }"
)");
    const std::pair<std::string, std::string> cases[] = {
        {"template: Shaders/Base\nfragment: |\n  void main() {\n      Result = colour;\n  }\n",
         ":4: the shader does not compile: fragment code: error: `colour' undeclared"},
        {"template: Shaders/Base\nvertex: |\n\n  this is not glsl;\n  void main() {}\n",
         ":4: the shader does not compile: vertex code: error: illegal use of reserved word `this'"},
        {"asset: Shader\nvertex: |\n  void main() {\n      gl_Position = vec4(_Scale);\n  }\nfragment: void main() "
         "{}\n",
         ":4: the shader does not compile: vertex code: error: `_Scale' undeclared"},
        {"template: Shaders/Base\nvertex: ~\n", ":2: the shader does not compile: error: vertex shader lacks `main'"},
        {"template: Shaders/Base\nvaryings: vec4 color; bogus thing;\n",
         ":2: the shader does not compile: vertex code"},
        {"asset: Shader\nvertex: void main() { gl_Position = vec4(0); }\nfragment: 'void main() { Result = 1; }'\n",
         ":3: the shader does not compile: fragment code: error:"},
        // Only the game's own defines compile what such a block holds.
        {"template: Shaders/Base\nfragment: |\n  void main() {\n  #ifdef HIGH\n      Result = colour;\n  #endif\n  }\n",
         ":5: the shader does not compile: fragment code: error: `colour' undeclared"},
        {"template: Shaders/Base\nfragment: |\n  void main() {\n  #if defined(MEDIUM) && defined(SPECULAR)\n      "
         "Result = 2 * colour;\n  #else\n      Result = color;\n  #endif\n  }\n",
         ":5: the shader does not compile: fragment code: error: `colour' undeclared"},
    };
    std::vector<testing::Matcher<std::string>> expected;
    for (int i = 0; i < std::ssize(cases); ++i) {
        const std::string path = Format("Shaders/Broken{0}", i);
        AddContent(path, cases[i].first);
        // The first three characters, such as ":4:", pin the line directly behind the path, as in
        // "Shaders/Broken0.yaml:4:". The full text is looked for as a part, so the compiler may
        // add more after it.
        expected.push_back(
            AllOf(StartsWith(path + ".yaml" + cases[i].second.substr(0, 3)), HasSubstr(cases[i].second)));
    }
    // The number of complaints must match as well: one about the base shader, or a second one for
    // the same case, fails the test. Their order is free.
    EXPECT_THAT(ContentCheck::Run(), UnorderedElementsAreArray(expected));
}

}  // namespace
