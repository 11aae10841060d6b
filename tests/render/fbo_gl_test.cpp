/*
 * Exercises the FBO classes and binding functions on the real GL context that RenderGLTest
 * provides. It covers multisampled FBOs with their single-sample resolve FBO, colour and depth
 * renderbuffers chosen by precision, the current draw and read binding records, the draw binding
 * stack, blits and their argument checks, and how deleting an FBO clears every binding that names
 * it. Pictures are made with scissored clears and read back through the fixture's pixel from the
 * current read binding. A GlewHook on glBlitFramebuffer records each mask before forwarding the
 * call, and misuse shows up as the messages PreconditionRecorder collects.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "render/fbo.h"
#include "render/fbo_binding.h"
#include "render/projection.h"
#include "tests/render/render_gl_fixture.h"
#include "tests/support/precondition_recorder.h"

using IkMath::Vec4i;

namespace {

using Vantor::FILTER_LINEAR;
using Vantor::FILTER_NEAREST;
using namespace Vantor::FBO;

using BlitHook = GlewHook<PFNGLBLITFRAMEBUFFERPROC>;

// Masks seen by the hook, in call order; the vector is shared by all tests, so each clears it
// after installing the hook.
std::vector<GLbitfield> blit_masks;

// Records the mask, then forwards every argument unchanged, so the copy still happens and its
// pixels can be checked.
void GLAPIENTRY record_blit(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0,
                            GLint dx1, GLint dy1, GLbitfield mask, GLenum filter) {
    blit_masks.push_back(mask);
    BlitHook::original(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}

// Binds the renderbuffer to query it, then binds 0 again so that the query leaves nothing bound.
GLint renderbuffer_parameter(GLuint renderbuffer, GLenum parameter) {
    GLint value = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, parameter, &value);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return value;
}

// Looks up the attachment under its key (a colour index, or -1 for depth, as these tests use) to
// get its GL renderbuffer name; at() throws when the key is absent.
GLuint renderbuffer_of(FBOBase& fbo, int key) {
    return static_cast<AttachmentRenderbufferBase&>(*fbo.attachments.at(key)).renderbuffer;
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Clears the rectangle (x, y, width, height) of the bound draw framebuffer to a colour.
void fill(int x, int y, int width, int height, float r, float g, float b) {
    // The scissor test limits glClear to the rectangle, and it is turned off again so that later
    // clears cover the whole buffer.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

using FboGLTest = RenderGLTest;

// The demo asks for 32 samples; drivers offer fewer (llvmpipe 4), and the FBO must still be
// complete with the largest count the driver supports.
TEST_F(FboGLTest, DemoFboIsCompleteWithTheLargestSupportedSampleCount) {
    // Queried first so that the expected count is min(32, max); with a limit of 4, fbo.samples
    // must be 4.
    const int max_samples = integer(GL_MAX_SAMPLES);
    FBO2D fbo(256, 256, 32);
    EXPECT_EQ(fbo.samples, std::min(32, max_samples));
    EXPECT_EQ(fbo.dimensions, 2);
    EXPECT_EQ(fbo.size(0), 256);
    EXPECT_EQ(fbo.size(1), 256);
    // A two-dimensional FBO reports -1 for the third size.
    EXPECT_EQ(fbo.size(2), -1);
    ASSERT_NE(fbo.resolve_fbo, nullptr);
    EXPECT_EQ(fbo.resolve_fbo->samples, 1);
    EXPECT_EQ(fbo.resolve_fbo->size(0), 256);
    EXPECT_EQ(fbo.resolve_fbo->size(1), 256);
    // The resolve FBO is single-sample and the same size, and has no resolve FBO of its own.
    EXPECT_EQ(fbo.resolve_fbo->resolve_fbo, nullptr);

    // Colour at index 1 with precision 8 and depth at precision 32; the loop below finds both on
    // the multisampled FBO and on its resolve FBO.
    EXPECT_TRUE(fbo.attach_color(8, 1));
    EXPECT_TRUE(fbo.attach_depth(32));
    EXPECT_TRUE(fbo.check_complete());

    // Both FBOs must carry matching storage: key 1 gives RGBA8 and key -1 gives DEPTH_COMPONENT32,
    // each 256 wide and high.
    for (FBOBase* owner : {static_cast<FBOBase*>(&fbo), fbo.resolve_fbo.get()}) {
        SCOPED_TRACE(owner == &fbo ? "multisampled" : "resolve");
        ASSERT_EQ(owner->attachments.size(), 2u);
        const GLuint color = renderbuffer_of(*owner, 1);
        const GLuint depth = renderbuffer_of(*owner, -1);
        EXPECT_EQ(renderbuffer_parameter(color, GL_RENDERBUFFER_INTERNAL_FORMAT), GL_RGBA8);
        EXPECT_EQ(renderbuffer_parameter(depth, GL_RENDERBUFFER_INTERNAL_FORMAT),
                  GL_DEPTH_COMPONENT32);
        EXPECT_EQ(renderbuffer_parameter(color, GL_RENDERBUFFER_WIDTH), 256);
        EXPECT_EQ(renderbuffer_parameter(depth, GL_RENDERBUFFER_HEIGHT), 256);
        // Multisampled storage reports at least the samples asked for, single-sample 0.
        const GLint samples = renderbuffer_parameter(color, GL_RENDERBUFFER_SAMPLES);
        if (owner->samples == 1) {
            EXPECT_EQ(samples, 0);
        } else {
            EXPECT_GE(samples, owner->samples);
        }
        // buffer is the attachment point drawn into: GL_COLOR_ATTACHMENT1 for colour 1, GL_NONE
        // for depth, whose own point is GL_DEPTH_ATTACHMENT.
        EXPECT_EQ(owner->attachments.at(1)->buffer, static_cast<unsigned>(GL_COLOR_ATTACHMENT1));
        EXPECT_EQ(owner->attachments.at(-1)->attachment_point,
                  static_cast<unsigned>(GL_DEPTH_ATTACHMENT));
        EXPECT_EQ(owner->attachments.at(-1)->buffer, static_cast<unsigned>(GL_NONE));
    }
    // Attaching leaves the framebuffer bindings at the window's.
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_READ_FRAMEBUFFER_BINDING), 0);
}

TEST_F(FboGLTest, DemoFrameIsResolvedAndBlittedToTheWindow) {
    // Sized to the window so that the blit below copies pixel for pixel.
    FBO2D fbo(gl.width(), gl.height(), 32);
    ASSERT_TRUE(fbo.attach_color(8, 1));
    ASSERT_TRUE(fbo.attach_depth(32));
    // Set as the demo sets it; clears ignore it, so the pixels depend only on the fill rectangles.
    Vantor::Matrices::Projection3D projection(Vec4i(0, 0, gl.width(), gl.height()), 45, 0.1f, 100);
    projection.use();

    bind_draw(&fbo, 1);
    // Blue everywhere, then red over x 32..131 and y 64..113, so (33, 65) and (131, 113) fall
    // inside and (31, 65) and (133, 115) outside.
    fill(0, 0, 256, 256, 0, 0, 1);
    fill(32, 64, 100, 50, 1, 0, 0);
    bind_draw(nullptr);
    {
        // The hook lives only for this block, so only the resolve's blit is recorded and the
        // window blit below is not.
        BlitHook hook(__glewBlitFramebuffer, record_blit);
        blit_masks.clear();
        // resolve(1) makes exactly one blit, with mask 0x4100.
        fbo.resolve(1);
        EXPECT_EQ(blit_masks, std::vector<GLbitfield>{0x4100});
    }
    // Reads colour 1 of the multisampled FBO and blits it to the window, which is the default draw
    // binding.
    bind_read(&fbo, 1);
    blit(GL_COLOR_BUFFER_BIT, FILTER_NEAREST);
    bind_read(nullptr);

    // The window shows the picture...
    EXPECT_EQ(pixel(33, 65), RED);
    EXPECT_EQ(pixel(131, 113), RED);
    EXPECT_EQ(pixel(31, 65), BLUE);
    EXPECT_EQ(pixel(133, 115), BLUE);
    EXPECT_EQ(pixel(200, 200), BLUE);
    // ...and so does the resolve FBO.
    bind_read(fbo.resolve_fbo.get(), 1);
    EXPECT_EQ(pixel(40, 70), RED);
    EXPECT_EQ(pixel(10, 10), BLUE);
    bind_read(nullptr);
}

TEST_F(FboGLTest, ResolveMaskFollowsTheAttachments) {
    struct Case {
        bool depth;
        GLbitfield mask;
    };
    // The expected mask is 0x4500 without a depth attachment and 0x4100 with one, so the mask
    // depends on what is attached.
    for (const Case& c : {Case{false, 0x4500}, Case{true, 0x4100}}) {
        FBO2D fbo(64, 64, 4);
        fbo.attach_color(8, 0);
        if (c.depth) {
            fbo.attach_depth(24);
        }
        BlitHook hook(__glewBlitFramebuffer, record_blit);
        blit_masks.clear();
        fbo.resolve(0);
        EXPECT_EQ(blit_masks, std::vector<GLbitfield>{c.mask}) << "depth " << c.depth;
        // The copy ends with the window's framebuffer bound both ways.
        EXPECT_EQ(current_write_binding().fbo, nullptr);
        EXPECT_EQ(current_read_binding().fbo, nullptr);
        EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    }
}

// A single-sample FBO has no resolve FBO: resolving copies nothing and touches nothing.
TEST_F(FboGLTest, ResolvingASingleSampleFboDoesNothing) {
    // With samples 1 no resolve FBO is made, and resolve(0) must make no blit.
    FBO2D fbo(64, 64, 1);
    fbo.attach_color(8, 0);
    EXPECT_EQ(fbo.resolve_fbo, nullptr);
    BlitHook hook(__glewBlitFramebuffer, record_blit);
    blit_masks.clear();
    fbo.resolve(0);
    EXPECT_TRUE(blit_masks.empty());
}

TEST_F(FboGLTest, BindDrawAllSelectsColourAttachmentsInIndexOrder) {
    FBO2D fbo(32, 32, 1);
    // Attached out of order; bind_draw_all must still list them by ascending index 0, 1, 3 and
    // skip the unused index 2.
    for (int index : {3, 0, 1}) {
        fbo.attach_color(8, index);
    }
    fbo.attach_depth(24);
    fbo.bind_draw_all();
    // The recorded buffer list and GL_DRAW_BUFFER0..2 must hold these values, one per attached
    // colour, in index order.
    const std::vector<unsigned> expected{0x8CE0, 0x8CE1, 0x8CE3};
    EXPECT_EQ(current_write_binding().fbo, &fbo);
    EXPECT_EQ(current_write_binding().buffers, expected);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<unsigned>(integer(GL_DRAW_BUFFER0 + i)), expected[i]);
    }
    EXPECT_EQ(static_cast<GLuint>(integer(GL_DRAW_FRAMEBUFFER_BINDING)), fbo.framebuffer);
    bind_draw(nullptr);
}

TEST_F(FboGLTest, BindingRecordsAndTheWriteStack) {
    FBO2D fbo(32, 32, 1);
    fbo.attach_color(8, 2);

    // The window's draw record lists 0x405 and its read record lists 0, while GL reports GL_BACK
    // as the read buffer.
    bind_draw(nullptr);
    EXPECT_EQ(current_write_binding().buffers, std::vector<unsigned>{0x405});
    bind_read(nullptr);
    EXPECT_EQ(current_read_binding().buffers, std::vector<unsigned>{0});
    EXPECT_EQ(integer(GL_READ_BUFFER), GL_BACK);

    // Index 2 records 0x8CE2 and sets GL_COLOR_ATTACHMENT2 as the read buffer; the single-argument
    // overload then reads no colour, recording 0 and GL_NONE.
    bind_read(&fbo, 2);
    EXPECT_EQ(current_read_binding().fbo, &fbo);
    EXPECT_EQ(current_read_binding().buffers, std::vector<unsigned>{0x8CE2});
    EXPECT_EQ(integer(GL_READ_BUFFER), GL_COLOR_ATTACHMENT2);
    bind_read(&fbo);
    EXPECT_EQ(current_read_binding().buffers, std::vector<unsigned>{0});
    EXPECT_EQ(integer(GL_READ_BUFFER), GL_NONE);
    bind_read(nullptr);

    // The push saves the window binding; the FBO bound without an index draws into GL_NONE; the
    // pop brings back the window, GL_BACK and an empty stack.
    push_draw_binding();
    bind_draw(&fbo);
    EXPECT_EQ(current_write_binding().buffers, std::vector<unsigned>{0});
    EXPECT_EQ(integer(GL_DRAW_BUFFER0), GL_NONE);
    pop_draw_binding();
    EXPECT_EQ(current_write_binding().fbo, nullptr);
    EXPECT_EQ(current_write_binding().buffers, std::vector<unsigned>{0x405});
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_DRAW_BUFFER0), GL_BACK);
    EXPECT_TRUE(write_binding_stack().empty());

    // An FBO binding on the stack comes back with its buffer list.
    const int index = 2;
    // The pointer-and-count overload with the single index 2; after a push, another bind and a
    // pop, the FBO and its draw buffer list come back together.
    bind_draw(&fbo, &index, 1);
    push_draw_binding();
    bind_draw(nullptr);
    pop_draw_binding();
    EXPECT_EQ(current_write_binding().fbo, &fbo);
    EXPECT_EQ(static_cast<GLuint>(integer(GL_DRAW_FRAMEBUFFER_BINDING)), fbo.framebuffer);
    EXPECT_EQ(integer(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT2);
    bind_draw(nullptr);
}

TEST_F(FboGLTest, PoppingAnEmptyWriteStackReportsAndKeepsTheBinding) {
    FBO2D fbo(32, 32, 1);
    fbo.attach_color(8, 0);
    bind_draw(&fbo, 0);
    PreconditionRecorder recorder;
    // With nothing pushed, the pop reports underflow and changes neither the record nor GL's
    // binding.
    pop_draw_binding();
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{"Cannot pop FBO write stack; underflow!"});
    EXPECT_EQ(current_write_binding().fbo, &fbo);
    EXPECT_EQ(static_cast<GLuint>(integer(GL_DRAW_FRAMEBUFFER_BINDING)), fbo.framebuffer);
    bind_draw(nullptr);
}

TEST_F(FboGLTest, BlitCopiesMirroredAndChecksItsArguments) {
    FBO2D fbo(100, 50, 1);
    fbo.attach_color(8, 0);
    bind_draw(&fbo, 0);
    // Left half red and right half green on a 100 x 50 FBO; the window is then cleared blue.
    fill(0, 0, 50, 50, 1, 0, 0);
    fill(50, 0, 50, 50, 0, 1, 0);
    bind_draw(nullptr);
    fill(0, 0, 256, 256, 0, 0, 1);

    bind_read(&fbo, 0);
    PreconditionRecorder recorder;
    // A negative destination width mirrors the copy: x runs from 110 down to 10, so red lands at
    // the right (107) and green at the left (12), while 5 lies outside and stays blue; the sizes
    // match in absolute value, so nothing is reported.
    blit(Vec4i(0, 0, 100, 50), Vec4i(110, 10, -100, 50), GL_COLOR_BUFFER_BIT, FILTER_NEAREST);
    EXPECT_TRUE(recorder.messages().empty());
    bind_read(nullptr);
    EXPECT_EQ(pixel(12, 30), GREEN);
    EXPECT_EQ(pixel(107, 30), RED);
    EXPECT_EQ(pixel(5, 30), BLUE);

    bind_read(&fbo, 0);
    // 50 x -50 differs from 100 x 50 in absolute size, and filter 3 is neither nearest nor linear;
    // each is reported once, in call order.
    blit(Vec4i(0, 0, 100, 50), Vec4i(0, 0, 50, -50), GL_COLOR_BUFFER_BIT, FILTER_LINEAR);
    blit(Vec4i(0, 0, 10, 10), Vec4i(0, 0, 10, 10), GL_COLOR_BUFFER_BIT, 3);
    bind_read(nullptr);
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{
                  "Absolute value of dimensions do not match (got read (100,50) write (50,-50))!",
                  "Invalid framebuffer copy filter!"}));
}

TEST_F(FboGLTest, ColourAttachmentComesFromTheResolveFbo) {
    FBO2D single(16, 16, 1);
    single.attach_color(8, 0);
    // A single-sample FBO answers with its own attachment, or nullptr when the index is
    // unattached.
    EXPECT_EQ(single.color_attachment(2), nullptr);
    EXPECT_EQ(single.color_attachment(0), single.attachments.at(0).get());

    FBO2D multi(16, 16, 4);
    // A multisampled FBO answers with the resolve FBO's attachment at that index; index 0 is
    // unattached, so it gets nullptr.
    multi.attach_color(16, 1);
    EXPECT_EQ(multi.color_attachment(0), nullptr);
    EXPECT_EQ(multi.color_attachment(1), multi.resolve_fbo->attachments.at(1).get());
}

TEST_F(FboGLTest, PrecisionsSelectTheirInternalFormats) {
    struct Case {
        int precision;
        GLint color;
        GLint depth;
    };
    // -1 marks a precision with no format of that kind; depth 8 and colour 24 each report once, in
    // the order the loop calls them.
    const Case cases[] = {{8, GL_RGBA8, -1},
                          {16, GL_RGBA16F, GL_DEPTH_COMPONENT16},
                          {24, -1, GL_DEPTH_COMPONENT24},
                          {32, GL_RGBA32F, GL_DEPTH_COMPONENT32}};
    PreconditionRecorder recorder;
    for (const Case& c : cases) {
        EXPECT_EQ(color_internal_format(c.precision), c.color) << c.precision;
        EXPECT_EQ(depth_internal_format(c.precision), c.depth) << c.precision;
    }
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{"Unrecognized depth precision 8 requested!",
                                        "Unrecognized color precision 24 requested!"}));
    // A fresh FBO for each attach, so that an earlier colour at index 0 or an earlier depth cannot
    // give an already-attached report.
    for (const Case& c : cases) {
        if (c.color != -1) {
            FBO2D fbo(8, 8, 1);
            EXPECT_TRUE(fbo.attach_color(c.precision, 0)) << c.precision;
        }
        if (c.depth != -1) {
            FBO2D fbo(8, 8, 1);
            EXPECT_TRUE(fbo.attach_depth(c.precision)) << c.precision;
        }
    }
}

TEST_F(FboGLTest, MisuseIsReportedWithItsMessage) {
    FBO2D fbo(32, 32, 4);
    fbo.attach_color(8, 0);
    fbo.attach_depth(24);
    // static, so that the capture-less lambdas below can use it.
    static const int none[1] = {0};
    struct Case {
        const char* what;
        void (*call)(FBO2D&);
        std::vector<std::string> messages;
    };
    // A negative read index gives two different messages; every other binding misuse gives one.
    const Case cases[] = {
        {"second colour at an index",
         [](FBO2D& f) { f.attach_color(8, 0); },
         {"A color attachment has already been attached to index 0!",
          "A color attachment has already been attached to index 0!"}},
        {"second depth",
         [](FBO2D& f) { f.attach_depth(24); },
         {"A depth attachment has already been attached!",
          "A depth attachment has already been attached!"}},
        {"read colour of none",
         [](FBO2D&) { bind_read(nullptr, 0); },
         {"Use the single-argument overload to choose the default framebuffer."}},
        {"read negative colour",
         [](FBO2D& f) { bind_read(&f, -1); },
         {"Color index must be nonnegative!  Use the single-argument overload if no "
          "colorbuffers are needed.",
          "Color attachment target index must be nonnegative!"}},
        {"draw colours of none",
         [](FBO2D&) { bind_draw(nullptr, 0); },
         {"Use the single-argument overload to choose the default framebuffer."}},
        {"draw no colours",
         [](FBO2D& f) { bind_draw(&f, none, 0); },
         {"Must have at least one color target for this overload."}},
        {"draw a missing colour",
         [](FBO2D& f) { bind_draw(&f, 7); },
         {"Color index 7 does not exist in FBO!"}},
        {"colour attachment at a negative index",
         [](FBO2D& f) { f.color_attachment(-3); },
         {"Color attachment target index must be nonnegative!"}},
    };
    // The attachment calls repeat on the resolve FBO, which reports too.
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        c.call(fbo);
        EXPECT_EQ(recorder.messages(), c.messages) << c.what;
        // Both bindings go back to the window after each case, so no case inherits another's
        // binding.
        bind_draw(nullptr);
        bind_read(nullptr);
    }
    PreconditionRecorder recorder;
    // The zero width and the zero sample count are each reported, in that order.
    FBO2D empty(0, 3, 0);
    EXPECT_EQ(
        recorder.messages(),
        (std::vector<std::string>{"Each framebuffer dimension must be greater than zero (got 0x3).",
                                  "Samples must be at least 1 (got 0)!"}));
}

// For callers that read only the colour: the resolve FBO receives it and nothing else.
TEST_F(FboGLTest, ResolveColorCopiesTheColourAlone) {
    // Both colours are drawn at once, so each holds blue with a red 16 x 16 square at (8, 8).
    FBO2D fbo(64, 64, 4);
    fbo.attach_color(8, 0);
    fbo.attach_color(8, 1);
    fbo.attach_depth(24);
    const int indices[2] = {0, 1};
    bind_draw(&fbo, indices, 2);
    fill(0, 0, 64, 64, 0, 0, 1);
    fill(8, 8, 16, 16, 1, 0, 0);
    bind_draw(nullptr);
    {
        BlitHook hook(__glewBlitFramebuffer, record_blit);
        blit_masks.clear();
        // Resolving only colour 1 makes one blit with GL_COLOR_BUFFER_BIT alone.
        fbo.resolve_color(1);
        EXPECT_EQ(blit_masks, std::vector<GLbitfield>{GL_COLOR_BUFFER_BIT});
    }
    EXPECT_EQ(current_write_binding().fbo, nullptr);
    EXPECT_EQ(current_read_binding().fbo, nullptr);
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_READ_FRAMEBUFFER_BINDING), 0);

    bind_read(fbo.resolve_fbo.get(), 1);
    // (10, 10) lies in the red square, which covers 8..23, and (40, 40) lies outside it.
    EXPECT_EQ(pixel(10, 10), RED);
    EXPECT_EQ(pixel(40, 40), BLUE);
    bind_read(nullptr);
}

TEST_F(FboGLTest, ResolveColorWithoutThatColourOrSamplesCopiesNothing) {
    FBO2D multi(32, 32, 4);
    multi.attach_color(8, 0);
    multi.attach_depth(24);
    FBO2D single(32, 32, 1);
    single.attach_color(8, 0);
    PreconditionRecorder recorder;
    BlitHook hook(__glewBlitFramebuffer, record_blit);
    blit_masks.clear();
    // Index 5 is unattached and -1 is negative, so both report; the single-sample FBO reports
    // nothing; none of the three blits.
    multi.resolve_color(5);
    multi.resolve_color(-1);  // -1 is the depth's key, not a colour
    single.resolve_color(0);
    EXPECT_TRUE(blit_masks.empty());
    EXPECT_EQ(recorder.messages(), (std::vector<std::string>{
                                       "There is no color attachment attached to index 5!",
                                       "Color attachment target index must be nonnegative!",
                                   }));
}

// Reading, drawing or resolving with an index that has no attachment reports it and touches
// no attachment: the FBO is read with no colour buffer.
TEST_F(FboGLTest, MissingAttachmentsAreReportedAndNotTouched) {
    FBO2D fbo(32, 32, 4);
    fbo.attach_color(8, 0);
    fbo.attach_depth(24);
    PreconditionRecorder recorder;
    // Index 5 is missing: the record still holds the FBO, but with GL_NONE as its read buffer.
    bind_read(&fbo, 5);
    EXPECT_EQ(current_read_binding().fbo, &fbo);
    EXPECT_EQ(current_read_binding().buffers, std::vector<unsigned>{GL_NONE});
    EXPECT_EQ(integer(GL_READ_BUFFER), GL_NONE);
    bind_read(nullptr);

    const int indices[2] = {7, 0};
    // Missing index 7 becomes GL_NONE in the first slot, and index 0 keeps the second.
    bind_draw(&fbo, indices, 2);
    EXPECT_EQ(current_write_binding().buffers,
              (std::vector<unsigned>{GL_NONE, GL_COLOR_ATTACHMENT0}));
    bind_draw(nullptr);

    // resolve reports a missing index with the same text that bind_read used.
    fbo.resolve(5);
    EXPECT_EQ(recorder.messages(), (std::vector<std::string>{
                                       "No color attachment exists for index 5!",
                                       "Color index 7 does not exist in FBO!",
                                       "No color attachment exists for index 5!",
                                   }));
}

// A missing index draws nowhere in its own slot: every other output stays where the caller
// listed it, so the shader's COLOR(i) still lands in the i-th listed attachment.
TEST_F(FboGLTest, MissingDrawIndexKeepsTheOtherOutputsInTheirSlots) {
    FBO2D fbo(32, 32, 1);
    fbo.attach_color(8, 0);
    fbo.attach_color(8, 2);
    struct Case {
        std::vector<int> indices;
        std::vector<unsigned> buffers;
    };
    // Only 0 and 2 are attached; 1, 5, 9 and -1 each become GL_NONE in the slot where they were
    // listed.
    const Case cases[] = {
        {{1, 2, 0}, {GL_NONE, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT0}},
        {{2, 5, 0}, {GL_COLOR_ATTACHMENT2, GL_NONE, GL_COLOR_ATTACHMENT0}},
        {{0, 2, 9}, {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT2, GL_NONE}},
        {{-1, 0}, {GL_NONE, GL_COLOR_ATTACHMENT0}},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        bind_draw(&fbo, c.indices.data(), static_cast<int>(c.indices.size()));
        EXPECT_EQ(current_write_binding().buffers, c.buffers) << "indices " << c.indices[0];
        for (std::size_t slot = 0; slot < c.buffers.size(); ++slot) {
            EXPECT_EQ(static_cast<unsigned>(integer(GL_DRAW_BUFFER0 + slot)), c.buffers[slot])
                << "slot " << slot << " of indices " << c.indices[0];
        }
        // Each case lists one bad index, so some report is expected; its text is not checked.
        EXPECT_FALSE(recorder.messages().empty());
        bind_draw(nullptr);
    }
}

// Deleting an FBO leaves the window's framebuffer wherever a binding record or a saved draw
// binding named it, as OpenGL itself does for a deleted bound framebuffer; later pushes and
// pops (an attachment's completeness check) then never reach the freed FBO.
TEST_F(FboGLTest, DeletingAnFboLeavesNoBindingNamingIt) {
    struct Case {
        const char* what;
        void (*bind)(FBOBase&);
    };
    // Each case leaves the FBO or its resolve FBO named somewhere: in the draw record, in the read
    // record, or on the stack among window entries.
    const Case cases[] = {
        {"current draw binding", [](FBOBase& f) { bind_draw(&f, 0); }},
        {"current read binding", [](FBOBase& f) { bind_read(&f, 0); }},
        {"resolve FBO drawn to", [](FBOBase& f) { f.resolve_fbo->bind_draw_all(); }},
        {"saved draw bindings",
         [](FBOBase& f) {
             bind_draw(&f, 0);
             push_draw_binding();
             bind_draw(nullptr);
             push_draw_binding();
             f.resolve_fbo->bind_draw_all();
             push_draw_binding();
             bind_draw(nullptr);
         }},
    };
    for (const Case& c : cases) {
        // Multisampled, so the cases that bind the resolve FBO have one.
        auto fbo = std::make_unique<FBO2D>(32, 32, 4);
        fbo->attach_color(8, 0);
        c.bind(*fbo);
        // After this, every record and stack entry that named the FBO or its resolve FBO must name
        // the window, with GL_BACK.
        fbo.reset();

        EXPECT_EQ(current_write_binding().fbo, nullptr) << c.what;
        EXPECT_EQ(current_read_binding().fbo, nullptr) << c.what;
        for (const FBOBinding& saved : write_binding_stack()) {
            EXPECT_EQ(saved.fbo, nullptr) << c.what;
            EXPECT_EQ(saved.buffers, std::vector<unsigned>{GL_BACK}) << c.what;
        }
        // A new attachment is made while the stack may still hold entries, and it must succeed.
        FBO2D other(32, 32, 1);
        EXPECT_TRUE(other.attach_color(8, 0)) << c.what;
        // Drains the stack; each pop must restore the window's framebuffer and GL_BACK.
        while (!write_binding_stack().empty()) {
            pop_draw_binding();
            EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0) << c.what;
            EXPECT_EQ(integer(GL_DRAW_BUFFER0), GL_BACK) << c.what;
        }
        EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0) << c.what;
        EXPECT_EQ(integer(GL_READ_FRAMEBUFFER_BINDING), 0) << c.what;
        EXPECT_EQ(current_write_binding().buffers, std::vector<unsigned>{GL_BACK}) << c.what;
        // Resets the read side too, so the next case starts from the window on both sides.
        bind_read(nullptr);
    }
}

}  // namespace
