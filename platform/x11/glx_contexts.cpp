/*
 * Provides the X11 backend's pixel-format and context calls on top of GLX. configs_ serves as the
 * pixel-format list, with index 1 as its first entry, and each entry is described with Win32's PFD
 * flags and types. Contexts are made from the configuration recorded for the window, and an X
 * error caught by XErrorTrap turns the result into a null handle. make_current records the
 * drawable it bound, and set_swap_interval needs that drawable for the EXT extension.
 */
#include "platform/x11/x11_backend.h"

#include <algorithm>
#include <vector>

#include "platform/extension_list.h"
#include "platform/x11/plain_window_config.h"
#include "platform/x11/x_error_trap.h"

namespace Zeph::Native::X11 {

namespace {

// The attribute keys are passed on unchanged: GLX_ARB_create_context and its profile
// extension use the same numbers as the platform-neutral keys.
static_assert(CONTEXT_MAJOR_VERSION == GLX_CONTEXT_MAJOR_VERSION_ARB);
static_assert(CONTEXT_MINOR_VERSION == GLX_CONTEXT_MINOR_VERSION_ARB);
static_assert(CONTEXT_FLAGS == GLX_CONTEXT_FLAGS_ARB);
static_assert(CONTEXT_PROFILE_MASK == GLX_CONTEXT_PROFILE_MASK_ARB);
static_assert(CONTEXT_DEBUG_BIT == GLX_CONTEXT_DEBUG_BIT_ARB);
static_assert(CONTEXT_CORE_PROFILE_BIT == GLX_CONTEXT_CORE_PROFILE_BIT_ARB);

}  // namespace

bool X11Backend::describe_pixel_format(WindowHandle, int index,
                                       PixelFormatDescription& description) {
    // The drawable is ignored, since every window draws from the same list. Index 1 is
    // configs_[0], so 0 and size+1 are out of range.
    if (index < 1 || index > static_cast<int>(configs_.size())) {
        return false;
    }
    GLXFBConfig config = configs_[index - 1];
    auto get = [&](int attribute) {
        // Starts at 0, so an attribute the call does not write reads as 0.
        int value = 0;
        glXGetFBConfigAttrib(display_, config, attribute, &value);
        return value;
    };
    description = PixelFormatDescription{};
    // Every GLX configuration renders with OpenGL, so this flag is always set.
    description.flags = PFD_SUPPORT_OPENGL;
    if (get(GLX_DOUBLEBUFFER)) {
        description.flags |= PFD_DOUBLEBUFFER;
    }
    // Drawable to a window only with an X visual that a plain window can use as the pixel-
    // format rule expects: the driver may list DirectColor, translucent 32-bit, sRGB or
    // multisampled configurations before the plain ones.
    ConfigVisual visual;
    visual.srgb_capable = get(GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB) != 0;
    visual.sample_buffers = get(GLX_SAMPLE_BUFFERS);
    // A configuration without an X visual yields null and leaves has_visual false; a returned
    // record is freed with XFree.
    if (XVisualInfo* info = glXGetVisualFromFBConfig(display_, config)) {
        visual.has_visual = true;
        visual.visual_class = info->c_class;
        visual.depth = info->depth;
        XFree(info);
    }
    // Both tests must pass: a window-capable configuration whose visual fails the plain-window
    // test is still not marked drawable to a window.
    if ((get(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) &&
        usable_by_plain_window(visual, DefaultDepth(display_, screen_))) {
        description.flags |= PFD_DRAW_TO_WINDOW;
    }
    // A slow configuration is the counterpart of an unaccelerated generic format.
    if (get(GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG) {
        description.flags |= PFD_GENERIC_FORMAT;
    }
    // Any RGBA support counts as RGBA, even for a configuration that also allows colour index.
    description.pixel_type =
        (get(GLX_RENDER_TYPE) & GLX_RGBA_BIT) ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    auto bits = [&](int attribute) {
        // Clamped into a byte: 256 reads as 255 and -1 reads as 0.
        return static_cast<std::uint8_t>(std::clamp(get(attribute), 0, 255));
    };
    description.red_bits = bits(GLX_RED_SIZE);
    description.green_bits = bits(GLX_GREEN_SIZE);
    description.blue_bits = bits(GLX_BLUE_SIZE);
    description.alpha_bits = bits(GLX_ALPHA_SIZE);
    description.depth_bits = bits(GLX_DEPTH_SIZE);
    description.stencil_bits = bits(GLX_STENCIL_SIZE);
    return true;
}

void X11Backend::swap_buffers(WindowHandle window) {
    if (find(window) != nullptr) {
        glXSwapBuffers(display_, static_cast<Window>(window));
    }
}

ContextHandle X11Backend::create_context(WindowHandle window) {
    const GLXFBConfig config = config_of(window);
    if (config == nullptr) {
        return 0;
    }
    XErrorTrap trap(display_);
    // No share context is given, and True asks for direct rendering.
    GLXContext context = glXCreateNewContext(display_, config, GLX_RGBA_TYPE, nullptr, True);
    // An X error during creation counts as failure even when a context came back.
    if (trap.failed("glXCreateNewContext")) {
        context = nullptr;
    }
    return reinterpret_cast<ContextHandle>(context);
}

bool X11Backend::supports_context_attribs() {
    return extension_listed(glXQueryExtensionsString(display_, screen_), "GLX_ARB_create_context");
}

ContextHandle X11Backend::create_context_attribs(WindowHandle window, ContextHandle share,
                                                 const int* attributes) {
    const GLXFBConfig config = config_of(window);
    const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    // glXGetProcAddressARB can return an address for a name the driver lacks, so the extension
    // string is checked as well.
    if (config == nullptr || create == nullptr || !supports_context_attribs()) {
        return 0;
    }
    // The layer plane has no counterpart in GLX and is left out, like any unknown key.
    std::vector<int> glx_attributes;
    // Walks key-value pairs up to a 0 key, and a null list yields only the terminator. For
    // example, major 4, minor 6, an unknown key with value 1, then 0, becomes major 4, minor 6, 0.
    for (const int* at = attributes; at != nullptr && at[0] != 0; at += 2) {
        switch (at[0]) {
            case CONTEXT_MAJOR_VERSION:
            case CONTEXT_MINOR_VERSION:
            case CONTEXT_FLAGS:
            case CONTEXT_PROFILE_MASK:
                glx_attributes.insert(glx_attributes.end(), {at[0], at[1]});
                break;
            default:
                break;
        }
    }
    glx_attributes.push_back(0);
    XErrorTrap trap(display_);
    GLXContext context =
        create(display_, config, reinterpret_cast<GLXContext>(share), True, glx_attributes.data());
    if (trap.failed("glXCreateContextAttribsARB")) {
        context = nullptr;
    }
    return reinterpret_cast<ContextHandle>(context);
}

bool X11Backend::make_current(WindowHandle window, ContextHandle context) {
    XErrorTrap trap(display_);
    // A null context releases: the drawable passed is then 0 as well, whatever window was given.
    const GLXDrawable drawable = context != 0 ? static_cast<GLXDrawable>(window) : 0;
    const Bool made = glXMakeCurrent(display_, drawable, reinterpret_cast<GLXContext>(context));
    const bool ok = !trap.failed("glXMakeCurrent") && made;
    // Kept only on success. A failed or releasing call leaves 0, which set_swap_interval reads as
    // nothing bound.
    current_drawable_ = ok ? drawable : 0;
    return ok;
}

void X11Backend::delete_context(ContextHandle context) {
    if (context != 0) {
        // Like wglDeleteContext, deleting the current context releases it first; GLX would
        // otherwise keep a current context alive until the thread leaves it.
        if (glXGetCurrentContext() == reinterpret_cast<GLXContext>(context)) {
            glXMakeCurrent(display_, None, nullptr);
            // Cleared so that set_swap_interval no longer uses the released drawable.
            current_drawable_ = 0;
        }
        glXDestroyContext(display_, reinterpret_cast<GLXContext>(context));
    }
}

void X11Backend::set_swap_interval(int interval) {
    const char* extensions = glXQueryExtensionsString(display_, screen_);
    // GLX_EXT_swap_control sets the interval per drawable, so it needs one bound by make_current.
    if (extension_listed(extensions, "GLX_EXT_swap_control") && current_drawable_ != 0) {
        const auto swap_interval = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (swap_interval != nullptr) {
            XErrorTrap trap(display_);
            swap_interval(display_, current_drawable_, interval);
            // Done here, so the MESA extension is not tried as well.
            return;
        }
    }
    // Applies to the current context. It is also reached when nothing is bound or when the EXT
    // entry point is missing.
    if (extension_listed(extensions, "GLX_MESA_swap_control")) {
        const auto swap_interval = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (swap_interval != nullptr) {
            swap_interval(static_cast<unsigned>(interval));
        }
    }
}

}  // namespace Zeph::Native::X11
